/*
 * Keeps a QLineEdit and a model text box in step, with the model deciding first. The event filter
 * sees the line edit's events before it does: keys go through KeyPress, and typed or committed
 * characters through Typed. What neither takes edits the line edit, whose textEdited signal passes
 * the new text to the model, and SyncText then brings back whatever the model kept.
 */
#include "TextBoxPeer.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>

#include "KeyMap.h"
#include "QtText.h"

namespace qtbackend {
namespace {

Qt::Alignment AlignmentOf(forms::HorizontalAlignment align) {
    switch (align) {
    case forms::HorizontalAlignment::Left: break;
    case forms::HorizontalAlignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case forms::HorizontalAlignment::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    }
    // Left and values outside the enum end here, so an alignment is returned in either case.
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// The key combinations with which a line edit edits its text.
bool IsEditingShortcut(const QKeyEvent& event) {
    // The bindings depend on the platform and need not contain Ctrl or Alt: Shift+Delete can be
    // Cut. KeyPress therefore asks this besides its own modifier test.
    for (QKeySequence::StandardKey key :
         {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste,
          QKeySequence::SelectAll, QKeySequence::Deselect, QKeySequence::DeleteStartOfWord,
          QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine})
        if (event.matches(key)) return true;
    return false;
}

bool IsMiddleButton(const QEvent& event) {
    const QEvent::Type type = event.type();
    return (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
            type == QEvent::MouseButtonDblClick) &&
           static_cast<const QMouseEvent&>(event).button() == Qt::MiddleButton;
}

}  // namespace

TextBoxPeer::TextBoxPeer(forms::TextBox& box)
    : ControlPeer(box), box_(box), view_(new QLineEdit(ToQt(box.Text()), ParentWidget(box))) {
    view_->setAcceptDrops(false);
    view_->setAlignment(AlignmentOf(box.TextAlign()));
    SyncAppearance();
    Adopt(view_);
    TrackFocus();
    // Qt emits textEdited for the user's edits but not for setText, so SyncText does not loop. If
    // the user makes "abc" into "abcd" and the model keeps "abc", the view returns to "abc".
    connect(view_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The model may keep its text (a read-only box).
        if (gate_.Feed([&] { box_.PerformEdit(text.toStdString()); })) SyncText();
    });
}

void TextBoxPeer::SyncText() {
    const QString text = ToQt(box_.Text());
    // Setting the text moves the cursor to the end and clears the undo history, so equal text is
    // left alone.
    if (view_->text() != text) view_->setText(text);
}

void TextBoxPeer::SyncAppearance() {
    view_->setReadOnly(box_.ReadOnly());
    view_->setMaxLength(box_.MaxLength());
    view_->setContextMenuPolicy(box_.ContextMenuEnabled() ? Qt::DefaultContextMenu : Qt::NoContextMenu);
}

void TextBoxPeer::Sync(forms::Prop prop) {
    switch (prop) {
    case forms::Prop::Text: SyncText(); break;
    case forms::Prop::Alignment: view_->setAlignment(AlignmentOf(box_.TextAlign())); break;
    case forms::Prop::Appearance: SyncAppearance(); break;
    default: break;
    }
}

bool TextBoxPeer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != widget_) return false;
    if (IsMiddleButton(*event)) return true;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Without shortcuts every combination comes here as a key press.
        if (box_.ShortcutsEnabled()) return false;
        event->accept();
        return true;
    case QEvent::KeyPress: return KeyPress(*static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease: return FeedKey(gate_, *static_cast<QKeyEvent*>(event), box_);
    case QEvent::InputMethod: {
        const QString commit = static_cast<QInputMethodEvent*>(event)->commitString();
        // While a composition is still open the commit string is empty and the event goes on to
        // the line edit.
        return !commit.isEmpty() && Typed(commit);
    }
    default: return ControlPeer::eventFilter(watched, event);
    }
}

bool TextBoxPeer::KeyPress(QKeyEvent& event) {
    if (FeedKey(gate_, event, box_)) return true;
    // The model alone moves the focus.
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool command = (modifiers & (Qt::ControlModifier | Qt::AltModifier)) != 0;
    if ((event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab) && !command) return true;
    // Delete types no character on the desktop the behaviour was written for.
    if (event.key() != Qt::Key_Delete && !event.text().isEmpty() && Typed(event.text())) return true;
    if (box_.ShortcutsEnabled()) return false;
    // Combinations are the model's, and no shortcut edits.
    return command || IsEditingShortcut(event);
}

// Offers whole code points, so a surrogate pair is one character. The event passes or stops as a
// whole: if the model takes the b of "ab", the a is kept out too.
bool TextBoxPeer::Typed(const QString& text) {
    for (char32_t character : text.toUcs4()) {
        forms::KeyPressEventArgs e(character);
        if (!gate_.Feed([&] { box_.PerformKeyPress(e); })) return true;
        if (e.Handled) return true;
    }
    return false;
}

}  // namespace qtbackend
