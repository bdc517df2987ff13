#pragma once
// A splitter docked between two parts: dragging it resizes the part on its
// near side (above it for alTop, left of it for alLeft). While the mouse is
// held a hatched line shows the new edge; the new size is applied when the
// button is released. The resized part keeps at least MinSize pixels, or
// collapses to nothing when dragged below that (AutoSnap); the parts on the
// far side keep at least MinSize pixels.

#include "WindowParts.h"

class TSplitter : public QWidget
{
    Q_OBJECT

public:
    // align is alTop or alLeft; resized is the part the splitter follows.
    TSplitter(QWidget* parent, TAlign align, QWidget* resized);

    int MinSize() const { return minSize_; }
    void SetMinSize(int minSize) { minSize_ = minSize; }
    bool AutoSnap() const { return autoSnap_; }
    void SetAutoSnap(bool autoSnap) { autoSnap_ = autoSnap; }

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
    int minSize_ = 30;
    bool autoSnap_ = true;
    bool dragging_ = false;
    QPointF downPos_;
    int newSize_ = 0;
    QWidget* dragLine_ = nullptr;
};
