// Long drive lists on a shown main window: a folder of disk images filled in
// with one KAPLIB_UI_DRIVE_LIST call, and the same titles added one by one
// with KAPLIB_UI_DRIVE_ADD, the last one selected and the list cleared with
// its window, against the same drop-down list in a tool bar of a shown
// QMainWindow filled directly with Qt. Each run fills a new window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QStringList>
#include <QToolBar>


#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FirstPaint.h"
#include "TimeReporter.h"
#include "kapui.h"

namespace {

void* V(intptr_t value) { return reinterpret_cast<void*>(value); }

// "ディスク" in code page 932 and in UTF-8.
const char* const kDiskCp932 = "\x83\x66\x83\x42\x83\x58\x83\x4E";
const char* const kDiskUtf8 = "ディスク";

std::vector<std::string> Titles(const char* prefix, int count) {
    std::vector<std::string> titles;
    titles.reserve(static_cast<size_t>(count));
    char number[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(number, sizeof number, " %06d.d88", i);
        titles.push_back(std::string(prefix) + number);
    }
    return titles;
}

// The host's array, ended by a null pointer.
std::vector<const char*> Pointers(const std::vector<std::string>& titles) {
    std::vector<const char*> pointers;
    for (const std::string& title : titles) pointers.push_back(title.c_str());
    pointers.push_back(nullptr);
    return pointers;
}

void Settle(FirstPaint& paint) {
    ProcessUntilPainted(paint);
    QCoreApplication::processEvents();
}

void Ours(benchmark::State& state, bool oneCall) {
    const std::vector<std::string> titles = Titles(kDiskCp932, static_cast<int>(state.range(0)));
    const std::vector<const char*> list = Pointers(titles);
    FirstPaint paint;
    qApp->installEventFilter(&paint);
    for (auto _ : state) {
        state.PauseTiming();
        if (KAPUI_Init() != KAPLIB_RESULT_SUCCESS) {
            state.SkipWithError("KAPUI_Init failed");
            break;
        }
        KAPUI_SetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_SHOW), nullptr, nullptr);
        Settle(paint);
        state.ResumeTiming();
        if (oneCall) {
            KAPUI_SetConfig(KAPLIB_UI_CONFIG_DRIVE, V(KAPLIB_UI_DRIVE_LIST), V(0),
                            const_cast<const char**>(list.data()));
        } else {
            for (const std::string& title : titles)
                KAPUI_SetConfig(KAPLIB_UI_CONFIG_DRIVE, V(KAPLIB_UI_DRIVE_ADD), V(0), const_cast<char*>(title.c_str()));
        }
        // Selecting the last entry: the list is usable to its end.
        KAPUI_SetConfig(KAPLIB_UI_CONFIG_DRIVE, V(KAPLIB_UI_DRIVE_SELECT), V(0), V(state.range(0) - 1));
        QCoreApplication::processEvents();
        KAPUI_Term();
        state.PauseTiming();
        DeleteClosed();
        state.ResumeTiming();
    }
    qApp->removeEventFilter(&paint);
}

// The drive tool bar as a Qt program builds it, hidden as the library's is.
struct ReferenceWindow {
    QMainWindow window;
    QComboBox* list = new QComboBox;

    ReferenceWindow() {
        auto* tool = new QToolBar;
        tool->setMovable(false);
        list->setFixedWidth(180);
        tool->addWidget(list);
        window.addToolBar(tool);
        tool->hide();
        window.resize(640, 400);
    }
};

void Reference(benchmark::State& state, bool oneCall) {
    const std::vector<std::string> titles = Titles(kDiskUtf8, static_cast<int>(state.range(0)));
    FirstPaint paint;
    qApp->installEventFilter(&paint);
    for (auto _ : state) {
        state.PauseTiming();
        auto reference = std::make_unique<ReferenceWindow>();
        reference->window.show();
        Settle(paint);
        state.ResumeTiming();
        if (oneCall) {
            QStringList entries;
            entries.reserve(static_cast<qsizetype>(titles.size()));
            for (const std::string& title : titles) entries << QString::fromUtf8(title);
            reference->list->addItems(entries);
        } else {
            for (const std::string& title : titles) reference->list->addItem(QString::fromUtf8(title));
        }
        reference->list->setCurrentIndex(static_cast<int>(state.range(0) - 1));
        QCoreApplication::processEvents();
        reference.reset();
        state.PauseTiming();
        DeleteClosed();
        state.ResumeTiming();
    }
    qApp->removeEventFilter(&paint);
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(8000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}

BENCHMARK_CAPTURE(Ours, List, true)->Apply(Sizes);
BENCHMARK_CAPTURE(Reference, AddItems, true)->Apply(Sizes);
BENCHMARK_CAPTURE(Ours, Add, false)->Apply(Sizes);
BENCHMARK_CAPTURE(Reference, AddItem, false)->Apply(Sizes);

void Compare(const TimeReporter& reporter) {
    auto time = [&](const std::string& name) { return reporter.RealTime(name + "/100000/iterations:3/real_time"); };
    const struct {
        const char* what;
        const char* ours;
        const char* reference;
    } pairs[] = {{"one list call", "Ours/List", "Reference/AddItems"},
                 {"one call a title", "Ours/Add", "Reference/AddItem"}};
    for (const auto& pair : pairs) {
        const double ours = time(pair.ours);
        const double reference = time(pair.reference);
        if (ours > 0 && reference > 0)
            std::printf("100,000 titles, %s: ours %.0f ms, Qt directly %.0f ms (target below 1000 ms)\n", pair.what,
                        ours, reference);
    }
}

}  // namespace

int main(int argc, char** argv) { return ComparingMain(argc, argv, [] {}, Compare); }
