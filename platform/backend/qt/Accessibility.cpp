#include "Accessibility.h"

#include <vector>

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QAction>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

#include "FormPeer.h"
#include "OwnerDrawButtonPeer.h"
#include "QtText.h"
#include "forms/Form.h"
#include "forms/ToolStripItem.h"

namespace qtbackend {
namespace {

// The dynamic properties by which a peer's widget knows its model object
// and the object's kind: the kind is kept, so that a widget asked for while
// its model is being taken down is told apart without asking the model.
constexpr char kModelProperty[] = "kapuiModel";
constexpr char kKindProperty[] = "kapuiKind";

const forms::Component* ModelOf(const QObject* object) {
    if (object == nullptr) return nullptr;
    const QVariant model = object->property(kModelProperty);
    return model.isValid() ? static_cast<const forms::Component*>(model.value<void*>()) : nullptr;
}

// A pressed button is also checked: the desktop's bus tells of a change of
// the checked state, not of the pressed one.
QAccessible::State WithModelStates(QAccessible::State state, const forms::Component* model) {
    if (model == nullptr) return state;
    const forms::AccessibleState own = model->AccessibleStates();
    state.pressed = own.Pressed;
    state.busy = own.Busy;
    if (own.Checked || own.Pressed) state.checked = true;
    return state;
}

// A form's window: a frame, or a dialog while it is shown modally; named
// by its title.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    QAccessible::Role role() const override {
        const auto* form = static_cast<const forms::Form*>(ModelOf(widget()));
        return form != nullptr && form->Modal() ? QAccessible::Dialog : QAccessible::Window;
    }
};

// The client area the host draws the game into. The menu bar's items on
// its right end are a bar of their own in the bar's corner, which Qt's
// menu bar does not count among its items: they are read here, after it.
class GameAreaAccessible : public QAccessibleWidget {
public:
    explicit GameAreaAccessible(QWidget* area) : QAccessibleWidget(area, QAccessible::Canvas) {}

    QString text(QAccessible::Text t) const override {
        const auto* form = static_cast<const forms::Form*>(ModelOf(widget()->window()));
        if (t == QAccessible::Name && form != nullptr) return ToQt(form->ClientAccessibleName());
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return QAccessibleWidget::childCount() + static_cast<int>(Corners().size()); }
    QAccessibleInterface* child(int index) const override {
        const int own = QAccessibleWidget::childCount();
        if (index < own) return QAccessibleWidget::child(index);
        const std::vector<QWidget*> corners = Corners();
        const size_t corner = static_cast<size_t>(index - own);
        return corner < corners.size() ? QAccessible::queryAccessibleInterface(corners[corner]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QWidget*> corners = Corners();
        for (size_t i = 0; i < corners.size(); ++i)
            if (child != nullptr && child->object() == corners[i])
                return QAccessibleWidget::childCount() + static_cast<int>(i);
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    std::vector<QWidget*> Corners() const {
        std::vector<QWidget*> corners;
        for (QMenuBar* bar : widget()->findChildren<QMenuBar*>(Qt::FindDirectChildrenOnly))
            if (QWidget* corner = bar->cornerWidget(Qt::TopRightCorner); corner != nullptr && corner->isVisible())
                corners.push_back(corner);
        return corners;
    }
};

// A button the model paints: a push button, pressed (and checked) while the
// model says so, that the press action clicks as the pointer does.
class OwnerDrawButtonAccessible : public QAccessibleWidget {
public:
    explicit OwnerDrawButtonAccessible(QWidget* view) : QAccessibleWidget(view, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        const forms::Component* model = ModelOf(widget());
        if (t == QAccessible::Name && text.isEmpty() && model != nullptr)
            text = ToQt(static_cast<const forms::Control*>(model)->Text());
        return text;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        return WithModelStates(state, ModelOf(widget()));
    }
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& action) override {
        const forms::Component* model = ModelOf(widget());
        if (action != pressAction() || model == nullptr) return QAccessibleWidget::doAction(action);
        if (auto* peer = static_cast<OwnerDrawButtonPeer*>(model->GetPeer())) peer->Press();
    }
};

// A picture of a strip: an image with the states the model gives it (an
// indicator on, a drive being read or written).
class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(QWidget* label) : QAccessibleWidget(label, QAccessible::Graphic) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        return WithModelStates(state, ModelOf(widget()));
    }
};

// A radio button whose group the model keeps exclusive, not Qt: Qt would
// call it a check box. Told apart by its class, as Qt asks for it while the
// button is being made, before its peer can tell who it is.
class RadioButtonAccessible : public QAccessibleWidget {
public:
    explicit RadioButtonAccessible(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

    // Named by its own caption before its group's.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && !Button()->text().isEmpty())
            return Button()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Button()->isChecked();
        return state;
    }
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& action) override {
        if (action == pressAction())
            Button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

// The frame around a tab control's pages: the keyboard goes to its tabs,
// which a screen reader finds in it; the frame is named as they are, by
// the page it shows.
class TabsAccessible : public QAccessibleWidget {
public:
    explicit TabsAccessible(QTabWidget* tabs) : QAccessibleWidget(tabs, QAccessible::Pane) {}

    QString text(QAccessible::Text t) const override {
        const auto* tabs = static_cast<QTabWidget*>(widget());
        if (t == QAccessible::Name && tabs->currentIndex() >= 0) return tabs->tabText(tabs->currentIndex());
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = false;
        state.focused = false;
        return state;
    }
    QStringList actionNames() const override { return {}; }
};

bool IsPicture(const forms::Component& label) {
    return static_cast<const forms::ToolStripItem&>(label).DisplayStyle() == forms::ToolStripItemDisplayStyle::Image;
}

QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (dynamic_cast<GameArea*>(widget) != nullptr) return new GameAreaAccessible(widget);
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) return new RadioButtonAccessible(radio);
    const forms::Component* model = ModelOf(widget);
    const QVariant kind = widget->property(kKindProperty);
    if (model == nullptr || !kind.isValid()) return nullptr;
    switch (static_cast<forms::Kind>(kind.toInt())) {
    case forms::Kind::Form: return widget->isWindow() ? new WindowAccessible(widget) : nullptr;
    case forms::Kind::OwnerDrawButton: return new OwnerDrawButtonAccessible(widget);
    case forms::Kind::TabControl:
        if (auto* tabs = qobject_cast<QTabWidget*>(widget)) return new TabsAccessible(tabs);
        return nullptr;
    // A plain area, not a window as Qt's frames are read.
    case forms::Kind::Panel: return new QAccessibleWidget(widget, QAccessible::Pane);
    case forms::Kind::StatusStrip: return new QAccessibleWidget(widget, QAccessible::StatusBar);
    case forms::Kind::ToolStrip: return new QAccessibleWidget(widget, QAccessible::ToolBar);
    case forms::Kind::StripLabel:
    case forms::Kind::StatusLabel: return IsPicture(*model) ? new PictureAccessible(widget) : nullptr;
    default: return nullptr;
    }
}

}  // namespace

void InstallAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(&Factory);
}

void Remember(QWidget* widget, const forms::Component& model) {
    widget->setProperty(kModelProperty, QVariant::fromValue(static_cast<void*>(const_cast<forms::Component*>(&model))));
    widget->setProperty(kKindProperty, static_cast<int>(model.Kind()));
}

void Forget(QWidget* widget) {
    if (widget == nullptr) return;
    widget->setProperty(kModelProperty, QVariant());
    widget->setProperty(kKindProperty, QVariant());
}

void MirrorAccessibleName(QWidget* widget, const forms::Component& model) {
    const QString name = ToQt(model.AccessibleName());
    if (widget->accessibleName() != name) widget->setAccessibleName(name);
}

void AnnounceName(QAction* action) {
    // The item is read as a child of each menu and bar that shows it.
    for (QObject* shown : action->associatedObjects()) {
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(shown);
        for (int i = 0; menu != nullptr && i < menu->childCount(); ++i) {
            QAccessibleInterface* item = menu->child(i);
            if (item == nullptr || item->object() != action) continue;
            QAccessibleEvent event(item, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void AnnounceStates(QWidget* widget, forms::AccessibleState before, forms::AccessibleState now) {
    if (before == now) return;
    QAccessible::State changed;
    changed.pressed = before.Pressed != now.Pressed;
    changed.checked = (before.Checked || before.Pressed) != (now.Checked || now.Pressed);
    changed.busy = before.Busy != now.Busy;
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

}  // namespace qtbackend
