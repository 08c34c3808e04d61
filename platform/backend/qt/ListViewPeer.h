#pragma once

#include "ControlPeer.h"
#include "forms/ListView.h"

class QTableWidget;

namespace qtbackend {

// A list in details view on a QTableWidget: the columns at their widths
// under headers, the rows with the small picture in their first cell, grid
// lines, no row headers, no sorting and no editing. The user's selection
// and double click go to the model, which alone decides the selection.
class ListViewPeer : public ControlPeer {
public:
    explicit ListViewPeer(forms::ListView& list);

protected:
    void Sync(forms::Prop prop) override;

private:
    void SyncColumns();
    void SyncRows();
    void SyncSelection();
    void SyncAppearance();
    // The row the user's selection is on, -1 for none.
    int SelectedRow() const;

    forms::ListView& list_;
    QTableWidget* view_;
};

}  // namespace qtbackend
