#pragma once

#include <cstdint>
#include <vector>

#include "Control.h"
#include "Drawing.h"

namespace forms {

class MenuStrip;

enum class FormBorderStyle { None, FixedSingle, FixedDialog, Sizable };
enum class FormStartPosition { Manual, CenterScreen, CenterParent };
enum class CloseReason { None, UserClosing };

struct FormClosingEventArgs {
    CloseReason Reason = CloseReason::UserClosing;
    bool Cancel = false;
};

// A top-level window. Its client size is the truth; the outer size follows
// from the border style's frame, which the backend knows.
class Form : public Control {
public:
    Form();
    ~Form() override;

    FormBorderStyle BorderStyle() const { return borderStyle_; }
    void BorderStyle(FormBorderStyle style);
    bool TopMost() const { return topMost_; }
    void TopMost(bool topMost);
    bool MaximizeBox() const { return maximizeBox_; }
    void MaximizeBox(bool box) { maximizeBox_ = box; }
    bool MinimizeBox() const { return minimizeBox_; }
    void MinimizeBox(bool box) { minimizeBox_ = box; }
    FormStartPosition StartPosition() const { return startPosition_; }
    void StartPosition(FormStartPosition position) { startPosition_ = position; }
    bool ImeDisabled() const { return imeDisabled_; }
    void ImeDisabled(bool disabled) { imeDisabled_ = disabled; }
    Color BackgroundColor() const { return background_; }
    void BackgroundColor(Color color) { background_ = color; }

    Point Location() const { return location_; }
    void Location(Point location);
    Size ClientSize() const { return clientSize_; }
    void ClientSize(Size size);
    // The outer size for the current border style.
    Size OuterSize() const;
    void OuterSize(Size size);
    Rectangle ClientRectangle() const { return {0, 0, clientSize_.Width, clientSize_.Height}; }

    // The native window, created on first use.
    uintptr_t Handle();
    bool IsHandleCreated() const { return handle_ != 0; }

    void Show();
    void Hide();
    // Asks the window to close; the closing handlers may cancel.
    void Close();
    void Refresh() const { Notify(Prop::Repaint); }

    // Child strips in the order they were added.
    void AddControl(Control& control);
    const std::vector<Control*>& Controls() const { return controls_; }
    MenuStrip* MainMenuStrip() const { return mainMenu_; }
    void MainMenuStrip(MenuStrip* menu) { mainMenu_ = menu; }

    const Component* FocusedComponent() const { return focused_; }
    void FocusComponent(const Component* component);

    bool Active() const { return active_; }

    Event<> Activated;
    Event<> Deactivate;
    Event<FormClosingEventArgs&> FormClosing;
    Event<> FormClosed;
    Event<> Move;
    Event<> ClientSizeChanged;
    Event<const MouseEventArgs&> MouseMove;
    Event<const MouseEventArgs&> MouseClick;

    // User input, and the window system's reports.
    void PerformActivated();
    void PerformDeactivate();
    void PerformClose() { Close(); }
    void PerformMove(Point location) { Location(location); }
    void PerformMouseMove(int x, int y) { MouseMove.Raise({MouseButtons::None, x, y}); }
    void PerformMouseClick(int x, int y, MouseButtons button = MouseButtons::Left) {
        MouseClick.Raise({button, x, y});
    }

protected:
    void OnVisibleChanged() override;

private:
    FormBorderStyle borderStyle_ = FormBorderStyle::Sizable;
    bool topMost_ = false;
    bool maximizeBox_ = true;
    bool minimizeBox_ = true;
    FormStartPosition startPosition_ = FormStartPosition::Manual;
    bool imeDisabled_ = false;
    Color background_ = Colors::Black;
    Point location_;
    Size clientSize_{300, 300};
    uintptr_t handle_ = 0;
    bool shownOnce_ = false;
    std::vector<Control*> controls_;
    MenuStrip* mainMenu_ = nullptr;
    const Component* focused_ = nullptr;
    bool active_ = false;
};

}  // namespace forms
