#pragma once

// What the benchmark programs share: their main and the median of a
// benchmark's own timings.

#include <benchmark/benchmark.h>

#include <QtGlobal>

#include <algorithm>
#include <vector>

namespace BenchSupport {

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs the benchmarks under a Qt application object of type App; widget
// benchmarks run offscreen unless a platform is chosen.
template <class App>
int Main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace BenchSupport
