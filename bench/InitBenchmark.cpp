// How long a host waits for the main window: KAPUI_Init, show and the first
// paint, then KAPUI_Term, against a reference that builds the same window
// directly with Qt Widgets and shows and paints it the same way.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>


#include <cstdio>
#include <memory>
#include <string>

#include "FirstPaint.h"
#include "TimeReporter.h"
#include "kapui.h"

namespace {

void* V(intptr_t value) { return reinterpret_cast<void*>(value); }

// One whole life of a library window. It returns false just when KAPUI_Init fails, and then leaves
// without KAPUI_Term. With show false nothing is painted, so what is left is the cost of building
// and tearing down.
bool OurWindow(FirstPaint& paint, bool show) {
    if (KAPUI_Init() != KAPLIB_RESULT_SUCCESS) return false;
    if (show) {
        KAPUI_SetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_SHOW), nullptr, nullptr);
        // Spins the event loop until the paint flag is set, so the caller must have installed the
        // filter on qApp first. Without it this would never return.
        ProcessUntilPainted(paint);
    }
    KAPUI_Term();
    // Flushes deferred deletions inside the iteration, so a window is paid for by the run that
    // closed it and none pile up for the next one.
    DeleteClosed();
    return true;
}

// The filter goes in once for all iterations; ProcessUntilPainted clears its flag before each
// wait, so a paint from the last window cannot end the next wait early.
void Ours(benchmark::State& state, bool show) {
    FirstPaint paint;
    qApp->installEventFilter(&paint);
    for (auto _ : state) {
        if (!OurWindow(paint, show)) {
            state.SkipWithError("KAPUI_Init failed");
            break;
        }
    }
    // Reached after the break as well, so a failed run leaves no filter on the application.
    qApp->removeEventFilter(&paint);
}

// The game view: the host draws there, Qt paints nothing.
class GameView : public QWidget {
public:
    explicit GameView(QWidget* parent) : QWidget(parent) {
        // Qt pairs this attribute with a null paintEngine for widgets drawn by other means. The
        // next two keep it from clearing the area before the empty paintEvent.
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_OpaquePaintEvent);
        // The view's share of the window size: sizeHint in BuildReference adds the bars to it.
        setFixedSize(640, 400);
    }
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    void paintEvent(QPaintEvent*) override {}
};

// A 16 by 16 picture, clear but for a bar over columns 1 to 14 and rows 6 to 10.
QPixmap Bar(QColor colour) {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    // The painter is a temporary that ends with this statement, so the pixmap is no longer being
    // painted on when it is returned.
    QPainter(&picture).fillRect(1, 6, 14, 5, colour);
    return picture;
}

// The label has no parent yet; the strip it is added to takes ownership.
QLabel* Picture(QColor colour) {
    auto* label = new QLabel;
    label->setPixmap(Bar(colour));
    return label;
}

// The main window's widgets as a Qt program would build them.
std::unique_ptr<QMainWindow> BuildReference() {
    const QFont font("MS UI Gothic", 9);
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle("KAP");
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::black);
    window->setPalette(palette);

    QMenuBar* bar = window->menuBar();
    bar->setFont(font);
    QMenu* display = bar->addMenu("画面モード");
    display->addAction("フルスクリーン");
    QMenu* size = display->addMenu("ウインドウ");
    for (const char* text : {"標準", "拡大(1.25倍)", "拡大(1.6倍)"}) size->addAction(text)->setCheckable(true);
    QMenu* config = bar->addMenu("設定");
    QMenu* frame = config->addMenu("画面描き換え頻度");
    // Entries that stay hidden are still created, so their cost counts in the reference too.
    frame->addAction("自動")->setVisible(false);
    for (const char* text : {"低", "中", "高"}) frame->addAction(text)->setCheckable(true);
    config->addAction("環境設定");
    config->addAction("セーブファイルマネージャ")->setVisible(false);
    for (const char* title : {"クイックセーブ", "クイックロード"}) {
        QMenu* quick = bar->addMenu(title);
        // The field width of 2 pads the number, giving " 1" to "10".
        for (int slot = 1; slot <= 10; ++slot)
            quick->addAction(QString("データ%1\t[----/--/-- --:--:--]").arg(slot, 2));
    }
    bar->addAction("デバッグ")->setVisible(false);
    QMenu* control = bar->addMenu("終了");
    control->addAction("タイトルに戻る");
    control->addAction("ゲーム終了");
    bar->addAction("一時停止");
    bar->addAction("マウス")->setVisible(false);

    auto* tool = new QToolBar;
    tool->setFont(font);
    tool->setMovable(false);
    for (const char* drive : {"ドライブ1", "ドライブ2"}) {
        tool->addWidget(new QLabel(drive));
        tool->addWidget(Picture(Qt::black));
        auto* list = new QComboBox;
        list->setFixedWidth(180);
        list->setEnabled(false);
        tool->addWidget(list);
        tool->addSeparator();
    }
    window->addToolBar(tool);
    // Hidden explicitly, so showing the window later does not bring the tool bar up with it.
    tool->hide();

    QStatusBar* status = window->statusBar();
    status->setFont(font);
    status->setSizeGripEnabled(false);
    status->addWidget(new QLabel, 1);
    const struct {
        const char* text;
        bool visible;
    } indicators[] = {{"PAUSE", true}, {"CAPS", false}, {"カナ", false}};
    for (const auto& indicator : indicators) {
        auto* label = new QLabel(indicator.text);
        auto* picture = Picture(Qt::black);
        label->setVisible(indicator.visible);
        picture->setVisible(indicator.visible);
        status->addPermanentWidget(label);
        status->addPermanentWidget(picture);
    }

    window->setCentralWidget(new GameView(window.get()));
    // Comes last, since the hint depends on the menu bar, status bar and view already in place.
    window->setFixedSize(window->sizeHint());
    return window;
}

// Mirrors OurWindow step for step, with the reset in the place of KAPUI_Term, so that both sides
// time the same work.
void ReferenceWindow(FirstPaint& paint, bool show) {
    std::unique_ptr<QMainWindow> window = BuildReference();
    if (show) {
        window->show();
        ProcessUntilPainted(paint);
    }
    window.reset();
    DeleteClosed();
}

void Reference(benchmark::State& state, bool show) {
    FirstPaint paint;
    qApp->installEventFilter(&paint);
    for (auto _ : state) ReferenceWindow(paint, show);
    qApp->removeEventFilter(&paint);
}

// One window of each before timing: the library's backend, the font and
// glyph caches and the platform plugin start up once per process.
void WarmUp() {
    FirstPaint paint;
    qApp->installEventFilter(&paint);
    OurWindow(paint, true);
    ReferenceWindow(paint, true);
    qApp->removeEventFilter(&paint);
}

// UseRealTime appends "/real_time" to the registered name, and Compare looks the results up by
// that full name. Renaming a capture here means renaming it there.
BENCHMARK_CAPTURE(Ours, InitShowPaintTerm, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Reference, BuildShowPaintDelete, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Ours, InitTerm, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Reference, BuildDelete, false)->Unit(benchmark::kMillisecond)->UseRealTime();

void Compare(const TimeReporter& reporter) {
    auto time = [&](const char* name) { return reporter.RealTime(name); };
    // A benchmark that was filtered out or failed reads as 0. The checks below then drop its line,
    // which also avoids dividing by zero.
    const double ours = time("Ours/InitShowPaintTerm/real_time");
    const double reference = time("Reference/BuildShowPaintDelete/real_time");
    const double initTerm = time("Ours/InitTerm/real_time");
    if (ours > 0 && reference > 0)
        std::printf("first painted window: ours %.2f ms, reference %.2f ms, ratio %.2f (target at most 1.30)\n", ours,
                    reference, ours / reference);
    if (initTerm > 0) std::printf("KAPUI_Init + KAPUI_Term: %.2f ms (target below 50 ms)\n", initTerm);
}

}  // namespace

int main(int argc, char** argv) {
    return ComparingMain(
        argc, argv,
        [] {
            // The same substitutes for the strips' font as the library's backend.
            QFont::insertSubstitutions("MS UI Gothic", {"Noto Sans CJK JP", "IPAGothic", "IPAPGothic", "VL PGothic"});
            // Runs after the substitutions are in place, so that the fonts cached here are those
            // the timed windows use.
            WarmUp();
        },
        Compare);
}
