// Attempts per second of one long run into a sink that does nothing: the cost
// of the schemes, the controller, the exact solution and the fault checks.
// Built once per back end of the extended format: engine_bench on the x87
// unit (where there is one), engine_bench_soft on the software type.

#include "ExtendedArithmetic.h"
#include "IntegrationRun.h"

#include <benchmark/benchmark.h>

namespace {

class TNullSink : public TRunSink
{
public:
    void RunStarted() override {}
    void StepAccepted(const TStepReport& report) override { benchmark::DoNotOptimize(report); }
};

// A gentle catenary in a region and time span too large to be left within the
// budget, so every run makes all 2,000,000 attempts.
TRunParams LongRun(TMethodKind method)
{
    TRunParams p = DefaultRunParams();
    p.ParamA = 0.001;
    p.Xmin = p.Ymin = -1e30;
    p.Xmax = p.Ymax = p.Time = 1e30;
    p.LocDifParam = 1e-10;
    p.StepsNum = 2'000'000;
    p.MetChoose = method;
    return p;
}

void BM_LongRun(benchmark::State& state, TMethodKind method)
{
    const TRunParams params = LongRun(method);
    TNullSink sink;
    TRunSummary summary;
    for (auto _ : state)
        summary = RunIntegration(params, sink);
    state.counters["attempts_per_second"] =
        benchmark::Counter(static_cast<double>(summary.Attempts) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["accepted"] = summary.Accepted;
    state.counters["rejected"] = summary.Rejected;
    state.counters["ended_by_budget"] = summary.End == reBudget;
}

#if RK2_EXTENDED_IN_SOFTWARE
BENCHMARK_CAPTURE(BM_LongRun, midpoint/software, mkMidpoint)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_LongRun, heun/software, mkHeun)->Unit(benchmark::kMillisecond)->MinTime(2.0);
#else
BENCHMARK_CAPTURE(BM_LongRun, midpoint/x87, mkMidpoint)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_LongRun, heun/x87, mkHeun)->Unit(benchmark::kMillisecond)->MinTime(2.0);
#endif

}  // namespace

BENCHMARK_MAIN();
