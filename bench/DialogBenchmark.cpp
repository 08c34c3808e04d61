// The settings dialog: how long the user waits for it (making it, showing
// it and its first paint) against a reference that builds the same widget
// tree directly with Qt Widgets, and what opening and closing it many times
// does to the resident set.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FirstPaint.h"
#include "backend/qt/QtBackend.h"
#include "envconfig/EnvConfigForm.h"
#include "main/MainForm.h"
#include "main/UI.h"
#include "settings/Library.h"
#include "forms/ComboBox.h"
#include "forms/TabControl.h"
#include "forms/TrackBar.h"

namespace {

[[gnu::noinline]] void OpenAndClose(FirstPaint& paint) {
    auto dialog = std::make_unique<EnvConfigForm>(UI::Owner().Window()->Link());
    dialog->Show();
    ProcessUntilPainted(paint);
    dialog->Hide();
    // As the main window drops a closed dialog.
    dialog->DestroyHandle();
    dialog.reset();
    DeleteClosed();
}

void BM_SettingsDialog(benchmark::State& state) {
    FirstPaint paint;
    qApp->installEventFilter(&paint);
    for (auto _ : state) OpenAndClose(paint);
    qApp->removeEventFilter(&paint);
}

// One widget of the reference: what our tree holds for a control.
struct Node {
    forms::Kind Kind;
    int Parent;
    std::string Name;
    std::string Text;
    forms::Font Font;
    forms::Rectangle Bounds;
    bool Visible;
    std::vector<std::string> Items;
};

void Walk(const forms::Control& control, int parent, std::vector<Node>& nodes) {
    Node node{control.Kind(), parent,           control.Name(),    control.Text(),
              control.Font(), control.Bounds(), control.Visible(), {}};
    if (control.Kind() == forms::Kind::ComboBox) node.Items = static_cast<const forms::ComboBox&>(control).Items();
    nodes.push_back(node);
    const int self = static_cast<int>(nodes.size()) - 1;
    for (const forms::Control* child : control.Controls()) Walk(*child, self, nodes);
}

QWidget* Make(const Node& node, QWidget* parent) {
    const QString text = QString::fromStdString(node.Text);
    switch (node.Kind) {
    case forms::Kind::TabControl: return new QTabWidget(parent);
    case forms::Kind::GroupBox: return new QGroupBox(text, parent);
    case forms::Kind::Label: {
        // Long comments wrap inside their bounds.
        auto* label = new QLabel(text, parent);
        label->setWordWrap(true);
        return label;
    }
    case forms::Kind::Button:
    case forms::Kind::OwnerDrawButton: return new QPushButton(text, parent);
    case forms::Kind::TextBox: return new QLineEdit(text, parent);
    case forms::Kind::CheckBox: return new QCheckBox(text, parent);
    case forms::Kind::RadioButton: return new QRadioButton(text, parent);
    case forms::Kind::ComboBox: {
        auto* combo = new QComboBox(parent);
        for (const std::string& item : node.Items) combo->addItem(QString::fromStdString(item));
        return combo;
    }
    case forms::Kind::TrackBar: {
        auto* slider = new QSlider(Qt::Horizontal, parent);
        slider->setRange(0, 100);
        slider->setTickInterval(10);
        slider->setTickPosition(QSlider::TicksAbove);
        return slider;
    }
    case forms::Kind::Panel: return new QFrame(parent);
    default: return new QWidget(parent);
    }
}

// The same tree built directly: a window, its widgets at their places, the
// pages in their tab widgets. Not inlined, so profiles can tell one opening.
[[gnu::noinline]] void Reference(const std::vector<Node>& nodes, FirstPaint& paint) {
    std::vector<QWidget*> widgets(nodes.size(), nullptr);
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QString::fromStdString(nodes[0].Text));
    // The dialog's font, as the dialog has it.
    window->setFont(qtbackend::QtBackend::Font(nodes[0].Font.Family, nodes[0].Font.Points));
    window->setFixedSize(nodes[0].Bounds.Width, nodes[0].Bounds.Height);
    widgets[0] = window.get();
    for (size_t i = 1; i < nodes.size(); ++i) {
        const Node& node = nodes[i];
        QWidget* parent = widgets[static_cast<size_t>(node.Parent)];
        QWidget* widget = Make(node, parent);
        widget->setObjectName(QString::fromStdString(node.Name));
        widgets[i] = widget;
        if (node.Kind == forms::Kind::TabPage) {
            static_cast<QTabWidget*>(parent)->addTab(widget, QString::fromStdString(node.Text));
            continue;
        }
        widget->setGeometry(node.Bounds.X, node.Bounds.Y, node.Bounds.Width, node.Bounds.Height);
        widget->setVisible(node.Visible);
    }
    window->show();
    ProcessUntilPainted(paint);
    window.reset();
    DeleteClosed();
}

void BM_ReferenceDialog(benchmark::State& state) {
    std::vector<Node> nodes;
    {
        EnvConfigForm dialog(UI::Owner().Window()->Link());
        Walk(dialog, -1, nodes);
    }
    FirstPaint paint;
    qApp->installEventFilter(&paint);
    for (auto _ : state) Reference(nodes, paint);
    qApp->removeEventFilter(&paint);
    state.counters["widgets"] = static_cast<double>(nodes.size());
}

long ResidentKiB() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// 200 openings after 20 to warm up: the resident set should not grow.
void BM_OpenClose200(benchmark::State& state) {
    FirstPaint paint;
    qApp->installEventFilter(&paint);
    long growth = 0;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) OpenAndClose(paint);
        const long before = ResidentKiB();
        for (int i = 0; i < 200; ++i) OpenAndClose(paint);
        growth = ResidentKiB() - before;
    }
    qApp->removeEventFilter(&paint);
    state.counters["rss_growth_KiB"] = static_cast<double>(growth);
}

BENCHMARK(BM_SettingsDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenClose200)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
