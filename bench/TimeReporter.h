#pragma once

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QApplication>

#include <functional>
#include <map>
#include <string>
#include <vector>

// Prints the runs as the console does (in colour only on a terminal) and
// keeps the real time of each, by its benchmark's name, for the comparison a
// benchmark prints at the end.
class TimeReporter : public benchmark::ConsoleReporter {
public:
    TimeReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_None) {}

    // The real time of a run, in its benchmark's unit; 0 when it did not run.
    double RealTime(const std::string& name) const {
        auto found = times_.find(name);
        return found != times_.end() ? found->second : 0.0;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

private:
    std::map<std::string, double> times_;
};

// The main of a benchmark that compares ours with Qt alone: an offscreen Qt
// application of its own, prepare, the benchmarks the command line names,
// then the comparison.
inline int ComparingMain(int argc, char** argv, const std::function<void()>& prepare,
                         const std::function<void(const TimeReporter&)>& compare) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    prepare();
    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    compare(reporter);
    return 0;
}
