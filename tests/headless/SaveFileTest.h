#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "MainWindowTest.h"
#include "savefile/EditSFCommentForm.h"
#include "savefile/SFManagerForm.h"

// A save-file request as the host receives it.
inline SentEvent Save(KAPLIB_UI_SAVEFILE sub, intptr_t a2 = 0, intptr_t a3 = 0) {
    return Ev(KAPLIB_UI_EVENT_SAVEFILE, sub, a2, a3);
}

// The host's side of the save-file manager: a host with save files that it
// publishes through the settings channel, as a host does, and that it brings
// up to date before it accepts a create, delete or import.
class SaveFileTest : public MainWindowTest {
protected:
    // The texts of one row, in UTF-8; fewer than five leave the rest absent.
    using Row = std::vector<std::string>;

    void SetUp() override;

    // The library started afresh, its window shown, on a new desktop.
    void FreshStart();
    // The host's rows and set number, published in this order.
    void Publish(const std::vector<Row>& rows, std::optional<uint32_t> set = std::nullopt);
    // The host refuses requests of this kind and changes nothing, or
    // accepts them again.
    void Refuse(KAPLIB_UI_SAVEFILE sub, bool refuse = true);

    // Opens the manager as the user does and acts in it while it is open;
    // false when it did not open.
    bool Open(const std::function<void(SFManagerForm&)>& script);
    // The user double-clicks a row and acts in the comment editor.
    void EditComment(SFManagerForm& manager, int row, const std::function<void(EditSFCommentForm&)>& script);
    // The user picks a file in the next file dialog.
    void PickFile(const std::string& path);

    // The save-file requests sent so far; they are forgotten. Their text
    // arguments are in texts.
    Events TakeSaveEvents();
    // The cells of the list in one column, top to bottom, and the pictures.
    static std::vector<std::string> Column(const forms::ListView& list, size_t column);
    static std::vector<int> Images(const forms::ListView& list);
    // The record's rows, first texts in order.
    std::vector<std::string> RecordNumbers();
    // The message boxes shown so far as text and caption; forgotten.
    std::vector<std::pair<std::string, std::string>> TakeBoxes();

    // What the host does with its rows: serve false accepts without
    // publishing anything; inside runs in every request.
    bool serve = true;
    std::function<void()> inside;
    // The narrow texts of the requests (path or comment), decoded.
    std::vector<std::string> texts;
    std::vector<Row> rows;
    std::optional<uint32_t> set;

private:
    void Serve(KAPLIB_UI_SAVEFILE sub);
    std::set<int> refused_;
};
