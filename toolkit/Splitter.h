#pragma once
// A splitter docked between two parts: dragging it resizes the part on its
// near side (above it for alTop, left of it for alLeft). While the mouse is
// held a hatched line shows the new edge; the new size is applied when the
// button is released. How far it goes is the chart core's rule
// (chart/SplitterRule.h), the page's too.

#include "WindowParts.h"

class TSplitter : public QWidget
{
    Q_OBJECT

public:
    // align is alTop or alLeft; resized is the part the splitter follows.
    TSplitter(QWidget* parent, TAlign align, QWidget* resized);

    // The size the resized part would take for the splitter dragged by
    // delta pixels from where it is now.
    int SizeForDrag(int delta) const;

    // While a drag is on: where the hatched line is (in the parent).
    bool IsDragging() const { return dragging_; }
    QRect DragLineGeometry() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool Vertical() const { return align_ == alTop; }
    int ResizedSize() const;
    int DragDelta(const QMouseEvent* event) const;
    void MoveDragLine(int newSize);

    TAlign align_;
    QWidget* resized_;
    bool dragging_ = false;
    QPointF downPos_;
    int newSize_ = 0;
    QWidget* dragLine_ = nullptr;
};
