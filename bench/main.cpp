// Google Benchmark's own main exits 0 even when a benchmark stopped with an error; this one fails
// then, so CI does not record a figure that was never measured. A skip (bench::skip) is not a
// failure: it says why the benchmark cannot run here.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench_skip.h"

namespace {

class FailureCounter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred && !bench::isSkip(run.error_message)) ++failed;
        ConsoleReporter::ReportRuns(runs);
    }
    int failed = 0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FailureCounter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.failed > 0) {
        std::fprintf(stderr, "dressup_bench: %d benchmark(s) failed\n", reporter.failed);
        return 1;
    }
    return 0;
}
