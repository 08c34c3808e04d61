/*
 * Shows a form, finds its Qt widget by the form's handle and waits for exposure before activating
 * it; each failed ASSERT returns at once.
 */
#include "ShownForm.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "forms/Form.h"

void ShowForm(forms::Form& form, QWidget*& window, bool activate) {
    form.Show();
    window = QWidget::find(static_cast<WId>(form.Handle()));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    if (!activate) return;
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}
