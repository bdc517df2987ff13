#pragma once
// Lines and frames one pixel wide along whole pixels, the same pixels on a
// raster and in a vector drawing. A raster draws drawLine's end pixels and
// the pixels between; a vector line along pixel edges would cover half of
// two pixels each (a blurred grey line in an SVG viewer), so in a vector
// drawing lines go through pixel centres and reach the outer edges of their
// end pixels.

#include <QPaintEngine>
#include <QPainter>
#include <QPen>

#include <algorithm>

class TPixelLines
{
public:
    explicit TPixelLines(QPainter& painter)
        : painter_(painter), vector_(painter.paintEngine() && painter.paintEngine()->type() != QPaintEngine::Raster)
    {
    }

    void SetPen(QPen pen)
    {
        if (vector_)
            pen.setCapStyle(Qt::FlatCap);  // the line's own length, no square end beyond it
        painter_.setPen(pen);
    }
    // A horizontal or vertical line through pixels (x0, y0) to (x1, y1), both included.
    void Line(int x0, int y0, int x1, int y1)
    {
        if (!vector_) {
            painter_.drawLine(x0, y0, x1, y1);
            return;
        }
        if (x0 == x1)
            painter_.drawLine(QLineF(x0 + 0.5, std::min(y0, y1), x0 + 0.5, std::max(y0, y1) + 1.0));
        else
            painter_.drawLine(QLineF(std::min(x0, x1), y0 + 0.5, std::max(x0, x1) + 1.0, y0 + 0.5));
    }
    // The outline of the pixels of box, one pixel wide, inside it.
    void Frame(const QRect& box)
    {
        if (!vector_)
            painter_.drawRect(box.adjusted(0, 0, -1, -1));
        else
            painter_.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    QPainter& painter_;
    bool vector_;
};
