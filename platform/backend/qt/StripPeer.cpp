/*
 * Shows a strip of the model as a horizontal row of Qt widgets, one peer per strip and one per
 * item. The model stays the authority: its changes arrive through Sync for the strip and Changed
 * for an item, and the peers read the current values back from it and write them to the widgets.
 * User input goes the other way, from event filters and the combo box's signal through a gate into
 * the model. Such a call may destroy the peer that made it, so code after it must first look at
 * the gate's result or touch no member.
 */
#include "StripPeer.h"

#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QStringList>

#include "Accessibility.h"
#include "KeyMap.h"
#include "NativeChild.h"
#include "QtBackend.h"
#include "QtText.h"
#include "forms/ToolStripSeparator.h"
#include "forms/ToolStripStatusLabel.h"

namespace qtbackend {
namespace {

// The row of a strip and the widgets of its items, as the peers and the
// height measure build them.
QHBoxLayout* NewRowLayout(QWidget* row) {
    auto* layout = new QHBoxLayout(row);
    // The 2 pixels above and below are part of the strip's measured height, since MeasureHeight
    // builds its row here too.
    layout->setContentsMargins(1, 2, 1, 2);
    layout->setSpacing(0);
    return layout;
}

QLabel* NewLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // With QLabel's default format, text that looks like HTML would be rendered as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QComboBox* NewCombo(QWidget* parent) { return new QComboBox(parent); }

bool ShowsImage(forms::ToolStripItemDisplayStyle style) {
    return style == forms::ToolStripItemDisplayStyle::Image || style == forms::ToolStripItemDisplayStyle::ImageAndText;
}

bool ShowsText(forms::ToolStripItemDisplayStyle style) {
    return style == forms::ToolStripItemDisplayStyle::Text || style == forms::ToolStripItemDisplayStyle::ImageAndText;
}

bool IsKey(const QEvent* event) { return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease; }

}  // namespace

QPixmap PixmapOf(const forms::Image& image) {
    // Negative sides count as zero, and a buffer shorter than the picture gives a null pixmap
    // instead of a read past its end: 16 by 16 needs at least 256 words.
    const size_t count = static_cast<size_t>(image.Width > 0 ? image.Width : 0) * (image.Height > 0 ? image.Height : 0);
    if (count == 0 || image.Pixels.size() < count) return {};
    // The model's 0xAARRGGBB words are Qt's ARGB32 pixels.
    const QImage view(reinterpret_cast<const uchar*>(image.Pixels.data()), image.Width, image.Height,
                      image.Width * 4, QImage::Format_ARGB32);
    // The QImage only borrows the model's buffer. The deep copy gives the pixmap pixels of its
    // own, so the model may change or free the image afterwards.
    return QPixmap::fromImage(view.copy());
}

// A null pixmap stands for "no picture": no strip, no image list, or an index outside it.
// LabelPeer::SyncContent then falls back to text.
QPixmap StripContext::Picture(int index) const {
    const forms::ImageList* list = strip_ != nullptr ? strip_->ImageList() : nullptr;
    if (list == nullptr || index < 0 || static_cast<size_t>(index) >= list->Count()) return {};
    return PixmapOf((*list)[static_cast<size_t>(index)]);
}

// The cast relies on strip items being given only peers that derive from StripItemPeer, as
// NewItemPeer makes them. An item without a peer yields null.
StripItemPeer* StripItemPeer::Of(const forms::ToolStripItem& item) {
    return static_cast<StripItemPeer*>(item.GetPeer());
}

// SyncItems comes last because it fills layout_ and hands context_ and row_ to the item peers it
// creates.
StripPeer::StripPeer(QtBackend& backend, forms::ToolStrip& strip)
    : ControlPeer(strip), backend_(backend), strip_(strip), row_(new QWidget(ParentWidget(strip))),
      context_(std::make_shared<StripContext>(strip)) {
    layout_ = NewRowLayout(row_);
    MakeNativeChild(row_);
    Adopt(row_);
    row_->installEventFilter(this);
    Measure();
    SyncItems();
}

// The items own their peers, and label peers share the context, so both can outlast this strip
// peer.
StripPeer::~StripPeer() { context_->Detach(); }

// Lays out a sample row that is never shown and takes its preferred height, which is the tallest
// widget plus the margins. A picture 16 high thus gives at least 16 + 2 + 2 = 20. Only tool strips
// count a combo box in.
int StripPeer::MeasureHeight(forms::StripKind kind, const QFont& font, QSize imageSize) {
    QWidget row;
    row.setFont(font);
    QHBoxLayout* layout = NewRowLayout(&row);
    QLabel* text = NewLabel(&row);
    text->setText(QStringLiteral("PAUSE カナ"));
    layout->addWidget(text);
    QLabel* picture = NewLabel(&row);
    QPixmap pixmap(imageSize);
    pixmap.fill(Qt::transparent);
    picture->setPixmap(pixmap);
    layout->addWidget(picture);
    if (kind == forms::StripKind::Tool) layout->addWidget(NewCombo(&row));
    return row.sizeHint().height();
}

void StripPeer::Sync(forms::Prop prop) {
    switch (prop) {
    case forms::Prop::Items: SyncItems(); break;
    case forms::Prop::Image:
        for (const auto& item : strip_.Items().All())
            if (StripItemPeer* peer = StripItemPeer::Of(*item)) peer->ImagesChanged();
        // The new pictures may differ in size, which can change the row's height.
        Measure();
        break;
    case forms::Prop::Font: Measure(); break;
    default: break;
    }
}

void StripPeer::Measure() {
    const QFont font = QtBackend::Font(strip_.Font().Family, strip_.Font().Points);
    row_->setFont(font);
    // A strip without an image list is measured as if it had pictures of 16 by 16.
    const forms::ImageList* images = strip_.ImageList();
    const QSize imageSize = images != nullptr ? QSize(images->ImageSize().Width, images->ImageSize().Height)
                                              : QSize(16, 16);
    // The model lays the strips out with the height the strip really has.
    strip_.Height(backend_.StripHeight(strip_.StripType(), font, imageSize));
}

std::unique_ptr<StripItemPeer> StripPeer::NewItemPeer(forms::ToolStripItem& item) {
    switch (item.Kind()) {
    case forms::Kind::StripComboBox:
        return std::make_unique<ComboPeer>(static_cast<forms::ToolStripComboBox&>(item), row_);
    case forms::Kind::StripSeparator: return std::make_unique<SeparatorPeer>(item, row_);
    default: return std::make_unique<LabelPeer>(item, context_, row_);
    }
}

// Rebuilds the row from the model's item order. Deleting a layout item leaves its widget alive, so
// existing peers and their widgets are reused and only items without a peer get a new one.
void StripPeer::SyncItems() {
    while (QLayoutItem* old = layout_->takeAt(0)) delete old;
    std::vector<QWidget*> right;
    bool spring = false;
    for (const auto& shared : strip_.Items().All()) {
        forms::ToolStripItem& item = *shared;
        if (item.GetPeer() == nullptr) item.SetPeer(NewItemPeer(item));
        const StripItemPeer* peer = StripItemPeer::Of(item);
        if (peer == nullptr || peer->Widget() == nullptr) continue;
        const bool stretches = item.Kind() == forms::Kind::StatusLabel &&
                               static_cast<const forms::ToolStripStatusLabel&>(item).Spring();
        // A springing label takes the free room itself. A trailing stretch of the same factor
        // would claim half of it, so one is added only when no item springs.
        spring = spring || stretches;
        if (item.Alignment() == forms::ToolStripItemAlignment::Right)
            right.push_back(peer->Widget());
        else
            layout_->addWidget(peer->Widget(), stretches ? 1 : 0);
    }
    // Items fill from the left; right-aligned ones from the right edge.
    if (!spring) layout_->addStretch(1);
    // Added in reverse, so the first right-aligned item ends up outermost: A, B, C stand as C, B,
    // A with A at the right edge.
    for (auto it = right.rbegin(); it != right.rend(); ++it) layout_->addWidget(*it);
}

// IsKey has to be tested first, as it is what makes the cast to QKeyEvent valid. A true result
// keeps the key from the row widget.
bool StripPeer::eventFilter(QObject*, QEvent* event) {
    return IsKey(event) && FeedKey(gate_, *static_cast<QKeyEvent*>(event), strip_);
}

LabelPeer::LabelPeer(forms::ToolStripItem& item, std::shared_ptr<StripContext> context, QWidget* parent)
    : item_(item), context_(std::move(context)), label_(NewLabel(parent)) {
    label_->setObjectName(ToQt(item.Name()));
    Remember(label_, item);
    MirrorAccessibleName(label_, item);
    // The starting point for the first AccessibleState change, which is announced as a difference
    // from these states.
    announced_ = item.AccessibleStates();
    label_->installEventFilter(this);
    SyncContent();
    SyncStyle();
    label_->setEnabled(item.Enabled());
    label_->setVisible(item.Visible());
}

LabelPeer::~LabelPeer() {
    // Forget must precede Release, which may delete the label at once. While Qt is still
    // dispatching, for instance when a click handler removes this item, Release defers the
    // deletion instead.
    Forget(label_);
    Release(label_);
}

QWidget* LabelPeer::Widget() const { return label_; }

void LabelPeer::Changed(forms::Prop prop) {
    switch (prop) {
    case forms::Prop::Text:
    case forms::Prop::Image: SyncContent(); break;
    case forms::Prop::Visible: label_->setVisible(item_.Visible()); break;
    case forms::Prop::Enabled: label_->setEnabled(item_.Enabled()); break;
    case forms::Prop::DisplayStyle: SyncContent(); break;
    case forms::Prop::Padding:
    case forms::Prop::BackColor: SyncStyle(); break;
    case forms::Prop::AccessibleName: MirrorAccessibleName(label_, item_); break;
    case forms::Prop::AccessibleState:
        AnnounceStates(label_, announced_, item_.AccessibleStates());
        // Stored after announcing, so that the next change is compared with what was last
        // announced.
        announced_ = item_.AccessibleStates();
        break;
    default: break;
    }
}

void LabelPeer::SyncContent() {
    // One label shows one thing: the picture when there is one to show,
    // else the text.
    const forms::ToolStripItemDisplayStyle style = item_.DisplayStyle();
    // An ImageAndText item with a picture shows the picture alone, and without one its text. An
    // Image item without a picture becomes blank.
    const QPixmap picture = ShowsImage(style) ? context_->Picture(item_.ImageIndex()) : QPixmap();
    if (!picture.isNull())
        label_->setPixmap(picture);
    else
        label_->setText(ShowsText(style) ? ToQt(item_.Text()) : QString());
}

void LabelPeer::SyncStyle() {
    const forms::Padding& padding = item_.Padding();
    label_->setContentsMargins(padding.Left, padding.Top, padding.Right, padding.Bottom);
    ApplyBackColor(label_, item_.BackColor());
}

// The click happens on the press, not the release, and the press is consumed. PerformClick may
// destroy this peer, so nothing of it is used after Feed and the result can be ignored.
bool LabelPeer::eventFilter(QObject*, QEvent* event) {
    if (!IsMousePress(*event)) return false;
    gate_.Feed([this] { item_.PerformClick(); });
    return true;
}

ComboPeer::ComboPeer(forms::ToolStripComboBox& combo, QWidget* parent) : combo_(combo), box_(NewCombo(parent)) {
    box_->setObjectName(ToQt(combo.Name()));
    MirrorAccessibleName(box_, combo);
    // Only the DropDown style lets the user type; other styles allow just a pick from the list.
    box_->setEditable(combo.DropDownStyle() == forms::ComboBoxStyle::DropDown);
    box_->setFixedWidth(combo.Width());
    box_->setMaxVisibleItems(combo.MaxDropDownItems());
    box_->installEventFilter(this);
    SyncEntries();
    box_->setEnabled(combo.Enabled());
    box_->setVisible(combo.Visible());
    // Qt emits activated for the user's picks, not for setCurrentIndex, so selections coming from
    // the model do not return to it as input.
    connect(box_, &QComboBox::activated, this, [this](int index) {
        // False means that the handler destroyed this peer: combo_ and box_ must then be left
        // alone.
        if (!gate_.Feed([&] { combo_.PerformSelect(index); })) return;
        // The model may refuse the pick (a disabled list).
        SyncSelection();
    });
}

ComboPeer::~ComboPeer() { Release(box_); }

QWidget* ComboPeer::Widget() const { return box_; }

void ComboPeer::Changed(forms::Prop prop) {
    switch (prop) {
    case forms::Prop::Items: SyncEntries(); break;
    case forms::Prop::Selection: SyncSelection(); break;
    case forms::Prop::Visible: box_->setVisible(combo_.Visible()); break;
    case forms::Prop::Enabled: box_->setEnabled(combo_.Enabled()); break;
    case forms::Prop::AccessibleName: MirrorAccessibleName(box_, combo_); break;
    default: break;
    }
}

void ComboPeer::SyncEntries() {
    // The model only appends: the box takes in the entries after its own,
    // so that filling a list entry by entry costs each entry once.
    const QSignalBlocker quiet(box_.data());
    const std::vector<std::string>& entries = combo_.Items();
    QStringList added;
    // With 3 entries in the box and 5 in the model, this reserves 2 and the loop adds indices 3
    // and 4. The model must never hold fewer entries than the box, or the unsigned difference
    // would wrap.
    added.reserve(static_cast<qsizetype>(entries.size() - static_cast<size_t>(box_->count())));
    for (size_t i = static_cast<size_t>(box_->count()); i < entries.size(); ++i) added << ToQt(entries[i]);
    box_->addItems(added);
    // Qt selects the first entry by itself when an empty box is filled, so the model's selection
    // is set again after adding.
    box_->setCurrentIndex(combo_.SelectedIndex());
}

// Takes the index from the model whatever the box shows, which also puts the box back after a
// refused pick.
void ComboPeer::SyncSelection() {
    const QSignalBlocker quiet(box_.data());
    box_->setCurrentIndex(combo_.SelectedIndex());
}

// The model sees keys before the box does; those it takes never reach Qt's own combo box handling.
bool ComboPeer::eventFilter(QObject*, QEvent* event) {
    return IsKey(event) && FeedKey(gate_, *static_cast<QKeyEvent*>(event), combo_);
}

// A separator takes no input, so it has neither an event filter nor a gate, and after construction
// it follows only the item's visibility.
SeparatorPeer::SeparatorPeer(forms::ToolStripItem& item, QWidget* parent) : item_(item) {
    auto* line = new QFrame(parent);
    line->setObjectName(ToQt(item.Name()));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setVisible(item.Visible());
    line_ = line;
}

SeparatorPeer::~SeparatorPeer() { Release(line_); }

QWidget* SeparatorPeer::Widget() const { return line_; }

void SeparatorPeer::Changed(forms::Prop prop) {
    if (prop == forms::Prop::Visible) line_->setVisible(item_.Visible());
}

}  // namespace qtbackend
