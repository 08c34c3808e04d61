#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "LibraryTest.h"
#include "envconfig/EnvConfigForm.h"
#include "settings/PackedButton.h"
#include "settings/SettingRows.h"

namespace {

using Shape = SettingRow::Shape;

std::string RowName(const SettingRow& row) {
    return "item " + std::to_string(row.Item) + " sub " + std::to_string(row.SubItem) + " selector " +
           std::to_string(row.Selector);
}

// Where a row is tried: a pad's cell of controller 2, the ten-key's 4.
int32_t AddressOf(const SettingRow& row) {
    switch (row.Kind) {
    case Shape::Packed: return static_cast<int32_t>(PackedButton{1, KAPLIB_UI_JOYPAD_BUTTON_3}.Pack());
    case Shape::Keyed: return 4;
    default: return 0;
    }
}

void* Arg(intptr_t value) { return reinterpret_cast<void*>(value); }

KAPLIB_RESULT SetRow(const SettingRow& row, int32_t address, intptr_t value) {
    const auto args = row.Arguments(address, value);
    return KAPUI_SetConfig(row.Item, Arg(args[0]), Arg(args[1]), Arg(args[2]));
}

// Reads a row through the channel into out, which stands where its value travels.
KAPLIB_RESULT GetRow(const SettingRow& row, int32_t address, void* out, uint32_t size = 0) {
    auto args = row.Arguments(address, 0);
    args[row.ValueArgument()] = reinterpret_cast<intptr_t>(out);
    if (row.Kind == Shape::Path) args[2] = size;
    return KAPUI_GetConfig(row.Item, Arg(args[0]), Arg(args[1]), Arg(args[2]));
}

class SettingRowsTest : public LibraryTest {};

}  // namespace

// The channel finds a call's row by its codes: no two rows share them.
TEST_F(SettingRowsTest, EveryRowsCodesNameThatRowAlone) {
    for (const SettingRow* row : Setting::All()) {
        SCOPED_TRACE(RowName(*row));
        const auto args = row->Arguments(AddressOf(*row), 1);
        int named = 0;
        for (const SettingRow* other : Setting::All())
            if (other->Names(row->Item, static_cast<int32_t>(args[0]), static_cast<int32_t>(args[1]))) {
                ++named;
                EXPECT_EQ(other, row);
            }
        EXPECT_EQ(named, 1);
    }
}

// What the host sets through a row, the record holds under the row's
// getter, and the host reads it back where the row puts its value.
TEST_F(SettingRowsTest, ScalarRowsTravelBothWaysAsTheyAreKept) {
    for (const SettingRow* row : Setting::All()) {
        if (row->Get == nullptr || row->Set == nullptr) continue;
        SCOPED_TRACE(RowName(*row));
        const int32_t address = AddressOf(*row);
        const int32_t before = row->Get(Config(), address);
        int32_t value = row->ResetValue(address);
        if (value == before) value = before == 0 ? 1 : 0;
        ASSERT_EQ(SetRow(*row, address, value), KAPLIB_RESULT_SUCCESS);
        EXPECT_EQ(row->Get(Config(), address), value);
        int32_t read = -12345;
        ASSERT_EQ(GetRow(*row, address, &read), KAPLIB_RESULT_SUCCESS);
        EXPECT_EQ(read, value);
    }
}

TEST_F(SettingRowsTest, TextRowsTravelBothWaysAsTheyAreKept) {
    for (const SettingRow* row : Setting::All()) {
        if (row->GetText == nullptr) continue;
        SCOPED_TRACE(RowName(*row));
        ASSERT_EQ(SetRow(*row, 0, reinterpret_cast<intptr_t>("D:\\KAP")), KAPLIB_RESULT_SUCCESS);
        EXPECT_EQ(row->GetText(Config()), std::optional<std::string>("D:\\KAP"));
        char read[KAPLIB_MIDI_DEVICE_NAME_SIZE] = "unread";
        ASSERT_EQ(GetRow(*row, 0, read, sizeof read), KAPLIB_RESULT_SUCCESS);
        EXPECT_STREQ(read, "D:\\KAP");
    }
}

// Rows without a getter (lists, commands, the save list's selection) are
// refused to a reading host and write nothing.
TEST_F(SettingRowsTest, RowsWithoutGetterAreNotRead) {
    for (const SettingRow* row : Setting::All()) {
        if (row->Get != nullptr || row->GetText != nullptr) continue;
        SCOPED_TRACE(RowName(*row));
        int32_t read = -12345;
        EXPECT_EQ(GetRow(*row, AddressOf(*row), &read), KAPLIB_RESULT_FAILURE);
        EXPECT_EQ(read, -12345);
    }
}

TEST_F(SettingRowsTest, ANewRecordHoldsTheRowsDefaults) {
    const EnvConfig config;
    for (const SettingRow* row : Setting::All()) {
        if (!row->Default) continue;
        SCOPED_TRACE(RowName(*row));
        EXPECT_EQ(row->Get(config, 0), *row->Default);
    }
}

// A dialog made over a window that is not the library's current one skips
// Init; its handlers still find what they work on, and nothing reaches the
// host or the record.
TEST_F(SettingRowsTest, ADialogThatNeverLoadedStillHasWhatItsHandlersUse) {
    MainForm other(UI::Owner());
    EnvConfigForm dialog(other.Link());
    ASSERT_FALSE(other.Link().Alive());
    host.events.clear();
    const int volume = Config().SoundVolume();

    EXPECT_TRUE(dialog.JoypadPage.JoypadTimer.Enabled());
    for (forms::Button* reset :
         {&dialog.SystemPage.ResetSystemButton, &dialog.GraphicsPage.ResetGraphicsButton,
          &dialog.SoundPage.ResetSoundButton, &dialog.TenkeyPage.ResetTenkeyButton,
          &dialog.KeyboardPage.ResetKeyboardButton, &dialog.JoypadPage.ResetJoypadButton,
          &dialog.MiscPage.ResetMiscButton})
        reset->PerformClick();
    ASSERT_NE(dialog.MiscPage.ScreenCaptureOptCfg, nullptr);
    EXPECT_EQ(dialog.MiscPage.ScreenCaptureOptCfg->GrpType(), KAPLIB_UI_GRP_TYPE_PNG);
    EXPECT_EQ(dialog.MiscPage.ScreenCaptureOptCfg->JpegQuality(), 80);
    dialog.Tab.SelectedIndex(2);
    dialog.ApplyButton.PerformClick();

    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(Config().SoundVolume(), volume);
}
