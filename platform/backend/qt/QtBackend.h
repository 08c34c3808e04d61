#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include "forms/Backend.h"
#include "forms/Form.h"

class QAbstractEventDispatcher;
class QSocketNotifier;
class QTimer;
class QTranslator;

namespace qtbackend {

// Follows every key event of the application, for the Win32-style key
// state: which virtual keys (and which side of Shift, Ctrl and Alt) are down.
class KeyTracker : public QObject {
public:
    bool IsDown(int virtualKey) const { return down_.count(virtualKey) != 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::set<int> down_;
};

// Real windows from Qt 6 Widgets. It creates the QApplication when the host
// has none, plugs Qt's event processing into the thread message queue, and
// fires the host's timer procedures in every loop of Qt's, and
// puts Qt's Japanese translation on the application for as long as it lives.
class QtBackend : public forms::Backend {
public:
    QtBackend();
    ~QtBackend() override;

    int DefaultStripHeight(forms::StripKind kind) override;
    forms::Size PrimaryDisplaySize() override;
    forms::Padding FrameInsets(forms::FormBorderStyle style) override;
    double DevicePixelRatio(const forms::Form& form) override;
    forms::Padding TabPageInsets(const forms::Font& font) override;
    std::unique_ptr<forms::Peer> CreatePeer(forms::Component& component) override;
    void PeersCreated(forms::Control& root) override;
    uintptr_t NativeHandle(forms::Form& form) override;
    void RunModal(forms::Form& form) override;
    void Settle() override;
    forms::DialogResult ShowMessageBox(const std::string& text, const std::string& caption,
                                       forms::MessageBoxButtons buttons, forms::MessageBoxIcon icon) override;
    forms::DialogResult ShowFileDialog(forms::FileDialog& dialog) override;
    void ShowFolderBrowser(const forms::FolderBrowserDialog& dialog, const forms::Form* owner,
                           std::function<void(const std::string& path)> confirmed) override;
    void ShowCursor(bool show) override;
    int16_t KeyState(int virtualKey) override;

    // The height of a strip of this kind in this font with pictures of
    // this size, as its peer lays it out.
    int StripHeight(forms::StripKind kind, const QFont& font, QSize imageSize);

    // The font of a strip or box: "MS UI Gothic", the toolkit's default on
    // Japanese desktops, when no family is named.
    static QFont Font(const std::string& family, float points);

private:
    static void Pump(void* backend, int64_t timeoutNs);
    static void Wake(void* backend);
    // The host's timer procedures fire from this timer, in whichever of
    // Qt's loops runs.
    static void ScheduleTimers(void* backend, uint64_t dueNs);

    QAbstractEventDispatcher* dispatcher_ = nullptr;
    QPointer<QTranslator> translation_;
    QPointer<QTimer> hostTimers_;
    // A limited wait of the host's ends on this high-resolution timer: Qt's
    // own timers count milliseconds.
    int waitEnd_ = -1;
    QPointer<QSocketNotifier> waitEndNotifier_;
    // Set when the timer's expiry has been read since it was last armed: a
    // one-shot timer is then disarmed and quiet, with nothing to undo.
    bool waitEnded_ = false;
    forms::Padding frame_;
    std::map<std::tuple<forms::StripKind, QString, int>, int> heights_;
    std::map<QString, forms::Padding> tabPages_;
    int cursorCount_ = 0;
    bool cursorHidden_ = false;
};

}  // namespace qtbackend
