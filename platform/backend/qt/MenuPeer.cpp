/*
 * Shows a model menu strip as Qt menu bars with popups, and carries clicks and the bar's active
 * state back to the model. The bar peer fills its two bars by attaching a peer to each menu item,
 * and an item peer fills its drop-down the same way, so the first fill builds the whole tree. Bar
 * and item peers share one context, which watches bars and popups, reports activation at once and
 * checks for deactivation from a queued call.
 */
#include "MenuPeer.h"

#include <vector>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QTimer>

#include "Accessibility.h"
#include "NativeChild.h"
#include "QtBackend.h"
#include "QtText.h"

namespace qtbackend {
namespace {

// The Alt key alone opens the main bar, as on the desktop the model comes
// from, and never the corner bar as well.
class AltKeyStyle : public QProxyStyle {
public:
    // The application owns the style, since QWidget::setStyle takes no ownership: a bar can go
    // without taking the shared style along.
    explicit AltKeyStyle(bool altKey) : altKey_(altKey) { setParent(qApp); }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == QStyle::SH_MenuBar_AltKeyNavigation) return altKey_ ? 1 : 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

private:
    bool altKey_;
};

// Bars with the same answer share one style. The statics can outlast the application that owns the
// styles; the QPointer is then null and the next call makes a new one.
QStyle* BarStyle(bool altKey) {
    static QPointer<AltKeyStyle> withAlt, withoutAlt;
    QPointer<AltKeyStyle>& style = altKey ? withAlt : withoutAlt;
    if (!style) style = new AltKeyStyle(altKey);
    return style;
}

// The bar in the main bar's right corner. Qt sizes a corner widget only
// when the bar itself is laid out again; this one asks for that whenever
// its items change.
class CornerBar : public QMenuBar {
public:
    using QMenuBar::QMenuBar;

protected:
    void actionEvent(QActionEvent* event) override {
        // The base class goes first, so that the relayout below measures the new set of items.
        QMenuBar::actionEvent(event);
        if (QWidget* bar = parentWidget()) {
            // Old and new size are equal: nothing moves, but the outer bar lays out its corner
            // again.
            QResizeEvent relayout(bar->size(), bar->size());
            QCoreApplication::sendEvent(bar, &relayout);
        }
    }
};

QMenuBar* SetUpBar(QMenuBar* bar, const QString& name, bool altKey) {
    bar->setObjectName(name);
    bar->setNativeMenuBar(false);
    bar->setStyle(BarStyle(altKey));
    return bar;
}

}  // namespace

MenuContext::MenuContext(forms::MenuStrip& strip, QMenuBar* bar) : strip_(&strip), bar_(bar) {}

QMenu* MenuContext::NewMenu() {
    // Submenus and the corner bar's menus get the main bar as parent too: Holds and EndAfterEscape
    // recognise its popups by that.
    auto* menu = new QMenu(bar_);
    // A popup is a window, and without this attribute it would not inherit the bar's font.
    menu->setAttribute(Qt::WA_WindowPropagation);
    connect(menu, &QMenu::aboutToShow, this, [this] { Opened(); });
    connect(menu, &QMenu::aboutToHide, this, [this] { Settle(); });
    menu->installEventFilter(this);
    return menu;
}

bool MenuContext::eventFilter(QObject* watched, QEvent* event) {
    if (qobject_cast<QMenu*>(watched) != nullptr) {
        // Once the popup has gone.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            QTimer::singleShot(0, this, [this] { EndAfterEscape(); });
        // The filter only watches; Qt still handles the event.
        return false;
    }
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::MouseButtonPress: Opened(); break;
    case QEvent::FocusOut:
    case QEvent::MouseButtonRelease: Settle(); break;
    default: break;
    }
    return false;
}

void MenuContext::Opened() {
    if (strip_ != nullptr) gate_.Feed([this] { strip_->PerformMenuActivate(); });
}

void MenuContext::EndAfterEscape() {
    // Qt leaves the bar in keyboard mode when Escape closes its last popup,
    // with the focus and without a highlight the user could see: the menu
    // ends there, and the focus goes back to the window.
    if (!bar_ || !bar_->hasFocus()) return;
    const QWidget* popup = QApplication::activePopupWidget();
    // Escape in a submenu leaves the parent popup open, and the menu goes on there.
    if (popup != nullptr && popup->parentWidget() == bar_) return;
    // The bar's FocusOut then leads through Settle to the deactivation.
    bar_->window()->setFocus(Qt::OtherFocusReason);
}

// Hide signals and focus events arrive before the change is complete, so the state is read from a
// queued call. With this object as context, the call is dropped if the object goes first.
void MenuContext::Settle() { QTimer::singleShot(0, this, [this] { Check(); }); }

bool MenuContext::Holds() const {
    if (!bar_) return false;
    const QWidget* popup = QApplication::activePopupWidget();
    if (popup != nullptr && popup->parentWidget() == bar_) return true;
    // A bar that kept the focus after its menu mode ended has no item lit.
    auto* focus = qobject_cast<QMenuBar*>(QApplication::focusWidget());
    return focus != nullptr && (focus == bar_ || bar_->isAncestorOf(focus)) && focus->activeAction() != nullptr;
}

void MenuContext::Check() {
    if (strip_ == nullptr || Holds()) return;
    gate_.Feed([this] { strip_->PerformMenuDeactivate(); });
}

MenuBarPeer::MenuBarPeer(QtBackend& backend, forms::MenuStrip& strip)
    : ControlPeer(strip), backend_(backend), strip_(strip) {
    left_ = SetUpBar(new QMenuBar(ParentWidget(strip)), ToQt(strip.Name()), true);
    right_ = SetUpBar(new CornerBar(left_), ToQt(strip.Name() + "Right"), false);
    left_->setCornerWidget(right_, Qt::TopRightCorner);
    MakeNativeChild(left_);
    Adopt(left_);
    // Item peers hold the context as well, so it can outlive this peer. It must exist before
    // SyncItems, which hands it to them.
    context_ = std::shared_ptr<MenuContext>(new MenuContext(strip, left_), [](MenuContext* c) { Release(c); });
    context_->Watch(left_);
    context_->Watch(right_);
    context_->alignmentChanged = [this] { SyncItems(); };
    ApplyFont();
    SyncItems();
}

MenuBarPeer::~MenuBarPeer() {
    // Surviving item peers can still reach the context, so it must let go of the strip and of the
    // callback that captures this peer.
    context_->Detach();
    context_->alignmentChanged = nullptr;
}

int MenuBarPeer::MeasureHeight(const QFont& font) {
    QMenuBar probe;
    // The main bar's style and one item of text make the probe as high as a real bar.
    SetUpBar(&probe, {}, true);
    probe.setFont(font);
    probe.addAction(QStringLiteral("画面モード"));
    return probe.sizeHint().height();
}

void MenuBarPeer::Sync(forms::Prop prop) {
    switch (prop) {
    case forms::Prop::Items: SyncItems(); break;
    case forms::Prop::Font: ApplyFont(); break;
    case forms::Prop::Focus: left_->setFocus(Qt::MenuBarFocusReason); break;
    default: break;
    }
}

void MenuBarPeer::ApplyFont() {
    const QFont font = QtBackend::Font(strip_.Font().Family, strip_.Font().Points);
    // The corner bar inherits this font as a child of the main bar.
    left_->setFont(font);
    strip_.Height(backend_.StripHeight(forms::StripKind::Menu, font, {}));
}

void MenuBarPeer::SyncItems() {
    std::vector<QAction*> right;
    // The actions have no parent, so clearing the bars removes them without deleting them, and the
    // item peers supply them again below.
    left_->clear();
    right_->clear();
    for (const auto& item : strip_.Items().All()) {
        QAction* action = MenuItemPeer::Attach(*item, context_);
        if (action == nullptr) continue;
        if (item->Alignment() == forms::ToolStripItemAlignment::Right)
            right.push_back(action);
        else
            left_->addAction(action);
    }
    // Added in reverse: with B before D in the model, the corner bar gets D, then B, which puts B
    // at the window's edge.
    for (auto it = right.rbegin(); it != right.rend(); ++it) right_->addAction(*it);
}

MenuItemPeer::MenuItemPeer(forms::ToolStripMenuItem& item, std::shared_ptr<MenuContext> context)
    : item_(item), context_(std::move(context)), action_(new QAction) {
    action_->setObjectName(ToQt(item.Name()));
    SyncText();
    SyncChecked();
    action_->setVisible(item.Visible());
    action_->setEnabled(item.Enabled());
    SyncMenu();
    connect(action_, &QAction::triggered, this, [this] {
        if (!gate_.Feed([this] { item_.PerformClick(); })) return;
        // Qt flipped a checkable action's mark; the model keeps its own.
        SyncChecked();
    });
}

MenuItemPeer::~MenuItemPeer() {
    // The popup is a child of the bar and may already have gone with it; the QPointer is then
    // null.
    Release(menu_);
    Release(action_);
}

QAction* MenuItemPeer::Attach(forms::ToolStripItem& item, const std::shared_ptr<MenuContext>& context) {
    if (item.Kind() != forms::Kind::MenuItem) return nullptr;
    auto& menuItem = static_cast<forms::ToolStripMenuItem&>(item);
    // An item keeps its first peer, so refilling a bar or popup reuses the same action.
    if (menuItem.GetPeer() == nullptr) menuItem.SetPeer(std::make_unique<MenuItemPeer>(menuItem, context));
    return ActionOf(menuItem);
}

QAction* MenuItemPeer::ActionOf(const forms::ToolStripItem& item) {
    if (item.Kind() != forms::Kind::MenuItem) return nullptr;
    const auto* peer = static_cast<const MenuItemPeer*>(item.GetPeer());
    return peer != nullptr ? peer->action_ : nullptr;
}

void MenuItemPeer::Changed(forms::Prop prop) {
    switch (prop) {
    case forms::Prop::Text:
    case forms::Prop::ShortcutText: SyncText(); break;
    case forms::Prop::Visible: action_->setVisible(item_.Visible()); break;
    case forms::Prop::Enabled: action_->setEnabled(item_.Enabled()); break;
    case forms::Prop::Checked: SyncChecked(); break;
    case forms::Prop::Items: SyncMenu(); break;
    case forms::Prop::Alignment:
        if (context_->alignmentChanged) context_->alignmentChanged();
        break;
    default: break;
    }
}

void MenuItemPeer::SyncText() {
    // After a tab Qt draws the text right-aligned, where shortcuts go.
    QString text = Caption(item_.Text());
    // "Open" with "Ctrl+O" becomes "Open", a tab, "Ctrl+O".
    if (!item_.ShortcutKeyDisplayText().empty()) text += QLatin1Char('\t') + Caption(item_.ShortcutKeyDisplayText());
    if (action_->text() == text) return;
    action_->setText(text);
    AnnounceName(action_);
}

void MenuItemPeer::SyncChecked() {
    // Checkable only while checked: an unchecked item shows no box.
    action_->setCheckable(item_.Checked());
    // Comes after setCheckable, as only a checkable action can be checked.
    action_->setChecked(item_.Checked());
}

void MenuItemPeer::SyncMenu() {
    const forms::ToolStripItemCollection& children = item_.DropDownItems();
    if (children.Count() == 0) {
        // The action lets go of the popup before it is released.
        action_->setMenu(static_cast<QMenu*>(nullptr));
        Release(menu_);
        return;
    }
    if (!menu_) {
        menu_ = context_->NewMenu();
        action_->setMenu(menu_.data());
    }
    menu_->clear();
    for (const auto& child : children.All())
        if (QAction* action = Attach(*child, context_)) menu_->addAction(action);
}

}  // namespace qtbackend
