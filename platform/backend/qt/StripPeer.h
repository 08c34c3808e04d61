#pragma once

#include <memory>

#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSize>

#include "ControlPeer.h"
#include "QtInput.h"
#include "forms/ToolStrip.h"
#include "forms/ToolStripComboBox.h"

class QComboBox;
class QHBoxLayout;
class QLabel;

namespace qtbackend {

class QtBackend;

// A picture of the model as a pixmap; empty when the pixels do not fill it.
QPixmap PixmapOf(const forms::Image& image);

// What the items of a strip read from it: the image list. The strip may
// go before items that are held elsewhere.
class StripContext {
public:
    explicit StripContext(const forms::ToolStrip& strip) : strip_(&strip) {}
    void Detach() { strip_ = nullptr; }
    // The picture at index of the strip's image list, empty when none.
    QPixmap Picture(int index) const;

private:
    const forms::ToolStrip* strip_;
};

// The peer of an item of a tool or status strip: one widget in its row.
class StripItemPeer : public QObject, public forms::Peer {
public:
    static StripItemPeer* Of(const forms::ToolStripItem& item);
    virtual QWidget* Widget() const = 0;
    // The strip's image list changed.
    virtual void ImagesChanged() {}
};

// A tool strip or status strip on a row of widgets: labels and pictures,
// drop-down lists, separators; a spring label takes the width left over.
class StripPeer : public ControlPeer {
public:
    StripPeer(QtBackend& backend, forms::ToolStrip& strip);
    ~StripPeer() override;

    // The height of a strip of this kind in this font with pictures of
    // this size.
    static int MeasureHeight(forms::StripKind kind, const QFont& font, QSize imageSize);

protected:
    void Sync(forms::Prop prop) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SyncItems();
    // The strip's items are shown by peers of its own.
    std::unique_ptr<StripItemPeer> NewItemPeer(forms::ToolStripItem& item);
    void Measure();

    QtBackend& backend_;
    forms::ToolStrip& strip_;
    QWidget* row_;
    QHBoxLayout* layout_;
    std::shared_ptr<StripContext> context_;
    InputGate gate_;
};

// A text or picture label; a press on it is a click.
class LabelPeer : public StripItemPeer {
public:
    LabelPeer(forms::ToolStripItem& item, std::shared_ptr<StripContext> context, QWidget* parent);
    ~LabelPeer() override;

    QWidget* Widget() const override;
    void Changed(forms::Prop prop) override;
    void ImagesChanged() override { SyncContent(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SyncContent();
    void SyncStyle();

    forms::ToolStripItem& item_;
    std::shared_ptr<StripContext> context_;
    QPointer<QLabel> label_;
    InputGate gate_;
    // The states a screen reader was last told of.
    forms::AccessibleState announced_;
};

// A drop-down list: entries, selection and enabling from the model; the
// user's pick and keys go back to it.
class ComboPeer : public StripItemPeer {
public:
    ComboPeer(forms::ToolStripComboBox& combo, QWidget* parent);
    ~ComboPeer() override;

    QWidget* Widget() const override;
    void Changed(forms::Prop prop) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SyncEntries();
    void SyncSelection();

    forms::ToolStripComboBox& combo_;
    QPointer<QComboBox> box_;
    InputGate gate_;
};

// A vertical line between items.
class SeparatorPeer : public StripItemPeer {
public:
    SeparatorPeer(forms::ToolStripItem& item, QWidget* parent);
    ~SeparatorPeer() override;

    QWidget* Widget() const override;
    void Changed(forms::Prop prop) override;

private:
    forms::ToolStripItem& item_;
    QPointer<QWidget> line_;
};

}  // namespace qtbackend
