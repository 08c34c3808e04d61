#include <QFileDialog>
#include <QLabel>
#include <QVBoxLayout>

#include "ControlPeer.h"
#include "QtBackend.h"
#include "QtText.h"
#include "forms/Dispatch.h"
#include "forms/FolderBrowserDialog.h"

namespace qtbackend {

// Qt's widgets live on one thread: the chooser is a modeless window on it,
// the description above Qt's directory dialog, as a folder browser shows it.
// The window belongs to its owner's: a window of an application-modal
// dialog's own still takes input, and it goes with its owner. Several may be
// open, the windows behind them stay usable, and each deletes itself once
// answered.
void QtBackend::ShowFolderBrowser(const forms::FolderBrowserDialog& dialog, const forms::Form* owner,
                                  std::function<void(const std::string& path)> confirmed) {
    auto* window = new QWidget(ControlPeer::WindowOf(owner), Qt::Dialog);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::NonModal);
    window->setFont(Font({}, 0));
    auto* description = new QLabel(ToQt(dialog.Description()), window);
    description->setObjectName(QStringLiteral("Description"));
    description->setWordWrap(true);
    auto* view = new QFileDialog(window, {}, ToQt(dialog.SelectedPath()));
    view->setWindowFlags(Qt::Widget);
    view->setOption(QFileDialog::DontUseNativeDialog);
    view->setFileMode(QFileDialog::Directory);
    view->setOption(QFileDialog::ShowDirsOnly);
    // A read-only chooser has no way to make a folder.
    view->setOption(QFileDialog::ReadOnly, !dialog.ShowNewFolderButton());
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(description);
    layout->addWidget(view);
    // Qt's own caption for choosing a directory, in the desktop's language.
    window->setWindowTitle(view->windowTitle());
    // The answer comes from inside Qt's dispatch of the user's click or key.
    QObject::connect(view, &QFileDialog::fileSelected, view, [confirmed = std::move(confirmed)](const QString& path) {
        forms::Dispatch::Scope scope(forms::Dispatch::Origin::Toolkit);
        confirmed(path.toStdString());
    });
    QObject::connect(view, &QDialog::finished, window, &QWidget::close);
    window->show();
}

}  // namespace qtbackend
