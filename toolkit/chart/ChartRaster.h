#pragma once
// Pixel work for the series layers. Series draw one-pixel lines, vertical spans
// and small triangles by the hundred thousand; writing the pixels straight into
// the layer image is many times cheaper than a QPainter call per item, and it is
// exact, so a step drawn alone and the same step drawn in a full redraw give the
// same pixels.

#include "ChartPen.h"
#include "StretchRule.h"  // PixelFloor

#include <QImage>
#include <QPointF>
#include <QRect>

class TRasterCanvas
{
public:
    // image must be Format_ARGB32_Premultiplied; nothing is drawn outside clip.
    // Everything is in the image's own (device) pixels.
    TRasterCanvas(QImage& image, const QRect& clip);

    const QRect& Clip() const { return clip_; }

    void Plot(int x, int y, QRgb colour)
    {
        if (x >= clip_.left() && x <= clip_.right() && y >= clip_.top() && y <= clip_.bottom())
            line_(y)[x] = colour;
    }
    // For callers that checked the clip themselves.
    void PlotInside(int x, int y, QRgb colour) { line_(y)[x] = colour; }
    // Rows top..bottom (inclusive, any order) of column x; pen patterns apply when pen is given.
    void VerticalSpan(int x, int top, int bottom, QRgb colour, const TChartPen* pen = nullptr);
    // A one-pixel line between two points in pixel coordinates (pixel (i, j) covers
    // [i, i+1) x [j, j+1)); far-away ends are clipped before they are rounded.
    void Line(QPointF from, QPointF to, QRgb colour);
    // Fills the pixels whose centres lie inside the triangle.
    void FillTriangle(QPointF a, QPointF b, QPointF c, QRgb colour);
    void Clear(const QRect& rect);

private:
    QRgb* line_(int y) { return reinterpret_cast<QRgb*>(bits_ + y * bytesPerLine_); }

    uchar* bits_;
    qsizetype bytesPerLine_;
    QRect clip_;
    double pixelRatio_;  // device pixels to a logical pixel, for the pen patterns
};

// Clips the segment to the rectangle [left, right] x [top, bottom] (doubles);
// false when nothing of it is inside.
bool ClipSegment(QPointF& from, QPointF& to, double left, double top, double right, double bottom);

// Opaque premultiplied pixel of a colour.
inline QRgb OpaquePixel(const QColor& colour) { return colour.rgb() | 0xff000000u; }
