// The benchmarks of the library's own code on the Qt backend, offscreen
// unless told otherwise, between KAPUI_Init and KAPUI_Term.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "forms/Backend.h"
#include "kapui.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    forms::Backend::Install(forms::CreateDefaultBackend());
    benchmark::Initialize(&argc, argv);
    if (KAPUI_Init() != KAPLIB_RESULT_SUCCESS) return 1;
    benchmark::RunSpecifiedBenchmarks();
    KAPUI_Term();
    benchmark::Shutdown();
    forms::Backend::Install(nullptr);
    return 0;
}
