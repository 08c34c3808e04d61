#include <QFileDialog>

#include "QtBackend.h"
#include "QtText.h"
#include "forms/Dispatch.h"
#include "forms/FolderBrowserDialog.h"

namespace qtbackend {

// Qt's widgets live on one thread: the chooser is a modeless QFileDialog on
// it, without a parent, that deletes itself once it is answered. Several may
// be open, and the windows behind them stay usable.
void QtBackend::ShowFolderBrowser(const forms::FolderBrowserDialog& dialog,
                                  std::function<void(const std::string& path)> confirmed) {
    auto* view = new QFileDialog(nullptr, ToQt(dialog.Description()), ToQt(dialog.SelectedPath()));
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->setOption(QFileDialog::DontUseNativeDialog);
    view->setFileMode(QFileDialog::Directory);
    view->setOption(QFileDialog::ShowDirsOnly);
    // A read-only chooser has no way to make a folder.
    view->setOption(QFileDialog::ReadOnly, !dialog.ShowNewFolderButton());
    view->setWindowModality(Qt::NonModal);
    view->setFont(Font({}, 0));
    QObject::connect(view, &QFileDialog::fileSelected, view, [confirmed = std::move(confirmed)](const QString& path) {
        forms::Dispatch::Scope scope;
        confirmed(path.toStdString());
    });
    view->show();
}

}  // namespace qtbackend
