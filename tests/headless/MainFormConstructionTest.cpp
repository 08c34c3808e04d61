/*
 * Checks the main window as KAPUI_Init builds it: its properties, its size, the items of its menu
 * bar and two strips, the indicator pictures and the state it starts with. The helpers turn an
 * item collection into a plain list, so one comparison covers both the contents and their order.
 * Most tests only read the window the fixture made. Those that depend on settings or the display
 * size start the library again, or build a second window, because such values are taken up during
 * construction or showing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LibraryTest.h"

namespace {

using forms::ToolStripItem;
using forms::ToolStripMenuItem;

// Looks at one level only, so each drop-down needs a call of its own. Items without a caption
// still count and give an empty string, as the status strip shows.
std::vector<std::string> VisibleCaptions(const forms::ToolStripItemCollection& items) {
    std::vector<std::string> captions;
    for (const auto& item : items.All())
        if (item->Visible()) captions.push_back(item->Text());
    return captions;
}

// Hidden items are included, so this list fixes the full order, while VisibleCaptions tells which
// of them the user sees.
std::vector<std::string> AllNames(const forms::ToolStripItemCollection& items) {
    std::vector<std::string> names;
    for (const auto& item : items.All()) names.push_back(item->Name());
    return names;
}

// Searches the whole tree below the collection, depth first, and stops at the first check mark.
// Items that are not menu items give null from the cast and are passed over, since they have
// neither a check mark nor a drop-down.
bool AnyChecked(const forms::ToolStripItemCollection& items) {
    for (const auto& item : items.All()) {
        auto* menuItem = dynamic_cast<const ToolStripMenuItem*>(item.get());
        if (menuItem != nullptr && (menuItem->Checked() || AnyChecked(menuItem->DropDownItems()))) return true;
    }
    return false;
}

using MainFormConstructionTest = LibraryTest;

TEST_F(MainFormConstructionTest, WindowProperties) {
    MainForm& w = Main();
    EXPECT_EQ(w.Name(), "MainForm");
    EXPECT_EQ(w.Text(), "KAP");
    EXPECT_EQ(w.BorderStyle(), forms::FormBorderStyle::FixedDialog);
    EXPECT_FALSE(w.MaximizeBox());
    EXPECT_EQ(w.BackgroundColor(), forms::Colors::Black);
    EXPECT_EQ(w.StartPosition(), forms::FormStartPosition::CenterScreen);
    EXPECT_TRUE(w.ImeDisabled());
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(w.MainMenuStrip(), &w.MainMenu);
    // The strips are added status first, then tool, then menu.
    ASSERT_EQ(w.Controls().Count(), 3u);
    EXPECT_EQ(&w.Controls()[0], &w.MainStatus);
    EXPECT_EQ(&w.Controls()[1], &w.DriveTool);
    EXPECT_EQ(&w.Controls()[2], &w.MainMenu);
    // A braced list in a range-for needs one common type, so the menu and the status strip are
    // cast to the ToolStrip base.
    for (const forms::ToolStrip* strip : {static_cast<forms::ToolStrip*>(&w.MainMenu), &w.DriveTool,
                                          static_cast<forms::ToolStrip*>(&w.MainStatus)}) {
        EXPECT_EQ(strip->Font().Family, "MS UI Gothic");
        EXPECT_FLOAT_EQ(strip->Font().Points, 9.0f);
        EXPECT_EQ(strip->BackColor(), forms::SystemColor::Control);
    }
}

TEST_F(MainFormConstructionTest, ClientSizeHoldsTheGameAndBothStrips) {
    // The 400 rows of the game plus 24 for the menu and 22 for the status strip make 446. The
    // drive strip is hidden at the start and adds nothing.
    EXPECT_EQ(Main().ClientSize(), (forms::Size{640, 400 + 24 + 22}));
    EXPECT_EQ(Main().Game.Width, 640);
    EXPECT_EQ(Main().Game.Height, 400);
    EXPECT_FLOAT_EQ(Main().Game.Ratio, 1.0f);
    // The outer size adds the dialog frame of the platform.
    const forms::Padding frame = backend->FrameInsets(forms::FormBorderStyle::FixedDialog);
    // 446 is the client height from above; the frame is asked of the backend, so the test does not
    // depend on its thickness.
    EXPECT_EQ(Main().OuterSize(),
              (forms::Size{640 + frame.Left + frame.Right, 446 + frame.Top + frame.Bottom}));
}

TEST_F(MainFormConstructionTest, SizeReadsTheStripHeightsAtTheTimeOfTheCall) {
    Main().MainMenu.Height(30);
    // Hiding the menu does not take its height out of the sum: the client area is still 200 + 30 +
    // 22 = 252 high.
    Main().MainMenu.Visible(false);
    Main().Size(320, 200);
    EXPECT_EQ(Main().ClientSize(), (forms::Size{320, 200 + 30 + 22}));
}

TEST_F(MainFormConstructionTest, MenuBar) {
    MainForm& w = Main();
    EXPECT_EQ(AllNames(w.MainMenu.Items()),
              (std::vector<std::string>{"DisplayModeMenuItem", "ConfigMenuItem", "QuickSaveMenuItem",
                                        "QuickLoadMenuItem", "DebugToolStripMenuItem", "ControlMenuItem",
                                        "PauseMenuItem", "MouseMenuItem"}));
    // Four of the eight items show: the two quick items, the debug item and the mouse item are
    // hidden at the start.
    EXPECT_EQ(VisibleCaptions(w.MainMenu.Items()), (std::vector<std::string>{"画面モード", "設定", "終了", "一時停止"}));
    EXPECT_EQ(VisibleCaptions(w.DisplayModeMenuItem->DropDownItems()),
              (std::vector<std::string>{"フルスクリーン", "ウインドウ"}));
    EXPECT_EQ(VisibleCaptions(w.WindowMenuItem->DropDownItems()),
              (std::vector<std::string>{"標準", "拡大(1.25倍)", "拡大(1.6倍)"}));
    EXPECT_EQ(VisibleCaptions(w.ConfigMenuItem->DropDownItems()),
              (std::vector<std::string>{"画面描き換え頻度", "環境設定"}));
    EXPECT_EQ(VisibleCaptions(w.FrameMenuItem->DropDownItems()), (std::vector<std::string>{"低", "中", "高"}));
    // Hidden items do not appear in the caption lists, so their texts are read one by one.
    EXPECT_EQ(w.FrameAutoMenuItem->Text(), "自動");
    EXPECT_EQ(w.SaveFileManagerMenuItem->Text(), "セーブファイルマネージャ");
    EXPECT_EQ(w.DebugToolStripMenuItem->Text(), "デバッグ");
    EXPECT_EQ(w.MouseMenuItem->Text(), "マウス");
    EXPECT_FALSE(w.MouseMenuItem->Enabled());
    EXPECT_EQ(VisibleCaptions(w.ControlMenuItem->DropDownItems()),
              (std::vector<std::string>{"タイトルに戻る", "ゲーム終了"}));
    EXPECT_EQ(w.QuickSaveMenuItem->Text(), "クイックセーブ");
    EXPECT_EQ(w.QuickLoadMenuItem->Text(), "クイックロード");
    EXPECT_FALSE(AnyChecked(w.MainMenu.Items()));

    for (const auto& item : w.MainMenu.Items().All()) {
        const bool right = item == w.DebugToolStripMenuItem || item == w.ControlMenuItem ||
                           item == w.PauseMenuItem || item == w.MouseMenuItem;
        // Comparing the two flags checks both directions: an item of the left group that is
        // aligned right fails as well.
        EXPECT_EQ(item->Alignment() == forms::ToolStripItemAlignment::Right, right) << item->Name();
    }
}

TEST_F(MainFormConstructionTest, QuickMenusShownOnlyWhenEnabledAndNotHidden) {
    struct Case {
        bool quickSave, hide, shown;
    };
    // The items show only when quick save is on and hiding is off. The pair with quick save off
    // and hiding on is not tried.
    for (Case c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
        // A new session brings the record back to its defaults, so no case inherits the flags of
        // the one before.
        KAPUI_Term();
        ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
        // The flags are read while the window is built, so build a second one.
        UI::Owner().Record()->QuickSave(c.quickSave);
        UI::Owner().Record()->HideQuickSave(c.hide);
        // Main() was built before the flags were set and would not show them, so the checks below
        // use this window instead.
        MainForm window(UI::Owner());
        EXPECT_EQ(window.QuickSaveMenuItem->Visible(), c.shown);
        EXPECT_EQ(window.QuickLoadMenuItem->Visible(), c.shown);
    }
}

TEST_F(MainFormConstructionTest, DriveToolStrip) {
    MainForm& w = Main();
    EXPECT_FALSE(w.DriveTool.Visible());
    EXPECT_FALSE(w.DriveTool.GripVisible());
    EXPECT_EQ(w.DriveTool.ImageList(), &w.DriveStatusImageList);
    EXPECT_EQ(AllNames(w.DriveTool.Items()),
              (std::vector<std::string>{"Drive1Label", "Drive1Status", "Drive1List", "DriveSeparator", "Drive2Label",
                                        "Drive2Status", "Drive2List"}));
    EXPECT_EQ(w.Drive1Label->Text(), "ドライブ1");
    EXPECT_EQ(w.Drive2Label->Text(), "ドライブ2");
    for (auto* list : {w.Drive1List.get(), w.Drive2List.get()}) {
        EXPECT_FALSE(list->Enabled());
        EXPECT_TRUE(list->Items().empty());
        // -1 stands for no selection; the state records of the window use the same value for both
        // drives.
        EXPECT_EQ(list->SelectedIndex(), -1);
        EXPECT_EQ(list->DropDownStyle(), forms::ComboBoxStyle::DropDownList);
        EXPECT_EQ(list->FlatStyle(), forms::FlatStyle::Flat);
        EXPECT_EQ(list->Width(), 180);
        EXPECT_EQ(list->DropDownHeight(), 300);
        EXPECT_EQ(list->MaxDropDownItems(), 32);
        EXPECT_FALSE(list->IntegralHeight());
    }
    // The status constant is used directly as the picture index, so the order of the pictures in
    // the list has to follow the constants.
    EXPECT_EQ(w.Drive1Status->ImageIndex(), KAPLIB_UI_DRIVESTATUS_INACTIVE);
    EXPECT_EQ(w.Drive2Status->ImageIndex(), KAPLIB_UI_DRIVESTATUS_INACTIVE);
}

TEST_F(MainFormConstructionTest, StatusStrip) {
    MainForm& w = Main();
    EXPECT_FALSE(w.MainStatus.SizingGrip());
    EXPECT_EQ(w.MainStatus.ImageList(), &w.StatusImageList);
    EXPECT_EQ(AllNames(w.MainStatus.Items()),
              (std::vector<std::string>{"MiscStatus", "PauseLabel", "PauseStatus", "CapsLabel", "CapsStatus",
                                        "KanaLabel", "KanaStatus"}));
    // The empty captions belong to MiscStatus and PauseStatus. The Caps and Kana items exist but
    // are hidden.
    EXPECT_EQ(VisibleCaptions(w.MainStatus.Items()), (std::vector<std::string>{"", "PAUSE", ""}));
    EXPECT_TRUE(w.MiscStatus->Spring());
    EXPECT_EQ(w.CapsLabel->Text(), "CAPS");
    EXPECT_EQ(w.KanaLabel->Text(), "カナ");
    EXPECT_EQ(w.PauseLabel->Padding(), (forms::Padding{6, 0, 0, 0}));
    EXPECT_EQ(w.PauseStatus->Padding(), (forms::Padding{0, 0, 6, 0}));
    EXPECT_EQ(w.CapsLabel->Padding(), (forms::Padding{6, 0, 0, 0}));
    EXPECT_EQ(w.KanaLabel->Padding(), (forms::Padding{8, 0, 0, 0}));
    EXPECT_EQ(w.KanaStatus->Padding(), (forms::Padding{0, 0, 6, 0}));
    for (auto* picture : {w.PauseStatus.get(), w.CapsStatus.get(), w.KanaStatus.get()})
        EXPECT_EQ(picture->ImageIndex(), KAPLIB_UI_STATUS_INACTIVE);
    EXPECT_FALSE(w.Status.Pause || w.Status.Caps || w.Status.Kana);
    // The hidden Caps and Kana indicators are included, so they already have the inactive colour
    // if they are shown later.
    for (auto* indicator : {w.PauseLabel.get(), w.PauseStatus.get(), w.CapsLabel.get(), w.CapsStatus.get(),
                            w.KanaLabel.get(), w.KanaStatus.get()})
        EXPECT_EQ(indicator->BackColor(), forms::SystemColor::ControlDark);
}

// Every picture is transparent but for a bar over columns 1 to 14, rows 6 to 10.
TEST_F(MainFormConstructionTest, IndicatorPictures) {
    struct Case {
        const forms::ImageList* list;
        size_t index;
        const char* key;
        forms::Color color;
    };
    MainForm& w = Main();
    const Case cases[] = {
        {&w.DriveStatusImageList, 0, "DriveStatusInactive", 0xFF000000},
        {&w.DriveStatusImageList, 1, "DriveStatusRead", 0xFF00FF00},
        {&w.DriveStatusImageList, 2, "DriveStatusWrite", 0xFFFF0000},
        {&w.StatusImageList, 0, "StatusInactive", 0xFF000000},
        {&w.StatusImageList, 1, "StatusActive", 0xFFFF0000},
    };
    // The counts match the five cases above, so a picture added to either list fails here until it
    // gets a case.
    EXPECT_EQ(w.DriveStatusImageList.Count(), 3u);
    EXPECT_EQ(w.StatusImageList.Count(), 2u);
    for (const Case& c : cases) {
        EXPECT_EQ(c.list->Key(c.index), c.key);
        const forms::Image& image = (*c.list)[c.index];
        // Fatal on purpose: the loops below read all 16 by 16 pixels and must not run over a
        // smaller picture.
        ASSERT_EQ(image.Width, 16);
        ASSERT_EQ(image.Height, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // The bar is 14 columns by 5 rows, so 70 of the 256 pixels carry the colour and
                // the other 186 must be transparent.
                const bool bar = x >= 1 && x <= 14 && y >= 6 && y <= 10;
                EXPECT_EQ(image.At(x, y), bar ? c.color : forms::Colors::Transparent) << c.key << " " << x << "," << y;
            }
    }
}

TEST_F(MainFormConstructionTest, StateRecordsAtStart) {
    MainForm& w = Main();
    EXPECT_FALSE(w._Window.Pause || w._Window.Active || w._Window.Menu);
    EXPECT_FALSE(w.MouseCursor.Hiding || w.MouseCursor.Capture);
    // The interval is set in advance, but the timer does not run yet.
    EXPECT_FALSE(w.MouseCursor.Timer->Enabled());
    EXPECT_EQ(w.MouseCursor.Timer->Interval(), 1000);
    EXPECT_EQ(w.Config, nullptr);
    EXPECT_EQ(w.Manager, nullptr);
    EXPECT_EQ(w.Tool.Drive1Select, -1);
    EXPECT_EQ(w.Tool.Drive2Select, -1);
    // Building the window does not create its handle; after the show in ShownCentredOnTheDisplay
    // the same call gives true.
    EXPECT_FALSE(w.IsHandleCreated());
}

TEST_F(MainFormConstructionTest, ShownCentredOnTheDisplay) {
    backend->SetPrimaryDisplaySize({1280, 1024});
    // The fixture built its window before the display size was changed, so the library is started
    // again under the new size.
    KAPUI_Term();
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_SHOW), KAPLIB_RESULT_SUCCESS);
    const forms::Size outer = Main().OuterSize();
    // The outer size is centred, frame included. With a frame of no thickness, 640 by 446 would
    // give (1280 - 640) / 2 = 320 and (1024 - 446) / 2 = 289.
    EXPECT_EQ(Main().Location(), (forms::Point{(1280 - outer.Width) / 2, (1024 - outer.Height) / 2}));
    EXPECT_TRUE(Main().IsHandleCreated());
}

}  // namespace
