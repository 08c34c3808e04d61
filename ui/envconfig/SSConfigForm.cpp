#include "SSConfigForm.h"

#include <algorithm>
#include <string>

#include "forms/ControlTable.h"

namespace {

constexpr int kPngLevelMax = 9;
constexpr int kJpegQualityMax = 100;

}  // namespace

SSConfigForm::SSConfigForm() {
    Name("SSConfigForm");
    Text("静止画の設定");
    ClientSize({284, 253});
    DialogFrame(forms::FormBorderStyle::FixedDialog);

    forms::AddControls({
        {&ImageFormatGroupBox, this, "ImageFormatGroupBox", "画像形式", {12, 12, 260, 196}, true, 0},
        {&OKButton, this, "OKButton", "OK", {116, 218, 75, 23}, true, 1},
        {&CancelButton, this, "CancelButton", "キャンセル", {197, 218, 75, 23}, true, 2},
        {&BmpRadioButton, &ImageFormatGroupBox, "BmpRadioButton", "BMP", {18, 24, 60, 18}, true, 0},
        // Each option frame has no caption: its radio button, added after it
        // and so drawn over it, stands on the frame's top line, which runs
        // where a caption's middle would be.
        {&PngGroupBox, &ImageFormatGroupBox, "PngGroupBox", "", {10, 62, 240, 56}, true, 2},
        {&PngRadioButton, &ImageFormatGroupBox, "PngRadioButton", "PNG", {18, 61, 52, 18}, true, 1},
        {&JpegGroupBox, &ImageFormatGroupBox, "JpegGroupBox", "", {10, 132, 240, 56}, true, 4},
        {&JpegRadioButton, &ImageFormatGroupBox, "JpegRadioButton", "JPEG", {18, 131, 58, 18}, true, 3},
        {&PngCmpLvLabel, &PngGroupBox, "PngCmpLvLabel", "圧縮レベル", {10, 22, 70, 16}, true, 0},
        {&PngCmpLvTrackBar, &PngGroupBox, "PngCmpLvTrackBar", "", {82, 14, 110, 32}, true, 1},
        {&PngCmpLvValLabel, &PngGroupBox, "PngCmpLvValLabel", "0", {194, 22, 36, 16}, true, 2},
        {&JpegQuoLabel, &JpegGroupBox, "JpegQuoLabel", "画像品質", {10, 22, 70, 16}, true, 0},
        {&JpegQuoTrackBar, &JpegGroupBox, "JpegQuoTrackBar", "", {82, 14, 110, 32}, true, 1},
        {&JpegQuoValLabel, &JpegGroupBox, "JpegQuoValLabel", "0 %", {194, 22, 36, 16}, true, 2},
    });
    // Painted, so that the frame's line does not run through the caption.
    PngRadioButton.BackColor(forms::SystemColor::Control);
    JpegRadioButton.BackColor(forms::SystemColor::Control);

    PngCmpLvTrackBar.AccessibleName(PngCmpLvLabel.Text());
    JpegQuoTrackBar.AccessibleName(JpegQuoLabel.Text());
    PngCmpLvTrackBar.SetRange(0, kPngLevelMax);
    PngCmpLvTrackBar.TickFrequency(1);
    PngCmpLvValLabel.TextAlign(forms::ContentAlignment::TopRight);
    JpegQuoTrackBar.SetRange(0, kJpegQualityMax);
    JpegQuoTrackBar.TickFrequency(10);
    JpegQuoValLabel.TextAlign(forms::ContentAlignment::TopRight);

    OKButton.Click += [this](forms::Control&) { OKButton_Click(); };
    CancelButton.Click += [this](forms::Control&) { CancelButton_Click(); };
    Init();
}

// Connects the scroll handlers and sets the starting values: PNG, level 6, quality 80. Each call
// adds the handlers again, and the constructor has already made one.
void SSConfigForm::Init() {
    PngCmpLvTrackBar.Scroll += [this] { PngCmpLvTrackBar_Scroll(); };
    JpegQuoTrackBar.Scroll += [this] { JpegQuoTrackBar_Scroll(); };
    GrpType(KAPLIB_UI_GRP_TYPE_PNG);
    PngCompLevel(6);
    JpegQuality(80);
}

void SSConfigForm::GrpType(KAPLIB_UI_GRP_TYPE Type) {
    // Cleared first, so that a type without a radio button does not leave the former one marked.
    for (forms::RadioButton* radio : {&BmpRadioButton, &PngRadioButton, &JpegRadioButton}) radio->Checked(false);
    switch (Type) {
    case KAPLIB_UI_GRP_TYPE_BMP: BmpRadioButton.Checked(true); break;
    case KAPLIB_UI_GRP_TYPE_PNG: PngRadioButton.Checked(true); break;
    case KAPLIB_UI_GRP_TYPE_JPEG: JpegRadioButton.Checked(true); break;
    }
    _GrpType = Type;
}

// Calls the scroll handler itself, so the label follows a value set from code without relying on
// the track bar to raise Scroll. A level of 12 is shown and kept as 9.
void SSConfigForm::PngCompLevel(int Level) {
    Level = std::clamp(Level, 0, kPngLevelMax);
    PngCmpLvTrackBar.Value(Level);
    PngCmpLvTrackBar_Scroll();
    _PngCompLevel = Level;
}

void SSConfigForm::JpegQuality(int Quality) {
    Quality = std::clamp(Quality, 0, kJpegQualityMax);
    JpegQuoTrackBar.Value(Quality);
    JpegQuoTrackBar_Scroll();
    _JpegQuality = Quality;
}

// Reads the track bar and not the committed level, so the label follows an edit that may still be
// cancelled.
void SSConfigForm::PngCmpLvTrackBar_Scroll() { PngCmpLvValLabel.Text(std::to_string(PngCmpLvTrackBar.Value())); }

void SSConfigForm::JpegQuoTrackBar_Scroll() { JpegQuoValLabel.Text(std::to_string(JpegQuoTrackBar.Value()) + " %"); }

void SSConfigForm::OKButton_Click() {
    // BMP is the fallback when neither other button is marked, so a kept type outside the known
    // three becomes BMP on OK unless the user picks another.
    _GrpType = PngRadioButton.Checked()    ? KAPLIB_UI_GRP_TYPE_PNG
               : JpegRadioButton.Checked() ? KAPLIB_UI_GRP_TYPE_JPEG
                                           : KAPLIB_UI_GRP_TYPE_BMP;
    _PngCompLevel = PngCmpLvTrackBar.Value();
    _JpegQuality = JpegQuoTrackBar.Value();
    Hide();
}

void SSConfigForm::CancelButton_Click() {
    // Each setter gets its own committed field, so the fields keep their values and only the
    // controls and labels change.
    GrpType(_GrpType);
    PngCompLevel(_PngCompLevel);
    JpegQuality(_JpegQuality);
    Hide();
}
