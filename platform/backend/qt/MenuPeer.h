#pragma once

#include <functional>
#include <memory>

#include <QAction>
#include <QFont>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPointer>

#include "ControlPeer.h"
#include "QtInput.h"
#include "forms/MenuStrip.h"
#include "forms/ToolStripMenuItem.h"

namespace qtbackend {

class QtBackend;

// What a menu bar shares with its menus: it makes their popups and tells
// the model when the bar becomes active or inactive. Qt has no signal for
// that: the bar is active while one of its popups is open or it holds the
// focus (the Alt key, a press on it), and it is inactive once the event
// queue has settled with neither, so going from one menu to the next is
// no deactivation.
class MenuContext : public QObject {
public:
    MenuContext(forms::MenuStrip& strip, QMenuBar* bar);

    // The model strip is gone.
    void Detach() { strip_ = nullptr; }
    void Watch(QMenuBar* bar) { bar->installEventFilter(this); }
    // A popup for a drop-down; it takes the bar's font.
    QMenu* NewMenu();

    // A top-level item moved to the other end of the bar.
    std::function<void()> alignmentChanged;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Opened();
    void EndAfterEscape();
    void Settle();
    void Check();
    bool Holds() const;

    forms::MenuStrip* strip_;
    QPointer<QMenuBar> bar_;
    InputGate gate_;
};

// A menu strip on a QMenuBar. Qt's bar has no right-aligned items: those
// sit in a second bar in its right corner, the first of them outermost.
class MenuBarPeer : public ControlPeer {
public:
    MenuBarPeer(QtBackend& backend, forms::MenuStrip& strip);
    ~MenuBarPeer() override;

    // The height of a menu bar in this font.
    static int MeasureHeight(const QFont& font);

protected:
    void Sync(forms::Prop prop) override;

private:
    void SyncItems();
    void ApplyFont();

    QtBackend& backend_;
    forms::MenuStrip& strip_;
    QMenuBar* left_;
    QPointer<QMenuBar> right_;
    std::shared_ptr<MenuContext> context_;
};

// A menu item on a QAction, with a QMenu while it has drop-down items. The
// check mark shows while the item is checked; a click goes to the model,
// which alone decides the mark.
class MenuItemPeer : public QObject, public forms::Peer {
public:
    MenuItemPeer(forms::ToolStripMenuItem& item, std::shared_ptr<MenuContext> context);
    ~MenuItemPeer() override;

    // The action of a menu item, given a peer if it has none; nothing for
    // other items, which menus do not show.
    static QAction* Attach(forms::ToolStripItem& item, const std::shared_ptr<MenuContext>& context);
    // The action of an item that has a menu item's peer.
    static QAction* ActionOf(const forms::ToolStripItem& item);

    void Changed(forms::Prop prop) override;

private:
    void SyncText();
    void SyncChecked();
    void SyncMenu();

    forms::ToolStripMenuItem& item_;
    std::shared_ptr<MenuContext> context_;
    QPointer<QAction> action_;
    QPointer<QMenu> menu_;
    InputGate gate_;
};

}  // namespace qtbackend
