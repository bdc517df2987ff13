#include "RecordedSeries.h"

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

} // namespace

void TRecordedPath::Walk(TArrowChainVisitor& visitor) const
{
    record_.Walk(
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
    visitor.Point(0.0, 0.0);  // the seed: no error at t = 0
    record_.Walk(
        [&](const TStretchSummary& summary) {
            return VerdictOf(visitor.Stretch(
                TStretchBounds{summary.TFirst, summary.TLast, summary.ErrorMin[kind_], summary.ErrorMax[kind_]}));
        },
        [&](std::size_t stretch) {
            const TStretchStart& start = record_.StartOf(stretch);
            visitor.Point(start.Point.T, start.Errors[kind_]);
            for (const TStepReport& r : record_.ReportsOf(stretch))
                visitor.Point(r.T, ErrorOf(r, kind_));
        });
}
