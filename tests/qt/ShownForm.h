#pragma once

namespace forms {
class Form;
}
class QWidget;

// Shows a form and waits until its window, found by the handle the host
// would read, is exposed and, unless told otherwise, active. Fails the test
// (fatally: wrap the call in ASSERT_NO_FATAL_FAILURE) when it is not.
void ShowForm(forms::Form& form, QWidget*& window, bool activate = true);
