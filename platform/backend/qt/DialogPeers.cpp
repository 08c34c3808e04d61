/*
 * Puts the dialog controls of the model on Qt widgets, one peer class per kind. Each constructor
 * makes its widget under the parent's content widget, calls Adopt and connects the user's signal
 * where the kind has one. User input goes through gate_.Feed to a Perform method of the model;
 * most kinds then copy the model's state back into the view, so the model has the last word. In
 * the other direction Sync picks the setter for a changed property, with signals blocked wherever
 * a setter would otherwise look like user input. Tab pages are the exception in layout: they join
 * and leave their tab control's widget themselves.
 */
#include "DialogPeers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyleOption>
#include <QStylePainter>
#include <QTabWidget>

#include "QtText.h"

namespace qtbackend {
namespace {

QSlider::TickPosition TicksOf(forms::TickStyle style) {
    switch (style) {
    case forms::TickStyle::None: return QSlider::NoTicks;
    case forms::TickStyle::TopLeft: return QSlider::TicksAbove;
    case forms::TickStyle::BottomRight: return QSlider::TicksBelow;
    case forms::TickStyle::Both: return QSlider::TicksBothSides;
    }
    // Reached only by a value outside the enumeration.
    return QSlider::NoTicks;
}

// A group box drawn as the desktop the behaviour was written for draws it:
// the frame's top line runs through the middle of the caption, and the
// children's places count from the box's top left corner.
class FramedGroup : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        const QFontMetrics metrics = fontMetrics();
        // An etched line: dark, with a light one inside it.
        const QRect frame = rect().adjusted(0, metrics.height() / 2, -2, -2);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(frame);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(frame.translated(1, 1));
        if (title().isEmpty()) return;
        const QRect caption(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
        // Wipes the frame line behind the caption before the text is drawn. The area is 4 pixels
        // wider than the text, so centring leaves 2 on each side.
        painter.fillRect(caption, palette().brush(backgroundRole()));
        painter.drawItemText(caption, Qt::AlignCenter, palette(), isEnabled(), title(), QPalette::WindowText);
    }
};

// A tab widget that shows how it lays out its pages.
class ProbeTabs : public QTabWidget {
public:
    using QTabWidget::initStyleOption;
};

}  // namespace

forms::Padding TabControlPeer::MeasurePageInsets(const QFont& font) {
    // What a shown tab widget does when it lays itself out: the row takes
    // the tabs' height, the pages the style's contents area.
    ProbeTabs probe;
    probe.setFont(font);
    // The row needs a tab to have a height. The probe takes ownership of the page and deletes it
    // when it goes out of scope.
    probe.addTab(new QWidget, QStringLiteral("タブ"));
    probe.resize(400, 300);
    QStyleOptionTabWidgetFrame option;
    probe.initStyleOption(&option);
    const QRect pages = probe.style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, &probe);
    // QRect::right() and bottom() name the last pixel inside, hence the extra 1: with a width of
    // 400 and pages ending at x = 397, the right inset is 400 - 1 - 397 = 2.
    return {pages.left(), pages.top(), probe.width() - 1 - pages.right(), probe.height() - 1 - pages.bottom()};
}

TabControlPeer::TabControlPeer(forms::TabControl& tabs)
    : ControlPeer(tabs), tabs_(tabs), view_(new QTabWidget(ParentWidget(tabs))) {
    Adopt(view_);
    TrackFocus();
    connect(view_, &QTabWidget::currentChanged, this, [this](int index) {
        // The index is -1 once no tab is left, and an index the model already has needs no report.
        if (index < 0 || index == tabs_.SelectedIndex()) return;
        if (gate_.Feed([&] { tabs_.PerformSelectTab(index); })) SyncSelection();
    });
}

// Counts only earlier siblings that already have a tab, since peers may be made in another order.
// With pages A, B, C and only A and C shown, B goes in at 1. Signals are blocked because inserting
// the first tab changes the current one, which would reach the model as a pick.
void TabControlPeer::InsertPage(const forms::Control& page, QWidget* widget) {
    const QSignalBlocker quiet(view_);
    // After the pages before it that are shown already.
    int index = 0;
    for (const forms::Control* before : tabs_.Controls()) {
        if (before == &page) break;
        const ControlPeer* peer = Of(*before);
        if (peer != nullptr && view_->indexOf(peer->Widget()) >= 0) ++index;
    }
    view_->insertTab(index, widget, ToQt(page.Text()));
    // Qt ignores an index that has no tab yet, so the selection takes hold once enough pages have
    // joined.
    view_->setCurrentIndex(tabs_.SelectedIndex());
}

void TabControlPeer::SyncCaption(const forms::Control& page, QWidget* widget) {
    const int index = view_->indexOf(widget);
    if (index >= 0) view_->setTabText(index, ToQt(page.Text()));
}

void TabControlPeer::DropRemovedPages() {
    const QSignalBlocker quiet(view_);
    // Runs backwards because removing a tab shifts the ones after it. removeTab does not delete
    // the page's widget.
    for (int index = view_->count() - 1; index >= 0; --index) {
        const QWidget* widget = view_->widget(index);
        bool kept = false;
        for (const forms::Control* page : tabs_.Controls()) {
            const ControlPeer* peer = Of(*page);
            kept = kept || (peer != nullptr && peer->Widget() == widget);
        }
        if (!kept) view_->removeTab(index);
    }
    view_->setCurrentIndex(tabs_.SelectedIndex());
}

void TabControlPeer::SyncSelection() {
    const QSignalBlocker quiet(view_);
    view_->setCurrentIndex(tabs_.SelectedIndex());
}

void TabControlPeer::Sync(forms::Prop prop) {
    switch (prop) {
    case forms::Prop::Children: DropRemovedPages(); break;
    case forms::Prop::SelectedPage: SyncSelection(); break;
    default: break;
    }
}

TabPagePeer::TabPagePeer(forms::TabPage& page) : ControlPeer(page) {
    // InsertPage needs the widget, so Adopt comes first. Inserting it then moves the widget from
    // the tab widget into Qt's inner stack.
    Adopt(new QWidget(ParentWidget(page)));
    if (TabControlPeer* tabs = Tabs()) tabs->InsertPage(control_, widget_);
}

TabPagePeer::~TabPagePeer() {
    // The tab goes quietly before the page's widget does: Qt would pick
    // another page and report that as the user's pick, into a model that
    // may be half destroyed.
    QWidget* stack = widget_ ? widget_->parentWidget() : nullptr;
    // An inserted page sits in a stack whose parent is the tab widget, hence the two steps up. For
    // a page that was never inserted the cast gives null and there is no tab to remove.
    auto* view = qobject_cast<QTabWidget*>(stack != nullptr ? stack->parentWidget() : nullptr);
    if (view == nullptr) return;
    const QSignalBlocker quiet(view);
    view->removeTab(view->indexOf(widget_));
}

TabControlPeer* TabPagePeer::Tabs() const {
    const forms::Control* parent = control_.Parent();
    // The kind check is what makes the cast below valid. The result may still be null if the tab
    // control has no peer, so callers test it.
    if (parent == nullptr || parent->Kind() != forms::Kind::TabControl) return nullptr;
    return static_cast<TabControlPeer*>(Of(*parent));
}

void TabPagePeer::Sync(forms::Prop prop) {
    if (prop != forms::Prop::Text) return;
    if (TabControlPeer* tabs = Tabs()) tabs->SyncCaption(control_, widget_);
}

GroupBoxPeer::GroupBoxPeer(forms::GroupBox& group)
    : ControlPeer(group), view_(new FramedGroup(ToQt(group.Text()), ParentWidget(group))) {
    Adopt(view_);
}

void GroupBoxPeer::Sync(forms::Prop prop) {
    if (prop == forms::Prop::Text) view_->setTitle(ToQt(control_.Text()));
}

TextLabelPeer::TextLabelPeer(forms::Label& label)
    : ControlPeer(label), label_(label), view_(new QLabel(ToQt(label.Text()), ParentWidget(label))) {
    // Keeps Qt from reading markup in the text: "<b>" shows as those three characters.
    view_->setTextFormat(Qt::PlainText);
    SyncAlignment();
    view_->setWordWrap(true);
    Adopt(view_);
}

void TextLabelPeer::Sync(forms::Prop prop) {
    if (prop == forms::Prop::Text) view_->setText(ToQt(control_.Text()));
    if (prop == forms::Prop::Alignment) SyncAlignment();
}

void TextLabelPeer::SyncAlignment() {
    const bool right = label_.TextAlign() == forms::ContentAlignment::TopRight;
    view_->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
}

ButtonPeer::ButtonPeer(forms::Button& button)
    : ControlPeer(button), view_(new QPushButton(ToQt(button.Text()), ParentWidget(button))) {
    view_->setAutoDefault(false);
    view_->setDefault(false);
    Adopt(view_);
    TrackFocus();
    // A push button holds no state of its own, so nothing is copied back after the click.
    connect(view_, &QPushButton::clicked, this, [this] { gate_.Feed([this] { control_.PerformClick(); }); });
}

void ButtonPeer::Sync(forms::Prop prop) {
    if (prop == forms::Prop::Text) view_->setText(ToQt(control_.Text()));
}

template <class Model, class View>
CheckButtonPeer<Model, View>::CheckButtonPeer(Model& button)
    : ControlPeer(button), button_(button), view_(new View(ToQt(button.Text()), ParentWidget(button))) {
    // Radio buttons under one parent exclude each other by default, and Qt then refuses to uncheck
    // the checked one, so SyncChecked could not clear a mark.
    view_->setAutoExclusive(false);
    Adopt(view_);
    TrackFocus();
    SyncChecked();
    // Qt has already toggled the mark when clicked arrives, so the model's answer is written over
    // it. The signal is not emitted by setChecked.
    connect(view_, &View::clicked, this, [this] {
        if (gate_.Feed([this] { button_.PerformClick(); })) SyncChecked();
    });
}

template <class Model, class View>
void CheckButtonPeer<Model, View>::SyncChecked() {
    const QSignalBlocker quiet(view_);
    view_->setChecked(button_.Checked());
}

template <class Model, class View>
void CheckButtonPeer<Model, View>::Sync(forms::Prop prop) {
    if (prop == forms::Prop::Text) view_->setText(ToQt(control_.Text()));
    if (prop == forms::Prop::Checked) SyncChecked();
}

// The member templates are defined in this source file, so the two kinds in use are instantiated
// here for other sources to link to.
template class CheckButtonPeer<forms::CheckBox, QCheckBox>;
template class CheckButtonPeer<forms::RadioButton, QRadioButton>;

ComboBoxPeer::ComboBoxPeer(forms::ComboBox& combo)
    : ControlPeer(combo), combo_(combo), view_(new QComboBox(ParentWidget(combo))) {
    view_->setEditable(combo.DropDownStyle() == forms::ComboBoxStyle::DropDown);
    Adopt(view_);
    TrackFocus();
    SyncEntries();
    // Emitted for a user's choice, even of the entry already current, but not for setCurrentIndex.
    connect(view_, &QComboBox::activated, this, [this](int index) {
        // The model may refuse the pick (a disabled list).
        if (gate_.Feed([&] { combo_.PerformSelect(index); })) SyncSelection();
    });
}

void ComboBoxPeer::SyncEntries() {
    const QSignalBlocker quiet(view_);
    view_->clear();
    for (const std::string& entry : combo_.Items()) view_->addItem(ToQt(entry));
    // Has to follow the filling: clearing drops the selection, and Qt selects the first entry
    // added to an empty, non-editable list. An index of -1 leaves nothing selected.
    view_->setCurrentIndex(combo_.SelectedIndex());
}

void ComboBoxPeer::SyncSelection() {
    const QSignalBlocker quiet(view_);
    view_->setCurrentIndex(combo_.SelectedIndex());
}

void ComboBoxPeer::Sync(forms::Prop prop) {
    switch (prop) {
    case forms::Prop::Items: SyncEntries(); break;
    case forms::Prop::Selection: SyncSelection(); break;
    case forms::Prop::Appearance: view_->setEditable(combo_.DropDownStyle() == forms::ComboBoxStyle::DropDown); break;
    default: break;
    }
}

TrackBarPeer::TrackBarPeer(forms::TrackBar& bar)
    : ControlPeer(bar), bar_(bar), view_(new QSlider(Qt::Horizontal, ParentWidget(bar))) {
    Adopt(view_);
    TrackFocus();
    SyncRange();
    // Unlike clicked or activated, this signal also follows values set by code, so SyncRange and
    // SyncValue must block it.
    connect(view_, &QSlider::valueChanged, this, [this](int value) {
        if (gate_.Feed([&] { bar_.PerformScroll(value); })) SyncValue();
    });
}

void TrackBarPeer::SyncRange() {
    const QSignalBlocker quiet(view_);
    // The range goes before the value, because a slider clamps to its current range: on a new one,
    // which ends at 99, a value of 150 would become 99.
    view_->setRange(bar_.Minimum(), bar_.Maximum());
    view_->setTickInterval(bar_.TickFrequency());
    view_->setTickPosition(TicksOf(bar_.TickStyle()));
    // A page step moves by one tick distance, and by at least 1 when the frequency is 0.
    view_->setPageStep(std::max(bar_.TickFrequency(), 1));
    view_->setValue(bar_.Value());
}

void TrackBarPeer::SyncValue() {
    const QSignalBlocker quiet(view_);
    view_->setValue(bar_.Value());
}

void TrackBarPeer::Sync(forms::Prop prop) {
    if (prop == forms::Prop::Range) SyncRange();
    if (prop == forms::Prop::Value) SyncValue();
}

PanelPeer::PanelPeer(forms::Panel& panel) : ControlPeer(panel), panel_(panel), view_(new QFrame(ParentWidget(panel))) {
    Adopt(view_);
    SyncBorder();
}

void PanelPeer::SyncBorder() {
    switch (panel_.BorderStyle()) {
    case forms::BorderStyle::None: view_->setFrameStyle(QFrame::NoFrame); break;
    case forms::BorderStyle::FixedSingle: view_->setFrameStyle(QFrame::Box | QFrame::Plain); break;
    case forms::BorderStyle::Fixed3D: view_->setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
    }
    view_->setLineWidth(1);
}

void PanelPeer::Sync(forms::Prop prop) {
    // The border is the only property of its own that a panel follows; the background is handled
    // in Changed.
    if (prop == forms::Prop::Appearance) SyncBorder();
}

}  // namespace qtbackend
