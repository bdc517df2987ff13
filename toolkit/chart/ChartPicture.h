#pragma once
// Pictures of charts as they are shown, for the clipboard and for files: PNG
// at the screen's resolution, or SVG with the series drawn as vector items
// (arrows as lines and triangles, areas as polygons).

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QPainter;
class TChart;

struct TPlacedChart
{
    TChart* Chart;
    QPoint At;  // top left corner in the picture, logical pixels
};

// The chart as shown, current zoom included, at device resolution.
QImage ChartImage(TChart& chart);

// Paints the chart as vector items with its top left corner at the origin.
void PaintChartVector(TChart& chart, QPainter& painter);

// Whether the file name asks for a picture format this layer writes (.png, .svg).
bool IsPictureFileName(const QString& path);

// Writes the charts into one picture of the given size, PNG or SVG by the
// file name's extension, the rest filled with background; then lets
// decorate paint over it (captions). Returns an empty text when the file was
// written, otherwise the reason it was not; the file is then left as it was.
QString SaveChartPicture(const QString& path, const QSize& size, const std::vector<TPlacedChart>& charts,
                         const QColor& background, const std::function<void(QPainter&)>& decorate = {});

// The same for one chart, the picture its own size.
QString SaveChartPicture(const QString& path, TChart& chart);
