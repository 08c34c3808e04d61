#pragma once

#include <string>

namespace forms {

enum class MessageBoxButtons { OK, YesNo };
enum class MessageBoxIcon { None, Error, Question, Warning, Information };
enum class DialogResult { None, OK, Cancel, Yes, No };

// A modal message box without an explicit owner.
class MessageBox {
public:
    static DialogResult Show(const std::string& text, const std::string& caption, MessageBoxButtons buttons,
                             MessageBoxIcon icon);
};

}  // namespace forms
