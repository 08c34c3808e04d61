// The peers of the dialog controls: they mirror the model, and the user's
// clicks, keys and slider moves on the real widgets reach it.

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "QuickClicks.h"
#include "ShownForm.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/Form.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"
#include "forms/Panel.h"
#include "forms/RadioButton.h"
#include "forms/TabControl.h"
#include "forms/TrackBar.h"

namespace {

// A small dialog of every kind of control, shown as a window.
class DialogPeerTest : public ::testing::Test {
protected:
    // Builds form, tab control, pages, group and controls as one tree, each placed relative to its
    // parent. The tree is complete before ShowForm, so the tests that change it later exercise a
    // window already open.
    void SetUp() override {
        form.Text("環境設定");
        form.ClientSize({300, 240});
        form.BorderStyle(forms::FormBorderStyle::FixedDialog);
        tabs.Name("Tab");
        tabs.Bounds({8, 8, 280, 180});
        form.Controls().Add(tabs);
        first = &tabs.AddNew<forms::TabPage>("First");
        first->Text("システム設定");
        second = &tabs.AddNew<forms::TabPage>("Second");
        second->Text("サウンド設定");
        group = &first->AddNew<forms::GroupBox>("Group");
        group->Text("動作");
        group->Bounds({6, 6, 260, 140});
        box = &group->AddNew<forms::CheckBox>("Box");
        box->Text("バックグラウンド時も動作します。");
        box->Bounds({10, 20, 240, 20});
        high = &group->AddNew<forms::RadioButton>("High");
        high->Text("高");
        high->Bounds({10, 44, 60, 20});
        low = &group->AddNew<forms::RadioButton>("Low");
        low->Text("低");
        low->Bounds({80, 44, 60, 20});
        combo = &group->AddNew<forms::ComboBox>("Combo");
        combo->DropDownStyle(forms::ComboBoxStyle::DropDownList);
        combo->Bounds({10, 70, 200, 22});
        for (const char* mode : {"640x480", "800x600"}) combo->AddItem(mode);
        bar = &second->AddNew<forms::TrackBar>("Bar");
        bar->SetRange(0, 100);
        bar->TickFrequency(10);
        bar->TickStyle(forms::TickStyle::TopLeft);
        bar->Bounds({10, 10, 120, 45});
        ok = &form.AddNew<forms::Button>("OK");
        ok->Text("OK");
        ok->Bounds({200, 200, 75, 23});
        ASSERT_NO_FATAL_FAILURE(ShowForm(form, window, false));
    }

    template <class W>
    W* Widget(const char* name) const {
        // Matches both type and object name at any depth, and gives null when either differs. A
        // base class such as QWidget also finds derived widgets.
        return window->findChild<W*>(name);
    }

    // Declared before tabs and so destroyed after it: the tab control goes while the form that
    // lists it still exists.
    forms::Form form;
    forms::TabControl tabs;
    // Filled in by SetUp from what AddNew returns; the fixture never deletes through these
    // pointers.
    forms::TabPage* first = nullptr;
    forms::TabPage* second = nullptr;
    forms::GroupBox* group = nullptr;
    forms::CheckBox* box = nullptr;
    forms::RadioButton* high = nullptr;
    forms::RadioButton* low = nullptr;
    forms::ComboBox* combo = nullptr;
    forms::TrackBar* bar = nullptr;
    forms::Button* ok = nullptr;
    QWidget* window = nullptr;
};

TEST_F(DialogPeerTest, WidgetsMirrorTheModelAtTheirPlaces) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("環境設定"));
    auto* tabWidget = Widget<QTabWidget>("Tab");
    ASSERT_NE(tabWidget, nullptr);
    EXPECT_EQ(tabWidget->geometry(), QRect(8, 8, 280, 180));
    ASSERT_EQ(tabWidget->count(), 2);
    EXPECT_EQ(tabWidget->tabText(1), QStringLiteral("サウンド設定"));
    EXPECT_EQ(Widget<QGroupBox>("Group")->title(), QStringLiteral("動作"));
    EXPECT_EQ(Widget<QCheckBox>("Box")->geometry(), QRect(10, 20, 240, 20));
    // Qt turns autoDefault on by itself for push buttons inside a QDialog, which would let Enter
    // press them.
    EXPECT_FALSE(Widget<QPushButton>("OK")->autoDefault());
    auto* slider = Widget<QSlider>("Bar");
    EXPECT_EQ(slider->tickPosition(), QSlider::TicksAbove);
    EXPECT_EQ(slider->tickInterval(), 10);
    EXPECT_EQ(slider->maximum(), 100);

    // What the model changes, the widgets follow.
    box->Checked(true);
    combo->SelectedIndex(1);
    bar->Value(70);
    group->Text("音質");
    second->Text("その他設定");
    EXPECT_TRUE(Widget<QCheckBox>("Box")->isChecked());
    EXPECT_EQ(Widget<QComboBox>("Combo")->currentText(), QStringLiteral("800x600"));
    EXPECT_EQ(slider->value(), 70);
    EXPECT_EQ(Widget<QGroupBox>("Group")->title(), QStringLiteral("音質"));
    EXPECT_EQ(tabWidget->tabText(1), QStringLiteral("その他設定"));
    combo->Enabled(false);
    EXPECT_FALSE(Widget<QComboBox>("Combo")->isEnabled());
}

TEST_F(DialogPeerTest, RealClicksAndKeysReachTheModel) {
    int clicks = 0;
    ok->Click += [&](forms::Control&) { ++clicks; };
    // Sent straight to the widget and, with no position given, to its centre.
    QTest::mouseClick(Widget<QPushButton>("OK"), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);

    QTest::mouseClick(Widget<QCheckBox>("Box"), Qt::LeftButton);
    EXPECT_TRUE(box->Checked());
    // The model keeps the radio group exclusive.
    high->Checked(true);
    QTest::mouseClick(Widget<QRadioButton>("Low"), Qt::LeftButton);
    EXPECT_TRUE(low->Checked());
    EXPECT_FALSE(high->Checked());
    // Nobody clicked this widget: it was turned off through the model, and has to follow.
    EXPECT_FALSE(Widget<QRadioButton>("High")->isChecked());

    auto* tabBar = Widget<QTabWidget>("Tab")->tabBar();
    // tabRect is in the tab bar's coordinates, so the click goes to the bar and not to the tab
    // widget. It also brings up the page with the slider, which must be visible to take the focus.
    QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(1).center());
    EXPECT_EQ(tabs.SelectedIndex(), 1);

    int scrolls = 0;
    bar->Scroll += [&] { ++scrolls; };
    auto* slider = Widget<QSlider>("Bar");
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_EQ(bar->Value(), 100);
    // One page step down from the maximum: 100 - 10 = 90.
    QTest::keyClick(slider, Qt::Key_PageDown);
    EXPECT_EQ(bar->Value(), 90);
    EXPECT_EQ(scrolls, 2);
    // Scroll reports the user's moves only: the two keys raised it twice, and setting the value
    // from code leaves the count at 2.
    bar->Value(20);
    EXPECT_EQ(scrolls, 2);

    // The combo box is on the first page, which has to be in front again before the box can take
    // the focus.
    tabs.SelectedIndex(0);
    auto* list = Widget<QComboBox>("Combo");
    list->setFocus();
    // Nothing is selected yet, so the first Down picks index 0 and the second index 1, "800x600".
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(combo->SelectedIndex(), 0);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(combo->SelectedText(), "800x600");
}

TEST_F(DialogPeerTest, EveryPressOfAQuickPairIsAClick) {
    int toggles = 0;
    box->CheckedChanged += [&] { ++toggles; };
    using Case = std::pair<forms::Control*, const char*>;
    for (auto [control, name] : {Case{ok, "OK"}, Case{box, "Box"}, Case{low, "Low"}}) {
        int clicks = 0;
        control->Click += [&clicks](forms::Control&) { ++clicks; };
        auto* widget = Widget<QWidget>(name);
        // Goes through the window, so the point is mapped to window coordinates and Qt itself
        // pairs the presses.
        ASSERT_TRUE(QuickClicks(window->windowHandle(), widget->mapTo(window, widget->rect().center()))) << name;
        EXPECT_EQ(clicks, 2) << name;
    }
    // The box was turned on and off again.
    EXPECT_EQ(toggles, 2);
    EXPECT_FALSE(box->Checked());
    EXPECT_FALSE(Widget<QCheckBox>("Box")->isChecked());
    // Unlike the check box, a radio button stays on when clicked a second time.
    EXPECT_TRUE(low->Checked());
}

TEST_F(DialogPeerTest, TabPagesRemovedAndAddedBackFollowInQt) {
    auto* tabWidget = Widget<QTabWidget>("Tab");
    // Takes the page out without destroying it, so second can still be used to add it back.
    tabs.Controls().Remove(*second);
    EXPECT_EQ(tabWidget->count(), 1);
    tabs.Controls().Add(*second);
    ASSERT_EQ(tabWidget->count(), 2);
    EXPECT_EQ(tabWidget->tabText(1), QStringLiteral("サウンド設定"));
    // The page's children need peers again too, not just the page itself.
    EXPECT_NE(second->Find("Bar")->GetPeer(), nullptr);
}

TEST_F(DialogPeerTest, TabsDestroyedWhileTheWindowIsOpenTakeTheirWidgetsAlongQuietly) {
    auto doomed = std::make_unique<forms::TabControl>();
    doomed->Name("Doomed");
    doomed->Bounds({8, 190, 180, 40});
    for (const char* name : {"One", "Two", "Three"}) doomed->AddNew<forms::TabPage>(name).Text(name);
    form.Controls().Add(*doomed);
    // Picks the last page before the handler is attached, so this change is not counted. With page
    // 2 current, removing pages one by one would make Qt choose another.
    doomed->PerformSelectTab(2);
    int changes = 0;
    doomed->SelectedIndexChanged += [&] { ++changes; };
    // A QPointer turns null when its widget is deleted, so it can be asked after the reset.
    QPointer<QTabWidget> view = Widget<QTabWidget>("Doomed");
    ASSERT_FALSE(view.isNull());
    ASSERT_EQ(view->currentIndex(), 2);
    // Its pages go after it has begun to go: Qt would move to another page.
    doomed.reset();
    EXPECT_TRUE(view.isNull());
    EXPECT_EQ(changes, 0);
    // Only the controls from SetUp are left: the tab control at 0 and the OK button after it.
    EXPECT_EQ(form.Controls().IndexOf(tabs), 0);
    EXPECT_EQ(form.Controls().Count(), 2);
}

TEST_F(DialogPeerTest, ModalDialogRunsUntilClosedByItsCloseBox) {
    forms::Form dialog;
    dialog.Text("子");
    dialog.ClientSize({120, 80});
    dialog.BorderStyle(forms::FormBorderStyle::FixedDialog);
    dialog.StartPosition(forms::FormStartPosition::CenterParent);
    bool wasModal = false;
    // Queued before ShowDialog blocks, this runs inside the dialog's own event loop, when its
    // window exists. The close at its end is what lets ShowDialog return.
    QTimer::singleShot(0, [&] {
        QWidget* child = QWidget::find(static_cast<WId>(dialog.Handle()));
        wasModal = child->isModal() && child->windowHandle()->transientParent() == window->windowHandle();
        child->close();
    });
    // Closed by its window with no button chosen, the dialog answers Cancel.
    EXPECT_EQ(dialog.ShowDialog(&form), forms::DialogResult::Cancel);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(dialog.Visible());
}

TEST_F(DialogPeerTest, BackColorsFillWithTheDesktopsColoursAndChildrenShowThemThrough) {
    auto& board = second->AddNew<forms::Panel>("Board");
    board.Bounds({10, 60, 120, 60});
    board.BackColor(forms::SystemColor::ControlDark);
    auto& label = board.AddNew<forms::Label>("Caption");
    label.Bounds({0, 0, 60, 30});
    tabs.PerformSelectTab(1);
    auto* panel = Widget<QFrame>("Board");
    ASSERT_NE(panel, nullptr);
    // Renders the widget with its children into an image, so a point under the label shows what
    // the label leaves visible. The label covers x 0 to 59 and y 0 to 29: (50, 25) lies on it,
    // (90, 45) on the bare board.
    const auto colourAt = [&](QWidget* widget, QPoint at) { return widget->grab().toImage().pixelColor(at).name(); };
    // The expected colours are read from the running palette, so the test holds under any desktop
    // theme.
    const QPalette desktop = QApplication::palette();
    EXPECT_EQ(colourAt(panel, {90, 45}), desktop.color(QPalette::Dark).name());
    // The label paints no background of its own.
    EXPECT_EQ(colourAt(panel, {50, 25}), desktop.color(QPalette::Dark).name());
    board.BackColor(forms::SystemColor::ControlLight);
    EXPECT_EQ(colourAt(panel, {90, 45}), desktop.color(QPalette::Light).name());
}

TEST_F(DialogPeerTest, ScrollingFormShowsScrollBarsWhenMadeSmallerThanItsContent) {
    forms::Form scrolling;
    scrolling.AutoScroll(true);
    scrolling.ClientSize({484, 464});
    auto& button = scrolling.AddNew<forms::Button>("Apply");
    // The button ends at 397 + 75 = 472 across and 429 + 23 = 452 down, inside the 484 by 464
    // client area.
    button.Bounds({397, 429, 75, 23});
    scrolling.Show();
    QWidget* top = QWidget::find(static_cast<WId>(scrolling.Handle()));
    auto* apply = top->findChild<QPushButton*>("Apply");
    ASSERT_NE(apply, nullptr);
    // While everything fits there is nothing to scroll.
    EXPECT_EQ(top->findChild<QScrollArea*>(), nullptr);
    // 300 is less than the 452 the content needs, so a vertical bar has to appear.
    scrolling.ClientSize({484, 300});
    QCoreApplication::processEvents();
    auto* area = top->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->verticalScrollBar()->isVisible());
    // The scrolled widget must reach at least the button's lower edge, 429 + 23 = 452, or its end
    // could not be scrolled into view.
    EXPECT_GE(area->widget()->height(), 452);
    // The same button widget found before the resize now sits inside the scroll area; it was moved
    // there, not made anew.
    EXPECT_TRUE(area->widget()->isAncestorOf(apply));
    EXPECT_TRUE(apply->isVisible());
    scrolling.ClientSize({484, 464});
    QCoreApplication::processEvents();
    // Back at full size the scroll area is still there and only its bar is hidden, so area stays
    // valid to ask.
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
}

}  // namespace
