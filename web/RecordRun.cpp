// The run in the page's worker, kept in the run record: the engine goes in
// slices, so that the worker can answer the page between two of them (a stop,
// a view), and the record's memory stays flat at any length. A chart's view
// gets its drawing data from the record: what its pixels need, with steps
// recomputed only where the view shows few of them to a pixel.

#include "ErrorText.h"
#include "FloatingPointFault.h"
#include "IntegrationRun.h"
#include "RunFields.h"
#include "RecordedSeries.h"
#include "ReportRow.h"
#include "RunRecord.h"
#include "AxisRule.h"
#include "StretchRule.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

// Hands reports to the page, in rows of width doubles (the worker posts them).
EM_JS(void, rk2_post_reports, (const double* values, int count, int width), {
    Module.onBatch(HEAPF64.slice(values >> 3, (values >> 3) + count * width));
});

namespace
{

// Each report goes into the record, and to the page in batches: every 16 ms
// of running at most, so that the page repaints while the run goes on.
class TRecordingSink : public TRunSink
{
public:
    explicit TRecordingSink(TRunRecord& record) : record_(record) {}

    void RunStarted() override
    {
        record_.RunStarted();
        buffer_.clear();
        lastPost_ = emscripten_get_now();
    }

    void StepAccepted(const TStepReport& r) override
    {
        record_.StepAccepted(r);
        last_ = r;
        buffer_.resize(buffer_.size() + kReportFields);
        WriteReportRow(r, buffer_.data() + buffer_.size() - kReportFields);
        if ((buffer_.size() / kReportFields) % 64 == 0 && emscripten_get_now() - lastPost_ >= 16.0)
            Post();
    }

    void Post()
    {
        if (!buffer_.empty())
            rk2_post_reports(buffer_.data(), static_cast<int>(buffer_.size() / kReportFields), kReportFields);
        buffer_.clear();
        lastPost_ = emscripten_get_now();
    }

    void AttemptMade(const TAttemptReport& attempt) override { lastAttempt_ = attempt; }

    const TStepReport& Last() const { return last_; }
    const TAttemptReport& LastAttempt() const { return lastAttempt_; }

private:
    TRunRecord& record_;
    TAttemptReport lastAttempt_{};
    std::vector<double> buffer_;
    double lastPost_ = 0.0;
    TStepReport last_{};
};

TRunRecord Record;
TRecordingSink Sink(Record);
TRunResumePoint Next{};
std::int64_t AttemptsLeft = 0;
std::string FaultText;
TRunSummary Summary;  // of the whole run, over its slices
// Points one series' view had recomputed, for the other series of its chart.
TSiblingPoints PathSibling, ErrorSibling;
std::vector<double> ViewData;

// The page's mapping of an axis, as the chart core maps (AxisRule.h).
using TPageAxis = TAxisMapping;

bool Finite(double value) { return value - value == 0.0; }

// A stretch's extent in pixels, in increasing order; false where a position is not a number.
bool PixelBox(const TPageAxis& h, const TPageAxis& v, const TStretchBounds& bounds, double& x0, double& x1, double& y0,
              double& y1)
{
    x0 = h.Pixel(bounds.MinX);
    x1 = h.Pixel(bounds.MaxX);
    y0 = v.Pixel(bounds.MinY);
    y1 = v.Pixel(bounds.MaxY);
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);  // a vertical axis grows upwards
    return Finite(x0) && Finite(x1) && Finite(y0) && Finite(y1);
}

// An arrow series' view: the pixels lit by arrows that light only their ends
// (each once), and the arrows that are longer, in pixels.
class TArrowView : public TArrowChainVisitor
{
public:
    TArrowView(const TPageAxis& h, const TPageAxis& v, int left, int top, int right, int bottom, double headReach)
        : h_(h), v_(v), left_(left), top_(top), width_(std::max(0, right - left)), height_(std::max(0, bottom - top)),
          reach_{left - headReach, right + headReach, top - headReach, bottom + headReach},
          lit_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_))
    {
    }

    TStretchChoice Stretch(const TStretchBounds& bounds) override
    {
        double x0, x1, y0, y1;
        if (!PixelBox(h_, v_, bounds, x0, x1, y0, y1))
            return scDescend;
        const TStretchChoice choice = ArrowStretchChoice(x0, x1, y0, y1, reach_);
        if (choice == scTaken) {
            Light(x0, y0);
            Light(x1, y1);
            Light(x0, y1);
            Light(x1, y0);
        }
        return choice;
    }

    void Arrow(double valueX0, double valueY0, double valueX1, double valueY1) override
    {
        const double x0 = h_.Pixel(valueX0), y0 = v_.Pixel(valueY0), x1 = h_.Pixel(valueX1), y1 = v_.Pixel(valueY1);
        if (!Finite(x0) || !Finite(y0) || !Finite(x1) || !Finite(y1))
            return;
        if (ArrowIsItsEnds(x0, y0, x1, y1)) {
            Light(x0, y0);
            Light(x1, y1);
            return;
        }
        if (std::max(x0, x1) < reach_.Left || std::min(x0, x1) > reach_.Right || std::max(y0, y1) < reach_.Top
            || std::min(y0, y1) > reach_.Bottom)
            return;
        arrows_.insert(arrows_.end(), {x0, y0, x1, y1});
    }

    // [dots, arrows, dot columns and rows..., arrows' x0, y0, x1, y1...]
    void Write(std::vector<double>& out) const
    {
        out.assign({double(dots_.size() / 2), double(arrows_.size() / 4)});
        out.insert(out.end(), dots_.begin(), dots_.end());
        out.insert(out.end(), arrows_.begin(), arrows_.end());
    }

private:
    void Light(double x, double y)
    {
        const double column = PixelFloor(x) - left_, row = PixelFloor(y) - top_;
        if (!(column >= 0 && column < width_ && row >= 0 && row < height_))
            return;
        const std::size_t cell = static_cast<std::size_t>(row) * width_ + static_cast<std::size_t>(column);
        if (lit_[cell])
            return;
        lit_[cell] = true;
        dots_.insert(dots_.end(), {column + left_, row + top_});
    }

    TPageAxis h_, v_;
    int left_, top_, width_, height_;
    TArrowReach reach_;
    std::vector<bool> lit_;
    std::vector<double> dots_;
    std::vector<double> arrows_;
};

// An area series' view: of the points in each pixel column only the first,
// the last, the highest and the lowest, in their order: a line through them
// lights what a line through all of them lights (M4). The page's area lines
// start from the first point of a column whose centre is the nearest, so the
// first point past each half-pixel is kept too. The record may be walked
// twice over, the first time for its verdicts alone (to recompute ahead):
// a walk that starts again starts the points again.
class TAreaView : public TPointRunVisitor
{
public:
    TAreaView(const TPageAxis& h, const TPageAxis& v, int left, int right)
        : h_(h), v_(v), left_(left), right_(right)
    {
    }

    TStretchChoice Stretch(const TStretchBounds& bounds) override
    {
        if (bounds.MinX < lastFirst_)
            StartAgain();
        lastFirst_ = bounds.MinX;
        double x0, x1, y0, y1;
        if (!PixelBox(h_, v_, bounds, x0, x1, y0, y1))
            return scDescend;
        const TStretchChoice choice = AreaStretchChoice(x0, x1, left_, right_ - 1);
        if (choice == scTaken) {
            // Within one column, the stretch is its lowest and highest value.
            Add(x0, y1);
            Add(x1, y0);
        }
        return choice;
    }

    void Point(double valueX, double valueY) override
    {
        if (!seeded_) {
            seeded_ = true;  // the walk's first point, before any stretch
            seedX_ = valueX;
            seedY_ = valueY;
        }
        const double x = h_.Pixel(valueX), y = v_.Pixel(valueY);
        if (Finite(x) && Finite(y))
            Add(x, y);
    }

    void Write(std::vector<double>& out)
    {
        Flush();
        out.assign({double(points_.size() / 2)});
        out.insert(out.end(), points_.begin(), points_.end());
    }

private:
    struct TKept
    {
        int Order;
        double X, Y;
    };

    void StartAgain()
    {
        points_.clear();
        count_ = 0;
        seeded_ = false;
        Point(seedX_, seedY_);
    }

    void Add(double x, double y)
    {
        const double column = PixelFloor(x);
        const double nearest = PixelFloor(x + 0.5);
        if (count_ == 0 || column != column_) {
            Flush();
            column_ = column;
            first_ = low_ = high_ = last_ = TKept{0, x, y};
            nearestFirst_ = TKept{-1, x, y};
            nearest_ = nearest;
            count_ = 1;
            return;
        }
        const TKept point{count_++, x, y};
        if (y < high_.Y)
            high_ = point;
        if (y > low_.Y)
            low_ = point;
        last_ = point;
        if (nearest != nearest_) {
            nearest_ = nearest;
            nearestFirst_ = point;
        }
    }

    void Flush()
    {
        if (count_ == 0)
            return;
        TKept kept[5] = {first_, high_, low_, last_, nearestFirst_};
        std::sort(kept, kept + 5, [](const TKept& a, const TKept& b) { return a.Order < b.Order; });
        for (int n = 0; n < 5; ++n)
            if (kept[n].Order >= 0 && (n == 0 || kept[n].Order != kept[n - 1].Order))
                points_.insert(points_.end(), {kept[n].X, kept[n].Y});
        count_ = 0;
    }

    TPageAxis h_, v_;
    int left_, right_;
    double column_ = 0.0, nearest_ = 0.0;
    double lastFirst_ = 0.0;
    bool seeded_ = false;
    double seedX_ = 0.0, seedY_ = 0.0;
    int count_ = 0;
    TKept first_{}, high_{}, low_{}, last_{}, nearestFirst_{};
    std::vector<double> points_;
};

} // namespace

extern "C" {

// Prepares a run over a parameter row (rk2_params()); its reports go
// out through Module.onBatch as rk2_run_slice makes them.
EMSCRIPTEN_KEEPALIVE void rk2_run_begin(const double* v)
{
    const TRunParams p = ReadParamsRow(v);
    Record.Prepare(p);
    Sink.RunStarted();  // no view shows the run before until this one starts
    Next = StartPointOf(p);
    AttemptsLeft = p.StepsNum;
    Summary = TRunSummary{};
    PathSibling.Clear(-1);
    ErrorSibling.Clear(-1);
}

// Goes on with the run for at most `reports` accepted steps, ending after a
// step: 0 while it has more to do, 1 when it ended, 2 when a floating-point
// fault ended it (the error box's text is then rk2_run_text()).
EMSCRIPTEN_KEEPALIVE int rk2_run_slice(int reports)
{
    TRunParams params = Record.Params();
    params.StepsNum = static_cast<std::int32_t>(AttemptsLeft);  // the budget counts from the resume point
    TRunSummary summary;
    const auto add = [](const TRunSummary& slice) {
        Summary.Attempts += slice.Attempts;
        Summary.Accepted += slice.Accepted;
        Summary.Rejected += slice.Rejected;
        Summary.End = slice.End;
    };
    try
    {
        summary = ResumeIntegration(params, Next, Sink, reports);
    }
    catch (const TFloatingPointFault& fault)
    {
        add(fault.Summary());
        Summary.End = reFault;
        FaultText = ErrorBoxTextOf(fault.what());
        Sink.Post();
        return 2;
    }
    add(summary);
    AttemptsLeft -= summary.Attempts;
    if (summary.Accepted < reports || summary.End == reStopRule || AttemptsLeft <= 0) {
        Sink.Post();
        return 1;
    }
    Next = ResumePointAfter(Record.Params(), Sink.Last());
    return 0;
}

// One attempt of a paused run, whatever its decision: 0 while the run has
// more to do, 1 when it ended, 2 on a floating-point fault, as rk2_run_slice.
EMSCRIPTEN_KEEPALIVE int rk2_run_attempt()
{
    if (AttemptsLeft <= 0)
        return 1;
    TRunParams params = Record.Params();
    params.StepsNum = static_cast<std::int32_t>(AttemptsLeft);
    TRunSummary summary;
    try
    {
        summary = AttemptOnce(params, Next, Sink);
    }
    catch (const TFloatingPointFault& fault)
    {
        Summary.Attempts += fault.Summary().Attempts;
        Summary.Accepted += fault.Summary().Accepted;
        Summary.Rejected += fault.Summary().Rejected;
        Summary.End = reFault;
        FaultText = ErrorBoxTextOf(fault.what());
        Sink.Post();
        return 2;
    }
    Summary.Attempts += summary.Attempts;
    Summary.Accepted += summary.Accepted;
    Summary.Rejected += summary.Rejected;
    AttemptsLeft -= summary.Attempts;
    Sink.Post();
    const bool ended = summary.End == reStopRule || AttemptsLeft <= 0;
    Summary.End = summary.End == reStopRule ? reStopRule : reBudget;
    return ended ? 1 : 0;
}

// The last attempt made: t, h, the full step's X and Y, the two half steps'
// X and Y, E and the decision (TStepDecision).
EMSCRIPTEN_KEEPALIVE const double* rk2_run_last_attempt()
{
    static double values[8];
    const TAttemptReport& a = Sink.LastAttempt();
    const double row[8] = {a.T, a.Step, a.XFull, a.YFull, a.XHalf, a.YHalf, a.E, double(a.Decision)};
    std::copy(row, row + 8, values);
    return values;
}

// A whole run in one call, as rk2_run_begin and slices until it ends: 0 when
// it ended normally, 1 on a floating-point fault (for scripts that want a
// run and no page).
EMSCRIPTEN_KEEPALIVE int rk2_run(const double* v)
{
    rk2_run_begin(v);
    int outcome;
    while ((outcome = rk2_run_slice(1 << 20)) == 0) {
    }
    return outcome == 2 ? 1 : 0;
}

// Sends the reports not posted yet.
EMSCRIPTEN_KEEPALIVE void rk2_run_post()
{
    Sink.Post();
}

// How the run ended so far: TRunEnd, steps accepted, steps rejected.
EMSCRIPTEN_KEEPALIVE const int* rk2_run_summary()
{
    static int values[3];
    values[0] = Summary.End, values[1] = Summary.Accepted, values[2] = Summary.Rejected;
    return values;
}

// Where the run stands: time reached, step of the last attempt, steps accepted and rejected.
EMSCRIPTEN_KEEPALIVE const double* rk2_run_progress()
{
    static double values[4];
    values[0] = Summary.Accepted > 0 ? Sink.Last().T : 0.0;
    values[1] = Sink.LastAttempt().Step, values[2] = Summary.Accepted, values[3] = Summary.Rejected;
    return values;
}

EMSCRIPTEN_KEEPALIVE const char* rk2_run_text()
{
    return FaultText.c_str();
}

EMSCRIPTEN_KEEPALIVE double rk2_record_count()
{
    return static_cast<double>(Record.Count());
}

EMSCRIPTEN_KEEPALIVE double rk2_record_bytes()
{
    return static_cast<double>(Record.Bytes());
}

// The view of a trajectory (exact or computed) for a plot of columns
// left..right-1 and rows top..bottom-1; see TArrowView::Write. The data stay
// valid until the next view.
EMSCRIPTEN_KEEPALIVE const double* rk2_view_path(int exact, double hOrigin, double hBase, double hScale, double vOrigin,
                                                 double vBase, double vScale, int left, int top, int right, int bottom,
                                                 double headReach)
{
    TArrowView view({hOrigin, hBase, hScale}, {vOrigin, vBase, vScale}, left, top, right, bottom, headReach);
    if (Record.Count() > 0)
        TRecordedPath(Record, exact != 0, PathSibling).Walk(view);
    view.Write(ViewData);
    return ViewData.data();
}

// The view of an error against t (0 global, 1 local, 2 its estimate); see
// TAreaView::Write. vLog: the errors on a logarithmic scale, values not above
// zero at the coordinate vFloor.
EMSCRIPTEN_KEEPALIVE const double* rk2_view_error(int kind, double hOrigin, double hBase, double hScale, double vOrigin,
                                                  double vBase, double vScale, int left, int right, int vLog,
                                                  double vFloor)
{
    TAreaView view({hOrigin, hBase, hScale}, {vOrigin, vBase, vScale, vLog != 0, vFloor}, left, right);
    if (Record.Count() > 0) {
        // The local error keeps its points for its estimate, asked for right after it.
        const TErrorKind error = static_cast<TErrorKind>(std::clamp(kind, 0, 2));
        if (error == ekLocErr)
            TRecordedError(Record, error, &ErrorSibling, ekLocErrEst).Walk(view);
        else if (error == ekLocErrEst)
            TRecordedError(Record, error, nullptr, ekGlobErr, &ErrorSibling).Walk(view);
        else
            TRecordedError(Record, error).Walk(view);
    }
    view.Write(ViewData);
    return ViewData.data();
}

// Whether an arrow between these pixel positions lights only its ends' pixels.
EMSCRIPTEN_KEEPALIVE int rk2_arrow_is_its_ends(double x0, double y0, double x1, double y1)
{
    return ArrowIsItsEnds(x0, y0, x1, y1);
}

} // extern "C"
