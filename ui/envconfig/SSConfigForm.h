#pragma once

#include <cstdint>

#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"
#include "forms/RadioButton.h"
#include "forms/TrackBar.h"
#include "kapui.h"

// The still-image settings dialog: the file format of screen captures with
// the PNG compression level and the JPEG quality. The committed values are
// kept apart from the controls, which show what the user is editing; it
// speaks neither to the host nor to the settings record.
class SSConfigForm : public forms::Form {
public:
    SSConfigForm();

    void Init();

    // Marks the type's radio button (none for a type outside 0 to 2) and
    // keeps the type as it is.
    void GrpType(KAPLIB_UI_GRP_TYPE Type);
    KAPLIB_UI_GRP_TYPE GrpType() const { return _GrpType; }
    // Taken into 0 to 9.
    void PngCompLevel(int Level);
    int PngCompLevel() const { return _PngCompLevel; }
    // Taken into 0 to 100.
    void JpegQuality(int Quality);
    int JpegQuality() const { return _JpegQuality; }

    void PngCmpLvTrackBar_Scroll();
    void JpegQuoTrackBar_Scroll();
    void OKButton_Click();
    void CancelButton_Click();

    forms::GroupBox ImageFormatGroupBox;
    forms::RadioButton BmpRadioButton;
    forms::RadioButton PngRadioButton;
    forms::GroupBox PngGroupBox;
    forms::Label PngCmpLvLabel;
    forms::TrackBar PngCmpLvTrackBar;
    forms::Label PngCmpLvValLabel;
    forms::RadioButton JpegRadioButton;
    forms::GroupBox JpegGroupBox;
    forms::Label JpegQuoLabel;
    forms::TrackBar JpegQuoTrackBar;
    forms::Label JpegQuoValLabel;
    forms::Button OKButton;
    forms::Button CancelButton;

private:
    KAPLIB_UI_GRP_TYPE _GrpType = KAPLIB_UI_GRP_TYPE_BMP;
    int32_t _PngCompLevel = 0;
    int32_t _JpegQuality = 0;
};
