/*
 * Runs the forms controls on the headless backend and checks the state they keep, the events they
 * raise and what their peers are told. The fixture installs the backend before each test and holds
 * one form; tests add controls to it and create peers by asking for its handle or showing it.
 * Plain setters stand for the program's own changes, while the Perform calls stand for the user's,
 * and several tests depend on that difference. Modal dialogs are driven by scripts and answers
 * that must be queued before the dialog opens.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/headless/HeadlessBackend.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/Form.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"
#include "forms/MessageBox.h"
#include "forms/Panel.h"
#include "forms/RadioButton.h"
#include "forms/TabControl.h"
#include "forms/TextBox.h"
#include "forms/TrackBar.h"

namespace {

using forms::Prop;

class WidgetModelTest : public ::testing::Test {
protected:
    // form_ is a member and already exists when this runs, so constructing a form must not count
    // on this backend. The pointer does not own what it points to.
    void SetUp() override { backend_ = &headless::HeadlessBackend::Install(); }
    headless::HeadlessBackend& Backend() { return *backend_; }

    // A shown form, so that every control has its peer.
    forms::Form& ShownForm() {
        // The client size is set before showing, and the docking test computes its rectangles from
        // these 400 by 300.
        form_.ClientSize({400, 300});
        form_.Show();
        return form_;
    }

    forms::Form form_;

private:
    headless::HeadlessBackend* backend_ = nullptr;
};

// Each setter stores, tells the peer once when the value changes and not at
// all when it does not.
struct SetterCase {
    const char* Name;
    Prop Property;
    // Builds the subject inside the given form and returns a reference to it, so the form has to
    // outlive its use.
    std::function<forms::Control&(forms::Form&)> Make;
    // Runs twice on the same control and has to ask for the same value both times, or the second
    // run would count as a change.
    std::function<void(forms::Control&)> Set;
};

// Gives the row a factory for a T. The name "Subject" can be the same in all rows because the test
// makes a new form for each.
template <class T>
std::function<forms::Control&(forms::Form&)> Make() {
    return [](forms::Form& form) -> forms::Control& { return form.AddNew<T>("Subject"); };
}

// Wraps a setter for T so that rows of different control types fit one table. The cast is
// unchecked, so T must be the type that the row's Make creates.
template <class T>
std::function<void(forms::Control&)> On(std::function<void(T&)> set) {
    return [set](forms::Control& c) { set(static_cast<T&>(c)); };
}

// Each row names the property its setter must report. The name is not always the setter's own:
// tick frequency and tick style count as Range, and the border, drop-down style and shortcuts as
// Appearance.
TEST_F(WidgetModelTest, EverySetterNotifiesItsPeerOnlyOnChange) {
    const std::vector<SetterCase> cases = {
        {"text", Prop::Text, Make<forms::Label>(), On<forms::Label>([](auto& c) { c.Text("音量"); })},
        {"visible", Prop::Visible, Make<forms::Label>(), On<forms::Label>([](auto& c) { c.Visible(false); })},
        {"enabled", Prop::Enabled, Make<forms::Button>(), On<forms::Button>([](auto& c) { c.Enabled(false); })},
        {"bounds", Prop::Bounds, Make<forms::Button>(), On<forms::Button>([](auto& c) { c.Location({5, 6}); })},
        {"font", Prop::Font, Make<forms::Label>(), On<forms::Label>([](auto& c) { c.Font({"X", 12}); })},
        {"back colour", Prop::BackColor, Make<forms::Panel>(),
         On<forms::Panel>([](auto& c) { c.BackColor(forms::SystemColor::ControlDark); })},
        {"panel border", Prop::Appearance, Make<forms::Panel>(),
         On<forms::Panel>([](auto& c) { c.BorderStyle(forms::BorderStyle::FixedSingle); })},
        {"check box", Prop::Checked, Make<forms::CheckBox>(), On<forms::CheckBox>([](auto& c) { c.Checked(true); })},
        {"radio", Prop::Checked, Make<forms::RadioButton>(),
         On<forms::RadioButton>([](auto& c) { c.Checked(true); })},
        {"combo selection", Prop::Selection, Make<forms::ComboBox>(), On<forms::ComboBox>([](auto& c) {
             // Index 0 needs an entry to select. The second run finds one and adds nothing, so it
             // repeats the same selection on an unchanged list.
             if (c.Items().empty()) c.AddItem("a");
             c.SelectedIndex(0);
         })},
        {"combo style", Prop::Appearance, Make<forms::ComboBox>(),
         On<forms::ComboBox>([](auto& c) { c.DropDownStyle(forms::ComboBoxStyle::DropDownList); })},
        {"track value", Prop::Value, Make<forms::TrackBar>(), On<forms::TrackBar>([](auto& c) { c.Value(7); })},
        {"track range", Prop::Range, Make<forms::TrackBar>(),
         On<forms::TrackBar>([](auto& c) { c.SetRange(0, 100); })},
        {"track ticks", Prop::Range, Make<forms::TrackBar>(),
         On<forms::TrackBar>([](auto& c) { c.TickFrequency(10); })},
        {"tick style", Prop::Range, Make<forms::TrackBar>(),
         On<forms::TrackBar>([](auto& c) { c.TickStyle(forms::TickStyle::TopLeft); })},
        {"text align", Prop::Alignment, Make<forms::TextBox>(),
         On<forms::TextBox>([](auto& c) { c.TextAlign(forms::HorizontalAlignment::Center); })},
        {"shortcuts", Prop::Appearance, Make<forms::TextBox>(),
         On<forms::TextBox>([](auto& c) { c.ShortcutsEnabled(false); })},
    };
    for (const SetterCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new form for each row keeps one row's values from hiding the change in the next. It is
        // shown first so that the subject gets a peer that can be told.
        forms::Form form;
        form.Show();
        forms::Control& subject = c.Make(form);
        // Recording starts after the subject is made, so what its creation reports is not mistaken
        // for the setter's notice.
        Backend().RecordChanges(true);
        Backend().ClearChanges();
        c.Set(subject);
        EXPECT_TRUE(Backend().WasNotified(subject, c.Property));
        // Without this the notice from the first run would still be on record and the check after
        // the second would fail.
        Backend().ClearChanges();
        c.Set(subject);
        EXPECT_FALSE(Backend().WasNotified(subject, c.Property));
        // Recording ends while the form is still alive, so its destruction is not recorded.
        Backend().RecordChanges(false);
    }
}

TEST_F(WidgetModelTest, PeersExistWhileTheTreeHasANativeWindow) {
    auto& group = form_.AddNew<forms::GroupBox>("Group");
    auto& box = group.AddNew<forms::CheckBox>("Box");
    EXPECT_EQ(box.GetPeer(), nullptr);
    // Asking for the handle creates the native window without showing the form, and the whole tree
    // below gets its peers, down to the box inside the group.
    EXPECT_NE(form_.Handle(), 0u);
    EXPECT_NE(box.GetPeer(), nullptr);
    // A control that leaves the tree loses its peer and gets one back.
    group.Controls().Remove(box);
    // Remove() detaches the box without destroying it, so the reference stays good and the same
    // object can be added again.
    EXPECT_EQ(box.GetPeer(), nullptr);
    group.Controls().Add(box);
    EXPECT_NE(box.GetPeer(), nullptr);
    // The path goes from the form down through the control names, separated by slashes; an unknown
    // name gives null.
    EXPECT_EQ(form_.Find("Group/Box"), &box);
    EXPECT_EQ(form_.Find("Group/Nothing"), nullptr);
}

// The strips take their height from the edges and the fill panel gets the rest, although it was
// added and docked first. Of 300, the top takes 24 and the bottom 22, so the bottom starts at 278
// and 254 are left for the fill.
TEST_F(WidgetModelTest, DockedChildrenAreLaidOutInTheModel) {
    forms::Form& form = ShownForm();
    auto& fill = form.AddNew<forms::Panel>("Fill");
    auto& bottom = form.AddNew<forms::Panel>("Bottom");
    auto& top = form.AddNew<forms::Panel>("Top");
    for (auto [panel, dock, height] : {std::tuple{&fill, forms::DockStyle::Fill, 0},
                                       std::tuple{&bottom, forms::DockStyle::Bottom, 22},
                                       std::tuple{&top, forms::DockStyle::Top, 24}}) {
        // A strip keeps this height when it is docked, while its width comes from the form. The 0
        // given to the fill panel is replaced by the layout.
        panel->Height(height);
        panel->Dock(dock);
    }
    EXPECT_EQ(top.Bounds(), (forms::Rectangle{0, 0, 400, 24}));
    EXPECT_EQ(bottom.Bounds(), (forms::Rectangle{0, 278, 400, 22}));
    EXPECT_EQ(fill.Bounds(), (forms::Rectangle{0, 24, 400, 254}));
    // A hidden strip takes no room; a resized form lays out again.
    top.Visible(false);
    // With the top hidden, the bottom starts at 100 - 22 = 78 and the fill begins at 0.
    form.ClientSize({200, 100});
    EXPECT_EQ(bottom.Bounds(), (forms::Rectangle{0, 78, 200, 22}));
    EXPECT_EQ(fill.Bounds(), (forms::Rectangle{0, 0, 200, 78}));
}

TEST_F(WidgetModelTest, VisibilityAndEnablingAreInherited) {
    auto& group = form_.AddNew<forms::GroupBox>("Group");
    auto& box = group.AddNew<forms::CheckBox>("Box");
    form_.Show();
    // A control keeps its own flag apart from the state it inherits. Disabling the group leaves
    // the box's Enabled() true and turns only EnabledInTree() false, and it is the latter that
    // blocks the click.
    group.Enabled(false);
    EXPECT_TRUE(box.Enabled());
    EXPECT_FALSE(box.EnabledInTree());
    box.PerformClick();
    EXPECT_FALSE(box.Checked());
    group.Enabled(true);
    group.Visible(false);
    EXPECT_TRUE(box.Visible());
    EXPECT_FALSE(box.VisibleInTree());
    // A hidden control still holds and changes its value.
    box.PerformClick();
    EXPECT_TRUE(box.Checked());
}

// The order follows the adding of controls and goes into groups: First, InGroup, Last, then round
// to First. Hidden is passed over because it is invisible, NoStop because its tab stop is off.
TEST_F(WidgetModelTest, TabMovesTheFocusInTabOrderOverControlsThatCanTakeIt) {
    auto& first = form_.AddNew<forms::Button>("First");
    auto& group = form_.AddNew<forms::GroupBox>("Group");
    auto& hidden = group.AddNew<forms::CheckBox>("Hidden");
    auto& inGroup = group.AddNew<forms::CheckBox>("InGroup");
    auto& noStop = form_.AddNew<forms::Button>("NoStop");
    auto& last = form_.AddNew<forms::TrackBar>("Last");
    hidden.Visible(false);
    noStop.TabStop(false);
    form_.Show();
    // The loop uses ActiveControl() without a null check, so the test stops here if nothing took
    // the focus.
    ASSERT_TRUE(first.Focus());
    std::vector<forms::Control*> visited;
    for (int i = 0; i < 4; ++i) {
        forms::KeyEventArgs tab(forms::Keys::Tab);
        form_.ActiveControl()->PerformKeyDown(tab);
        visited.push_back(form_.ActiveControl());
    }
    EXPECT_EQ(visited, (std::vector<forms::Control*>{&inGroup, &last, &first, &inGroup}));
    forms::KeyEventArgs back(forms::Keys::Tab | forms::Keys::Shift);
    // The fourth Tab left the focus on InGroup. Going back from there skips Hidden and reaches
    // First.
    inGroup.PerformKeyDown(back);
    EXPECT_EQ(form_.ActiveControl(), &first);
    // A control that marks Tab as its input keeps the focus.
    first.PreviewKeyDown += [](forms::PreviewKeyDownEventArgs& e) { e.IsInputKey = true; };
    forms::KeyEventArgs tab(forms::Keys::Tab);
    first.PerformKeyDown(tab);
    EXPECT_EQ(form_.ActiveControl(), &first);
    // Enter and Escape do nothing: no default or cancel button.
    int closings = 0;
    form_.FormClosing += [&](forms::FormClosingEventArgs&) { ++closings; };
    for (uint32_t key : {forms::Keys::Return, forms::Keys::Escape}) {
        forms::KeyEventArgs e(key);
        first.PerformKeyDown(e);
    }
    EXPECT_EQ(closings, 0);
    EXPECT_TRUE(form_.Visible());
    // A control that leaves the tree takes its focus with it.
    form_.Controls().Remove(first);
    // The focus is dropped, not passed on to the next control.
    EXPECT_EQ(form_.ActiveControl(), nullptr);
}

TEST_F(WidgetModelTest, RadioButtonsAreExclusiveWithinTheirParent) {
    auto& a = form_.AddNew<forms::RadioButton>("A");
    auto& b = form_.AddNew<forms::RadioButton>("B");
    // This button sits in a group box of its own, so checking A or B must leave it alone.
    auto& other = form_.AddNew<forms::GroupBox>("Other").AddNew<forms::RadioButton>("C");
    int changes = 0;
    for (auto* radio : {&a, &b, &other}) radio->CheckedChanged += [&] { ++changes; };
    other.Checked(true);
    a.Checked(true);
    // Checking b unchecks a, and a raises CheckedChanged for that too, although nobody touched it.
    b.PerformClick();
    EXPECT_FALSE(a.Checked());
    EXPECT_TRUE(b.Checked());
    EXPECT_TRUE(other.Checked());
    EXPECT_EQ(changes, 4);  // other on, a on, a off, b on
}

TEST_F(WidgetModelTest, TabPagesCanBeRemovedAndAddedBack) {
    auto& tabs = form_.AddNew<forms::TabControl>("Tab");
    tabs.Bounds({12, 12, 460, 411});
    std::vector<forms::TabPage*> pages;
    for (const char* name : {"P1", "P2", "P3"}) pages.push_back(&tabs.AddNew<forms::TabPage>(name));
    std::vector<int> raised;
    // The handler is attached after the pages are added, so the first selection is not recorded.
    // The list then grows to 2 for the user's choice, 1 when the third page goes and 0 when the
    // second goes. Adding a page back and choosing tab 5 add nothing.
    tabs.SelectedIndexChanged += [&] { raised.push_back(tabs.SelectedIndex()); };
    form_.Show();
    EXPECT_EQ(tabs.SelectedIndex(), 0);
    // A page that is not selected is laid out as well, in the same area as the selected one.
    EXPECT_EQ(pages[1]->Bounds(), tabs.DisplayRectangle());
    tabs.PerformSelectTab(2);
    EXPECT_TRUE(pages[2]->Visible());
    EXPECT_FALSE(pages[0]->Visible());
    // The selected page is removed, so the selection moves to the page before it; the next removal
    // does the same again.
    tabs.Controls().Remove(*pages[2]);
    tabs.Controls().Remove(*pages[1]);
    EXPECT_EQ(tabs.SelectedIndex(), 0);
    EXPECT_EQ(tabs.SelectedTab(), pages[0]);
    tabs.Controls().Add(*pages[1]);
    EXPECT_EQ(tabs.TabCount(), 2u);
    EXPECT_NE(pages[1]->GetPeer(), nullptr);
    // Two pages are left, so index 5 is out of range and the choice is ignored.
    tabs.PerformSelectTab(5);
    EXPECT_EQ(raised, (std::vector<int>{2, 1, 0}));
}

// A window whose pages are members: they go before the tab control does.
struct PagedWindow : forms::Form {
    explicit PagedWindow(int& raised) {
        Controls().Add(tabs);
        for (forms::TabPage* page : {&first, &second}) tabs.Controls().Add(*page);
        // The second page is selected because it is destroyed first, which takes the current
        // selection away from a living tab control. The handler is attached after this, so
        // selecting does not count.
        tabs.SelectedIndex(1);
        tabs.SelectedIndexChanged += [&raised] { ++raised; };
    }
    forms::TabControl tabs;
    forms::TabPage first, second;
};

TEST_F(WidgetModelTest, ControlsThatAreDestroyedRaiseNothingInTheirParents) {
    int raised = 0;
    {
        // The handler holds a reference to raised, so the counter is declared outside the block
        // and outlives the window.
        PagedWindow window(raised);
        window.Show();
    }
    EXPECT_EQ(raised, 0);
    forms::TabControl tabs;
    {
        // The page dies while the tab control lives on. It must leave the control's list by
        // itself, or SelectedTab() would point to a dead object.
        forms::TabPage only;
        tabs.Controls().Add(only);
    }
    EXPECT_EQ(tabs.SelectedIndex(), -1);
    EXPECT_EQ(tabs.SelectedTab(), nullptr);
}

TEST_F(WidgetModelTest, ValueControlsKeepTheirRangesAndRaiseUserEventsOnlyForTheUser) {
    auto& bar = form_.AddNew<forms::TrackBar>("Bar");
    bar.SetRange(0, 100);
    int scrolls = 0;
    bar.Scroll += [&] { ++scrolls; };
    // Values outside the range are moved to its nearest end: 150 becomes 100 and -3 becomes 0.
    // Setting the value in code does not raise Scroll, while PerformScroll does.
    bar.Value(150);
    EXPECT_EQ(bar.Value(), 100);
    bar.Value(-3);
    EXPECT_EQ(bar.Value(), 0);
    EXPECT_EQ(scrolls, 0);
    bar.PerformScroll(40);
    EXPECT_EQ(bar.Value(), 40);
    EXPECT_EQ(scrolls, 1);

    auto& combo = form_.AddNew<forms::ComboBox>("Combo");
    combo.DropDownStyle(forms::ComboBoxStyle::DropDownList);
    for (const char* entry : {"640x480", "800x600"}) combo.AddItem(entry);
    EXPECT_EQ(combo.SelectedIndex(), -1);
    // The two entries have the indices 0 and 1, so 2 selects nothing.
    combo.SelectedIndex(2);
    EXPECT_EQ(combo.SelectedIndex(), -1);
    combo.PerformSelect(1);
    EXPECT_EQ(combo.SelectedText(), "800x600");
    combo.Enabled(false);
    // The user cannot choose in a disabled box, so the earlier choice stays.
    combo.PerformSelect(0);
    EXPECT_EQ(combo.SelectedIndex(), 1);
}

TEST_F(WidgetModelTest, TextBoxTakesTypedCharactersUnlessAHandlerKeepsThem) {
    auto& box = form_.AddNew<forms::TextBox>("Box");
    box.PerformType(U'1');
    box.PerformType(U'あ');
    EXPECT_EQ(box.Text(), "1あ");
    // 0x08 is the backspace. It takes away the last character as a whole, although あ is three
    // bytes long in UTF-8.
    box.PerformType(0x08);
    EXPECT_EQ(box.Text(), "1");
    // Handled keeps a character out of the box. This handler marks everything but 2, so x is
    // dropped and 2 is added to the 1 already there.
    box.KeyPress += [](forms::KeyPressEventArgs& e) { e.Handled = e.KeyChar != U'2'; };
    box.PerformType(U'x');
    box.PerformType(U'2');
    EXPECT_EQ(box.Text(), "12");
}

TEST_F(WidgetModelTest, ModalDialogsNestAndEndWhenClosedOrHidden) {
    forms::Form owner;
    owner.ClientSize({640, 480});
    owner.Location({100, 50});
    owner.Show();
    forms::Form dialog;
    dialog.ClientSize({200, 100});
    dialog.BorderStyle(forms::FormBorderStyle::FixedDialog);
    dialog.StartPosition(forms::FormStartPosition::CenterParent);
    forms::Form inner;
    std::vector<std::string> steps;
    // ShowDialog() returns only when the dialog has ended, so the scripts are queued beforehand.
    // They are used in order: this one for the outer dialog, the next for the one it opens.
    Backend().QueueDialog([&](forms::Form& open) {
        EXPECT_EQ(&open, &dialog);
        EXPECT_TRUE(dialog.Modal());
        // Centred on the owner, outer sizes against outer sizes.
        const forms::Size frame = dialog.OuterSize();
        const forms::Size outer = owner.OuterSize();
        EXPECT_EQ(dialog.Location(), (forms::Point{100 + (outer.Width - frame.Width) / 2,
                                                   50 + (outer.Height - frame.Height) / 2}));
        // The answer must be waiting before the message box opens, as Show() returns it.
        Backend().QueueAnswer(forms::DialogResult::Yes);
        steps.push_back(forms::MessageBox::Show("t", "c", forms::MessageBoxButtons::YesNo,
                                                forms::MessageBoxIcon::Question) == forms::DialogResult::Yes
                            ? "box yes"
                            : "box no");
        inner.ShowDialog(&dialog);
        steps.push_back("inner closed");
        // Setting a result ends the dialog, but only after the script has run to its end: the step
        // after it is still recorded.
        dialog.DialogResult(forms::DialogResult::OK);
        steps.push_back("after result");
    });
    Backend().QueueDialog([&](forms::Form& open) {
        EXPECT_EQ(&open, &inner);
        // The outer dialog is still open while the inner one runs, so two forms are modal.
        EXPECT_EQ(Backend().ModalForms().size(), 2u);
        open.Hide();
    });
    EXPECT_EQ(dialog.ShowDialog(&owner), forms::DialogResult::OK);
    EXPECT_EQ(steps, (std::vector<std::string>{"box yes", "inner closed", "after result"}));
    EXPECT_FALSE(dialog.Visible());
    // Without a script the close box ends it; a cancelled close hides it all the same.
    dialog.FormClosing += [](forms::FormClosingEventArgs& e) { e.Cancel = true; };
    // The OK of the first run does not carry over to this one.
    EXPECT_EQ(dialog.ShowDialog(&owner), forms::DialogResult::None);
    EXPECT_FALSE(dialog.Visible());
}

TEST_F(WidgetModelTest, FormGeometryStaysInsideTheIntRange) {
    form_.BorderStyle(forms::FormBorderStyle::Sizable);
    // Adding the frame to INT_MAX - 1 would overflow an int, so the outer size has to stop at
    // INT_MAX.
    form_.ClientSize({INT_MAX - 1, INT_MAX - 1});
    EXPECT_EQ(form_.OuterSize(), (forms::Size{INT_MAX, INT_MAX}));
    form_.StartPosition(forms::FormStartPosition::CenterScreen);
    form_.Show();
    const forms::Point at = form_.Location();
    // A window larger than the screen is centred by starting left of it and above it, hence a
    // position of zero or less.
    EXPECT_LE(at.X, 0);
    EXPECT_LE(at.Y, 0);
}

}  // namespace
