#pragma once
// The two kinds of series a chart holds: area series (points joined by a line,
// filled down to the axis) and arrow series (one arrow per point). Points are
// kept in plain value arrays, one entry per point in each, with no object of
// their own; labels take room only once some point has one.

#include "ChartAxis.h"
#include "ChartPen.h"
#include "SeriesStore.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QPainter;
class TRasterCanvas;

enum THorizAxis { aBottomAxis, aTopAxis };
enum TVertAxis { aLeftAxis, aRightAxis };
enum TValueOrder { loNone, loAscending };
// Where a series is drawn: the plot rectangle and the mappings of its two axes,
// in the pixels of the layer (device pixels, PixelRatio to a logical pixel).
struct TSeriesView
{
    QRect Plot;
    TAxisMapping Horizontal;
    TAxisMapping Vertical;
    double PixelRatio = 1.0;
};

class TChartSeries
{
public:
    virtual ~TChartSeries() = default;
    TChartSeries(const TChartSeries&) = delete;
    TChartSeries& operator=(const TChartSeries&) = delete;

    QString Title;
    bool ShowInLegend = true;
    THorizAxis HorizAxis = aBottomAxis;
    TVertAxis VertAxis = aLeftAxis;

    const QColor& SeriesColor() const { return seriesColor_; }
    void SetSeriesColor(const QColor& colour);
    bool Active() const { return active_; }
    // Who is told when the points change: the chart that holds the series.
    void OnChanged(std::function<void(TChartSeries&)> handler) { changed_ = std::move(handler); }
    void SetActive(bool active);
    // How new points are placed: after every point with a smaller or equal X
    // (loAscending), or simply at the end (loNone).
    TValueOrder XValuesOrder() const { return order_; }
    void SetXValuesOrder(TValueOrder order) { order_ = order; }

    int Count() const { return base_ + Held(); }
    // The values of a point; of a stored series, only of the points not drawn yet.
    double XValue(int index) const { return x_[index - base_]; }
    double YValue(int index) const { return y_[index - base_]; }
    QColor ValueColor(int index) const { return QColor::fromRgb(colours_[index - base_]); }
    QString Label(int index) const;
    // Whether the points live in a store (SetStore of the kinds below). Points
    // added to such a series must be in its store already: the series keeps
    // only those it has not drawn yet, and the last one drawn.
    virtual bool Stored() const { return false; }
    // How many points the series holds in memory: all of them, or for a stored series
    // those not drawn yet and the last one drawn.
    int Held() const { return static_cast<int>(x_.size()); }

    // Removes every point, with its values, label and colour.
    void Clear();

    virtual TDataExtent HorizontalExtent() const { return xExtent_; }
    virtual TDataExtent VerticalExtent() const { return yExtent_; }

    // Drawing, done by the owning chart into this series' own layer.
    // Draws every point; the layer is clear when this is called.
    virtual void DrawAll(TRasterCanvas& canvas, const TSeriesView& view) = 0;
    // Draws the points from index first on, over what DrawAll and earlier calls
    // drew with the same view; returns the rectangle that changed.
    virtual QRect DrawAppended(TRasterCanvas& canvas, const TSeriesView& view, int first) = 0;
    // The legend's symbol for this series, in the series colour.
    virtual void DrawLegendSymbol(QPainter& painter, const QRect& box) const;

    // What the owning chart has drawn of this series so far: points are
    // counted from the first one the series holds.
    int FirstUndrawn() const { return drawnCount_; }
    bool HasUndrawn() const { return drawnCount_ < Held(); }
    bool NeedsFullDraw() const { return needsFullDraw_; }
    void MarkDrawn();
    void MarkForFullDraw() { needsFullDraw_ = true; }

protected:
    TChartSeries() = default;

    // Inserts the common values at the place the X order asks for; returns it.
    int InsertPoint(double x, double y, const QString& label, const QColor& colour);
    virtual void ClearValues() {}
    // Drops the first count points' values of a kind's own.
    virtual void DropValues(int count) { (void)count; }
    // The colour a stored series is drawn in: its points all share one.
    QRgb StoredColour() const;
    // Tells whoever holds the series (OnChanged) that the points changed.
    void Changed();

    std::vector<double> x_;
    std::vector<double> y_;
    std::vector<QRgb> colours_;
    int base_ = 0;  // points before the first one held (a stored series drops what it drew)
    TDataExtent xExtent_;
    TDataExtent yExtent_;

private:
    std::function<void(TChartSeries&)> changed_;
    QColor seriesColor_ = Qt::red;
    bool active_ = true;
    TValueOrder order_ = loAscending;
    std::vector<QString> labels_;  // empty until some point has a label
    int drawnCount_ = 0;
    bool needsFullDraw_ = true;
};

// The values of one point or arrow, wherever the series keeps them.
struct TPointValues
{
    double X, Y;
    QRgb Colour;
};
struct TArrowValues
{
    double X0, Y0, X1, Y1;
    QRgb Colour;
};

class TAreaSeries : public TChartSeries
{
public:
    TAreaSeries() = default;

    bool DrawArea = true;
    TChartBrush AreaBrush;    // colour left invalid: each segment in its point's colour
    TChartPen LinePen;        // the line along the points; colour left invalid: the point's
    TChartPen AreaLinesPen = {true, QColor(Qt::black), psSolid, false};  // from each point down to the axis

    // Adds one point at the place the X order gives; returns its position.
    int AddXY(double x, double y, const QString& label, const QColor& colour);

    // Keeps the points in a store from now on (nullptr: in the series again, from the next Clear on).
    void SetStore(const TPointStore* store);
    // Every point in order, from the series or its store; false (and nothing) when there are more than most.
    bool AllPoints(std::size_t most, std::vector<TPointValues>& points) const;
    bool Stored() const override { return store_ != nullptr; }

    void DrawAll(TRasterCanvas& canvas, const TSeriesView& view) override;
    QRect DrawAppended(TRasterCanvas& canvas, const TSeriesView& view, int first) override;

private:
    friend class TStoredAreaDrawing;

    // What the series covers in one pixel column of the plot. Far more points
    // than pixels reduce to one entry per column, so a full redraw fills each
    // column once, and a step drawn alone touches only its own columns.
    struct TColumn
    {
        float LineTop, LineBottom;  // rows the line passes through
        float PointTop, PointBottom;  // rows of the points in the column (for the area lines)
        QRgb Colour;
        bool HasLine, HasPoint;
        // Whether a line and points anywhere within rows [top, bottom] would
        // paint nothing that the column does not paint already.
        bool PaintsOver(float top, float bottom) const;
    };
    void ResetColumns(const TSeriesView& view);
    // Takes the points first..last-1 and the segments that lead to them into the
    // columns; widens [firstColumn, lastColumn] to the columns touched.
    void Accumulate(const TSeriesView& view, int first, int last, int& firstColumn, int& lastColumn);
    void AddSegment(const TSeriesView& view, double x0, double y0, double x1, double y1, QRgb colour);
    // Paints the columns; over what they hold already (overPainted), or after clearing them.
    void PaintColumns(TRasterCanvas& canvas, const TSeriesView& view, int firstColumn, int lastColumn,
                      bool overPainted = false) const;
    void DrawStored(TRasterCanvas& canvas, const TSeriesView& view);
    // The points first..last-1 where X turns back (after running one way, the next runs the other).
    std::vector<int> TurningPoints(int first, int last) const;
    void ClearValues() override;

    std::vector<TColumn> columns_;
    // X of the points added at the end so far: which way it last ran, and
    // whether it ever turned back (then a column may hold parts of the line
    // that do not meet, and each stretch that runs one way is drawn alone).
    double lastX_ = 0.0;
    bool hasLastX_ = false;
    int direction_ = 0;
    bool turnsBack_ = false;
    QRect columnsPlot_;
    const TPointStore* store_ = nullptr;
};

class TArrowSeries : public TChartSeries
{
public:
    TArrowSeries();

    int ArrowHeadLength = 7;  // logical pixels, at most; short arrows get smaller heads

    // Adds one arrow from (x0, y0) to (x1, y1) in the given colour; returns its position.
    int AddArrow(double x0, double y0, double x1, double y1, const QString& label, const QColor& colour);
    double StartXValue(int index) const { return XValue(index); }
    double StartYValue(int index) const { return YValue(index); }
    double EndXValue(int index) const { return endX_[index - base_]; }
    double EndYValue(int index) const { return endY_[index - base_]; }

    TDataExtent HorizontalExtent() const override;
    TDataExtent VerticalExtent() const override;

    // Keeps the arrows in a store from now on (nullptr: in the series again, from the next Clear on).
    void SetStore(const TArrowStore* store);
    // Every arrow, from the series or its store; false (and nothing) when there are more than most.
    bool AllArrows(std::size_t most, std::vector<TArrowValues>& arrows) const;
    bool Stored() const override { return store_ != nullptr; }

    void DrawAll(TRasterCanvas& canvas, const TSeriesView& view) override;
    QRect DrawAppended(TRasterCanvas& canvas, const TSeriesView& view, int first) override;

private:
    friend class TStoredArrowDrawing;

    void ClearValues() override;
    void DropValues(int count) override;
    // Draws one arrow; returns the pixels it may have touched (empty if none).
    QRect DrawArrow(TRasterCanvas& canvas, const TSeriesView& view, int index) const;
    QRect DrawArrowAt(TRasterCanvas& canvas, const TSeriesView& view, double x0, double y0, double x1, double y1,
                      QRgb colour) const;
    void DrawStored(TRasterCanvas& canvas, const TSeriesView& view) const;

    std::vector<double> endX_;
    std::vector<double> endY_;
    TDataExtent endXExtent_;
    TDataExtent endYExtent_;
    const TArrowStore* store_ = nullptr;
};
