#pragma once

#include "ControlPeer.h"
#include "forms/TextBox.h"

class QLineEdit;

namespace qtbackend {

// A one-line box on a QLineEdit. Keys go to the model first: its key-down
// and command keys, then each character to its KeyPress; only what the model
// leaves alone reaches the line edit, whose edits go back to the model as
// the box's new text. Without shortcuts no editing key combination edits,
// and every combination reaches the model instead of the window's
// shortcuts. As on the desktop the behaviour was written for, the middle
// button pastes nothing and nothing is dropped into the box.
class TextBoxPeer : public ControlPeer {
public:
    explicit TextBoxPeer(forms::TextBox& box);

protected:
    void Sync(forms::Prop prop) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SyncText();
    void SyncAppearance();
    // True when the model or the missing shortcuts take the key from Qt.
    bool KeyPress(QKeyEvent& event);
    // Characters typed or committed by an input method: true when the
    // model kept them out of the box.
    bool Typed(const QString& text);

    forms::TextBox& box_;
    QLineEdit* view_;
};

}  // namespace qtbackend
