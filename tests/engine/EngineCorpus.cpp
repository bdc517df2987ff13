// engine_corpus: runs the engine over a fixed corpus of parameter sets (the
// defaults, known faults, and a few hundred sets drawn from a seeded generator)
// and prints for each set its parameters and, for each of the two exact
// solutions, a line with the counts, how the run ended, and digests of every
// bit of every report and of every attempt. Built for each back end of the
// extended format; the outputs of two builds, on one machine or on two, must
// be the same text. With --time, the time the runs took (the engine's, not
// the process's) goes to the standard error, for benchmarks.

#include "FloatingPointFault.h"
#include "IntegrationRun.h"
#include "TestRandom.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// FNV-1a over the bits of each value.
void AddToDigest(std::uint64_t& digest, std::uint64_t bits)
{
    for (int i = 0; i < 8; ++i) {
        digest ^= (bits >> (8 * i)) & 0xff;
        digest *= 0x100000001b3ull;
    }
}

template <std::size_t N>
void AddToDigest(std::uint64_t& digest, const double (&values)[N])
{
    for (double v : values) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        AddToDigest(digest, bits);
    }
}

// A digest of every report, and one of every attempt, rejected ones included.
class TDigestSink : public TRunSink
{
public:
    std::uint64_t Digest = 0xcbf29ce484222325ull;
    std::uint64_t AttemptDigest = 0xcbf29ce484222325ull;
    long long Reports = 0;

    void RunStarted() override {}
    void StepAccepted(const TStepReport& r) override
    {
        const double values[] = {r.T, r.Step, r.XPrev, r.YPrev, r.XNew, r.YNew, r.XExPrev,
                                 r.YExPrev, r.XEx, r.YEx, r.GlobErr, r.LocErr, r.LocErrEst};
        AddToDigest(Digest, values);
        ++Reports;
    }
    void AttemptMade(const TAttemptReport& a) override
    {
        const double values[] = {a.T, a.Step, a.XFull, a.YFull, a.XHalf, a.YHalf, a.E};
        AddToDigest(AttemptDigest, values);
        AddToDigest(AttemptDigest, static_cast<std::uint64_t>(a.Decision));
    }
};

// A set that is mostly valid: regions around the start point, every scale of
// tolerance, step and band, both signs of a, and now and then a zero a or a
// huge region where the exact solution leaves the single-precision range.
TRunParams RandomParams(TRandom& random)
{
    TRunParams p = DefaultRunParams();
    p.ParamA = random.Below(12) == 0 ? 0.0 : random.Signed(-10, 6);
    const bool huge = random.Below(8) == 0;
    p.Xmin = huge ? -1e300 : -random.Magnitude(-3, 40);
    p.Xmax = huge ? 1e300 : random.Magnitude(-3, 40);
    p.Ymin = huge ? -1e300 : -random.Magnitude(-3, 24);
    p.Ymax = huge ? 1e300 : random.Magnitude(-3, 24);
    p.X0 = random.Below(10) == 0 ? p.Xmin : p.Xmin + (p.Xmax - p.Xmin) * random.Fraction();
    p.Y0 = random.Below(10) == 0 ? p.Ymax : p.Ymin + (p.Ymax - p.Ymin) * random.Fraction();
    if (p.X0 > p.Xmax)
        p.X0 = p.Xmax;
    if (p.Y0 > p.Ymax)
        p.Y0 = p.Ymax;
    p.Time = huge ? 1e300 : random.Magnitude(-4, 12);
    p.LocDifParam = random.Below(20) == 0 ? 0x1p-1074 : random.Magnitude(-45, 4);
    p.StartStep = random.Magnitude(-24, 5);
    p.BordAqq = random.Magnitude(-34, 1);
    const int budgets[] = {10, 300, 3000, 12000};
    p.StepsNum = 1 + random.Below(budgets[random.Below(4)]);
    p.MetChoose = (random.Next() & 1) ? mkHeun : mkMidpoint;
    return p;
}

std::vector<TRunParams> Corpus()
{
    std::vector<TRunParams> corpus;
    for (TMethodKind method : {mkMidpoint, mkHeun}) {
        TRunParams p = DefaultRunParams();
        p.MetChoose = method;
        corpus.push_back(p);                       // the defaults
        p.ParamA = 0;
        corpus.push_back(p);                       // division by zero at once
        p = DefaultRunParams();
        p.MetChoose = method;
        p.ParamA = -1;
        p.Y0 = 0;
        p.LocDifParam = 1e-2;
        p.Xmin = p.Ymin = -1e300;
        p.Xmax = p.Ymax = p.Time = 1e300;
        p.StepsNum = 20000;
        corpus.push_back(p);                       // g leaves single precision downwards
        p.ParamA = 1;
        p.Y0 = 1e30;
        p.LocDifParam = 1e300;
        p.StartStep = 1;
        corpus.push_back(p);                       // g leaves single precision upwards
        p = DefaultRunParams();
        p.MetChoose = method;
        p.Ymin = -1e200;
        p.Ymax = 1e200;
        p.Y0 = 1e155;
        corpus.push_back(p);                       // Y^2 beyond double in the scheme
    }
    TRandom random(20261215);
    for (int i = 0; i < 400; ++i)
        corpus.push_back(RandomParams(random));
    return corpus;
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = 0, invalid = 0, faults = 0;
    long long attempts = 0, reports = 0;
    std::chrono::steady_clock::duration engineTime{};
    for (const TRunParams& p : Corpus()) {
        // Decimal, not %a: C libraries write subnormals in hexadecimal each their own way.
        std::printf("%.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %d %.17g %.17g %s:", p.ParamA, p.Xmin, p.Xmax, p.Ymin, p.Ymax, p.Time,
                    p.X0, p.Y0, p.LocDifParam, static_cast<int>(p.StepsNum), p.StartStep, p.BordAqq,
                    p.MetChoose == mkHeun ? "heun" : "midpoint");
        if (const auto rule = FirstBrokenRule(p)) {
            std::printf(" invalid (%s)\n", RuleText(*rule).c_str());
            ++invalid;
            continue;
        }
        // Each set against both exact solutions: the single one, then the precise one.
        for (TExactKind exact : {exSingle, exPrecise}) {
            TRunParams q = p;
            q.Exact = exact;
            TDigestSink sink;
            TRunSummary summary;
            std::string fault = "-";
            const auto started = std::chrono::steady_clock::now();
            try {
                summary = RunIntegration(q, sink);
            } catch (const TFloatingPointFault& f) {
                summary = f.Summary();
                fault = f.what();
                ++faults;
            }
            engineTime += std::chrono::steady_clock::now() - started;
            std::printf("%s attempts=%d accepted=%d rejected=%d end=%s fault=%s reports=%lld digest=%016llx "
                        "attempt_digest=%016llx\n",
                        exact == exPrecise ? " precise:" : "", static_cast<int>(summary.Attempts),
                        static_cast<int>(summary.Accepted), static_cast<int>(summary.Rejected),
                        RunEndName(summary.End), fault.c_str(), sink.Reports,
                        static_cast<unsigned long long>(sink.Digest),
                        static_cast<unsigned long long>(sink.AttemptDigest));
            attempts += summary.Attempts;
            reports += sink.Reports;
        }
        runs += 2;
    }
    std::printf("# %d runs (%d ended by a fault), %lld attempts, %lld reports; %d parameter sets refused\n", runs,
                faults, attempts, reports, invalid);
    std::fflush(stdout);  // the time comes last
    if (argc > 1 && std::strcmp(argv[1], "--time") == 0)
        std::fprintf(stderr, "# the runs took %.1f ms\n",
                     std::chrono::duration<double, std::milli>(engineTime).count());
    return 0;
}
