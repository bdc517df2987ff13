/*
 * Lets the user resize a docked part by dragging a thin bar. A press stores the mouse position and
 * shows a hatched line, moves shift only that line, and the release resizes the part and docks the
 * parent's children again. As the part keeps its size during the drag, each distance is measured
 * from the press and added to the same starting size.
 */
#include "Splitter.h"

#include "SplitterRule.h"

#include <QMouseEvent>
#include <QPainter>


namespace
{

// The hatched line drawn over the parent while the splitter is dragged.
class TDragLine : public QWidget
{
public:
    explicit TDragLine(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QBrush(Qt::black, Qt::Dense4Pattern));
    }
};

} // namespace

TSplitter::TSplitter(QWidget* parent, TAlign align, QWidget* resized)
    : QWidget(parent), align_(align), resized_(resized)
{
    // Vertical() here means that heights are divided, so the bar lies flat, 3 pixels high. The
    // parent is read for the bar's length and must not be null.
    setCursor(Vertical() ? Qt::SplitVCursor : Qt::SplitHCursor);
    if (Vertical())
        resize(parent->width(), 3);
    else
        resize(3, parent->height());
    SetAlign(this, align);
}

int TSplitter::ResizedSize() const
{
    return Vertical() ? resized_->height() : resized_->width();
}

int TSplitter::SizeForDrag(int delta) const
{
    // Room for the resized part: the parent's extent less every other part
    // docked along the same direction (at the bottom too, for a top part).
    const QWidget* parent = parentWidget();
    int room = Vertical() ? parent->height() : parent->width();
    for (const QObject* object : parent->children())
    {
        const QWidget* part = qobject_cast<const QWidget*>(object);
        // The resized part is left out because the room is meant for it, and hidden parts take up
        // none.
        if (!part || part == resized_ || IsExplicitlyHidden(part))
            continue;
        // For a top part in a parent 600 high, another top part of 100 and a bottom one of 20
        // leave a room of 480.
        if (AlignOf(part) == align_ || (Vertical() && AlignOf(part) == alBottom))
            room -= Vertical() ? part->height() : part->width();
    }
    return SplitterSize(ResizedSize(), delta, room);
}

QRect TSplitter::DragLineGeometry() const
{
    // The line outlives a drag, hidden, so its existence alone does not mean that one is going on.
    return dragLine_ && dragging_ ? dragLine_->geometry() : QRect();
}

void TSplitter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
}

int TSplitter::DragDelta(const QMouseEvent* event) const
{
    // Global positions keep the distance independent of any widget's own origin. The conversion to
    // int cuts towards zero: 4.7 gives 4, -4.7 gives -4.
    const QPointF moved = event->globalPosition() - downPos_;
    return int(Vertical() ? moved.y() : moved.x());
}

void TSplitter::MoveDragLine(int newSize)
{
    newSize_ = newSize;
    // The line is the parent's child, so the resized part must share that parent for the
    // coordinates to agree. A part at y 20 with a new height of 100 puts the line at y 120.
    const QPoint resizedOrigin = resized_->geometry().topLeft();
    if (Vertical())
        dragLine_->setGeometry(x(), resizedOrigin.y() + newSize, width(), height());
    else
        dragLine_->setGeometry(resizedOrigin.x() + newSize, y(), width(), height());
    dragLine_->raise();
    dragLine_->show();
}

void TSplitter::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    dragging_ = true;
    downPos_ = event->globalPosition();
    // Made at the first drag and reused afterwards; the parent owns it.
    if (!dragLine_)
        dragLine_ = new TDragLine(parentWidget());
    MoveDragLine(ResizedSize());
}

void TSplitter::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return QWidget::mouseMoveEvent(event);
    MoveDragLine(SizeForDrag(DragDelta(event)));
}

void TSplitter::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_ || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // Worked out afresh from the release position, so the result does not depend on a last move
    // event having arrived.
    const int newSize = SizeForDrag(DragDelta(event));
    dragging_ = false;
    dragLine_->hide();
    if (Vertical())
        resized_->resize(resized_->width(), newSize);
    else
        resized_->resize(newSize, resized_->height());
    // Only the one part has changed size so far; docking lets its neighbours and the splitter
    // follow.
    DockChildren(parentWidget());
}
