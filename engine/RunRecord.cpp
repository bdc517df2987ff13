#include "RunRecord.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

void TValueBox::Include(double x, double y)
{
    MinX = std::min(MinX, x);
    MaxX = std::max(MaxX, x);
    MinY = std::min(MinY, y);
    MaxY = std::max(MaxY, y);
}

void TValueBox::Include(const TValueBox& other)
{
    MinX = std::min(MinX, other.MinX);
    MaxX = std::max(MaxX, other.MaxX);
    MinY = std::min(MinY, other.MinY);
    MaxY = std::max(MaxY, other.MaxY);
}

void TStretchSummary::Include(const TStretchSummary& other)
{
    Computed.Include(other.Computed);
    Exact.Include(other.Exact);
    TFirst = std::min(TFirst, other.TFirst);
    TLast = std::max(TLast, other.TLast);
    for (int kind = 0; kind < ekErrorKinds; ++kind) {
        ErrorMin[kind] = std::min(ErrorMin[kind], other.ErrorMin[kind]);
        ErrorMax[kind] = std::max(ErrorMax[kind], other.ErrorMax[kind]);
    }
}

namespace {

void ErrorsOf(const TStepReport& report, double (&errors)[ekErrorKinds])
{
    errors[ekGlobErr] = report.GlobErr;
    errors[ekLocErr] = report.LocErr;
    errors[ekLocErrEst] = report.LocErrEst;
}

// The summary of the start point of a stretch and its first report.
TStretchSummary SummaryOf(const TStretchStart& start, const TStepReport& report)
{
    TStretchSummary summary;
    summary.Computed = TValueBox{report.XPrev, report.XPrev, report.YPrev, report.YPrev};
    summary.Computed.Include(report.XNew, report.YNew);
    summary.Exact = TValueBox{report.XExPrev, report.XExPrev, report.YExPrev, report.YExPrev};
    summary.Exact.Include(report.XEx, report.YEx);
    summary.TFirst = start.Point.T;
    summary.TLast = report.T;
    double errors[ekErrorKinds];
    ErrorsOf(report, errors);
    for (int kind = 0; kind < ekErrorKinds; ++kind) {
        summary.ErrorMin[kind] = std::min(start.Errors[kind], errors[kind]);
        summary.ErrorMax[kind] = std::max(start.Errors[kind], errors[kind]);
    }
    return summary;
}

// Collects the reports of a replay.
class TReportCollector : public TRunSink
{
public:
    explicit TReportCollector(std::vector<TStepReport>& reports) : reports_(reports) {}
    void RunStarted() override {}
    void StepAccepted(const TStepReport& report) override { reports_.push_back(report); }

private:
    std::vector<TStepReport>& reports_;
};

} // namespace

TRunRecord::TRunRecord(std::size_t mostStretches, std::size_t mergeSlice)
    : mostStretches_(std::max<std::size_t>(2, mostStretches)), mergeSlice_(std::max<std::size_t>(1, mergeSlice))
{
}

void TRunRecord::Prepare(const TRunParams& params)
{
    params_ = params;
    prepared_ = true;
}

void TRunRecord::RunStarted()
{
    count_ = 0;
    stretchLength_ = 1;
    next_ = TStretchStart{StartPointOf(params_), {0.0, 0.0, 0.0}};
    starts_.clear();
    firsts_.clear();
    attemptsBefore_.clear();
    attempts_ = 0;
    levels_.resize(1);
    levels_[0].clear();
    // The whole room at once: a vector of this size that grows copies itself
    // into new pages, which held a step up for as long as a merge.
    starts_.reserve(mostStretches_);
    firsts_.reserve(mostStretches_);
    attemptsBefore_.reserve(mostStretches_);
    levels_[0].reserve(mostStretches_);
    merge_ = TMerge{};
    ForgetRecomputed();
}

std::int64_t TRunRecord::ReportsIn(std::size_t stretch) const
{
    const std::int64_t end = stretch + 1 < firsts_.size() ? firsts_[stretch + 1] : count_;
    return end - firsts_[stretch];
}

void TRunRecord::OpenStretch(const TStepReport& report)
{
    starts_.push_back(next_);
    firsts_.push_back(count_);
    attemptsBefore_.push_back(attempts_);
    const TStretchSummary summary = SummaryOf(next_, report);
    if (levels_.empty())
        levels_.emplace_back();
    // A new stretch under every level: a new node where it starts one.
    std::size_t position = starts_.size() - 1;
    for (auto& nodes : levels_) {
        if (position == nodes.size())
            nodes.push_back(summary);
        else
            nodes[position].Include(summary);
        position /= kFanOut;
    }
    if (levels_.back().size() > 1)
        RebuildTree();  // one level more, now and then
}

namespace {

// How many rejections led from the step tried first to the step accepted:
// each halved it, rounded to a double as the run rounds it (exact but for
// subnormal steps).
std::int64_t RejectionsBefore(double tried, double accepted)
{
    std::int64_t rejections = 0;
    // Halvings from the largest double reach zero in under 2,100.
    for (double h = tried; h != accepted && rejections < 4096; h = 0.5 * h)
        ++rejections;
    return rejections;
}

}  // namespace

void TRunRecord::StepAccepted(const TStepReport& report)
{
    // A merge begins while an eighth of the room is still free, for the
    // stretches opened during the steps it takes. It makes stretches twice as
    // long from its start, so the report may still belong to the last one.
    // Should the room fill before it is done, it is done at once.
    const auto lastIsFull = [&] { return starts_.empty() || ReportsIn(starts_.size() - 1) >= stretchLength_; };
    if (lastIsFull() && !merge_.Going && starts_.size() >= mostStretches_ - mostStretches_ / 8)
        BeginMerge();
    if (merge_.Going)
        GoOnMerging(lastIsFull() && starts_.size() == mostStretches_ ? kMergeAtOnce : mergeSlice_);
    if (lastIsFull()) {
        OpenStretch(report);
    } else {
        const TStretchSummary summary = SummaryOf(next_, report);
        std::size_t position = starts_.size() - 1;
        for (auto& nodes : levels_) {
            nodes[position].Include(summary);
            position /= kFanOut;
        }
    }
    ++count_;
    attempts_ += RejectionsBefore(next_.Point.H, report.Step) + 1;
    next_.Point = ResumePointAfter(params_, report);
    ErrorsOf(report, next_.Errors);
}

namespace {

// How much of the whole run a stretch covers, by its largest share of the
// run's time span and of either trajectory's width and height: what decides
// how many pixels it spans in the un-zoomed views.
class TCoverage
{
public:
    explicit TCoverage(const TStretchSummary& run) : run_(run) {}
    double Of(const TStretchSummary& s) const
    {
        return std::max({Share(s.TFirst, s.TLast, run_.TFirst, run_.TLast),
                         Share(s.Computed.MinX, s.Computed.MaxX, run_.Computed.MinX, run_.Computed.MaxX),
                         Share(s.Computed.MinY, s.Computed.MaxY, run_.Computed.MinY, run_.Computed.MaxY),
                         Share(s.Exact.MinX, s.Exact.MaxX, run_.Exact.MinX, run_.Exact.MaxX),
                         Share(s.Exact.MinY, s.Exact.MaxY, run_.Exact.MinY, run_.Exact.MaxY)});
    }

private:
    static double Share(double low, double high, double runLow, double runHigh)
    {
        const double share = (high - low) / (runHigh - runLow);
        if (share >= 0.0 && share <= 1.0)
            return share;
        // A run of no extent, or values beyond measure: nothing covered, or all.
        return high == low ? 0.0 : 1.0;
    }
    const TStretchSummary& run_;
};

// The bound on what a group covers is the least that frees half the room,
// found by halving; a group also holds no more than kLongest stretches' worth
// of reports. Each pass of the halving groups the stretches anew.
constexpr int kHalvings = 12;
constexpr std::int64_t kLongest = 8;

} // namespace

void TRunRecord::BeginMerge()
{
    merge_ = TMerge{};
    merge_.Going = true;
    merge_.Closed = starts_.size() - 1;  // the last stretch, still filling, stays as it is
    merge_.Run = levels_.back()[0];
    merge_.Longest = kLongest * 2 * stretchLength_;
    stretchLength_ *= 2;
}

std::size_t TRunRecord::GroupFrom(std::size_t first, double bound, TStretchSummary& merged) const
{
    // Neighbours join while the group covers no more of the run than the bound.
    const std::vector<TStretchSummary>& summaries = levels_[0];
    const TCoverage coverage(merge_.Run);
    merged = summaries[first];
    std::int64_t reports = ReportsIn(first);
    std::size_t last = first;
    while (last + 1 < merge_.Closed && reports + ReportsIn(last + 1) <= merge_.Longest) {
        TStretchSummary wider = merged;
        wider.Include(summaries[last + 1]);
        if (coverage.Of(wider) > bound)
            break;
        merged = wider;
        reports += ReportsIn(++last);
    }
    return last;
}

void TRunRecord::GoOnMerging(std::size_t slice)
{
    const std::size_t room = mostStretches_ / 2;
    while (merge_.Pass <= kHalvings) {
        const double bound = merge_.Pass == 0 ? 1.0 : (merge_.Low + merge_.High) / 2;
        while (merge_.First < merge_.Closed) {
            if (slice == 0)
                return;  // the next step goes on from here
            TStretchSummary merged;
            const std::size_t last = GroupFrom(merge_.First, bound, merged);
            slice -= std::min(slice, last + 1 - merge_.First);
            merge_.First = last + 1;
            ++merge_.Groups;
        }
        const bool frees = merge_.Groups + 1 <= room;  // and the last stretch
        merge_.First = 0;
        merge_.Groups = 0;
        if (merge_.Pass == 0 && !frees) {
            // Not even whole-run groups free the room (their length bounds them): pairs, as ever.
            merge_.High = 2.0;
            break;
        }
        if (merge_.Pass > 0)
            (frees ? merge_.High : merge_.Low) = bound;
        ++merge_.Pass;
    }
    WriteGroups();
}

void TRunRecord::WriteGroups()
{
    // Each group becomes one stretch: the first's start, all summaries.
    std::vector<TStretchSummary>& summaries = levels_[0];
    const std::size_t closed = merge_.Closed;
    std::size_t kept = 0;
    const auto keep = [&](std::size_t first, const TStretchSummary& merged) {
        starts_[kept] = starts_[first];
        firsts_[kept] = firsts_[first];
        attemptsBefore_[kept] = attemptsBefore_[first];
        summaries[kept++] = merged;
    };
    if (merge_.High > 1.0) {
        for (std::size_t first = 0; first < closed; first += 2) {
            TStretchSummary merged = summaries[first];
            if (first + 1 < closed)
                merged.Include(summaries[first + 1]);
            keep(first, merged);
        }
    } else {
        for (std::size_t first = 0; first < closed;) {
            TStretchSummary merged;
            const std::size_t last = GroupFrom(first, merge_.High, merged);
            keep(first, merged);
            first = last + 1;
        }
    }
    // The stretches opened since the merge began follow as they are.
    for (std::size_t stretch = closed; stretch < starts_.size(); ++stretch)
        keep(stretch, TStretchSummary(summaries[stretch]));
    starts_.resize(kept);
    firsts_.resize(kept);
    attemptsBefore_.resize(kept);
    summaries.resize(kept);
    merge_.Going = false;
    RebuildTree();
    ForgetRecomputed();
}

void TRunRecord::RebuildTree()
{
    levels_.resize(1);
    std::size_t most = mostStretches_;  // the most nodes a level may come to hold
    while (levels_.back().size() > 1) {
        const std::vector<TStretchSummary>& below = levels_.back();
        std::vector<TStretchSummary> above;
        most = (most + kFanOut - 1) / kFanOut;
        above.reserve(std::max(most, (below.size() + kFanOut - 1) / kFanOut));
        for (std::size_t index = 0; index < below.size(); ++index) {
            if (index % kFanOut == 0)
                above.push_back(below[index]);
            else
                above.back().Include(below[index]);
        }
        levels_.push_back(std::move(above));
    }
}

void TRunRecord::ForgetRecomputed()
{
    cache_.clear();
    cached_.clear();
    cachedReports_ = 0;
}

std::size_t TRunRecord::Bytes() const
{
    std::size_t bytes = sizeof(*this) + starts_.capacity() * sizeof(TStretchStart)
                        + (firsts_.capacity() + attemptsBefore_.capacity()) * sizeof(std::int64_t);
    for (const auto& nodes : levels_)
        bytes += nodes.capacity() * sizeof(TStretchSummary);
    for (const auto& entry : cache_)
        bytes += entry.second.capacity() * sizeof(TStepReport) + sizeof(entry) + 4 * sizeof(void*);
    return bytes;
}

bool TRunRecord::Kept(std::size_t stretch) const
{
    // The last stretch may have grown since it was recomputed.
    const auto known = cached_.find(stretch);
    return known != cached_.end()
           && known->second->second.size() == static_cast<std::size_t>(ReportsIn(stretch));
}

void TRunRecord::Keep(std::size_t stretch, std::vector<TStepReport> reports) const
{
    const auto known = cached_.find(stretch);
    if (known != cached_.end()) {
        cachedReports_ -= known->second->second.size();
        cache_.erase(known->second);
        cached_.erase(known);
    }
    recomputed_ += static_cast<std::int64_t>(reports.size());
    // Room for the new one: the least recently used go, but the newest always stays.
    cachedReports_ += reports.size();
    cache_.emplace_front(stretch, std::move(reports));
    cached_[stretch] = cache_.begin();
    while (cache_.size() > 1 && cachedReports_ * sizeof(TStepReport) > kCacheBytes) {
        cachedReports_ -= cache_.back().second.size();
        cached_.erase(cache_.back().first);
        cache_.pop_back();
    }
}

const std::vector<TStepReport>& TRunRecord::ReportsOf(std::size_t stretch) const
{
    if (Kept(stretch)) {
        cache_.splice(cache_.begin(), cache_, cached_.find(stretch)->second);
        return cache_.front().second;
    }
    std::vector<TStepReport> reports;
    reports.reserve(static_cast<std::size_t>(ReportsIn(stretch)));
    TReportCollector collector(reports);
    ResumeIntegration(params_, starts_[stretch].Point, collector, ReportsIn(stretch));
    Keep(stretch, std::move(reports));
    return cache_.front().second;
}

namespace {

// Stretches recomputed side by side. Whoever starts a stretch first (the
// calling thread or a helper) works on it, and whoever finishes it first
// keeps it. When none is left to start, the calling thread does not wait for
// a helper still at work: a helper may share its core with another program
// and run at a fraction of the speed, so the caller recomputes that stretch
// too, and the slower of the two gives up. The helpers own the job with the
// caller and need nothing of the record, so the caller never joins them
// either: one that runs late finds its work done and ends.
struct TPrefetchJob
{
    TRunParams Params;
    std::vector<TRunResumePoint> Starts;
    std::vector<std::int64_t> Counts;
    std::vector<std::vector<TStepReport>> Results;  // each written by the finder of its stretch only
    std::unique_ptr<std::atomic<bool>[]> Finished;
    std::atomic<std::size_t> Next{0};
    std::mutex Publish;

    TPrefetchJob(const TRunParams& params, std::size_t count)
        : Params(params), Results(count), Finished(new std::atomic<bool>[count])
    {
        for (std::size_t n = 0; n < count; ++n)
            Finished[n] = false;
    }

    // Recomputes stretch n unless another finishes it first; true if this one did.
    bool Recompute(std::size_t n)
    {
        struct TAbandoned
        {
        };
        class TCollector : public TRunSink
        {
        public:
            TCollector(std::vector<TStepReport>& reports, const std::atomic<bool>& finished)
                : reports_(reports), finished_(finished)
            {
            }
            void RunStarted() override {}
            void StepAccepted(const TStepReport& report) override
            {
                if (finished_.load(std::memory_order_relaxed))
                    throw TAbandoned{};
                reports_.push_back(report);
            }

        private:
            std::vector<TStepReport>& reports_;
            const std::atomic<bool>& finished_;
        };
        std::vector<TStepReport> reports;
        reports.reserve(static_cast<std::size_t>(Counts[n]));
        TCollector collector(reports, Finished[n]);
        try {
            ResumeIntegration(Params, Starts[n], collector, Counts[n]);
        } catch (const TAbandoned&) {
            return false;
        }
        const std::lock_guard<std::mutex> lock(Publish);
        if (Finished[n].load())
            return false;
        Results[n] = std::move(reports);
        Finished[n].store(true);
        return true;
    }
    // Starts stretches until none is left to start.
    void TakeUnstarted()
    {
        for (std::size_t n = Next++; n < Starts.size(); n = Next++)
            Recompute(n);
    }
};

#ifndef __EMSCRIPTEN__  // a module built without threads has no helpers
// The helpers, made once and kept for the program's life: a zoom, a pan or a
// resize asks for a view many times a second, and each would otherwise make
// threads of its own. A helper takes the next task and runs it; tasks that
// come while all are busy wait for the first one free (the caller does the
// work itself meanwhile, so none waits on a helper).
class THelpers
{
public:
    static THelpers& Instance()
    {
        // Never destroyed: helpers may still wait on it while the program ends.
        static THelpers* helpers = new THelpers;
        return *helpers;
    }

    // Up to count helpers take the task (fewer where the machine has fewer cores).
    void Offer(const std::function<void()>& task, unsigned count)
    {
        {
            const std::lock_guard<std::mutex> lock(lock_);
            while (threads_ < std::min(count, kMost)) {
                std::thread([this] { Serve(); }).detach();
                ++threads_;
            }
            for (unsigned n = 0; n < count; ++n)
                tasks_.push_back(task);
        }
        ready_.notify_all();
    }

    unsigned Threads()
    {
        const std::lock_guard<std::mutex> lock(lock_);
        return threads_;
    }

    static constexpr unsigned kMost = 7;

private:
    void Serve()
    {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock<std::mutex> lock(lock_);
                ready_.wait(lock, [this] { return !tasks_.empty(); });
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task();
        }
    }

    std::mutex lock_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> tasks_;
    unsigned threads_ = 0;
};
#endif

} // namespace

unsigned TRunRecord::HelperThreads()
{
#ifndef __EMSCRIPTEN__
    return THelpers::Instance().Threads();
#else
    return 0;
#endif
}

void TRunRecord::Prefetch(const std::size_t* stretches, std::size_t count) const
{
    // Only what the room holds, and only what is not kept already.
    std::vector<std::size_t> missing;
    std::size_t reports = 0;
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t stretch = stretches[n];
        reports += static_cast<std::size_t>(ReportsIn(stretch));
        if (reports * sizeof(TStepReport) > kCacheBytes)
            break;
        if (!Kept(stretch))
            missing.push_back(stretch);
    }
    if (missing.size() < 2)
        return;
    // The engine keeps no state and each thread has its own floating-point
    // flags, so stretches recompute side by side exactly as one by one.
    const auto job = std::make_shared<TPrefetchJob>(params_, missing.size());
    for (const std::size_t stretch : missing) {
        job->Starts.push_back(starts_[stretch].Point);
        job->Counts.push_back(ReportsIn(stretch));
    }
#ifndef __EMSCRIPTEN__  // a module built without threads has no helpers
    const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, THelpers::kMost + 1);
    const unsigned helpers = static_cast<unsigned>(std::min<std::size_t>(cores, missing.size())) - 1;
    if (helpers > 0)
        THelpers::Instance().Offer([job] { job->TakeUnstarted(); }, helpers);
#endif
    job->TakeUnstarted();
    // What helpers still have in hand, the caller finishes too.
    for (std::size_t n = 0; n < missing.size(); ++n)
        if (!job->Finished[n].load())
            job->Recompute(n);
    const std::lock_guard<std::mutex> lock(job->Publish);
    for (std::size_t n = missing.size(); n-- > 0;)
        Keep(missing[n], std::move(job->Results[n]));
}

void TRunRecord::Replay(std::int64_t first, std::int64_t count, TRunSink& sink) const
{
    first = std::max<std::int64_t>(0, first);
    count = std::min(count, count_ - first);
    if (count <= 0)
        return;
    const std::size_t stretch =
        static_cast<std::size_t>(std::upper_bound(firsts_.begin(), firsts_.end(), first) - firsts_.begin()) - 1;
    // From the stretch's start, the reports before `first` are recomputed and passed over.
    class TFromFirst : public TRunSink
    {
    public:
        TFromFirst(TRunSink& sink, std::int64_t skip) : sink_(sink), skip_(skip) {}
        void RunStarted() override {}
        void StepAccepted(const TStepReport& report) override
        {
            if (skip_ > 0)
                --skip_;
            else
                sink_.StepAccepted(report);
        }

    private:
        TRunSink& sink_;
        std::int64_t skip_;
    };
    const std::int64_t skip = first - FirstReportOf(stretch);
    TFromFirst from(sink, skip);
    ResumeIntegration(params_, starts_[stretch].Point, from, skip + count);
}

void TRunRecord::ReplayAttempts(std::int64_t first, std::int64_t count, TRunSink& sink) const
{
    first = std::max<std::int64_t>(0, first);
    count = std::min(count, attempts_ - first);
    if (count <= 0)
        return;
    const std::size_t stretch = static_cast<std::size_t>(
        std::upper_bound(attemptsBefore_.begin(), attemptsBefore_.end(), first) - attemptsBefore_.begin()) - 1;
    // From the stretch's start, the attempts before `first` are recomputed and passed over.
    class TAttemptsFrom : public TRunSink
    {
    public:
        TAttemptsFrom(TRunSink& sink, std::int64_t skip, std::int64_t count) : sink_(sink), skip_(skip), left_(count) {}
        void RunStarted() override {}
        void StepAccepted(const TStepReport&) override {}
        void AttemptMade(const TAttemptReport& attempt) override
        {
            if (skip_ > 0) {
                --skip_;
                return;
            }
            if (left_-- > 0)
                sink_.AttemptMade(attempt);
        }

    private:
        TRunSink& sink_;
        std::int64_t skip_, left_;
    };
    TAttemptsFrom from(sink, first - attemptsBefore_[stretch], count);
    // The last attempt asked for is at most that of the report that follows it.
    const std::int64_t reports = count_ - firsts_[stretch];
    TRunParams params = params_;
    params.StepsNum = static_cast<std::int32_t>(std::min<std::int64_t>(params_.StepsNum, first + count - attemptsBefore_[stretch]));
    ResumeIntegration(params, starts_[stretch].Point, from, reports);
}
