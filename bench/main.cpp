// Google Benchmark's own main exits 0 even when a benchmark stopped with an error; this one fails
// then, so CI does not record a figure that was never measured. A skip (bench::skip) is not a
// failure: it says why the benchmark cannot run here.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench_skip.h"

namespace {

// Shows every run as the command line asked (--benchmark_format, --benchmark_color) and counts the
// ones that failed.
class FailureCounter : public benchmark::BenchmarkReporter {
public:
    FailureCounter() : shown_(benchmark::CreateDefaultDisplayReporter()) {}
    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred && !bench::isSkip(run.error_message)) ++failed;
        shown_->ReportRuns(runs);
    }
    void Finalize() override { shown_->Finalize(); }
    int failed = 0;

private:
    benchmark::BenchmarkReporter* shown_;  // the library's own, kept for the process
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
