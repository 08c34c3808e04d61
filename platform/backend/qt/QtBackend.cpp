#include "QtBackend.h"

#include <dlfcn.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include "Accessibility.h"
#include "Activation.h"
#include "DialogPeers.h"
#include "FormPeer.h"
#include "KeyMap.h"
#include "ListViewPeer.h"
#include "MenuPeer.h"
#include "OwnerDrawButtonPeer.h"
#include "QtInput.h"
#include "QtPlatform.h"
#include "QtText.h"
#include "SdlJoystickSource.h"
#include "StripPeer.h"
#include "TextBoxPeer.h"
#include "TimerPeer.h"
#include "forms/MessageBox.h"
#include "kapmsg.h"

namespace qtbackend {
namespace {

constexpr float kUiPoints = 9.0f;

QMessageBox::Icon IconOf(forms::MessageBoxIcon icon) {
    switch (icon) {
    case forms::MessageBoxIcon::Error: return QMessageBox::Critical;
    case forms::MessageBoxIcon::Question: return QMessageBox::Question;
    case forms::MessageBoxIcon::Warning: return QMessageBox::Warning;
    case forms::MessageBoxIcon::Information: return QMessageBox::Information;
    case forms::MessageBoxIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

forms::DialogResult ResultOf(int button) {
    switch (button) {
    case QMessageBox::Yes: return forms::DialogResult::Yes;
    case QMessageBox::No: return forms::DialogResult::No;
    case QMessageBox::Ok: return forms::DialogResult::OK;
    default: return forms::DialogResult::None;
    }
}

// The application this library creates is never deleted: Qt cannot be
// taken down by exit-time destructors, which run after Qt's own. For as
// long the library stays loaded, since Qt then holds objects of it.
QApplication* ownApplication = nullptr;

void CreateApplication() {
    // A desktop at 150 % gets windows at 150 %, not rounded to 200 %: the
    // host's pixels are converted at the window's own ratio, whatever it is.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // Without a platform the window cannot be made; a later attempt may
    // find a display.
    ownApplication = StartApplication();
    if (ownApplication == nullptr) throw std::runtime_error("no usable display");
    QApplication::setQuitOnLastWindowClosed(false);
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&CreateApplication), &self) != 0 && self.dli_fname != nullptr)
        dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// One tracker for the application, whichever backend asks.
KeyTracker& Keys() {
    static QPointer<KeyTracker> tracker;
    if (!tracker) {
        tracker = new KeyTracker;
        tracker->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(tracker);
    }
    return *tracker;
}

// Qt's own texts (the file dialogs' labels and buttons, standard buttons,
// a line edit's context menu) in the library's language, whatever the
// desktop's: Debian's translation of Qt. A child of the application, which
// takes it along if the host's application ends first; null when the
// translation is not installed.
QTranslator* InstallQtTranslation() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

// The window a message box without an explicit owner belongs to, as on the
// desktop the behaviour comes from: the open modal dialog, else the active
// window, else a shown window of the library's (the main window).
QWidget* MessageBoxOwner() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() == Qt::Window) return window;
    return nullptr;
}

}  // namespace

bool KeyTracker::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool down = event->type() == QEvent::KeyPress;
        for (uint32_t code : {VirtualKey(*key), SideKey(*key)}) {
            if (code == 0) continue;
            if (down)
                down_.insert(static_cast<int>(code));
            else
                down_.erase(static_cast<int>(code));
        }
        break;
    }
    case QEvent::ApplicationStateChange:
        // Releases in other applications are not seen: nothing stays down.
        if (static_cast<const QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive)
            down_.clear();
        break;
    default: break;
    }
    return false;
}

QtBackend::QtBackend() {
    if (QCoreApplication::instance() == nullptr) CreateApplication();
    QFont::insertSubstitutions(forms::Font::UiFamily, {"Noto Sans CJK JP", "IPAGothic", "IPAPGothic", "VL PGothic",
                                           "TakaoPGothic", "Droid Sans Japanese", "Noto Sans CJK SC"});
    Keys();
    translation_ = InstallQtTranslation();
    InstallAccessibility();
    dispatcher_ = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
    waitEnd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (waitEnd_ >= 0) {
        waitEndNotifier_ = new QSocketNotifier(waitEnd_, QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(waitEndNotifier_, &QSocketNotifier::activated, [this] {
            uint64_t expirations = 0;
            if (read(waitEnd_, &expirations, sizeof expirations) == sizeof expirations) waitEnded_ = true;
        });
    }
    KapSetPreciseMessagePump(&QtBackend::Pump, &QtBackend::Wake, this);
    // A child of the application, like the translation.
    hostTimers_ = new QTimer(QCoreApplication::instance());
    hostTimers_->setSingleShot(true);
    hostTimers_->setTimerType(Qt::PreciseTimer);
    QObject::connect(hostTimers_, &QTimer::timeout, [] { KapRunTimers(); });
    KapSetTimerPump(&QtBackend::ScheduleTimers, this);
}

QtBackend::~QtBackend() {
    KapSetMessagePump(nullptr, nullptr, nullptr);
    KapSetTimerPump(nullptr, nullptr);
    delete hostTimers_.data();
    delete waitEndNotifier_.data();
    if (waitEnd_ >= 0) close(waitEnd_);
    // A translator takes itself out of the application as it goes; the
    // application may stay, when it is the host's.
    delete translation_.data();
}

void QtBackend::Pump(void* backend, int64_t timeoutNs) {
    QCoreApplication::sendPostedEvents();
    if (timeoutNs == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    // A limited wait ends when the timer's descriptor becomes readable at
    // the latest.
    auto* self = static_cast<QtBackend*>(backend);
    const int waitEnd = self->waitEnd_;
    const bool limited = timeoutNs > 0 && waitEnd >= 0;
    if (limited) {
        itimerspec end{};
        end.it_value.tv_sec = static_cast<time_t>(timeoutNs / 1000000000);
        end.it_value.tv_nsec = static_cast<long>(timeoutNs % 1000000000);
        self->waitEnded_ = false;
        timerfd_settime(waitEnd, 0, &end, nullptr);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    // A wait that ran to its end (a frame loop's usual turn) leaves the timer
    // as it found it; one that something else ended disarms it.
    if (limited && !self->waitEnded_) {
        const itimerspec off{};
        timerfd_settime(waitEnd, 0, &off, nullptr);
        uint64_t expirations = 0;
        (void)!read(waitEnd, &expirations, sizeof expirations);
    }
}

void QtBackend::ScheduleTimers(void* backend, uint64_t dueNs) {
    QTimer* timer = static_cast<QtBackend*>(backend)->hostTimers_;
    if (timer == nullptr) return;
    if (dueNs == 0) {
        timer->stop();
        return;
    }
    const uint64_t now = KapGetMonotonicNs();
    const uint64_t left = dueNs > now ? dueNs - now : 0;
    // Rounded up: a timer that fires early finds nothing due.
    timer->start(static_cast<int>(std::min<uint64_t>((left + 999999) / 1000000, INT_MAX)));
}

void QtBackend::Wake(void* backend) {
    // Any thread may post: the GUI thread's dispatcher is woken, not ours.
    static_cast<QtBackend*>(backend)->dispatcher_->wakeUp();
}

QFont QtBackend::Font(const std::string& family, float points) {
    QFont font(family.empty() ? QString::fromLatin1(forms::Font::UiFamily) : ToQt(family));
    font.setPointSizeF(points > 0 ? points : kUiPoints);
    return font;
}

int QtBackend::StripHeight(forms::StripKind kind, const QFont& font, QSize imageSize) {
    const auto key = std::make_tuple(kind, font.key(), imageSize.height());
    auto known = heights_.find(key);
    if (known != heights_.end()) return known->second;
    const int height = kind == forms::StripKind::Menu ? MenuBarPeer::MeasureHeight(font)
                                                      : StripPeer::MeasureHeight(kind, font, imageSize);
    heights_[key] = height;
    return height;
}

int QtBackend::DefaultStripHeight(forms::StripKind kind) { return StripHeight(kind, Font({}, kUiPoints), {16, 16}); }

forms::Size QtBackend::PrimaryDisplaySize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {};
    const QSize size = screen->geometry().size();
    return {size.width(), size.height()};
}

forms::Padding QtBackend::FrameInsets(forms::FormBorderStyle style) {
    if (style == forms::FormBorderStyle::None) return {};
    // The window system's frame of a shown decorated window; the last one
    // seen while none is shown, nothing before.
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible() || window->type() != Qt::Window || (window->flags() & Qt::FramelessWindowHint))
            continue;
        const QMargins frame = window->frameMargins();
        if (!frame.isNull()) frame_ = {frame.left(), frame.top(), frame.right(), frame.bottom()};
    }
    return frame_;
}

double QtBackend::DevicePixelRatio(const forms::Form& form) {
    if (const FormPeer* peer = FormPeer::Of(form)) return peer->DevicePixelRatio();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->devicePixelRatio() : 1.0;
}

forms::Padding QtBackend::TabPageInsets(const forms::Font& font) {
    const QFont tabs = Font(font.Family, font.Points);
    auto known = tabPages_.find(tabs.key());
    if (known == tabPages_.end()) known = tabPages_.emplace(tabs.key(), TabControlPeer::MeasurePageInsets(tabs)).first;
    return known->second;
}

void QtBackend::PeersCreated(forms::Control& root) {
    if (const forms::Form* form = root.FindForm()) ControlPeer::ChainTabOrder(*form);
}

std::unique_ptr<forms::Peer> QtBackend::CreatePeer(forms::Component& component) {
    // Each case casts the component to what its kind says it is.
    switch (component.Kind()) {
    case forms::Kind::Timer: return std::make_unique<TimerPeer>(static_cast<forms::Timer&>(component));
    case forms::Kind::Form: return std::make_unique<FormPeer>(static_cast<forms::Form&>(component));
    case forms::Kind::MenuStrip: return std::make_unique<MenuBarPeer>(*this, static_cast<forms::MenuStrip&>(component));
    case forms::Kind::ToolStrip:
    case forms::Kind::StatusStrip: return std::make_unique<StripPeer>(*this, static_cast<forms::ToolStrip&>(component));
    case forms::Kind::TabControl: return std::make_unique<TabControlPeer>(static_cast<forms::TabControl&>(component));
    case forms::Kind::TabPage: return std::make_unique<TabPagePeer>(static_cast<forms::TabPage&>(component));
    case forms::Kind::GroupBox: return std::make_unique<GroupBoxPeer>(static_cast<forms::GroupBox&>(component));
    case forms::Kind::Label: return std::make_unique<TextLabelPeer>(static_cast<forms::Label&>(component));
    case forms::Kind::Button: return std::make_unique<ButtonPeer>(static_cast<forms::Button&>(component));
    case forms::Kind::OwnerDrawButton:
        return std::make_unique<OwnerDrawButtonPeer>(static_cast<forms::OwnerDrawButton&>(component));
    case forms::Kind::CheckBox: return std::make_unique<CheckBoxPeer>(static_cast<forms::CheckBox&>(component));
    case forms::Kind::RadioButton: return std::make_unique<RadioButtonPeer>(static_cast<forms::RadioButton&>(component));
    case forms::Kind::ComboBox: return std::make_unique<ComboBoxPeer>(static_cast<forms::ComboBox&>(component));
    case forms::Kind::TrackBar: return std::make_unique<TrackBarPeer>(static_cast<forms::TrackBar&>(component));
    case forms::Kind::Panel: return std::make_unique<PanelPeer>(static_cast<forms::Panel&>(component));
    case forms::Kind::TextBox: return std::make_unique<TextBoxPeer>(static_cast<forms::TextBox&>(component));
    case forms::Kind::ListView: return std::make_unique<ListViewPeer>(static_cast<forms::ListView&>(component));
    case forms::Kind::MenuItem:
    case forms::Kind::StripLabel:
    case forms::Kind::StatusLabel:
    case forms::Kind::StripComboBox:
    case forms::Kind::StripSeparator: break;
    }
    // Strip items get their peers from their strip's peer.
    return nullptr;
}

uintptr_t QtBackend::NativeHandle(forms::Form& form) { return FormPeer::Of(form)->NativeHandle(); }

void QtBackend::RunModal(forms::Form& form) { FormPeer::Of(form)->RunModal(); }

void QtBackend::Settle() {
    // The X events of a window live in Qt's queue until Qt reads them, those
    // of the pointer entering and leaving it too.
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
}

forms::DialogResult QtBackend::ShowMessageBox(const std::string& text, const std::string& caption,
                                              forms::MessageBoxButtons buttons, forms::MessageBoxIcon icon) {
    const QMessageBox::StandardButtons choice =
        buttons == forms::MessageBoxButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok;
    // Over the window it answers: transient for it, so that the window
    // manager keeps it above that window, also in full screen. A child of
    // that window, it goes with it if the window goes while it is open.
    const QPointer<QWidget> owner = MessageBoxOwner();
    const QPointer<QMessageBox> box = new QMessageBox(IconOf(icon), ToQt(caption), ToQt(text), choice, owner);
    box->setTextFormat(Qt::PlainText);
    box->setFont(Font({}, kUiPoints));
    // The buttons the Japanese desktop gives a message box.
    for (auto [button, text] : {std::pair{QMessageBox::Yes, "はい(&Y)"}, std::pair{QMessageBox::No, "いいえ(&N)"}})
        if (QAbstractButton* shown = box->button(button)) shown->setText(QString::fromUtf8(text));
    const int answer = box->exec();
    delete box.data();
    ActivateUnmanaged(owner);
    return ResultOf(answer);
}

void QtBackend::ShowCursor(bool show) {
    // The count of a counted cursor; the pointer is hidden while it is
    // negative, and only the override this backend pushed is taken back.
    cursorCount_ += show ? 1 : -1;
    const bool hide = cursorCount_ < 0;
    if (hide == cursorHidden_) return;
    cursorHidden_ = hide;
    if (hide)
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

int16_t QtBackend::KeyState(int virtualKey) { return Keys().IsDown(virtualKey) ? static_cast<int16_t>(0x8000) : 0; }

}  // namespace qtbackend

std::unique_ptr<forms::Backend> forms::CreateDefaultBackend() { return std::make_unique<qtbackend::QtBackend>(); }

// The backend's defaults live in the one object every program of the backend
// links. The joystick source opens SDL at the first joystick call, so that
// SDL stays out of the start-up.
std::unique_ptr<win32::JoystickSource> win32::CreateDefaultJoystickSource() {
    return std::make_unique<qtbackend::SdlJoystickSource>();
}
