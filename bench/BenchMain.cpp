// Runs the benchmarks, then prints each case beside the plain copy it is
// held against, as a ratio of two figures from this one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>
#include <map>
#include <string>
#include <vector>

namespace {

struct Ratio {
    const char* figure;
    const char* measured;
    const char* floor;
    double limit;
};

// Each case against the least the same pixels can cost.
const Ratio kRatios[] = {
    {"Space key-down / copy of the client area", "SpaceKeyDown", "ClientAreaCopy", 1.5},
    {"masked sprite / memcpy of its pixels", "MaskedSprite", "SpriteCopy", 3.0},
    {"masked sprite / SRCCOPY of its pixels", "MaskedSprite", "SpriteCopyBitBlt", 3.0},
};

// Keeps the CPU time per iteration of each case: the median when the run
// repeats, else the one run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = run.run_name.function_name;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && !medians_.count(name)))
                nanoseconds_[name] = run.GetAdjustedCPUTime();
            if (median)
                medians_[name] = true;
        }
    }

    // Prints the table; false when a ratio misses its limit or lacks a figure.
    bool printRatios() const
    {
        bool ok = true;
        std::printf("\n%-44s %12s %12s %7s %6s\n", "figure", "measured ns", "floor ns", "ratio", "limit");
        for (const Ratio& r : kRatios) {
            const auto m = nanoseconds_.find(r.measured), f = nanoseconds_.find(r.floor);
            if (m == nanoseconds_.end() || f == nanoseconds_.end() || f->second <= 0) {
                std::printf("%-44s %12s %12s %7s %6.1f  NOT MEASURED\n", r.figure, "-", "-", "-", r.limit);
                ok = false;
                continue;
            }
            const double ratio = m->second / f->second;
            const bool within = ratio <= r.limit;
            ok = ok && within;
            std::printf("%-44s %12.0f %12.0f %7.2f %6.1f  %s\n", r.figure, m->second, f->second, ratio, r.limit,
                        within ? "ok" : "MISSES");
        }
        return ok;
    }

private:
    std::map<std::string, double> nanoseconds_;
    std::map<std::string, bool> medians_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.printRatios() ? 0 : 1;
}
