/*
 * Shows a model list in a table widget and passes the user's picks and double clicks back. Changes
 * in the model arrive through Sync, which rebuilds only the part concerned. The parts depend on
 * each other: new columns need new cells, so SyncColumns ends in SyncRows, and new rows lose the
 * selection, so SyncRows ends in SyncSelection. Rows and selection are written with the view's
 * signals blocked, so that the model's own changes do not come back as the user's.
 */
#include "ListViewPeer.h"

#include <QHeaderView>
#include <QPalette>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTableWidget>

#include "QtText.h"
#include "StripPeer.h"

namespace qtbackend {
namespace {

// Room the rows have around the text and the picture.
constexpr int kRowPadding = 2;

}  // namespace

ListViewPeer::ListViewPeer(forms::ListView& list)
    : ControlPeer(list), list_(list), view_(new QTableWidget(ParentWidget(list))) {
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view_->horizontalHeader()->setStretchLastSection(false);
    view_->horizontalHeader()->setSectionsMovable(false);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->setSortingEnabled(false);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setWordWrap(false);
    view_->setTextElideMode(Qt::ElideRight);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    Adopt(view_);
    TrackFocus();
    SyncAppearance();
    SyncColumns();
    SyncRows();
    // Connected after the first fill. Moving to another cell of the selected row changes nothing
    // for the model and stops at the comparison. After a pick the view is set from the model
    // again, which undoes a refused one; when Feed returns false, the peer's members must not be
    // touched any more.
    connect(view_, &QTableWidget::itemSelectionChanged, this, [this] {
        const int row = SelectedRow();
        if (row == list_.SelectedIndex()) return;
        // The model may refuse the pick (a disabled list).
        if (gate_.Feed([&] { list_.PerformSelect(row); })) SyncSelection();
    });
    connect(view_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { gate_.Feed([&] { list_.PerformDoubleClick(row); }); });
}

// With full-row selection several cells are selected, but single selection keeps them in one row,
// so the first will do. It relies on SyncRows putting an item in every cell, since selectedItems
// does not report cells without one.
int ListViewPeer::SelectedRow() const {
    const QList<QTableWidgetItem*> items = view_->selectedItems();
    return items.isEmpty() ? -1 : items.first()->row();
}

void ListViewPeer::SyncAppearance() {
    view_->setShowGrid(list_.GridLines());
    view_->setSelectionBehavior(list_.FullRowSelect() ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    view_->horizontalHeader()->setSectionsClickable(list_.HeaderStyle() == forms::ColumnHeaderStyle::Clickable);
    // The selection without the focus: as with it, or not shown.
    QPalette palette = view_->palette();
    // For an unfocused list that hides its selection, the highlight takes the ordinary background
    // and text colours, so the row looks unselected while it stays selected. Otherwise the
    // inactive colours are copied from the active ones.
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        const QPalette::ColorRole shown = role == QPalette::Highlight ? QPalette::Base : QPalette::Text;
        palette.setColor(QPalette::Inactive, role,
                         palette.color(QPalette::Active, list_.HideSelection() ? shown : role));
    }
    view_->setPalette(palette);
}

void ListViewPeer::SyncColumns() {
    const std::vector<forms::ColumnHeader>& columns = list_.Columns();
    // The count comes first, because labels and widths apply only to columns that exist.
    view_->setColumnCount(static_cast<int>(columns.size()));
    QStringList captions;
    for (const forms::ColumnHeader& column : columns) captions << ToQt(column.Text);
    view_->setHorizontalHeaderLabels(captions);
    for (size_t i = 0; i < columns.size(); ++i) view_->setColumnWidth(static_cast<int>(i), columns[i].Width);
    SyncRows();
}

void ListViewPeer::SyncRows() {
    const QSignalBlocker quiet(view_);
    const forms::ImageList* images = list_.SmallImageList();
    // Without an image list the size is invalid, with a height of -1, so the font alone decides
    // the row height below. For example, a font height of 15 and pictures 16 high give rows of 16
    // + 2 * 2 = 20, and without pictures 19.
    const QSize imageSize = images != nullptr ? QSize(images->ImageSize().Width, images->ImageSize().Height) : QSize();
    view_->setIconSize(imageSize);
    view_->verticalHeader()->setDefaultSectionSize(std::max(view_->fontMetrics().height(), imageSize.height()) +
                                                   2 * kRowPadding);
    // With an image list every row keeps the picture's room, so that the
    // texts line up whether a row has a picture or not.
    QPixmap blank(imageSize);
    blank.fill(Qt::transparent);
    view_->clearContents();
    view_->setRowCount(static_cast<int>(list_.ItemCount()));
    for (size_t row = 0; row < list_.ItemCount(); ++row) {
        const forms::ListViewItem& item = list_.Item(row);
        for (int column = 0; column < view_->columnCount(); ++column) {
            const auto cell = static_cast<size_t>(column);
            // A row with fewer texts than there are columns gets empty items for the rest, so that
            // those cells can be selected and found by SelectedRow as well.
            auto* entry =
                new QTableWidgetItem(cell < item.SubItemCount() ? ToQt(item.SubItem(cell).Text()) : QString());
            entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (column == 0 && images != nullptr) {
                const int index = item.ImageIndex();
                // An index below 0 or past the end of the image list means no picture, and the
                // cell gets the blank one.
                const bool pictured = index >= 0 && static_cast<size_t>(index) < images->Count();
                entry->setIcon(QIcon(pictured ? PixmapOf((*images)[static_cast<size_t>(index)]) : blank));
            }
            view_->setItem(static_cast<int>(row), column, entry);
        }
    }
    SyncSelection();
}

void ListViewPeer::SyncSelection() {
    const QSignalBlocker quiet(view_);
    const int row = list_.SelectedIndex();
    if (row < 0) {
        view_->clearSelection();
        return;
    }
    // Without full-row selection the first cell stands for the row, whichever cell the user
    // pressed.
    if (list_.FullRowSelect())
        view_->selectRow(row);
    else
        view_->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect);
}

void ListViewPeer::Sync(forms::Prop prop) {
    switch (prop) {
    case forms::Prop::Appearance: SyncAppearance(); break;
    case forms::Prop::Columns: SyncColumns(); break;
    case forms::Prop::Items:
    case forms::Prop::Image:
    // A new font needs the rows done again because their height is computed from its metrics.
    case forms::Prop::Font: SyncRows(); break;
    case forms::Prop::Selection: SyncSelection(); break;
    default: break;
    }
}

}  // namespace qtbackend
