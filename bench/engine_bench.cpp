// Attempts per second of one long run into a sink that does nothing: the cost
// of the schemes, the controller, the exact solution and the fault checks.
// Built once per back end of the extended format: engine_bench on the x87
// unit (where there is one), engine_bench_soft on the software type. The two
// engines define the same names, so they cannot share a program; engine_bench
// runs engine_bench_soft after itself, with the same arguments, so that one
// command reports both back ends.

#include "ExtendedArithmetic.h"
#include "IntegrationRun.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

class TNullSink : public TRunSink
{
public:
    void RunStarted() override {}
    void StepAccepted(const TStepReport& report) override { benchmark::DoNotOptimize(report); }
};

// A gentle catenary in a region and time span too large to be left within the
// budget, so every run makes all 2,000,000 attempts.
TRunParams LongRun(TMethodKind method, TExactKind exact)
{
    TRunParams p = DefaultRunParams();
    p.ParamA = 0.001;
    p.Xmin = p.Ymin = -1e30;
    p.Xmax = p.Ymax = p.Time = 1e30;
    p.LocDifParam = 1e-10;
    p.StepsNum = 2'000'000;
    p.MetChoose = method;
    p.Exact = exact;
    return p;
}

void BM_LongRun(benchmark::State& state, TMethodKind method, TExactKind exact)
{
    const TRunParams params = LongRun(method, exact);
    TNullSink sink;
    TRunSummary summary;
    for (auto _ : state)
        summary = RunIntegration(params, sink);
    state.counters["attempts_per_second"] =
        benchmark::Counter(static_cast<double>(summary.Attempts) * state.iterations(), benchmark::Counter::kIsRate);
    // What an accepted step costs, its share of the rejected attempts included:
    // the figure that tells the two exact solutions apart.
    state.counters["seconds_per_accepted"] = benchmark::Counter(
        static_cast<double>(summary.Accepted) * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["accepted"] = summary.Accepted;
    state.counters["rejected"] = summary.Rejected;
    state.counters["ended_by_budget"] = summary.End == reBudget;
}

// Each method against each exact solution: single (the default) and precise.
#if RK2_EXTENDED_IN_SOFTWARE
BENCHMARK_CAPTURE(BM_LongRun, midpoint/software, mkMidpoint, exSingle)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_LongRun, midpoint/software/precise, mkMidpoint, exPrecise)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_LongRun, heun/software, mkHeun, exSingle)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_LongRun, heun/software/precise, mkHeun, exPrecise)->Unit(benchmark::kMillisecond)->MinTime(2.0);
#else
BENCHMARK_CAPTURE(BM_LongRun, midpoint/x87, mkMidpoint, exSingle)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_LongRun, midpoint/x87/precise, mkMidpoint, exPrecise)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_LongRun, heun/x87, mkHeun, exSingle)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_LongRun, heun/x87/precise, mkHeun, exPrecise)->Unit(benchmark::kMillisecond)->MinTime(2.0);
#endif

#if !RK2_EXTENDED_IN_SOFTWARE
extern "C" char** environ;

// Runs the software back end's benchmark, built beside this program, with
// these arguments; its exit status, or 0 when it was not built.
int RunSoftwareBackEnd(const std::vector<std::string>& arguments)
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path soft = self.parent_path() / "engine_bench_soft";
    if (error || !std::filesystem::exists(soft))
        return 0;
    std::vector<std::string> kept = arguments;
    kept[0] = soft.string();
    // A file for the figures gets a sibling, so that the second run does not overwrite the first.
    const std::string outOption = "--benchmark_out=";
    for (std::string& argument : kept)
        if (argument.starts_with(outOption) && argument.size() > outOption.size())
            argument += ".soft";
    std::vector<char*> argv;
    for (std::string& argument : kept)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::fflush(stdout);
    pid_t child = 0;
    if (posix_spawn(&child, kept[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "engine_bench: could not start %s\n", kept[0].c_str());
        return 1;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
#endif

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv, argv + argc);  // before the library takes its own out
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
#if !RK2_EXTENDED_IN_SOFTWARE
    return RunSoftwareBackEnd(arguments);
#else
    return 0;
#endif
}
