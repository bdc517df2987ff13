/*
 * Makes pictures of charts: an image, a drawing on any painter, or a PNG or SVG file. A PNG is put
 * together from the images of the charts, while an SVG replays each chart's background and then
 * its active series as shapes cut to the plot. Both ways refresh the chart first, since the plot
 * and the axis ranges are read as last drawn. Files are written through QSaveFile, so an existing
 * picture is replaced only once the new one is complete.
 */
#include "ChartPicture.h"

#include "Chart.h"
#include "ChartRaster.h"  // ClipSegment

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace {

// The most points or arrows of one series a vector picture draws one by one.
constexpr std::size_t kMostVectorItems = 200000;

bool Finite(double value)
{
    return std::isfinite(value);
}

// A pen of the chart layer as a cosmetic Qt pen one pixel wide.
QPen VectorPen(const TChartPen& pen, const QColor& colour)
{
    QPen result(colour, 0);
    // Qt's default square caps would lengthen each dash by half a pixel at both ends and close the
    // one-pixel gaps of the small dots.
    result.setCapStyle(Qt::FlatCap);
    // This comes before the style is looked at, so even psClear would give dots here; callers
    // check Draws() first.
    if (pen.SmallDots) {
        // Dash lengths count in pen widths: one pixel lit, one dark.
        result.setDashPattern({1.0, 1.0});
        return result;
    }
    switch (pen.Style) {
    case psDash: result.setStyle(Qt::DashLine); break;
    case psDot: result.setStyle(Qt::DotLine); break;
    case psDashDot: result.setStyle(Qt::DashDotLine); break;
    case psDashDotDot: result.setStyle(Qt::DashDotDotLine); break;
    case psClear: result.setStyle(Qt::NoPen); break;
    case psSolid: break;
    }
    return result;
}

QColor Either(const QColor& setting, const QColor& point)
{
    return setting.isValid() ? setting : point;
}

// Takes a point from axis values to the chart's logical pixels. The result can be non-finite, so
// the painting functions test it before they use it.
struct TMapping
{
    TAxisMapping Horizontal;
    TAxisMapping Vertical;
    QPointF At(double x, double y) const { return QPointF(Horizontal.Pixel(x), Vertical.Pixel(y)); }
};

// The chart is const here so that the const axis accessors are chosen, which do not mark it for a
// redraw. They return the chart's own axes, not copies. A series not on the top or right axis is
// placed by the bottom or left one.
TMapping MappingOf(const TChart& chart, const TChartSeries& series)
{
    const QRect plot = chart.PlotRect();
    const TChartAxis& horizontal = series.HorizAxis == aTopAxis ? chart.TopAxis() : chart.BottomAxis();
    const TChartAxis& vertical = series.VertAxis == aRightAxis ? chart.RightAxis() : chart.LeftAxis();
    return TMapping{TAxisMapping::Horizontal(chart.DrawnRange(horizontal), plot.left(), plot.width(), horizontal.Logarithmic),
                    TAxisMapping::Vertical(chart.DrawnRange(vertical), plot.top(), plot.height(), vertical.Logarithmic)};
}

// Far-away points only need to stay outside the plot; SVG viewers choke on huge coordinates.
QPointF Near(const QPointF& point, const QRectF& plot)
{
    // For a plot of 300 by 200 the margin is 2000 pixels on every side. Each coordinate is clamped
    // alone, and both must be finite already.
    const double margin = 4.0 * (plot.width() + plot.height());
    return QPointF(std::clamp(point.x(), plot.left() - margin, plot.right() + margin),
                   std::clamp(point.y(), plot.top() - margin, plot.bottom() + margin));
}

// SVG viewers do not all honour a clip path, so what lies outside the plot
// is cut off here.
class TClippedPolyline
{
public:
    TClippedPolyline(QPainter& painter, const QRectF& plot) : painter_(painter), plot_(plot) {}
    // What is still collected is drawn here with the pen the painter has at that moment, so the
    // pen must not change while the object lives, and the painter must outlive it.
    ~TClippedPolyline() { Flush(); }

    void Segment(QPointF from, QPointF to)
    {
        // The ends are taken by value because clipping moves them to the plot's edge.
        if (!ClipSegment(from, to, plot_.left(), plot_.top(), plot_.right(), plot_.bottom()))
            return;
        // A segment that starts where the last one ended extends the same polyline, so dashes run
        // on across the joint. A line that leaves the plot and comes back elsewhere starts a new
        // one.
        if (line_.isEmpty() || line_.back() != from) {
            Flush();
            line_ << from;
        }
        line_ << to;
    }
    void Flush()
    {
        if (line_.size() >= 2)
            painter_.drawPolyline(line_);
        line_.clear();
    }

private:
    QPainter& painter_;
    QRectF plot_;
    QPolygonF line_;
};

void DrawClippedPolygon(QPainter& painter, const QPolygonF& polygon, const QRectF& plot)
{
    // An area cut at the plot's edge gets new sides there; callers switch the pen off so that
    // these are not outlined.
    const QPolygonF inside = polygon.intersected(QPolygonF(plot));
    if (!inside.isEmpty())
        painter.drawPolygon(inside);
}

// Splits the points into unbroken runs and paints each in three layers: the fill, the vertical
// lines from the points, and the joining line on top.
void PaintArea(QPainter& painter, const TAreaSeries& series, const std::vector<TPointValues>& values,
               const TMapping& mapping, const QRectF& plot)
{
    const double base = plot.bottom();  // the area reaches down to the bottom of the plot
    // Runs of points joined by the line: a value without a place breaks it.
    std::vector<std::vector<std::size_t>> runs(1);
    // If only the third of four points has no place, the runs are {0, 1} and {3}. Several such
    // points in a row open just one new run, and one at the end leaves an empty run, which is
    // skipped below.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const QPointF p = mapping.At(values[i].X, values[i].Y);
        if (Finite(p.x()) && Finite(p.y()))
            runs.back().push_back(i);
        else if (!runs.back().empty())
            runs.emplace_back();
    }
    auto point = [&](std::size_t i) { return Near(mapping.At(values[i].X, values[i].Y), plot); };
    auto colourAt = [&](std::size_t i) { return QColor::fromRgb(values[i].Colour); };
    for (const std::vector<std::size_t>& run : runs) {
        if (run.empty())
            continue;
        if (series.DrawArea && series.AreaBrush.Style == bsSolid) {
            // Each segment takes its later point's colour; segments of one colour make one polygon.
            painter.setPen(Qt::NoPen);
            // Here k counts within the run, while colourAt takes an index into values.
            auto colourOf = [&](std::size_t k) { return Either(series.AreaBrush.Color, colourAt(run[k])); };
            // Starts at 1 because a segment is named by its later point; a run of one point has no
            // fill. With colours red, red, red, blue the first polygon spans points 0 to 2 and the
            // second 2 to 3. They share point 2, so no gap opens between them.
            for (std::size_t first = 1; first < run.size();) {
                const QColor colour = colourOf(first);
                std::size_t last = first;
                while (last + 1 < run.size() && colourOf(last + 1) == colour)
                    ++last;
                QPolygonF polygon;
                polygon << QPointF(point(run[first - 1]).x(), base);
                for (std::size_t k = first - 1; k <= last; ++k)
                    polygon << point(run[k]);
                polygon << QPointF(point(run[last]).x(), base);
                painter.setBrush(colour);
                DrawClippedPolygon(painter, polygon, plot);
                first = last + 1;
            }
        }
        if (series.DrawArea && series.AreaLinesPen.Draws()) {
            painter.setBrush(Qt::NoBrush);
            // A run of a single point still gets its vertical line. The temporary polyline is
            // flushed at the end of its statement, while this point's pen is set.
            for (std::size_t i : run) {
                const QPointF p = point(i);
                painter.setPen(VectorPen(series.AreaLinesPen, Either(series.AreaLinesPen.Color, colourAt(i))));
                TClippedPolyline(painter, plot).Segment(p, QPointF(p.x(), base));
            }
        }
        if (series.LinePen.Draws()) {
            painter.setBrush(Qt::NoBrush);
            // A pen without a colour takes that of the run's last point, for the whole run.
            painter.setPen(VectorPen(series.LinePen, Either(series.LinePen.Color, colourAt(run.back()))));
            TClippedPolyline line(painter, plot);
            for (std::size_t k = 1; k < run.size(); ++k)
                line.Segment(point(run[k - 1]), point(run[k]));
        }
    }
}

void PaintArrows(QPainter& painter, const TArrowSeries& series, const std::vector<TArrowValues>& values,
                 const TMapping& mapping, const QRectF& plot)
{
    for (const TArrowValues& arrow : values) {
        const QPointF start = mapping.At(arrow.X0, arrow.Y0);
        const QPointF end = mapping.At(arrow.X1, arrow.Y1);
        // An arrow with either end unplaced is left out entirely.
        if (!Finite(start.x()) || !Finite(start.y()) || !Finite(end.x()) || !Finite(end.y()))
            continue;
        const QColor colour = QColor::fromRgb(arrow.Colour);
        painter.setPen(QPen(colour, 0));
        TClippedPolyline(painter, plot).Segment(start, end);
        // The head as the screen draws it: at most ArrowHeadLength long, half as
        // wide, and none on arrows shorter than three pixels.
        const double dx = end.x() - start.x();
        const double dy = end.y() - start.y();
        const double length = std::hypot(dx, dy);
        // The head belongs to the tip, so it is left out when the tip lies more than
        // ArrowHeadLength outside the plot, even if part of the shaft is visible. A tip just
        // outside can still show part of its head.
        if (length < 3.0 || !plot.adjusted(-series.ArrowHeadLength, -series.ArrowHeadLength, series.ArrowHeadLength,
                                           series.ArrowHeadLength)
                                 .contains(end))
            continue;
        // With ArrowHeadLength 8, an arrow 10 pixels long gets a head of min(8, 5) = 5 pixels, its
        // back corners 2.5 pixels to either side of the shaft.
        const double head = std::min<double>(series.ArrowHeadLength, length * 0.5);
        const QPointF along(dx / length, dy / length);
        const QPointF across(-along.y(), along.x());
        const QPointF back = end - along * head;
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        DrawClippedPolygon(painter, QPolygonF{end, back + across * (head * 0.5), back - across * (head * 0.5)}, plot);
    }
}

// The generator gives the drawing's size in millimetres, rounded to six
// digits ("224.896mm" for 850 pixels): a viewer takes that for 850.0006
// pixels and makes the picture 851 wide. The size goes in as whole pixels.
QByteArray InPixels(QByteArray svg, const QSize& size)
{
    // Only the opening svg tag is edited, so sizes of elements inside the drawing stay as they
    // are. Without such a tag the data is returned unchanged.
    const qsizetype start = svg.indexOf("<svg");
    const qsizetype end = start < 0 ? -1 : svg.indexOf('>', start);
    if (end < 0)
        return svg;
    QString head = QString::fromUtf8(svg.mid(start, end - start));
    // The pattern asks for the mm unit and cannot run past the closing quote, so it changes
    // nothing but a size in millimetres.
    head.replace(QRegularExpression(QStringLiteral("width=\"[^\"]*mm\"")), QStringLiteral("width=\"%1\"").arg(size.width()));
    head.replace(QRegularExpression(QStringLiteral("height=\"[^\"]*mm\"")),
                 QStringLiteral("height=\"%1\"").arg(size.height()));
    return svg.left(start) + head.toUtf8() + svg.mid(end);
}

QString SuffixOf(const QString& path)
{
    // Lower case, so that a name ending in .PNG or .Svg is accepted too.
    return QFileInfo(path).suffix().toLower();
}

}  // namespace

QImage ChartImage(TChart& chart)
{
    // Without this the image could miss points added since the last repaint.
    chart.Refresh();
    return chart.grab().toImage();
}

// Draws in the chart's own logical pixels with the origin at its top left corner; a caller moves
// it by translating the painter. The painter's state is restored at the end.
void PaintChartVector(TChart& chart, QPainter& painter)
{
    chart.Refresh();  // lays the chart out if it never was
    painter.save();
    chart.PaintBackground(painter);
    const QRectF plot(chart.PlotRect());
    for (int index = 0; index < chart.SeriesCount(); ++index) {
        const TChartSeries& series = chart.Series(index);
        if (!series.Active())
            continue;
        const TMapping mapping = MappingOf(chart, series);
        // A run too long to write item by item goes in as the pixels the screen shows.
        bool drawn = false;
        // A series that is neither an area nor an arrow series leaves drawn false and goes in as
        // pixels too.
        if (const auto* area = dynamic_cast<const TAreaSeries*>(&series)) {
            std::vector<TPointValues> values;
            if ((drawn = area->AllPoints(kMostVectorItems, values)))
                PaintArea(painter, *area, values, mapping, plot);
        } else if (const auto* arrows = dynamic_cast<const TArrowSeries*>(&series)) {
            std::vector<TArrowValues> values;
            if ((drawn = arrows->AllArrows(kMostVectorItems, values)))
                PaintArrows(painter, *arrows, values, mapping, plot);
        }
        if (!drawn)
            painter.drawImage(plot.topLeft(), chart.SeriesPicture(index));
    }
    painter.restore();
}

bool IsPictureFileName(const QString& path)
{
    const QString suffix = SuffixOf(path);
    return suffix == QLatin1String("png") || suffix == QLatin1String("svg");
}

// Returns an empty string on success and otherwise a message to show. The charts are drawn in the
// order given, and decorate, if set, draws last, over them, in the coordinates of the whole
// picture.
QString SaveChartPicture(const QString& path, const QSize& size, const std::vector<TPlacedChart>& charts,
                         const QColor& background, const std::function<void(QPainter&)>& decorate)
{
    if (!IsPictureFileName(path))
        return QStringLiteral("the name must end in .png or .svg");
    // Every return before commit() drops the unfinished data and leaves a file already at the path
    // untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (SuffixOf(path) == QLatin1String("svg")) {
        // The drawing is collected in memory because InPixels has to change its head before it
        // goes to the file.
        QBuffer drawing;
        drawing.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&drawing);
        svg.setSize(size);
        svg.setResolution(96);  // a pixel of the screen is a CSS pixel
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(QFileInfo(path).completeBaseName());
        QPainter painter(&svg);
        painter.fillRect(QRect(QPoint(0, 0), size), background);
        for (const TPlacedChart& placed : charts) {
            // Saved and restored around each chart so that the offsets do not add up.
            painter.save();
            painter.translate(placed.At);
            PaintChartVector(*placed.Chart, painter);
            painter.restore();
        }
        if (decorate)
            decorate(painter);
        // The generator writes out its document when painting ends, so the buffer must not be read
        // before this.
        painter.end();
        if (file.write(InPixels(drawing.data(), size)) < 0)
            return file.errorString();
    } else {
        // At the resolution of the screen the charts are shown on.
        double ratio = 1.0;
        // The sharpest screen decides: with charts at ratios 1 and 1.5, a picture of 800 by 600
        // becomes 1200 by 900 pixels.
        for (const TPlacedChart& placed : charts)
            ratio = std::max(ratio, placed.Chart->devicePixelRatioF());
        QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
        // Set before the painter is opened, so that positions and decorate stay in logical pixels.
        image.setDevicePixelRatio(ratio);
        image.fill(background);
        {
            // The inner block ends the painter before the image is saved.
            QPainter painter(&image);
            for (const TPlacedChart& placed : charts)
                painter.drawImage(placed.At, ChartImage(*placed.Chart));
            if (decorate)
                decorate(painter);
        }
        // An error of the file explains more than a plain failure to encode, so it is reported
        // first.
        if (!image.save(&file, "PNG"))
            return file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("the picture could not be encoded");
    }
    // Only now does the new picture take the place of the old file; this step can fail as well.
    if (!file.commit())
        return file.errorString();
    return QString();
}

QString SaveChartPicture(const QString& path, TChart& chart)
{
    // One chart fills the picture at its present widget size, on its own background colour.
    return SaveChartPicture(path, chart.size(), {TPlacedChart{&chart, QPoint(0, 0)}}, chart.Color());
}
