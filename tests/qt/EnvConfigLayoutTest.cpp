// The settings dialog on real widgets shows every page whole: Qt puts the
// pages of each tab control where the model's page area is, and every
// control of every page lies inside its parent's area.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include <QCoreApplication>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include "QtLibraryTest.h"
#include "ShownForm.h"
#include "backend/qt/ControlPeer.h"
#include "envconfig/EnvConfigForm.h"
#include "forms/Panel.h"
#include "forms/TabControl.h"
#include "main/MainForm.h"

namespace {

QRect ToQt(forms::Rectangle area) { return {area.X, area.Y, area.Width, area.Height}; }

QWidget* WidgetOf(const forms::Control& control) {
    const qtbackend::ControlPeer* peer = qtbackend::ControlPeer::Of(control);
    return peer != nullptr ? peer->Widget() : nullptr;
}

// The path of names from the dialog down to a control.
std::string PathOf(const forms::Control& control) {
    std::string path = control.Name();
    for (const forms::Control* up = control.Parent(); up != nullptr && up->Parent() != nullptr; up = up->Parent())
        path = up->Name() + "/" + path;
    return path;
}

// Every control below root that the user can see once its page is picked
// (hidden controls and what they hold are left out), parents first.
void Walk(forms::Control& root, const std::function<void(forms::Control&)>& visit) {
    for (forms::Control* child : root.Controls()) {
        if (child->Kind() != forms::Kind::TabPage && !child->Visible()) continue;
        visit(*child);
        Walk(*child, visit);
    }
}

// Where a control may lie: inside its parent's display rectangle. Where the
// layout lets it reach over its parent's frame, it does so at the top and
// the left only: the volume slider stands over its group's caption line
// (its background is transparent), the movie shortcut label begins in its
// group's left edge to hold its thirteen characters, and the controller
// diagrams lay their light panel, and the buttons on its top edge, one
// pixel over their frame.
forms::Rectangle AllowedArea(const forms::Control& control) {
    const forms::Control& parent = *control.Parent();
    const forms::Rectangle area = parent.DisplayRectangle();
    if (parent.Kind() == forms::Kind::Panel) return {area.X - 1, area.Y - 1, area.Width + 1, area.Height + 1};
    if (control.Name() == "SoundVolumeTrackBar" || control.Name() == "MovieCaptureShortcutLabel")
        return {0, 0, area.Right(), area.Bottom()};
    return area;
}

bool Inside(const forms::Control& control) {
    const forms::Rectangle area = AllowedArea(control);
    const forms::Rectangle place = control.Bounds();
    return place.X >= area.X && place.Y >= area.Y && place.Right() <= area.Right() && place.Bottom() <= area.Bottom();
}

class EnvConfigLayoutTest : public QtLibraryTest {
protected:
    void SetUp() override {
        QtLibraryTest::SetUp();
        // All four controllers, so that every controller page is there.
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_NUM, 4), KAPLIB_RESULT_SUCCESS);
        dialog = std::make_unique<EnvConfigForm>(Main().Link());
        ASSERT_NO_FATAL_FAILURE(ShowForm(*dialog, window, false));
    }
    void TearDown() override {
        dialog.reset();
        QtLibraryTest::TearDown();
    }

    // Shows page index of tabs as the user's pick, and checks that Qt shows
    // it over the model's page area.
    void ExpectPageOverTheArea(forms::TabControl& tabs, int index) {
        tabs.PerformSelectTab(index);
        QCoreApplication::processEvents();
        const forms::Control& page = *tabs.SelectedTab();
        auto* view = qobject_cast<QTabWidget*>(WidgetOf(tabs));
        QWidget* shown = WidgetOf(page);
        ASSERT_NE(view, nullptr) << tabs.Name();
        ASSERT_NE(shown, nullptr) << page.Name();
        EXPECT_EQ(view->currentWidget(), shown) << page.Name();
        EXPECT_TRUE(shown->isVisible()) << page.Name();
        EXPECT_EQ(QRect(shown->mapTo(view, QPoint(0, 0)), shown->size()), ToQt(tabs.DisplayRectangle())) << page.Name();
        EXPECT_EQ(page.Bounds(), tabs.DisplayRectangle()) << page.Name();
    }

    std::unique_ptr<EnvConfigForm> dialog;
    QWidget* window = nullptr;
};

TEST_F(EnvConfigLayoutTest, EveryPageShowsAllOfItsControlsInsideTheirParents) {
    ASSERT_EQ(dialog->Tab.TabCount(), 6u);
    std::set<std::string> checked;
    for (int page = 0; page < static_cast<int>(dialog->Tab.TabCount()); ++page) {
        ExpectPageOverTheArea(dialog->Tab, page);
        Walk(*dialog->Tab.SelectedTab(), [&](forms::Control& control) {
            checked.insert(control.Name());
            EXPECT_TRUE(Inside(control)) << PathOf(control) << " lies outside its parent's area";
            QWidget* widget = WidgetOf(control);
            ASSERT_NE(widget, nullptr) << PathOf(control);
            // Qt has the model's places (a page's place is its tab widget's).
            if (control.Kind() != forms::Kind::TabPage) {
                EXPECT_EQ(widget->geometry(), ToQt(control.Bounds())) << PathOf(control);
            }
        });
        Walk(*dialog->Tab.SelectedTab(), [&](forms::Control& control) {
            if (control.Kind() != forms::Kind::TabControl) return;
            auto& inner = static_cast<forms::TabControl&>(control);
            ASSERT_EQ(inner.TabCount(), 4u) << PathOf(control);
            for (int controller = 0; controller < 4; ++controller) ExpectPageOverTheArea(inner, controller);
        });
    }
    // The walk went down to the controllers' diagrams on both sides.
    for (const char* name : {"JoypadButtonGroup", "Keyboard4UpButton", "Joypad3Button5", "Joypad4Button1SuccCheckBox",
                             "MovieCapturePathButton", "SoundVolumeTrackBar"})
        EXPECT_EQ(checked.count(name), 1u) << name;

    // The dialog holds its tab control and the buttons under it.
    for (const forms::Control* control : dialog->Controls()) EXPECT_TRUE(Inside(*control)) << PathOf(*control);
}

}  // namespace
