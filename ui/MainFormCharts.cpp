#include "MainFormCharts.h"

#include "ChartSettings.h"
#include "UiTexts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QColor>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFont>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QString>
#include <QWidget>

#include <array>
#include <span>

namespace {

QColor ColourOf(TRgb rgb)
{
    return rgb == kPointColour ? QColor() : QColor((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

TChartPen PenOf(const TPenSettings& pen)
{
    static_assert(lnClear == static_cast<int>(psClear) && lnDashDotDot == static_cast<int>(psDashDotDot));
    return TChartPen{pen.Visible, ColourOf(pen.Colour), static_cast<TChartPenStyle>(pen.Style), pen.SmallDots};
}

// The colour each point of a series is added with.
const QColor& PointColourOf(TSeriesData data)
{
    static const std::array<QColor, sdLocErrEst + 1> colours = [] {
        std::array<QColor, sdLocErrEst + 1> table;
        for (const TChartSettings& chart : ResultChartSettings())
            for (const TSeriesSettings& series : chart.Series)
                table[series.Data] = ColourOf(series.PointColour);
        return table;
    }();
    return colours[data];
}

TChartAxis& AxisOf(TChart& chart, TAxisSide side)
{
    switch (side) {
    case axLeft: return chart.LeftAxis();
    case axRight: return chart.RightAxis();
    case axTop: return chart.TopAxis();
    default: return chart.BottomAxis();
    }
}

void ConfigureChart(TChart& chart, const TChartSettings& settings)
{
    chart.Title().Text = QString::fromUtf8(UiText(settings.Title));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(settings.TitlePixels);
    chart.Title().Font = font;
    chart.Title().Color = ColourOf(settings.TitleColour);
    // The plot shows the chart's own background through a clear back wall.
    chart.BackWall().Color = QColor(255, 255, 255);
    chart.BackWall().Style = bsClear;
    chart.View3D = false;
    chart.AllowZoom = true;
    chart.AllowPanning = pmBoth;
    chart.Legend().Visible = settings.Legend;
    if (settings.Legend) {
        chart.Legend().Alignment = laBottom;
        chart.Legend().LegendStyle = lsSeries;
    }
    chart.AnimatedZoom = settings.AnimatedZoomSteps > 0;
    if (chart.AnimatedZoom)
        chart.AnimatedZoomSteps = settings.AnimatedZoomSteps;
    for (const TAxisSettings& axis : settings.Axes)
        ApplyAxisSettings(AxisOf(chart, axis.Side), axis);
}

TChartSeries& AddSeries(TChart& chart, const TSeriesSettings& settings)
{
    TChartSeries* added = nullptr;
    if (settings.Kind == skArrow) {
        TArrowSeries& series = chart.AddSeries<TArrowSeries>();
        series.Pointer = TSeriesPointer{true, psRectangle, false};
        series.Marks = TSeriesMarks{false, 0, true, false};
        added = &series;
    } else {
        TAreaSeries& series = chart.AddSeries<TAreaSeries>();
        series.DrawArea = true;
        series.Pointer = TSeriesPointer{false, psRectangle, true};
        series.Marks = TSeriesMarks{false, 8, false, true};
        series.AreaBrush = TChartBrush{ColourOf(settings.AreaColour), settings.Filled ? bsSolid : bsClear};
        series.LinePen = PenOf(settings.Line);
        series.AreaLinesPen = PenOf(settings.AreaLines);
        added = &series;
    }
    added->Title = QString::fromUtf8(UiText(settings.Title));
    added->SetSeriesColor(ColourOf(settings.Colour));
    added->HorizAxis = settings.Horizontal == axTop ? aTopAxis : aBottomAxis;
    added->VertAxis = settings.Vertical == axRight ? aRightAxis : aLeftAxis;
    added->ShowInLegend = settings.InLegend;
    return *added;
}

} // namespace

TResultSeries ConfigureResultCharts(TChart& chartPath, TChart& chartDiff, TChart& chartGlobDiff)
{
    TResultSeries result{};
    TChart* const charts[] = {&chartPath, &chartDiff, &chartGlobDiff};
    const std::span<const TChartSettings> settings = ResultChartSettings();
    for (std::size_t index = 0; index < settings.size(); ++index) {
        TChart& chart = *charts[index];
        ConfigureChart(chart, settings[index]);
        for (const TSeriesSettings& series : settings[index].Series) {
            TChartSeries& added = AddSeries(chart, series);
            switch (series.Data) {
            case sdComputedPath: result.Series1 = &dynamic_cast<TArrowSeries&>(added); break;
            case sdExactPath: result.Series2 = &dynamic_cast<TArrowSeries&>(added); break;
            case sdGlobErr: result.Series3 = &dynamic_cast<TAreaSeries&>(added); break;
            case sdLocErrEst: result.Series4 = &dynamic_cast<TAreaSeries&>(added); break;
            case sdLocErr: result.Series5 = &dynamic_cast<TAreaSeries&>(added); break;
            }
        }
    }
    return result;
}

TResultCharts::TResultCharts(TChart& chartPath, TChart& chartDiff, TChart& chartGlobDiff,
                             std::size_t mostStretches)
    : chartPath_(chartPath), chartDiff_(chartDiff), chartGlobDiff_(chartGlobDiff), record_(mostStretches)
{
}

TResultCharts::~TResultCharts()
{
    // The charts may outlive this object: they must not keep its stores.
    AttachStores(false);
}

void TResultCharts::AttachStores(bool attach)
{
    dynamic_cast<TArrowSeries&>(chartPath_.Series(0)).SetStore(attach ? &computed_ : nullptr);
    dynamic_cast<TArrowSeries&>(chartPath_.Series(1)).SetStore(attach ? &exact_ : nullptr);
    dynamic_cast<TAreaSeries&>(chartDiff_.Series(0)).SetStore(attach ? &locErr_ : nullptr);
    dynamic_cast<TAreaSeries&>(chartDiff_.Series(1)).SetStore(attach ? &locErrEst_ : nullptr);
    dynamic_cast<TAreaSeries&>(chartGlobDiff_.Series(0)).SetStore(attach ? &globErr_ : nullptr);
}

void TResultCharts::PrepareRun(const TRunParams& params)
{
    record_.Prepare(params);
}

void TResultCharts::RunStarted()
{
    chartPath_.Series(0).Clear();
    chartPath_.Series(1).Clear();
    chartDiff_.Series(0).Clear();
    chartDiff_.Series(1).Clear();
    chartGlobDiff_.Series(0).Clear();
    if (record_.Prepared())
        record_.RunStarted();
    AttachStores(record_.Prepared());
    // Zero error at t = 0: every error curve starts at the origin.
    dynamic_cast<TAreaSeries&>(chartGlobDiff_.Series(0)).AddXY(0, 0, QString(), PointColourOf(sdGlobErr));
    dynamic_cast<TAreaSeries&>(chartDiff_.Series(0)).AddXY(0, 0, QString(), PointColourOf(sdLocErr));
    dynamic_cast<TAreaSeries&>(chartDiff_.Series(1)).AddXY(0, 0, QString(), PointColourOf(sdLocErrEst));
}

void TResultCharts::AddStep(const TStepReport& report)
{
    // The record first: a stored series draws from it.
    if (record_.Prepared())
        record_.StepAccepted(report);
    dynamic_cast<TArrowSeries&>(chartPath_.Series(0))
        .AddArrow(report.XPrev, report.YPrev, report.XNew, report.YNew, QString(), PointColourOf(sdComputedPath));
    dynamic_cast<TArrowSeries&>(chartPath_.Series(1))
        .AddArrow(report.XExPrev, report.YExPrev, report.XEx, report.YEx, QString(), PointColourOf(sdExactPath));
    dynamic_cast<TAreaSeries&>(chartGlobDiff_.Series(0)).AddXY(report.T, report.GlobErr, QString(), PointColourOf(sdGlobErr));
    dynamic_cast<TAreaSeries&>(chartDiff_.Series(0)).AddXY(report.T, report.LocErr, QString(), PointColourOf(sdLocErr));
    dynamic_cast<TAreaSeries&>(chartDiff_.Series(1)).AddXY(report.T, report.LocErrEst, QString(), PointColourOf(sdLocErrEst));
}

void TResultCharts::RefreshCharts()
{
    chartPath_.Refresh();
    chartDiff_.Refresh();
    chartGlobDiff_.Refresh();
}

void TResultCharts::StepAccepted(const TStepReport& report)
{
    AddStep(report);
    RefreshCharts();
}

// ---- TKeptAliveRun ----

namespace {

int RunsGoingOn = 0;

// What the user does with mouse, keyboard, pen or touch, as a widget receives it.
bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

bool IsKey(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::KeyRelease;
}

// Whether an event is the user's doing rather than the program's. The window
// system's events are spontaneous; keys count whatever they look like: with a
// screen reader listening, Qt's accessibility bridge takes every key from the
// window system, offers it to the screen reader over the bus and, when the
// reader lets it pass, sends it on from the program itself, no longer
// spontaneous. The program sends no keys of its own.
bool IsFromTheUser(const QEvent& event)
{
    return event.spontaneous() || IsKey(event.type());
}

// A copy of an input event to deliver later. Mouse events are made afresh: a
// clone would share its points with the original, which Qt goes on changing.
std::unique_ptr<QEvent> CopyOf(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        return std::make_unique<QMouseEvent>(mouse.type(), mouse.position(), mouse.scenePosition(),
                                             mouse.globalPosition(), mouse.button(), mouse.buttons(),
                                             mouse.modifiers(), mouse.pointingDevice());
    }
    default:
        return std::unique_ptr<QEvent>(event.clone());
    }
}

// Qt offers a wheel event from the window system to the widget under the
// mouse and then up its parents until one takes it (a spin edit's inner line
// edit passes it on to the spin edit); one the program posts goes to its
// receiver only. A held wheel event is therefore offered up the parents here.
void ReplayWheel(QWidget& receiver, const QWheelEvent& wheel)
{
    QPointF position = wheel.position();
    for (QWidget* widget = &receiver; widget; widget = widget->parentWidget()) {
        QWheelEvent offered(position, wheel.globalPosition(), wheel.pixelDelta(), wheel.angleDelta(),
                            wheel.buttons(), wheel.modifiers(), wheel.phase(), wheel.inverted(), wheel.source(),
                            wheel.pointingDevice());
        QCoreApplication::sendEvent(widget, &offered);
        if (offered.isAccepted() || widget->isWindow())
            return;
        position += widget->pos();
    }
}

} // namespace

TKeptAliveRun::TKeptAliveRun(TRunSink& charts, QWidget& window)
    : charts_(charts), window_(&window), lastChance_(std::chrono::steady_clock::now())
{
    QCoreApplication::instance()->installEventFilter(this);
    ++RunsGoingOn;
    QApplication::setOverrideCursor(Qt::BusyCursor);
}

TKeptAliveRun::~TKeptAliveRun()
{
    --RunsGoingOn;
    QCoreApplication::instance()->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    // The input held back during the run goes to its widgets now, in the order
    // it came; unless the window is to close, when it would only start more work.
    if (closeRequested_)
        return;
    for (THeldInput& input : heldInput_) {
        if (!input.Widget)
            continue;
        if (input.Event->type() == QEvent::Wheel && input.Widget->isWidgetType()) {
            // Queued behind the input posted before it, so the order holds.
            auto* receiver = static_cast<QWidget*>(input.Widget.data());
            std::shared_ptr<QEvent> wheel(input.Event.release());
            QMetaObject::invokeMethod(
                receiver, [receiver, wheel] { ReplayWheel(*receiver, static_cast<const QWheelEvent&>(*wheel)); },
                Qt::QueuedConnection);
        } else {
            QCoreApplication::postEvent(input.Widget, input.Event.release());
        }
    }
}

bool TKeptAliveRun::Running()
{
    return RunsGoingOn > 0;
}

void TKeptAliveRun::RunStarted()
{
    charts_.RunStarted();
    lastChance_ = std::chrono::steady_clock::now();
}

namespace
{

std::function<void()>& StepWatcher()
{
    static std::function<void()> watcher;
    return watcher;
}

} // namespace

void TKeptAliveRun::SetStepWatcher(std::function<void()> watcher)
{
    StepWatcher() = std::move(watcher);
}

void TKeptAliveRun::StepAccepted(const TStepReport& report)
{
    charts_.StepAccepted(report);
    if (StepWatcher())
        StepWatcher()();
    if (std::chrono::steady_clock::now() - lastChance_ >= kInterval)
        LetTheWindowLive();
    if (closeRequested_)
        throw TRunClosed{};
    if (stopRequested_)
        throw TRunStopped{};
}

void TKeptAliveRun::LetTheWindowLive()
{
    // Qt's own ExcludeUserInputEvents would hold back the window system's close
    // request together with the input (X11 files it so), so everything is let
    // through here and the input is held back by eventFilter instead.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    lastChance_ = std::chrono::steady_clock::now();
}

bool TKeptAliveRun::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Close) {
        // Not now: the run ends first.
        closeRequested_ = true;
        event->ignore();
        return true;
    }
    // Input from the user is held back where it reaches a widget, in the
    // widget's own terms (positions included), and reaches it after the run.
    if (!watched->isWidgetType() || !IsFromTheUser(*event))
        return false;
    // The windows a chart opens during the run (its menu, the file dialog,
    // a box about a file) are the user's as usual, Esc included.
    if (static_cast<QWidget*>(watched)->window() != window_)
        return false;
    if (IsKey(event->type()) && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Esc is the user's way to end the run: taken here, not held for later.
        if (event->type() == QEvent::KeyPress)
            stopRequested_ = true;
        return true;
    }
    // The charts answer at once: zoom, pan, un-zoom and their menu change
    // only what is shown, and the run goes on drawing into the new view.
    if (qobject_cast<TChart*>(watched))
        return false;
    if (IsUserInput(event->type())) {
        // A mouse moved about for the whole of a long run would pile up moves
        // without end: of moves in a row, only the last one matters.
        if (event->type() == QEvent::MouseMove && !heldInput_.empty()) {
            THeldInput& last = heldInput_.back();
            if (last.Widget == watched && last.Event->type() == QEvent::MouseMove
                && static_cast<QMouseEvent*>(last.Event.get())->buttons()
                       == static_cast<QMouseEvent*>(event)->buttons()) {
                last.Event = CopyOf(*event);
                return true;
            }
        }
        heldInput_.push_back(THeldInput{watched, CopyOf(*event)});
        return true;
    }
    return false;
}
