// Each dialog's layout as it opens over a new record: every control by its
// place in the tree, with its kind, name, text, bounds, visibility, enabling
// and tab order, compared with the dump kept in layouts/. A change of layout
// is a change of that file: run the test with KAPUI_WRITE_LAYOUTS=1 to
// write the dumps anew, and review the difference.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "LibraryTest.h"
#include "envconfig/EnvConfigForm.h"
#include "envconfig/SSConfigForm.h"
#include "forms/ComboBox.h"
#include "forms/ListView.h"
#include "savefile/EditSFCommentForm.h"
#include "savefile/SFManagerForm.h"

namespace {

const char* KindName(forms::Kind kind) {
    switch (kind) {
    case forms::Kind::Form: return "Form";
    case forms::Kind::TabControl: return "TabControl";
    case forms::Kind::TabPage: return "TabPage";
    case forms::Kind::GroupBox: return "GroupBox";
    case forms::Kind::Label: return "Label";
    case forms::Kind::Button: return "Button";
    case forms::Kind::CheckBox: return "CheckBox";
    case forms::Kind::OwnerDrawButton: return "OwnerDrawButton";
    case forms::Kind::RadioButton: return "RadioButton";
    case forms::Kind::ComboBox: return "ComboBox";
    case forms::Kind::TrackBar: return "TrackBar";
    case forms::Kind::Panel: return "Panel";
    case forms::Kind::TextBox: return "TextBox";
    case forms::Kind::ListView: return "ListView";
    default: return "Other";
    }
}

void Dump(const forms::Control& control, int depth, std::ostringstream& out) {
    const forms::Rectangle b = control.Bounds();
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << KindName(control.Kind()) << ' ' << control.Name()
        << " \"" << control.Text() << "\" " << b.X << ',' << b.Y << ',' << b.Width << ',' << b.Height
        << " tab=" << control.TabIndex();
    if (!control.Visible()) out << " hidden";
    if (!control.Enabled()) out << " disabled";
    if (!control.TabStop()) out << " no-tab-stop";
    out << '\n';
    for (const forms::Control* child : control.Controls()) Dump(*child, depth + 1, out);
}

// The root's tree, then the trees of its parts that stand outside it.
std::string Dump(const forms::Control& root, std::initializer_list<const forms::Control*> apart) {
    std::ostringstream out;
    Dump(root, 0, out);
    for (const forms::Control* part : apart) {
        out << "apart:\n";
        Dump(*part, 1, out);
    }
    return out.str();
}

// Compares with the kept dump; writes it instead when asked to.
void ExpectLayout(const forms::Control& root, const std::string& file,
                  std::initializer_list<const forms::Control*> apart = {}) {
    const std::string path = std::string(KAP_LAYOUT_DIR) + "/" + file;
    const std::string dump = Dump(root, apart);
    if (const char* write = std::getenv("KAPUI_WRITE_LAYOUTS"); write != nullptr && std::string(write) == "1") {
        std::ofstream(path, std::ios::binary) << dump;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << "no kept layout " << path;
    std::ostringstream kept;
    kept << in.rdbuf();
    if (dump == kept.str()) return;
    // The first line that differs, rather than two whole dumps.
    std::istringstream made(dump), read(kept.str());
    std::string madeLine, readLine;
    for (int line = 1;; ++line) {
        const bool more = static_cast<bool>(std::getline(made, madeLine));
        const bool moreKept = static_cast<bool>(std::getline(read, readLine));
        if (!more && !moreKept) break;
        if (more != moreKept || madeLine != readLine) {
            ADD_FAILURE() << "the layout of " << root.Name() << " differs from " << path << " at line " << line
                          << "\n  now:  " << (more ? madeLine : "(end)") << "\n  kept: "
                          << (moreKept ? readLine : "(end)");
            return;
        }
    }
}

class LayoutDumpTest : public LibraryTest {};

}  // namespace

TEST_F(LayoutDumpTest, EnvConfigForm) {
    EnvConfigForm dialog(Main().Link());
    // The ten-key page stands outside the tabs, and a new record shows one
    // controller page of each side.
    const auto& keyboard = dialog.KeyboardPage.KeyboardControllerPage;
    const auto& joypad = dialog.JoypadPage.JoypadControllerPage;
    ExpectLayout(dialog, "EnvConfigForm.txt",
                 {&dialog.TenkeyPage, &keyboard[1], &keyboard[2], &keyboard[3], &joypad[1], &joypad[2], &joypad[3]});
}

TEST_F(LayoutDumpTest, SSConfigForm) {
    SSConfigForm dialog;
    ExpectLayout(dialog, "SSConfigForm.txt");
}

TEST_F(LayoutDumpTest, SFManagerForm) {
    SFManagerForm dialog(Main().Link());
    ExpectLayout(dialog, "SFManagerForm.txt");
}

TEST_F(LayoutDumpTest, EditSFCommentForm) {
    forms::ListView list;
    forms::ListViewItem& item = list.AddItem("007");
    for (const char* text : {"a", "b", "c", "コメント"}) item.AddSubItem(text);
    EditSFCommentForm dialog("007", list.Item(0).SubItem(4));
    ExpectLayout(dialog, "EditSFCommentForm.txt");
}
