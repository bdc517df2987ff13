#pragma once
// TChart: a chart widget with a title, a legend, left, right, top and bottom
// axes and an ordered list of series (ChartSeries.h).
//
// Drawing is built for charts that grow a point at a time and are repainted
// after every point. What the chart shows is kept in images: one for the
// background (title, legend, axes, grid) and one layer per series. While the
// axes keep their ranges, new points are drawn into their series' layer alone
// and only the pixels they touched are repainted, so the cost of a point does
// not depend on how many came before it. Automatic axes grow to rounded bounds
// with headroom, so that a growing run changes its scale only now and then;
// then everything is drawn again, which reduces to one pass per pixel column
// when there are far more points than pixels.

#include "ChartAxis.h"
#include "ChartLegend.h"
#include "ChartSeries.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLocale>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

struct TChartTitle
{
    bool Visible = true;
    QString Text;
    QFont Font;
    QColor Color = Qt::blue;
};

// The wall behind the plot: filled with its colour unless its style is clear.
struct TChartWall
{
    QColor Color = Qt::white;
    TChartBrushStyle Style = bsSolid;
};

enum TPanningMode { pmNone, pmHorizontal, pmVertical, pmBoth };

class TChart : public QWidget
{
    Q_OBJECT

public:
    explicit TChart(QWidget* parent = nullptr);
    ~TChart() override;

    // Settings. The non-const accessors mark the chart for a complete redraw.
    TChartTitle& Title() { return Invalidated(title_); }
    const TChartTitle& Title() const { return title_; }
    TChartLegend& Legend() { return Invalidated(legend_); }
    const TChartLegend& Legend() const { return legend_; }
    TChartWall& BackWall() { return Invalidated(backWall_); }
    const TChartWall& BackWall() const { return backWall_; }
    TChartAxis& LeftAxis() { return Invalidated(axes_[kLeft]); }
    TChartAxis& RightAxis() { return Invalidated(axes_[kRight]); }
    TChartAxis& TopAxis() { return Invalidated(axes_[kTop]); }
    TChartAxis& BottomAxis() { return Invalidated(axes_[kBottom]); }
    const TChartAxis& LeftAxis() const { return axes_[kLeft]; }
    const TChartAxis& RightAxis() const { return axes_[kRight]; }
    const TChartAxis& TopAxis() const { return axes_[kTop]; }
    const TChartAxis& BottomAxis() const { return axes_[kBottom]; }
    // The chart's own background, shown wherever nothing else is drawn.
    QColor Color() const { return color_; }
    void SetColor(const QColor& colour);
    bool AllowZoom = true;
    bool AnimatedZoom = false;
    int AnimatedZoomSteps = 8;
    TPanningMode AllowPanning = pmBoth;
    // Locale of the number labels; the user's own unless set.
    QLocale LabelLocale() const { return labelLocale_ ? *labelLocale_ : QLocale::system(); }
    void SetLabelLocale(const QLocale& locale);

    // The series, in order; the chart owns them.
    template <class TSeries>
    TSeries& AddSeries()
    {
        auto series = std::make_unique<TSeries>();
        TSeries& added = *series;
        AddSeries(std::move(series));
        return added;
    }
    TChartSeries& AddSeries(std::unique_ptr<TChartSeries> series);
    int SeriesCount() const { return static_cast<int>(series_.size()); }
    TChartSeries& Series(int index) { return *series_.at(index); }
    const TChartSeries& Series(int index) const { return *series_.at(index); }

    // Paints the complete, up-to-date chart before it returns, without going
    // back to the event loop.
    void Refresh();
    // Marks everything for drawing again (after changing settings of a series).
    void Invalidate();
    // Lets the automatic axes follow the points added so far, as a repaint
    // would, without drawing: their bounds depend on when they were looked at,
    // so points drawn a frame at a time give the ranges (and the picture) that
    // a repaint after every point gives when this follows every point.
    void FollowData() { ResolveRanges(); }

    // Zooming and scrolling, as the mouse does them.
    // Returns false, the chart left as it is, when the view would hold too
    // few doubles on an axis the data is on (AxisRule.h: the floor).
    bool ZoomToRect(const QRect& pixels);
    void UndoZoom();
    bool Zoomed() const;
    // The vertical axes on their logarithmic scale, or back on the linear one
    // with its view as it was (AxisRule.h).
    void SetLogarithmic(bool logarithmic);
    bool Logarithmic() const { return axes_[kLeft].Logarithmic; }
    // The zoom rectangle shown while dragging (and while a refused one springs back); empty when none.
    QRect RubberBand() const { return rubberBand_; }
    void Scroll(int dxPixels, int dyPixels);

    // A series' pixels in the plot as last drawn, in device pixels (for pictures of long series).
    QImage SeriesPicture(int index) const;

    // Where things are, as last drawn (empty before the first drawing).
    QRect PlotRect() const { return plot_; }
    QRect LegendRect() const { return legendRect_; }
    TAxisRange DrawnRange(const TChartAxis& axis) const;
    // The labels of an axis as last drawn, with the boxes they fill.
    struct TDrawnLabel
    {
        double Value;
        QString Text;
        QRect Box;
    };
    const std::vector<TDrawnLabel>& DrawnLabels(const TChartAxis& axis) const;

    // Called by the series when their points change.
    void SeriesChanged(TChartSeries& series);

    // Paints what lies behind the series (background, title, axes, grid, frame
    // and legend) as last laid out, onto any device: pictures of the chart use it.
    void PaintBackground(QPainter& painter);

signals:
    // A right click that did not drag (a right drag scrolls): the place for a context menu.
    void RightClicked(const QPoint& globalPosition);
    // The menu key or Shift+F10 on the focused chart: the place for the same menu.
    void MenuRequested(const QPoint& globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The keyboard's gestures (ChartKeys.cpp).
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    enum TAxisIndex { kLeft, kRight, kTop, kBottom, kAxisCount };
    using TRanges = std::array<TAxisRange, kAxisCount>;

    template <class T>
    T& Invalidated(T& setting)
    {
        layoutValid_ = false;
        return setting;
    }
    TAxisIndex HorizontalAxisOf(const TChartSeries& series) const;
    TAxisIndex VerticalAxisOf(const TChartSeries& series) const;
    bool AxisInUse(TAxisIndex axis) const;
    bool AxisShown(TAxisIndex axis) const;
    TRanges ResolveRanges();
    TSeriesView ViewOf(const TChartSeries& series) const;
    std::vector<const TChartSeries*> LegendEntries() const;
    // The mapping of an axis onto the plot, in logical or in device pixels.
    TAxisMapping MappingOf(TAxisIndex axis, const QRect& plot) const;
    QSize DeviceSize() const;
    QRect DeviceRect(const QRect& logical) const;  // the device pixels that cover it
    QRect LogicalRect(const QRect& device) const;  // the logical pixels that cover it

    using TTick = TChartAxis::TTick;
    // The axis' ticks with their labels.
    std::vector<TTick> LabelledTicks(TAxisIndex axis, const TAxisRange& range, int length, int spacing) const;
    // Ticks of a horizontal axis, spaced by the width of their labels.
    std::vector<TTick> HorizontalTicks(TAxisIndex axis, const TAxisRange& range, int length) const;

    // Brings the images up to date; returns the part of the widget that changed.
    QRegion BringUpToDate();
    void LayOut(const TRanges& ranges);
    void DrawBackground(const TRanges& ranges);
    void DrawAxis(QPainter& painter, TAxisIndex axis, const TAxisRange& range);
    void SetViewRanges(const TRanges& ranges);
    void DeferRefresh();
    void PaintFocusFrame(QPainter& painter) const;
    // Shows a refused zoom: the band shrinks back to where the drag began.
    void SpringBack(const QRect& band);
    static constexpr int kSpringBackSteps = 6;

    TChartTitle title_;
    TChartLegend legend_;
    TChartWall backWall_;
    std::array<TChartAxis, kAxisCount> axes_;
    QColor color_;
    std::optional<QLocale> labelLocale_;
    std::vector<std::unique_ptr<TChartSeries>> series_;

    // What is drawn. The images are in device pixels, pixelRatio_ to a logical
    // pixel, so that a high-density screen gets lines as fine as its own pixels.
    bool layoutValid_ = false;
    double pixelRatio_ = 1.0;
    QImage background_;
    std::vector<QImage> layers_;  // one per series, same size as the background
    TRanges drawnRanges_;
    QRect plot_;         // logical pixels
    QRect devicePlot_;   // the same in device pixels
    int leftLabelWidth_ = 0;
    int rightLabelWidth_ = 0;
    QRect titleRect_;
    QRect legendRect_;
    std::array<std::vector<TDrawnLabel>, kAxisCount> drawnLabels_;
    bool refreshQueued_ = false;

    // Mouse.
    enum class TDrag { None, Zoom, Pan };
    TDrag drag_ = TDrag::None;
    QPoint dragStart_;
    QPoint dragLast_;
    QRect rubberBand_;
};
