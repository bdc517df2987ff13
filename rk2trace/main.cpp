// rk2trace: runs the engine from the command line and prints its reports, for
// scripting and for checking the engine from outside.

#include "FloatingPointFault.h"
#include "IntegrationRun.h"
#include "TraceOptions.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kExitInvalidParams = 1;
constexpr int kExitUsage = 2;
constexpr int kExitFault = 3;

class TCsvSink : public TRunSink
{
public:
    explicit TCsvSink(bool print) : print_(print) {}

    void RunStarted() override
    {
        if (print_)
            std::fputs("T,Step,XPrev,YPrev,XNew,YNew,XExPrev,YExPrev,XEx,YEx,GlobErr,LocErr,LocErrEst\n",
                       stdout);
    }

    void StepAccepted(const TStepReport& r) override
    {
        if (!print_)
            return;
        const double values[] = {r.T, r.Step, r.XPrev, r.YPrev, r.XNew, r.YNew, r.XExPrev,
                                 r.YExPrev, r.XEx, r.YEx, r.GlobErr, r.LocErr, r.LocErrEst};
        const char* separator = "";
        for (double v : values) {
            std::printf("%s%.17g", separator, v);
            separator = ",";
        }
        std::putchar('\n');
    }

private:
    bool print_;
};

void PrintSummary(const TRunSummary& s)
{
    std::printf("# attempts=%d accepted=%d rejected=%d end=%s\n", static_cast<int>(s.Attempts),
                static_cast<int>(s.Accepted), static_cast<int>(s.Rejected), RunEndName(s.End));
}

}  // namespace

int main(int argc, char** argv)
{
    TTraceOptions options;
    std::string error;
    if (!ParseTraceOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "rk2trace: %s\n%s", error.c_str(), kTraceUsage);
        return kExitUsage;
    }
    if (options.Help) {
        std::fputs(kTraceUsage, stdout);
        return 0;
    }
    if (const char* rule = FirstBrokenRule(options.Params)) {
        // The window's message, then which rule the set breaks first.
        std::fprintf(stderr, "Введённые данные не имеют смысла!!!\n%s\n", rule);
        return kExitInvalidParams;
    }

    TCsvSink sink(!options.SummaryOnly);
    try {
        PrintSummary(RunIntegration(options.Params, sink));
    } catch (const TFloatingPointFault& fault) {
        PrintSummary(fault.Summary());
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", fault.what());
        return kExitFault;
    }
    return 0;
}
