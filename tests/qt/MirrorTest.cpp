// The peers mirror the model: what the host sets shows in the Qt widgets.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QSet>
#include <QWindow>

#include "QtLibraryTest.h"
#include "ScopedTimeZone.h"
#include "backend/qt/FormPeer.h"
#include "forms/Backend.h"
#include "main/MainForm.h"

namespace {

using Texts = std::vector<std::string>;

// Opaque values in QRgb's 0xAARRGGBB order, so a fully transparent pixel does not compare equal to
// black even when its colour bits are zero.
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;

class MirrorTest : public QtLibraryTest {
protected:
    // The label must exist under this name and hold a pixmap, since the cast is unchecked. The
    // image is a copy, so a test fetches it again after a change to see the new picture.
    QImage Picture(const char* name) const { return static_cast<QLabel*>(Child(name))->pixmap().toImage(); }
};

// Captions leaves out hidden actions, so the first block pins what shows by default. The same two
// bars are read again once the host has switched on quick save and the mouse entry, which adds two
// captions on the left and one on the right.
TEST_F(MirrorTest, MenuBarShowsTheVisibleCaptionsWithTheRightItemsAtTheRightEnd) {
    EXPECT_EQ(Captions(Bar()), (Texts{"画面モード", "設定"}));
    EXPECT_EQ(Captions(RightBar()), (Texts{"一時停止", "終了"}));
    EXPECT_EQ(Captions(Action(*Main().DisplayModeMenuItem)->menu()), (Texts{"フルスクリーン", "ウインドウ"}));
    EXPECT_EQ(Captions(Action(*Main().FrameMenuItem)->menu()), (Texts{"低", "中", "高"}));

    Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_QUICKSAVE, 1);
    Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_MOUSE, 1);

    EXPECT_EQ(Captions(Bar()), (Texts{"画面モード", "設定", "クイックセーブ", "クイックロード"}));
    EXPECT_EQ(Captions(RightBar()), (Texts{"マウス", "一時停止", "終了"}));
    EXPECT_TRUE(Action(*Main().MouseMenuItem)->isEnabled());
    // The corner bar grew to hold the new item, at the right end.
    for (QAction* action : RightBar()->actions()) {
        // A hidden action takes no room on the bar, so its geometry says nothing about whether the
        // bar is wide enough.
        if (!action->isVisible()) continue;
        EXPECT_TRUE(RightBar()->rect().contains(RightBar()->actionGeometry(action))) << action->text().toStdString();
    }
    // Both sides use right() as the last pixel inside, left + width - 1, so equality means flush
    // with the end and not one pixel off.
    EXPECT_EQ(RightBar()->geometry().right(), Bar()->rect().right());
}

// One host setting and the menu item it should mark. Items are named by pointers to members of
// MainForm because the cases are built before a fixture has made a form; Main().*member turns them
// into items of the form under test.
struct MarkCase {
    const char* name;
    KAPLIB_UI_MENU menu;
    int type;
    std::shared_ptr<forms::ToolStripMenuItem> MainForm::*checked;
    std::vector<std::shared_ptr<forms::ToolStripMenuItem> MainForm::*> group;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages in
// place of the raw bytes of the struct.
void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }

class HostMarkTest : public MirrorTest, public ::testing::WithParamInterface<MarkCase> {};

// Sends one setting and then walks the whole group, comparing member pointers to decide what to
// expect. For the SVGA case WindowSVGAMenuItem must be checked and the other three items of
// kDisplayGroup must not.
TEST_P(HostMarkTest, ShowsAsTheOneCheckMarkOfItsGroup) {
    const MarkCase& c = GetParam();
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MENU, c.menu, c.type), KAPLIB_RESULT_SUCCESS);
    for (auto member : c.group) {
        const QAction* action = Action(*(Main().*member));
        const bool expected = member == c.checked;
        EXPECT_EQ(action->isChecked(), expected) << action->text().toStdString();
        // Checkable goes with the mark: an unmarked item is expected to be a plain action, not one
        // with an empty check box.
        EXPECT_EQ(action->isCheckable(), expected) << action->text().toStdString();
    }
}

// A group lists the items that share one mark. VGA, low and middle have no case of their own, but
// they are still looked at in the other cases, where they must stay unmarked.
const std::vector<std::shared_ptr<forms::ToolStripMenuItem> MainForm::*> kDisplayGroup = {
    &MainForm::FullScreenMenuItem, &MainForm::WindowVGAMenuItem, &MainForm::WindowSVGAMenuItem,
    &MainForm::WindowXGAMenuItem};
const std::vector<std::shared_ptr<forms::ToolStripMenuItem> MainForm::*> kFrameGroup = {
    &MainForm::FrameAutoMenuItem, &MainForm::FrameLowMenuItem, &MainForm::FrameMiddleMenuItem,
    &MainForm::FrameHighMenuItem};

// The last argument makes each case's name part of the test's name, so the names must be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Marks, HostMarkTest,
    ::testing::Values(
        MarkCase{"FullScreen", KAPLIB_UI_MENU_FULLSCREEN, 0, &MainForm::FullScreenMenuItem, kDisplayGroup},
        MarkCase{"SVGA", KAPLIB_UI_MENU_WINDOW, KAPLIB_UI_MENU_WINDOW_TYPE_SVGA, &MainForm::WindowSVGAMenuItem,
                 kDisplayGroup},
        MarkCase{"XGA", KAPLIB_UI_MENU_WINDOW, KAPLIB_UI_MENU_WINDOW_TYPE_XGA, &MainForm::WindowXGAMenuItem,
                 kDisplayGroup},
        MarkCase{"FrameAuto", KAPLIB_UI_MENU_FRAME, KAPLIB_UI_MENU_FRAME_TYPE_AUTO, &MainForm::FrameAutoMenuItem,
                 kFrameGroup},
        MarkCase{"FrameHigh", KAPLIB_UI_MENU_FRAME, KAPLIB_UI_MENU_FRAME_TYPE_HIGH, &MainForm::FrameHighMenuItem,
                 kFrameGroup}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

// The host counts slots from 0 and the captions count from 1, padded to two places: slot 2 shows
// as "データ 3" and slot 9 as "データ10". One call has to reach both the save and the load menu.
TEST_F(MirrorTest, QuickSaveTimesShowWhereShortcutsGo) {
    ScopedTimeZone tokyo("Asia/Tokyo");
    Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_QUICKSAVE, 1);
    // In UTC this is 18:04:05 on 2024-01-01. Tokyo's nine hours carry it into the next day, so a
    // text made in UTC would differ in the date as well as the hour. The call takes the time by
    // address.
    const int64_t time = 1704132245;  // 2024-01-02 03:04:05 in Tokyo
    Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_QUICKSAVE, 2, &time);

    const QList<QAction*> saves = Action(*Main().QuickSaveMenuItem)->menu()->actions();
    const QList<QAction*> loads = Action(*Main().QuickLoadMenuItem)->menu()->actions();
    // Asserted, not just expected, because the checks below index up to 9 and must not run on a
    // shorter list.
    ASSERT_EQ(saves.size(), 10);
    ASSERT_EQ(loads.size(), 10);
    // Qt splits an action's text at the tab and puts the rest in the shortcut column, which is how
    // the times line up at the right of the menu.
    EXPECT_EQ(saves[2]->text().toStdString(), "データ 3\t[2024/01/02 03:04:05]");
    EXPECT_EQ(loads[2]->text().toStdString(), "データ 3\t[2024/01/02 03:04:05]");
    EXPECT_TRUE(loads[2]->isEnabled());
    EXPECT_EQ(loads[1]->text().toStdString(), "データ 2\t[----/--/-- --:--:--]");
    // A slot with no time has nothing to load, so its load entry is disabled while its dashes
    // still show.
    EXPECT_FALSE(loads[1]->isEnabled());
    EXPECT_EQ(saves[9]->text().toStdString(), "データ10\t[----/--/-- --:--:--]");
}

TEST_F(MirrorTest, PausePictureFollowsTheIndicator) {
    EXPECT_EQ(Picture("PauseStatus").pixel(7, 8), kBlack);
    EXPECT_EQ(qAlpha(Picture("PauseStatus").pixel(0, 0)), 0);

    Set(KAPLIB_UI_CONFIG_STATUS, KAPLIB_UI_STATUS_TYPE_PAUSE, KAPLIB_UI_STATUS_ACTIVE);

    EXPECT_EQ(Picture("PauseStatus").pixel(1, 6), kRed);
    EXPECT_EQ(Picture("PauseStatus").pixel(14, 10), kRed);
    EXPECT_EQ(qAlpha(Picture("PauseStatus").pixel(7, 11)), 0);
    // What the label draws on the strip holds the red bar.
    const QImage drawn = Child("PauseStatus")->grab().toImage();
    bool red = false;
    // Both loops test the flag, so the scan ends at the first red pixel. Searching the whole label
    // avoids assuming where in it the picture is drawn.
    for (int y = 0; y < drawn.height() && !red; ++y)
        for (int x = 0; x < drawn.width() && !red; ++x) red = drawn.pixel(x, y) == kRed;
    EXPECT_TRUE(red);
}

TEST_F(MirrorTest, ClientAreaAndGameRectFollowTheRealStrips) {
    Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_SIZE, 320, 200);

    // The strips' heights depend on font and style, so they are measured and the expected sizes
    // built from them. With a menu of 20 and a status strip of 22, a 320 x 200 game would need a
    // 320 x 242 window.
    const int menu = Bar()->height();
    const int status = Child("MainStatus")->height();
    EXPECT_EQ(Window()->size(), QSize(320, 200 + menu + status));
    EXPECT_EQ(Window()->minimumSize(), Window()->maximumSize());  // the user cannot resize it
    EXPECT_EQ(Bar()->geometry(), QRect(0, 0, 320, menu));
    EXPECT_EQ(Child("MainStatus")->geometry(), QRect(0, 200 + menu, 320, status));
    int32_t rect[4] = {};
    ASSERT_EQ(Get(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_RECT, rect), KAPLIB_RESULT_SUCCESS);
    // The rect holds edges, left, top, right and bottom, not a width and height: with a menu of 20
    // it would be 0, 20, 320, 220.
    EXPECT_EQ(std::vector<int32_t>(rect, rect + 4), (std::vector<int32_t>{0, menu, 320, 200 + menu}));
    EXPECT_FALSE(Child("DriveTool")->isVisible());
}

// The limit applies to each side of the window separately, and to the height after both strips are
// added. The game rect is reported without the limit, so it may reach beyond the window.
TEST_F(MirrorTest, AWindowStaysWithinTheLargestSideWhileTheGameRectKeepsTheGameSize) {
    const int menu = Bar()->height();
    const int status = Child("MainStatus")->height();
    using qtbackend::kWindowSideMax;
    // The last size puts the width exactly on the limit, where it must come through unchanged.
    for (const QSize game : {QSize(100000, 80000), QSize(320, 50000), QSize(kWindowSideMax, 200)}) {
        SCOPED_TRACE(std::to_string(game.width()) + "x" + std::to_string(game.height()));
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_SIZE, game.width(), game.height()),
                  KAPLIB_RESULT_SUCCESS);
        // Lets layout and resize events left in the queue run before the size is read.
        Settle();
        EXPECT_EQ(Window()->size(), QSize(std::min(game.width(), kWindowSideMax),
                                          std::min(game.height() + menu + status, kWindowSideMax)));
        int32_t rect[4] = {};
        ASSERT_EQ(Get(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_RECT, rect), KAPLIB_RESULT_SUCCESS);
        EXPECT_EQ(std::vector<int32_t>(rect, rect + 4),
                  (std::vector<int32_t>{0, menu, game.width(), menu + game.height()}));
    }
}

TEST_F(MirrorTest, NativeHandleIsTheTopLevelWindowWhoseBlackShowsWhereTheHostHasNotDrawn) {
    EXPECT_EQ(handle, static_cast<uintptr_t>(Window()->winId()));
    EXPECT_TRUE(Window()->isWindow());
    EXPECT_FALSE(Window()->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(Window()->testAttribute(Qt::WA_InputMethodEnabled));
    QWidget* game = Child("GameArea");
    ASSERT_NE(game, nullptr);
    // internalWinId only reports a handle. winId would create one, and so turn the widget into the
    // native child window that must not be there.
    EXPECT_EQ(game->internalWinId(), WId{0});  // no child window over the host's drawing
    // A null paint engine tells Qt that this widget is not painted through QPainter; together with
    // the missing background it keeps Qt from filling the area itself.
    EXPECT_EQ(game->paintEngine(), nullptr);
    EXPECT_TRUE(game->testAttribute(Qt::WA_NoSystemBackground));
    EXPECT_EQ(game->geometry(), Window()->rect());
    EXPECT_EQ(Window()->grab().toImage().pixel(game->rect().center()), kBlack);
    // The frame the window system gives the window is the model's frame.
    const QMargins frame = Window()->windowHandle()->frameMargins();
    EXPECT_EQ(forms::Backend::Current().FrameInsets(forms::FormBorderStyle::FixedDialog),
              (forms::Padding{frame.left(), frame.top(), frame.right(), frame.bottom()}));
}

TEST_F(MirrorTest, JapaneseCaptionsRenderInAJapaneseFont) {
    const std::vector<const QWidget*> captioned = {Bar(), Action(*Main().ConfigMenuItem)->menu(), Child("MainStatus")};
    for (const QWidget* widget : captioned) {
        // QFontInfo gives the family the font system really chose, while the widget's own font
        // only repeats what was asked for.
        const QString family = QFontInfo(widget->font()).family();
        EXPECT_TRUE(family.contains("CJK") || family.contains("Gothic") || family.contains("IPA"))
            << family.toStdString();
        // The family name alone does not prove coverage, so one kanji from the captions is looked
        // up in the font as well.
        EXPECT_TRUE(QFontMetrics(widget->font()).inFontUcs4(U'画')) << family.toStdString();
        EXPECT_EQ(widget->font().pointSizeF(), 9.0);
    }
    // Something is drawn: the captions' strokes on the bar's background.
    const QImage bar = Bar()->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < bar.height(); ++y)
        for (int x = 0; x < bar.width(); ++x) colours.insert(bar.pixel(x, y));
    // A flat background gives a single colour, while smoothed strokes blend into it in many
    // shades.
    EXPECT_GT(colours.size(), 8);
}

TEST_F(MirrorTest, DriveListsMirrorTheHostsTitlesAndReportThePick) {
    // The null pointer ends the list, so the call needs no count.
    const char* titles[] = {"Disk A", "Disk B", nullptr};
    Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_LIST, 0, titles);
    auto* list = static_cast<QComboBox*>(Child("Drive1List"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(1), "Disk B");
    EXPECT_TRUE(list->isEnabled());
    // No titles were sent for the second drive, and a list without titles stays disabled.
    EXPECT_FALSE(Child("Drive2List")->isEnabled());
    EXPECT_EQ(list->width(), 180);

    list->setCurrentIndex(1);
    // Qt emits activated only for a choice by the user, so setCurrentIndex alone would not report
    // anything and the signal is raised by hand.
    emit list->activated(1);  // the user's pick from the open list
    EXPECT_TRUE(host.Received(Ev(KAPLIB_UI_EVENT_DRIVE, KAPLIB_UI_DRIVE_SELECT, 0, 1)));

    Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_SWAP);
    const QLayout* row = Child("DriveTool")->layout();
    // After the swap the second drive stands to the left of the separator and the first to the
    // right.
    EXPECT_LT(row->indexOf(Child("Drive2List")), row->indexOf(Child("DriveSeparator")));
    EXPECT_LT(row->indexOf(Child("DriveSeparator")), row->indexOf(Child("Drive1Label")));
}

// A folder of 100,000 disk images, filled in one call and then one title a
// call, after a few titles of before: every title, once, in order, each
// decoded from code page 932.
TEST_F(MirrorTest, DriveListsOfAHundredThousandTitlesKeepEveryTitleInOrder) {
    constexpr int kCount = 100000;
    // "ディスク" in code page 932.
    auto title = [](const char* prefix, int i) {
        char text[64];
        // The space after the last byte also ends its hex escape. With the empty prefix used here,
        // eight bytes of text, the space and six digits make 15, well inside the buffer.
        std::snprintf(text, sizeof text, "%s\x83\x66\x83\x42\x83\x58\x83\x4E %06d", prefix, i);
        return std::string(text);
    };
    std::vector<std::string> texts;
    for (int i = 0; i < kCount; ++i) texts.push_back(title("", i));
    std::vector<const char*> array;
    // The pointers are taken only once texts is complete, since a growing vector moves its strings
    // and would leave earlier pointers dangling.
    for (const std::string& text : texts) array.push_back(text.c_str());
    array.push_back(nullptr);
    const char* before[] = {"A", "B", nullptr};

    // A list is added to what is there and does not replace it. A and B take entries 0 and 1, C
    // takes 2, the hundred thousand take 3 to 100002 and Z takes 100003, which makes kCount + 4 in
    // all.
    Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_LIST, 0, before);
    Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_ADD, 0, "C");
    Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_LIST, 0, array.data());
    Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_ADD, 0, "Z");
    // The second drive gets the same titles one call at a time, so both ways of filling are
    // checked against one expected order.
    for (const std::string& text : texts) Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_ADD, 1, text.c_str());

    auto* drive1 = static_cast<QComboBox*>(Child("Drive1List"));
    auto* drive2 = static_cast<QComboBox*>(Child("Drive2List"));
    ASSERT_EQ(drive1->count(), kCount + 4);
    ASSERT_EQ(drive2->count(), kCount);
    const QString disk = QString::fromUtf8("ディスク ");
    const std::pair<int, QString> samples[] = {{0, "A"},
                                               {2, "C"},
                                               {3, disk + "000000"},
                                               {3 + kCount / 2, disk + "050000"},
                                               {2 + kCount, disk + "099999"},
                                               {3 + kCount, "Z"}};
    for (const auto& [index, text] : samples) EXPECT_EQ(drive1->itemText(index), text) << index;
    for (int i : {0, 1, kCount / 3, kCount - 1})
        EXPECT_EQ(drive2->itemText(i), disk + QString::asprintf("%06d", i)) << i;

    // The host's choice of the last entry, then the user's of one in the middle.
    host.events.clear();
    Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_SELECT, 0, kCount + 3);
    EXPECT_EQ(drive1->currentIndex(), kCount + 3);
    drive1->setCurrentIndex(kCount / 2);
    emit drive1->activated(kCount / 2);
    // The whole record is compared: just the user's pick is reported, and the host's own selection
    // does not come back to it as an event.
    EXPECT_EQ(host.events, Events{Ev(KAPLIB_UI_EVENT_DRIVE, KAPLIB_UI_DRIVE_SELECT, 0, kCount / 2)});
}

}  // namespace
