/*
 * Plays the host's part in the save-file manager tests and drives the forms from the user's side.
 * SetUp ties Serve to the six kinds of request; Serve works from the newest recorded event,
 * changes a copy of the rows and sends it back through Publish, so the library's list is updated
 * while the request is still being handled. Scripts for dialogs are queued before the click that
 * opens them.
 */
#include "SaveFileTest.h"

#include <algorithm>

#include "win32/Cp932.h"

namespace {

const KAPLIB_UI_SAVEFILE kRequests[] = {KAPLIB_UI_SAVEFILE_COMMENT, KAPLIB_UI_SAVEFILE_CREATE,
                                        KAPLIB_UI_SAVEFILE_DELETE,  KAPLIB_UI_SAVEFILE_IMPORT,
                                        KAPLIB_UI_SAVEFILE_EXPORT,  KAPLIB_UI_SAVEFILE_SET};

std::string Decoded(intptr_t text) { return win32::DecodeAnsi(reinterpret_cast<const char*>(text)); }

}  // namespace

void SaveFileTest::SetUp() {
    MainWindowTest::SetUp();
    for (KAPLIB_UI_SAVEFILE sub : kRequests) host.OnEvent(KAPLIB_UI_EVENT_SAVEFILE, sub, [this, sub] { Serve(sub); });
}

void SaveFileTest::FreshStart() {
    KAPUI_Term();
    backend = &headless::HeadlessBackend::Install();
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_SHOW), KAPLIB_RESULT_SUCCESS);
    host.events.clear();
    texts.clear();
}

// The rows are kept before anything is sent, so the next request starts from them. The list is
// cleared first because rows are added one at a time, and the set number follows the rows it
// refers to.
void SaveFileTest::Publish(const std::vector<Row>& published, std::optional<uint32_t> number) {
    rows = published;
    set = number;
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_CLEAR_LIST), KAPLIB_RESULT_SUCCESS);
    for (const Row& row : rows) {
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_ADD_LIST, NarrowList(row).Arg()),
                  KAPLIB_RESULT_SUCCESS);
    }
    if (set) {
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_SET, *set), KAPLIB_RESULT_SUCCESS);
    }
}

// Both halves have to agree: refused_ keeps Serve from changing rows, and the host's answer tells
// the library that the request failed.
void SaveFileTest::Refuse(KAPLIB_UI_SAVEFILE sub, bool refuse) {
    if (refuse)
        refused_.insert(sub);
    else
        refused_.erase(sub);
    host.Answer(KAPLIB_UI_EVENT_SAVEFILE, sub, refuse ? KAPLIB_RESULT_FAILURE : KAPLIB_RESULT_SUCCESS);
}

void SaveFileTest::Serve(KAPLIB_UI_SAVEFILE sub) {
    const SentEvent& e = host.events.back();
    if (sub == KAPLIB_UI_SAVEFILE_EXPORT) texts.push_back(Decoded(e.Arg2));
    if (sub == KAPLIB_UI_SAVEFILE_IMPORT || sub == KAPLIB_UI_SAVEFILE_COMMENT) texts.push_back(Decoded(e.Arg3));
    // The hook runs before the checks, so it sees refused requests too. If it has shut the library
    // down, nothing is published afterwards.
    if (inside) inside();
    if (!serve || refused_.count(sub) != 0 || !UI::Owner().Initialised()) return;
    std::vector<Row> changed = rows;
    const std::string number = std::to_string(e.Arg2);
    switch (sub) {
    case KAPLIB_UI_SAVEFILE_CREATE: changed.push_back({number, "新規", "2024/05/01 09:00", "新規", ""}); break;
    case KAPLIB_UI_SAVEFILE_IMPORT: changed.push_back({number, "取込", "2024/05/02 10:00", "取込", ""}); break;
    // Rows are matched by their first text, not by position: Arg2 of 2 removes each row that
    // starts with "2".
    case KAPLIB_UI_SAVEFILE_DELETE: std::erase_if(changed, [&](const Row& row) { return row[0] == number; }); break;
    default: return;
    }
    Publish(changed, set);
}

// The result is read as soon as the click returns, so the dialog has to run inside it. A form of
// another type ends only the lambda and leaves the result false.
bool SaveFileTest::Open(const std::function<void(SFManagerForm&)>& script) {
    bool opened = false;
    backend->QueueDialog([&](forms::Form& form) {
        auto* manager = dynamic_cast<SFManagerForm*>(&form);
        ASSERT_NE(manager, nullptr);
        opened = true;
        script(*manager);
    });
    Main().SaveFileManagerMenuItem->PerformClick();
    return opened;
}

void SaveFileTest::EditComment(SFManagerForm& manager, int row, const std::function<void(EditSFCommentForm&)>& script) {
    backend->QueueDialog([&](forms::Form& form) {
        auto* editor = dynamic_cast<EditSFCommentForm*>(&form);
        ASSERT_NE(editor, nullptr);
        script(*editor);
    });
    manager.FileListView.PerformDoubleClick(row);
}

void SaveFileTest::PickFile(const std::string& path) {
    // The path is captured by value because the dialog opens after this method has returned.
    backend->QueueFileDialog([path](forms::FileDialog& dialog) {
        dialog.FileName(path);
        return forms::DialogResult::OK;
    });
}

Events SaveFileTest::TakeSaveEvents() {
    Events saves;
    for (const SentEvent& e : TakeEvents())
        if (e.Event == KAPLIB_UI_EVENT_SAVEFILE) saves.push_back(e);
    return saves;
}

std::vector<std::string> SaveFileTest::Column(const forms::ListView& list, size_t column) {
    std::vector<std::string> cells;
    for (size_t i = 0; i < list.ItemCount(); ++i) cells.push_back(list.Item(i).SubItem(column).Text());
    return cells;
}

std::vector<int> SaveFileTest::Images(const forms::ListView& list) {
    std::vector<int> images;
    for (size_t i = 0; i < list.ItemCount(); ++i) images.push_back(list.Item(i).ImageIndex());
    return images;
}

std::vector<std::string> SaveFileTest::RecordNumbers() {
    std::vector<std::string> numbers;
    // An absent first text becomes "-", which keeps it apart from an empty one.
    for (const EnvConfig::SaveFileRow& row : Config().SaveFileManagerList()) numbers.push_back(row[0].value_or("-"));
    return numbers;
}

std::vector<std::pair<std::string, std::string>> SaveFileTest::TakeBoxes() {
    std::vector<std::pair<std::string, std::string>> boxes;
    for (const headless::MessageBoxRecord& box : backend->MessageBoxes()) boxes.emplace_back(box.Text, box.Caption);
    backend->ClearMessageBoxes();
    return boxes;
}
