/*
 * Turns user input into changes of the text. A typed character goes to the KeyPress handlers first
 * and edits the text only if it wasn't marked handled and the box isn't read-only. The text is
 * edited as UTF-8, by whole code points.
 */
#include "TextBox.h"

namespace forms {
namespace {

constexpr char32_t kBackspace = 0x08;

void AppendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+00E9, for example, becomes 0xC3 0xA9.
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void RemoveLastUtf8(std::string& text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        // Continuation bytes have the form 10xxxxxx, so the loop ends once the lead byte is gone:
        // 0xC3 0xA9 loses both bytes.
        if ((byte & 0xC0) != 0x80) break;
    }
}

}  // namespace

void TextBox::PerformType(char32_t character) {
    if (!EnabledInTree()) return;
    KeyPressEventArgs e(character);
    KeyPress.Raise(e);
    if (e.Handled || readOnly_) return;
    // Read after the event, so that a change made by a handler is kept.
    std::string text = Text();
    // Other control characters and 0x7F leave the text as it is.
    if (character == kBackspace)
        RemoveLastUtf8(text);
    else if (character >= 0x20 && character != 0x7F)
        AppendUtf8(text, character);
    Text(text);
}

void TextBox::PerformEdit(const std::string& text) {
    if (EnabledInTree() && !readOnly_) Text(text);
}

}  // namespace forms
