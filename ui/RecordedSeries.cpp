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
// takes whole it may take twice, so the first walk does no harm.
template <class Verdict, class Expand>
void WalkRecomputingAhead(const TRunRecord& record, Verdict&& verdict, Expand&& expand)
{
    std::vector<std::size_t> wanted;
    record.Walk(verdict, [&](std::size_t stretch) { wanted.push_back(stretch); });
    constexpr std::size_t kBatch = 32;
    std::size_t position = 0;
    record.Walk(verdict, [&](std::size_t stretch) {
        if (position % kBatch == 0 && position < wanted.size())
            record.Prefetch(wanted.data() + position, std::min(kBatch, wanted.size() - position));
        ++position;
        expand(stretch);
    });
}

} // namespace

void TRecordedPath::Walk(TArrowChainVisitor& visitor) const
{
    WalkRecomputingAhead(record_,
        [&](const TStretchSummary& summary) {
            const TValueBox& box = exact_ ? summary.Exact : summary.Computed;
            return VerdictOf(visitor.Stretch(TStretchBounds{box.MinX, box.MaxX, box.MinY, box.MaxY}));
        },
        [&](std::size_t stretch) {
            for (const TStepReport& r : record_.ReportsOf(stretch)) {
                if (exact_)
                    visitor.Arrow(r.XExPrev, r.YExPrev, r.XEx, r.YEx);
                else
                    visitor.Arrow(r.XPrev, r.YPrev, r.XNew, r.YNew);
            }
        });
}

void TRecordedError::Walk(TPointRunVisitor& visitor) const
{
    const auto verdict = [&](const TStretchSummary& summary) {
        return VerdictOf(visitor.Stretch(
            TStretchBounds{summary.TFirst, summary.TLast, summary.ErrorMin[kind_], summary.ErrorMax[kind_]}));
    };
    // A first walk over the summaries alone settles what the stretches taken
    // whole give the view: a stretch across columns that show all its values
    // already then needs no recomputing.
    record_.Walk(verdict, [](std::size_t) {});
    visitor.Point(0.0, 0.0);  // the seed: no error at t = 0
    WalkRecomputingAhead(record_, verdict, [&](std::size_t stretch) {
        const TStretchStart& start = record_.StartOf(stretch);
        visitor.Point(start.Point.T, start.Errors[kind_]);
        for (const TStepReport& r : record_.ReportsOf(stretch))
            visitor.Point(r.T, ErrorOf(r, kind_));
    });
}
