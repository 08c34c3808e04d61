#pragma once

#include <string>

#include "Control.h"

namespace forms {

enum class HorizontalAlignment { Left, Right, Center };

// A one-line box of editable text. What the user types reaches the text
// unless a KeyPress handler marks the character handled; editing shortcuts
// (copy, paste, undo, select all) and the context menu can be switched off.
class TextBox : public Control {
public:
    forms::Kind Kind() const override { return Kind::TextBox; }
    bool Selectable() const override { return true; }

    HorizontalAlignment TextAlign() const { return align_; }
    void TextAlign(HorizontalAlignment align) { Assign(align_, align, Prop::Alignment); }
    bool ReadOnly() const { return readOnly_; }
    void ReadOnly(bool readOnly) { Assign(readOnly_, readOnly, Prop::Appearance); }
    bool ShortcutsEnabled() const { return shortcuts_; }
    void ShortcutsEnabled(bool enabled) { Assign(shortcuts_, enabled, Prop::Appearance); }
    bool ContextMenuEnabled() const { return contextMenu_; }
    void ContextMenuEnabled(bool enabled) { Assign(contextMenu_, enabled, Prop::Appearance); }
    // Longest text the user can enter, in characters.
    int MaxLength() const { return maxLength_; }
    void MaxLength(int length) { Assign(maxLength_, length, Prop::Appearance); }

    // User input: the user types a character; unless a handler takes it, it
    // is appended (a backspace removes the last character).
    void PerformType(char32_t character);
    // User input: the user replaces the text by editing (paste, delete).
    void PerformEdit(const std::string& text);

private:
    HorizontalAlignment align_ = HorizontalAlignment::Left;
    bool readOnly_ = false;
    bool shortcuts_ = true;
    bool contextMenu_ = true;
    int maxLength_ = 32767;
};

}  // namespace forms
