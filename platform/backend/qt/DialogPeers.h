#pragma once

#include <QPointer>

#include "ControlPeer.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"
#include "forms/Panel.h"
#include "forms/RadioButton.h"
#include "forms/TabControl.h"
#include "forms/TrackBar.h"

class QCheckBox;
class QComboBox;
class QFont;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

namespace qtbackend {

// Tabs on a QTabWidget: the pages' widgets in the children's order; the
// user's pick goes to the model, which alone decides the page.
class TabControlPeer : public ControlPeer {
public:
    explicit TabControlPeer(forms::TabControl& tabs);
    // Where a QTabWidget with tabs in this font puts its pages.
    static forms::Padding MeasurePageInsets(const QFont& font);
    // A page's widget was made: it joins the tabs at its page's place.
    void InsertPage(const forms::Control& page, QWidget* widget);
    // A page's caption changed.
    void SyncCaption(const forms::Control& page, QWidget* widget);

protected:
    void Sync(forms::Prop prop) override;

private:
    // Pages left: their tabs go. (Pages that join bring their tabs along.)
    void DropRemovedPages();
    void SyncSelection();

    forms::TabControl& tabs_;
    QTabWidget* view_;
};

// A page of a tab control; the tab widget places and shows it.
class TabPagePeer : public ControlPeer {
public:
    explicit TabPagePeer(forms::TabPage& page);
    ~TabPagePeer() override;

protected:
    void Sync(forms::Prop prop) override;
    void ApplyBounds() override {}
    void ApplyVisible() override {}

private:
    TabControlPeer* Tabs() const;
};

// A QGroupBox with the caption as its title.
class GroupBoxPeer : public ControlPeer {
public:
    explicit GroupBoxPeer(forms::GroupBox& group);

protected:
    void Sync(forms::Prop prop) override;

private:
    QGroupBox* view_;
};

// A line of plain text.
class TextLabelPeer : public ControlPeer {
public:
    explicit TextLabelPeer(forms::Label& label);

protected:
    void Sync(forms::Prop prop) override;

private:
    void SyncAlignment();

    forms::Label& label_;
    QLabel* view_;
};

// A push button; it is never a default button, so Enter does not press it.
class ButtonPeer : public ControlPeer {
public:
    explicit ButtonPeer(forms::Button& button);

protected:
    void Sync(forms::Prop prop) override;

private:
    QPushButton* view_;
};

// A check box or radio button whose mark the model sets: a click goes to
// the model first, which also keeps a radio group exclusive, not Qt.
template <class Model, class View>
class CheckButtonPeer : public ControlPeer {
public:
    explicit CheckButtonPeer(Model& button);

protected:
    void Sync(forms::Prop prop) override;

private:
    void SyncChecked();

    Model& button_;
    View* view_;
};

using CheckBoxPeer = CheckButtonPeer<forms::CheckBox, QCheckBox>;
using RadioButtonPeer = CheckButtonPeer<forms::RadioButton, QRadioButton>;

// A drop-down list: entries and selection from the model, the user's pick
// back to it.
class ComboBoxPeer : public ControlPeer {
public:
    explicit ComboBoxPeer(forms::ComboBox& combo);

protected:
    void Sync(forms::Prop prop) override;

private:
    void SyncEntries();
    void SyncSelection();

    forms::ComboBox& combo_;
    QComboBox* view_;
};

// A horizontal QSlider with tick marks; the user's moves are the model's
// Scroll, values set by the model raise nothing here.
class TrackBarPeer : public ControlPeer {
public:
    explicit TrackBarPeer(forms::TrackBar& bar);

protected:
    void Sync(forms::Prop prop) override;

private:
    void SyncRange();
    void SyncValue();

    forms::TrackBar& bar_;
    QSlider* view_;
};

// A plain area, framed by a single line or a sunken border.
class PanelPeer : public ControlPeer {
public:
    explicit PanelPeer(forms::Panel& panel);

protected:
    void Sync(forms::Prop prop) override;

private:
    void SyncBorder();

    forms::Panel& panel_;
    QFrame* view_;
};

}  // namespace qtbackend
