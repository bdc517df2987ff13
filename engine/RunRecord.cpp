#include "RunRecord.h"

#include <algorithm>
#include <atomic>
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

TRunRecord::TRunRecord(std::size_t mostStretches)
    : mostStretches_(std::max<std::size_t>(2, mostStretches))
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
    levels_.clear();
    ForgetRecomputed();
}

std::int64_t TRunRecord::ReportsIn(std::size_t stretch) const
{
    return std::min(stretchLength_, count_ - FirstReportOf(stretch));
}

void TRunRecord::OpenStretch(const TStepReport& report)
{
    starts_.push_back(next_);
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

void TRunRecord::StepAccepted(const TStepReport& report)
{
    // A full record merges its stretches first: then the report may still
    // belong to the last one, now twice as long.
    if (count_ % stretchLength_ == 0 && starts_.size() == mostStretches_)
        MergeStretches();
    if (count_ % stretchLength_ == 0) {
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
    next_.Point = ResumePointAfter(params_, report);
    ErrorsOf(report, next_.Errors);
}

void TRunRecord::MergeStretches()
{
    // Pairs of neighbours become one stretch of twice the length: the first's
    // start, and both summaries.
    std::vector<TStretchSummary>& summaries = levels_[0];
    const std::size_t pairs = (starts_.size() + 1) / 2;
    for (std::size_t pair = 0; pair < pairs; ++pair) {
        starts_[pair] = starts_[2 * pair];
        TStretchSummary merged = summaries[2 * pair];
        if (2 * pair + 1 < summaries.size())
            merged.Include(summaries[2 * pair + 1]);
        summaries[pair] = merged;
    }
    starts_.resize(pairs);
    summaries.resize(pairs);
    stretchLength_ *= 2;
    RebuildTree();
    ForgetRecomputed();
}

void TRunRecord::RebuildTree()
{
    levels_.resize(1);
    while (levels_.back().size() > 1) {
        const std::vector<TStretchSummary>& below = levels_.back();
        std::vector<TStretchSummary> above;
        above.reserve((below.size() + kFanOut - 1) / kFanOut);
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
    std::size_t bytes = sizeof(*this) + starts_.capacity() * sizeof(TStretchStart);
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
    std::vector<std::vector<TStepReport>> results(missing.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t n = next++; n < missing.size(); n = next++) {
            results[n].reserve(static_cast<std::size_t>(ReportsIn(missing[n])));
            TReportCollector collector(results[n]);
            ResumeIntegration(params_, starts_[missing[n]].Point, collector, ReportsIn(missing[n]));
        }
    };
#ifdef __EMSCRIPTEN__
    const unsigned cores = 1;  // a module built without threads
#else
    const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
#endif
    std::vector<std::thread> helpers;
    for (unsigned n = 1; n < std::min<std::size_t>(cores, missing.size()); ++n)
        helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers)
        helper.join();
    for (std::size_t n = missing.size(); n-- > 0;)
        Keep(missing[n], std::move(results[n]));
}

void TRunRecord::Replay(std::int64_t first, std::int64_t count, TRunSink& sink) const
{
    first = std::max<std::int64_t>(0, first);
    count = std::min(count, count_ - first);
    if (count <= 0)
        return;
    const std::size_t stretch = static_cast<std::size_t>(first / stretchLength_);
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
