#pragma once
// A run kept in flat memory, whatever its length.
//
// The engine is deterministic to the bit, so a run need not be kept step by
// step: the record keeps, for every stretch of consecutive accepted steps, the
// point where the run entered it (enough to recompute it exactly) and a
// summary of what it drew there (the extent of both trajectories, the range of
// each error). The summaries also stand in a tree, sixteen stretches to a node,
// so that a view can take whole stretches that fall into one pixel and have
// only the others recomputed. When the stretches near the record's room,
// neighbours merge until half the room is free: first those that together
// cover the least of the run's time and of its trajectories' extent, so that
// stretches stay short where the run spreads out over a view and grow long
// where it crowds into a few pixels. The memory stays within a fixed bound,
// and the stretches grow with the run. Choosing the groups takes a dozen
// passes over the record, too long for one step of a live run: a merge looks
// at a slice of the stretches per step, and the record stays as it was
// until the groups are written.

#include "IntegrationRun.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

struct TValueBox
{
    double MinX, MaxX, MinY, MaxY;

    void Include(double x, double y);
    void Include(const TValueBox& other);
};

// The error values of one report, in the order the charts use them.
enum TErrorKind { ekGlobErr, ekLocErr, ekLocErrEst, ekErrorKinds };

// What a stretch of steps covers. Each stretch includes the point where it
// starts (the last point of the stretch before it, or the initial point and
// zero errors at t = 0), so that the chains of arrows and the error curves
// are covered without gaps.
struct TStretchSummary
{
    TValueBox Computed;  // points of the computed trajectory
    TValueBox Exact;     // points of the exact trajectory
    double TFirst, TLast;  // time of the start point and of the last report
    double ErrorMin[ekErrorKinds];
    double ErrorMax[ekErrorKinds];

    void Include(const TStretchSummary& other);
};

// The start of a stretch: where the run stood, and the errors of the report
// that brought it there (all zero at t = 0).
struct TStretchStart
{
    TRunResumePoint Point;
    double Errors[ekErrorKinds];
};

enum TStretchVerdict { svSkip, svTaken, svDescend };

class TRunRecord : public TRunSink
{
public:
    // The most stretches the record keeps, and the most bytes its cache of
    // recomputed stretches may hold: together they bound its memory.
    static constexpr std::size_t kMostStretches = std::size_t(1) << 17;
    static constexpr std::size_t kCacheBytes = std::size_t(2) << 20;
    static constexpr std::size_t kFanOut = 16;
    // The most stretches a merge under way looks at in one step; kMergeAtOnce
    // merges in the step that starts the merge.
    static constexpr std::size_t kMergeSlice = 1024;
    static constexpr std::size_t kMergeAtOnce = std::numeric_limits<std::size_t>::max();

    explicit TRunRecord(std::size_t mostStretches = kMostStretches, std::size_t mergeSlice = kMergeSlice);

    // The parameter set of the run to come; the record is empty until its RunStarted.
    void Prepare(const TRunParams& params);
    void RunStarted() override;
    void StepAccepted(const TStepReport& report) override;

    bool Prepared() const { return prepared_; }
    const TRunParams& Params() const { return params_; }
    std::int64_t Count() const { return count_; }
    // How many reports the stretches opened from now on hold.
    std::int64_t StretchLength() const { return stretchLength_; }
    // Whether a merge is under way: its groups are being chosen, the stretches are still those before it.
    bool Merging() const { return merge_.Going; }
    // The first report of a stretch (from 0), and how many it holds.
    std::int64_t FirstReportOf(std::size_t stretch) const { return firsts_[stretch]; }
    std::int64_t ReportsIn(std::size_t stretch) const;
    std::size_t StretchCount() const { return starts_.size(); }
    // The record's own memory, the cache included (what it has reserved, not what it uses).
    std::size_t Bytes() const;

    // How many reports were recomputed for ReportsOf so far: what drawing from the record costs.
    std::int64_t RecomputedReports() const { return recomputed_; }

    // The reports first .. first + count - 1 (from 0), recomputed, to the sink (no RunStarted).
    void Replay(std::int64_t first, std::int64_t count, TRunSink& sink) const;

    // The attempts up to the last report's, rejected ones included. A report
    // tells them: only halvings lead from the step the run tried after the
    // report before to the step it accepted.
    std::int64_t Attempts() const { return attempts_; }
    // The attempts before a stretch's first one.
    std::int64_t AttemptsBefore(std::size_t stretch) const { return attemptsBefore_[stretch]; }
    // The attempts first .. first + count - 1 (from 0, up to Attempts()),
    // recomputed, to the sink's AttemptMade (no RunStarted, no reports).
    void ReplayAttempts(std::int64_t first, std::int64_t count, TRunSink& sink) const;

    const TStretchStart& StartOf(std::size_t stretch) const { return starts_[stretch]; }
    // The reports of a stretch, recomputed (the last few are kept).
    const std::vector<TStepReport>& ReportsOf(std::size_t stretch) const;
    // Recomputes those of the stretches that are not kept yet side by side, on
    // the machine's cores, and keeps them for ReportsOf (as many as the room
    // for recomputed stretches holds, from the first on). The helper threads
    // are made once and serve every later call.
    void Prefetch(const std::size_t* stretches, std::size_t count) const;
    // How many helper threads there are, for all records together.
    static unsigned HelperThreads();

    // Visits the stretches in the order of the run, from the largest down:
    // verdict(summary) skips a stretch, takes it as a whole or descends into
    // it; a single stretch that is to be descended goes to expand(index).
    template <class Verdict, class Expand>
    void Walk(Verdict&& verdict, Expand&& expand) const
    {
        if (starts_.empty())
            return;
        const int top = static_cast<int>(levels_.size()) - 1;
        for (std::size_t index = 0; index < levels_[top].size(); ++index)
            WalkNode(top, index, verdict, expand);
    }

private:
    template <class Verdict, class Expand>
    void WalkNode(int level, std::size_t index, Verdict& verdict, Expand& expand) const
    {
        if (verdict(levels_[level][index]) != svDescend)
            return;
        if (level == 0) {
            expand(index);
            return;
        }
        const std::size_t first = index * kFanOut;
        const std::size_t last = std::min(first + kFanOut, levels_[level - 1].size());
        for (std::size_t child = first; child < last; ++child)
            WalkNode(level - 1, child, verdict, expand);
    }

    // A merge takes the stretches closed when it began, measured against the
    // run as it was then, so that what it chooses from stays put while it
    // takes its time; the stretches opened meanwhile follow the groups as they are.
    struct TMerge
    {
        bool Going = false;
        std::size_t Closed = 0;  // it merges stretches 0 .. Closed - 1
        TStretchSummary Run{};   // the whole run when it began
        std::int64_t Longest = 0;  // the most reports a group holds
        int Pass = 0;            // 0: groups under no bound but their length; then each halving of the bound
        double Low = 0.0, High = 1.0;
        std::size_t First = 0;   // where the pass's next group starts
        std::size_t Groups = 0;  // the pass's groups so far
    };

    void OpenStretch(const TStepReport& report);
    void BeginMerge();
    void GoOnMerging(std::size_t slice);
    // The group that starts at a stretch under a bound: its last stretch, and its summary in `merged`.
    std::size_t GroupFrom(std::size_t first, double bound, TStretchSummary& merged) const;
    void WriteGroups();
    void RebuildTree();
    void ForgetRecomputed();
    bool Kept(std::size_t stretch) const;
    void Keep(std::size_t stretch, std::vector<TStepReport> reports) const;

    std::size_t mostStretches_;
    std::size_t mergeSlice_;
    TMerge merge_;
    bool prepared_ = false;
    TRunParams params_{};
    std::int64_t count_ = 0;
    std::int64_t stretchLength_ = 1;
    TStretchStart next_{};  // where the next report's stretch would start
    std::vector<TStretchStart> starts_;
    std::vector<std::int64_t> firsts_;  // each stretch's first report
    std::vector<std::int64_t> attemptsBefore_;  // the attempts before each stretch's first
    std::int64_t attempts_ = 0;
    // levels_[0] are the stretches' summaries, each level above sums up to kFanOut of the one below.
    std::vector<std::vector<TStretchSummary>> levels_;

    // Recomputed stretches, the most recent first, and where each stands in that list.
    using TCacheList = std::list<std::pair<std::size_t, std::vector<TStepReport>>>;
    mutable TCacheList cache_;
    mutable std::unordered_map<std::size_t, TCacheList::iterator> cached_;
    mutable std::size_t cachedReports_ = 0;
    mutable std::int64_t recomputed_ = 0;
};
