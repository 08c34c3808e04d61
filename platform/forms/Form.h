#pragma once

#include <cstdint>
#include <vector>

#include "Control.h"
#include "Drawing.h"
#include "MessageBox.h"

namespace forms {

class MenuStrip;

enum class FormBorderStyle { None, FixedSingle, FixedDialog, Sizable };
enum class FormStartPosition { Manual, CenterScreen, CenterParent };
enum class CloseReason { None, UserClosing };

struct FormClosingEventArgs {
    CloseReason Reason = CloseReason::UserClosing;
    bool Cancel = false;
};

// A top-level window. Its location is the window's on the desktop and its
// size the client size; the outer size follows from the border style's
// frame, which the backend knows.
class Form : public Control {
public:
    Form();
    ~Form() override;

    forms::Kind Kind() const override { return Kind::Form; }

    FormBorderStyle BorderStyle() const { return borderStyle_; }
    void BorderStyle(FormBorderStyle style);
    bool TopMost() const { return topMost_; }
    void TopMost(bool topMost);
    bool MaximizeBox() const { return maximizeBox_; }
    void MaximizeBox(bool box) { Assign(maximizeBox_, box, Prop::BorderStyle); }
    bool MinimizeBox() const { return minimizeBox_; }
    void MinimizeBox(bool box) { Assign(minimizeBox_, box, Prop::BorderStyle); }
    bool ShowIcon() const { return showIcon_; }
    void ShowIcon(bool show) { Assign(showIcon_, show, Prop::BorderStyle); }
    // The frame of a dialog: a fixed border of this style, no minimise or
    // maximise box, no icon, placed centred on its owner.
    void DialogFrame(FormBorderStyle border);
    FormStartPosition StartPosition() const { return startPosition_; }
    void StartPosition(FormStartPosition position) { startPosition_ = position; }
    bool ImeDisabled() const { return imeDisabled_; }
    void ImeDisabled(bool disabled) { Assign(imeDisabled_, disabled, Prop::Appearance); }
    Color BackgroundColor() const { return background_; }
    void BackgroundColor(Color color) { Assign(background_, color, Prop::BackColor); }
    // The name a screen reader gives the client area of a window that the
    // host draws into; the window itself is named by its title.
    const std::string& ClientAccessibleName() const { return clientAccessibleName_; }
    void ClientAccessibleName(const std::string& name) { Assign(clientAccessibleName_, name, Prop::AccessibleName); }
    // Scroll bars appear when the client area is smaller than the room the
    // children take.
    bool AutoScroll() const { return autoScroll_; }
    void AutoScroll(bool scroll) { Assign(autoScroll_, scroll, Prop::Appearance); }
    // The room the children take: the bottom right corner of all of them.
    forms::Size ContentSize() const;

    forms::Size ClientSize() const { return Size(); }
    void ClientSize(forms::Size size) { Size(size); }
    // The outer size for the current border style, saturated at the int range.
    forms::Size OuterSize() const;
    void OuterSize(forms::Size size);
    Rectangle ClientRectangle() const { return {0, 0, Width(), Height()}; }
    // A coordinate of the client area in the native window's device pixels,
    // which are the pixels of whoever draws into that window beside the
    // toolkit. Rounded to the nearest, as the toolkit places the window and
    // paints its controls at a fractional scale: edges converted one by one
    // meet the window's own edges and its controls'.
    int32_t DevicePixels(int coordinate) const;

    // The native window, created with the peers of the whole tree on first use.
    uintptr_t Handle();
    bool IsHandleCreated() const { return handle_ != 0; }
    // Takes the native window and the peers of the tree down, the window
    // first, so that its child widgets go with it at once: for a window that
    // is about to be destroyed, whose controls would otherwise take their
    // widgets down one by one.
    void DestroyHandle();

    // Asks the window to close; the closing handlers may cancel.
    void Close();
    void Refresh() const { Invalidate(); }

    // Shows the form modally over its owner and returns when it is closed or
    // hidden.
    forms::DialogResult ShowDialog(Form* owner);
    bool Modal() const { return modal_; }
    Form* Owner() const { return owner_; }
    forms::DialogResult DialogResult() const { return dialogResult_; }
    // Setting a result closes a modal form.
    void DialogResult(forms::DialogResult result);

    MenuStrip* MainMenuStrip() const { return mainMenu_; }
    void MainMenuStrip(MenuStrip* menu) { mainMenu_ = menu; }

    // The control with the keyboard focus, nothing for the form itself.
    Control* ActiveControl() const { return active_; }
    void ActiveControl(Control* control);
    // The controls of the tree in tab order: depth first, siblings by tab
    // index and then by their place among the children.
    std::vector<Control*> TabOrder() const;
    // Moves the focus to the next (or previous) control in tab order that
    // can take it.
    bool SelectNextControl(bool forward);
    // A key that is no control's input key: Tab and Shift+Tab move the
    // focus, and then the key is used up (true). Enter and Escape do
    // nothing: no form has a default or cancel button.
    bool ProcessDialogKey(uint32_t keyData);

    bool Active() const { return activeWindow_; }

    Event<> Activated;
    Event<> Deactivate;
    Event<FormClosingEventArgs&> FormClosing;
    Event<> FormClosed;
    Event<> Move;
    Event<> ClientSizeChanged;
    Event<const MouseEventArgs&> MouseMove;
    // The toolkit painted this area of the client (a host-drawn form's
    // background), and its drawing has reached the display.
    Event<const Rectangle&> Painted;

    // User input, and the window system's reports.
    void PerformActivated();
    void PerformDeactivate();
    void PerformClose() { Close(); }
    void PerformMove(Point location) { Location(location); }
    void PerformMouseMove(int x, int y) { MouseMove.Raise({MouseButtons::None, x, y}); }
    void PerformPainted(Rectangle area) { Painted.Raise(area); }

    // A control and its children left the tree: none of them keeps the focus.
    void ControlLeft(const Control& control);

protected:
    void OnVisibleChanged() override;
    void OnBoundsChanged() override;

private:
    void PlaceAtFirstShow();
    void CenterOver(Rectangle area);

    FormBorderStyle borderStyle_ = FormBorderStyle::Sizable;
    bool topMost_ = false;
    bool maximizeBox_ = true;
    bool minimizeBox_ = true;
    bool showIcon_ = true;
    FormStartPosition startPosition_ = FormStartPosition::Manual;
    bool imeDisabled_ = false;
    Color background_ = Colors::Transparent;
    std::string clientAccessibleName_;
    bool autoScroll_ = false;
    uintptr_t handle_ = 0;
    bool shownOnce_ = false;
    bool modal_ = false;
    Form* owner_ = nullptr;
    forms::DialogResult dialogResult_ = DialogResult::None;
    MenuStrip* mainMenu_ = nullptr;
    Control* active_ = nullptr;
    bool activeWindow_ = false;
    Point lastLocation_;
    forms::Size lastClientSize_;
};

}  // namespace forms
