#include "RecordedSeries.h"

#include <algorithm>
#include <vector>

namespace {

TStretchVerdict VerdictOf(TStretchChoice choice)
{
    switch (choice) {
    case scSkip: return svSkip;
    case scTaken: return svTaken;
    default: return svDescend;
    }
}

double ErrorOf(const TStepReport& report, TErrorKind kind)
{
    switch (kind) {
    case ekGlobErr: return report.GlobErr;
    case ekLocErr: return report.LocErr;
    default: return report.LocErrEst;
    }
}

// Walks the record twice: first to learn which stretches the view wants
// recomputed, then to draw, having them recomputed side by side a batch
// ahead. A view's verdicts depend on the summaries alone, and what a visitor
// takes whole it may take twice, so the first walk does no harm. Stretches
// whose points are at hand (kept) are not recomputed.
template <class Verdict, class Kept, class Expand>
void WalkRecomputingAhead(const TRunRecord& record, Verdict&& verdict, Kept&& kept, Expand&& expand)
{
    std::vector<std::size_t> wanted;
    record.Walk(verdict, [&](std::size_t stretch) {
        if (!kept(stretch))
            wanted.push_back(stretch);
    });
    constexpr std::size_t kBatch = 32;
    std::size_t position = 0;
    record.Walk(verdict, [&](std::size_t stretch) {
        if (!kept(stretch)) {
            if (position % kBatch == 0 && position < wanted.size())
                record.Prefetch(wanted.data() + position, std::min(kBatch, wanted.size() - position));
            ++position;
        }
        expand(stretch);
    });
}

} // namespace

void TSiblingPoints::Clear(std::int64_t recordCount)
{
    recordCount_ = recordCount;
    where_.clear();
    values_.clear();
}

bool TSiblingPoints::Begin(std::size_t stretch, std::size_t points)
{
    if ((values_.size() + 2 * points) * sizeof(double) > kMostBytes)
        return false;
    where_[stretch] = {values_.size(), points};
    return true;
}

const double* TSiblingPoints::Find(std::size_t stretch, std::int64_t recordCount, std::size_t& points) const
{
    if (recordCount != recordCount_)
        return nullptr;
    const auto found = where_.find(stretch);
    if (found == where_.end())
        return nullptr;
    points = found->second.second;
    return values_.data() + found->second.first;
}

void TRecordedPath::Walk(TArrowChainVisitor& visitor) const
{
    const std::int64_t count = record_.Count();
    if (!exact_)
        sibling_.Clear(count);
    std::size_t points = 0;
    WalkRecomputingAhead(
        record_,
        [&](const TStretchSummary& summary) {
            const TValueBox& box = exact_ ? summary.Exact : summary.Computed;
            return VerdictOf(visitor.Stretch(TStretchBounds{box.MinX, box.MaxX, box.MinY, box.MaxY}));
        },
        [&](std::size_t stretch) { return exact_ && sibling_.Find(stretch, count, points); },
        [&](std::size_t stretch) {
            if (exact_) {
                if (const double* p = sibling_.Find(stretch, count, points)) {
                    for (std::size_t i = 1; i < points; ++i)
                        visitor.Arrow(p[2 * i - 2], p[2 * i - 1], p[2 * i], p[2 * i + 1]);
                    return;
                }
            }
            const std::vector<TStepReport>& reports = record_.ReportsOf(stretch);
            if (!exact_ && !reports.empty() && sibling_.Begin(stretch, reports.size() + 1)) {
                // The exact trajectory's chain: each report starts where the one before ended.
                sibling_.Add(reports.front().XExPrev, reports.front().YExPrev);
                for (const TStepReport& r : reports)
                    sibling_.Add(r.XEx, r.YEx);
            }
            for (const TStepReport& r : reports) {
                if (exact_)
                    visitor.Arrow(r.XExPrev, r.YExPrev, r.XEx, r.YEx);
                else
                    visitor.Arrow(r.XPrev, r.YPrev, r.XNew, r.YNew);
            }
        });
}

void TRecordedError::Walk(TPointRunVisitor& visitor) const
{
    const std::int64_t count = record_.Count();
    if (keepFor_)
        keepFor_->Clear(count);
    const auto verdict = [&](const TStretchSummary& summary) {
        return VerdictOf(visitor.Stretch(
            TStretchBounds{summary.TFirst, summary.TLast, summary.ErrorMin[kind_], summary.ErrorMax[kind_]}));
    };
    // A first walk over the summaries alone settles what the stretches taken
    // whole give the view: a stretch across columns that show all its values
    // already then needs no recomputing.
    record_.Walk(verdict, [](std::size_t) {});
    visitor.Point(0.0, 0.0);  // the seed: no error at t = 0
    std::size_t points = 0;
    WalkRecomputingAhead(
        record_, verdict, [&](std::size_t stretch) { return takeFrom_ && takeFrom_->Find(stretch, count, points); },
        [&](std::size_t stretch) {
            if (takeFrom_) {
                if (const double* p = takeFrom_->Find(stretch, count, points)) {
                    for (std::size_t i = 0; i < points; ++i)
                        visitor.Point(p[2 * i], p[2 * i + 1]);
                    return;
                }
            }
            const TStretchStart& start = record_.StartOf(stretch);
            const std::vector<TStepReport>& reports = record_.ReportsOf(stretch);
            if (keepFor_ && keepFor_->Begin(stretch, reports.size() + 1)) {
                keepFor_->Add(start.Point.T, start.Errors[keptKind_]);
                for (const TStepReport& r : reports)
                    keepFor_->Add(r.T, ErrorOf(r, keptKind_));
            }
            visitor.Point(start.Point.T, start.Errors[kind_]);
            for (const TStepReport& r : reports)
                visitor.Point(r.T, ErrorOf(r, kind_));
        });
}
