/*
 * Shows a file dialog of the model as a modal QFileDialog and writes the chosen path back to it.
 * The settings are copied into the view before exec blocks, with each filter entry passing through
 * NameFilter. The model's file name changes only when the user accepts.
 */
#include "FileDialogs.h"

#include <QFileDialog>

#include "ControlPeer.h"
#include "QtBackend.h"
#include "QtText.h"
#include "forms/Form.h"
#include "forms/SaveFileDialog.h"

namespace qtbackend {

QString NameFilter(const forms::FileDialog::FilterEntry& entry) {
    QString text = ToQt(entry.Text).trimmed();
    const qsizetype open = text.lastIndexOf(QLatin1Char('('));
    // Only a last group that ends the text is cut: "Logs (old) (*.log)" with the pattern
    // "*.log;*.txt" becomes "Logs (old) (*.log *.txt)".
    if (open >= 0 && text.endsWith(QLatin1Char(')'))) text = text.left(open).trimmed();
    QStringList patterns;
    for (const QString& pattern : ToQt(entry.Pattern).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString wildcard = pattern.trimmed();
        patterns << (wildcard == QLatin1String("*.*") ? QStringLiteral("*") : wildcard);
    }
    return text + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// A QFileDialog over the owner's window.
forms::DialogResult QtBackend::ShowFileDialog(forms::FileDialog& dialog) {
    QFileDialog view(ControlPeer::WindowOf(dialog.Owner()), ToQt(dialog.Title()));
    // Qt's own dialog on every desktop: the same checks and questions, and
    // one that tests can drive.
    view.setOption(QFileDialog::DontUseNativeDialog);
    view.setWindowModality(Qt::ApplicationModal);
    view.setFont(Font({}, 0));
    const auto* save = dynamic_cast<const forms::SaveFileDialog*>(&dialog);
    view.setAcceptMode(save != nullptr ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    view.setFileMode(dialog.CheckFileExists() ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // An open dialog has nothing to overwrite, so the question is left to save dialogs that want
    // it.
    view.setOption(QFileDialog::DontConfirmOverwrite, save == nullptr || !save->OverwritePrompt());
    QStringList filters;
    for (const forms::FileDialog::FilterEntry& entry : dialog.FilterEntries()) filters << NameFilter(entry);
    if (!filters.isEmpty()) {
        view.setNameFilters(filters);
        // The model counts filters from 1: index 2 picks filters[1], while 0 or a number past the
        // end falls back to the first.
        const int chosen = dialog.FilterIndex() - 1;
        view.selectNameFilter(filters.value(chosen >= 0 && chosen < filters.size() ? chosen : 0));
    }
    if (view.exec() != QDialog::Accepted || view.selectedFiles().isEmpty()) return forms::DialogResult::Cancel;
    dialog.FileName(view.selectedFiles().first().toStdString());
    return forms::DialogResult::OK;
}

}  // namespace qtbackend
