// The chart from the keyboard: what the mouse's gestures do, for a chart that
// has the focus. `+` and `-` zoom in and out around the plot's centre, the
// arrow keys pan, Home or `0` un-zooms, and the menu key or Shift+F10 ask for
// the menu as a right click does. How far each goes is the chart core's rule
// (chart/ChartKeys.h), the page's too.

#include "Chart.h"
#include "ChartKeys.h"

#include <QKeyEvent>
#include <QPainter>


namespace {

QRect RectOf(const TPixelRect& r)
{
    return QRect(QPoint(r.X0, r.Y0), QPoint(r.X1, r.Y1));
}

} // namespace

void TChart::keyPressEvent(QKeyEvent* event)
{
    const QRect plot = plot_;
    const TLayoutBox box{plot.left(), plot.top(), plot.width(), plot.height()};
    const int panX = KeyPanPixels(plot.width());
    const int panY = KeyPanPixels(plot.height());
    const bool menuKey = event->key() == Qt::Key_Menu
                         || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey) {
        emit MenuRequested(mapToGlobal(plot.isEmpty() ? rect().center() : plot.center()));
        return;
    }
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:  // `+` without Shift on most keyboards
        if (AllowZoom && !plot.isEmpty())
            ZoomToRect(RectOf(KeyZoomRect(box, true)));
        return;
    case Qt::Key_Minus:
        if (AllowZoom && !plot.isEmpty())
            ZoomToRect(RectOf(KeyZoomRect(box, false)));
        return;
    case Qt::Key_Home:
    case Qt::Key_0:
        UndoZoom();
        return;
    // The picture moves the other way: Left shows what lies to the left.
    case Qt::Key_Left:
        if (AllowPanning == pmHorizontal || AllowPanning == pmBoth)
            Scroll(panX, 0);
        return;
    case Qt::Key_Right:
        if (AllowPanning == pmHorizontal || AllowPanning == pmBoth)
            Scroll(-panX, 0);
        return;
    case Qt::Key_Up:
        if (AllowPanning == pmVertical || AllowPanning == pmBoth)
            Scroll(0, panY);
        return;
    case Qt::Key_Down:
        if (AllowPanning == pmVertical || AllowPanning == pmBoth)
            Scroll(0, -panY);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TChart::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void TChart::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TChart::PaintFocusFrame(QPainter& painter) const
{
    // A keyboard user sees which chart the keys act on: a dotted frame just
    // inside the chart's edge, outside the plot and its labels.
    if (!hasFocus())
        return;
    painter.setPen(QPen(palette().color(QPalette::WindowText), 0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}
