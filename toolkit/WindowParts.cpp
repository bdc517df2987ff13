/*
 * Lays out child widgets along their parent's edges, draws the small parts used in windows and
 * picks their fonts. A part's alignment lives in a dynamic property on the widget itself, so any
 * QWidget can be docked. SetAlign and a panel's resize both run DockChildren, which hands out the
 * parent's rectangle piece by piece and then descends into each part it placed. A parent of
 * another kind has no such hook here, so its owner has to call DockChildren after a resize. The
 * native event filter at the end is separate from the layout and only watches for the loss of one
 * window.
 */
#include "WindowParts.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QVariant>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{

const char* const AlignProperty = "rk2Align";

} // namespace

// Qt also reports a child as hidden when it was created but its window has not been shown yet. The
// second test tells the two apart, because Qt sets that attribute only on an explicit show or
// hide.
bool IsExplicitlyHidden(const QWidget* part)
{
    return part->isHidden() && part->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

void SetAlign(QWidget* part, TAlign align)
{
    part->setProperty(AlignProperty, int(align));
    // The whole parent is laid out again, since one changed part moves its neighbours. A part
    // without a parent only remembers its alignment.
    if (part->parentWidget())
        DockChildren(part->parentWidget());
}

TAlign AlignOf(const QWidget* part)
{
    const QVariant align = part->property(AlignProperty);
    return align.isValid() ? TAlign(align.toInt()) : alNone;
}

void DockChildren(QWidget* parent)
{
    // A panel's docked children sit inside its bevel.
    const int border = qobject_cast<TPanel*>(parent) ? 1 : 0;
    // What is still unclaimed. Example: a 200 by 100 panel starts with 198 by 98 at (1, 1). A top
    // part 20 high takes rows 1 to 20, a bottom part 10 high rows 89 to 98, a left part 50 wide
    // columns 1 to 50, and the client gets 148 by 68 at (51, 21).
    QRect free = parent->rect().adjusted(border, border, -border, -border);
    // Passes as the docking does it: first everything docked to the top,
    // then to the bottom, then to the left, then the part that takes what is left.
    for (TAlign pass : {alTop, alBottom, alLeft, alClient})
        for (QObject* object : parent->children())
        {
            QWidget* part = qobject_cast<QWidget*>(object);
            // A dialog can be a child object too, but it is a window with its own place on the
            // screen. Parts with alNone match no pass and are skipped here as well.
            if (!part || part->isWindow() || AlignOf(part) != pass || IsExplicitlyHidden(part))
                continue;
            QRect place;
            switch (pass)
            {
            case alTop:
                place = QRect(free.left(), free.top(), std::max(0, free.width()),
                              std::max(0, part->height()));
                free.setTop(free.top() + place.height());
                break;
            case alBottom:
                // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the
                // height is taken off.
                place = QRect(free.left(), free.bottom() + 1 - std::max(0, part->height()), std::max(0, free.width()),
                              std::max(0, part->height()));
                free.setBottom(place.top() - 1);
                break;
            case alLeft:
                place = QRect(free.left(), free.top(), std::max(0, part->width()),
                              std::max(0, free.height()));
                free.setLeft(free.left() + place.width());
                break;
            default:
                // The free rectangle is not reduced here, so several alClient parts in one parent
                // would all get the same place.
                place = QRect(free.left(), free.top(), std::max(0, free.width()),
                              std::max(0, free.height()));
                break;
            }
            part->setGeometry(place);
            // Must follow setGeometry, because the children are laid out in the part's new
            // rectangle. A plain widget does not dock its children on a resize as TPanel does, so
            // the descent is made explicitly.
            DockChildren(part);
        }
}

TPanel::TPanel(QWidget* parent, const QString& caption)
    : QFrame(parent), caption_(caption)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
}

void TPanel::paintEvent(QPaintEvent* event)
{
    // The frame goes first so that the caption is painted over it.
    QFrame::paintEvent(event);
    if (!caption_.isEmpty())
    {
        QPainter painter(this);
        painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
    }
}

void TPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    DockChildren(this);
}

TBevel::TBevel(QWidget* parent, TBevelShape shape)
    : QWidget(parent), shape_(shape)
{
    // Mouse events pass through to whatever lies under the bevel, which is only decoration.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    const int right = width() - 1;
    const int bottom = height() - 1;
    // A dark row directly above a light one reads as a groove.
    if (shape_ == bsTopLine)
    {
        painter.setPen(shadow);
        painter.drawLine(0, 0, right, 0);
        painter.setPen(light);
        painter.drawLine(0, 1, right, 1);
        return;
    }
    painter.setPen(shadow);
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    // Light is drawn after dark, so the top right and bottom left corners, which both colours
    // share, end up light.
    painter.setPen(light);
    painter.drawLine(0, bottom, right, bottom);
    painter.drawLine(right, 0, right, bottom);
}

TImage::TImage(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TImage::SetPicture(const QImage& image, const QImage& doubleSize)
{
    // A null image changes nothing: an earlier picture, its size and its double stay in place.
    if (image.isNull())
        return;
    setPixmap(QPixmap::fromImage(image));
    resize(image.size());
    // Only an exact double is kept: a 32 by 32 image needs one of 64 by 64. Any other size clears
    // the double, including one left from an earlier picture.
    doubleSize_ = doubleSize.size() == 2 * image.size() ? doubleSize : QImage();
}

void TImage::paintEvent(QPaintEvent* event)
{
    if (doubleSize_.isNull() || devicePixelRatioF() <= 1.0)
    {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The target is half the picture's size in logical pixels, so at a ratio of 2 each picture
    // pixel meets one device pixel. Other ratios are scaled smoothly.
    painter.drawImage(QRect(QPoint(0, 0), doubleSize_.size() / 2), doubleSize_);
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    // Pressing another button while the left one is held clears the flag, so that sequence gives
    // no click.
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    // Worked out before the flag is reset. Letting go outside the picture cancels the click.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit Click();
}

TRadioGroup::TRadioGroup(QWidget* parent, const QString& caption, const QStringList& items)
    : QGroupBox(caption, parent)
{
    // The group is the parent and so deletes the buttons; the list only keeps them in index order.
    for (const QString& text : items)
        items_.append(new QRadioButton(text, this));
    ArrangeItems();
}

int TRadioGroup::ItemIndex() const
{
    for (int index = 0; index < items_.size(); ++index)
        if (items_[index]->isChecked())
            return index;
    return -1;
}

void TRadioGroup::SetItemIndex(int index)
{
    // value() gives null for an index out of range, so -1 leaves the current selection as it is.
    if (QRadioButton* item = items_.value(index))
        item->setChecked(true);
}

void TRadioGroup::paintEvent(QPaintEvent*)
{
    // The classic group: an etched frame over the whole rectangle, its top
    // line through the middle of the caption, which sits on the group's
    // background and so interrupts the line.
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int top = metrics.height() / 2;
    const int right = width() - 1;
    const int bottom = height() - 1;
    painter.setPen(palette().color(QPalette::Light));
    // The light rectangle lies one pixel right of and below the dark one, which gives the etched
    // look. A one-pixel pen covers one pixel more than the rectangle's width and height, hence the
    // -1.
    painter.drawRect(QRect(QPoint(1, top + 1), QPoint(right, bottom)).adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(QRect(QPoint(0, top), QPoint(right - 1, bottom - 1)).adjusted(0, 0, -1, -1));

    const QString caption = title();
    if (caption.isEmpty())
        return;
    const QRect captionPlace(CaptionLeft, 0, metrics.horizontalAdvance(caption), metrics.height());
    painter.fillRect(captionPlace.adjusted(-1, 0, 1, 0), palette().color(backgroundRole()));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(captionPlace, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
}

void TRadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    ArrangeItems();
}

void TRadioGroup::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        ArrangeItems();  // the caption's height may have changed
}

void TRadioGroup::ArrangeItems()
{
    // Also keeps the division by count below from dividing by zero.
    if (items_.isEmpty())
        return;
    // The items share the height below the caption line evenly; what does not
    // divide goes half above them.
    const int textHeight = fontMetrics().height();
    const int room = std::max(0, height() - textHeight - 5);
    const int count = int(items_.size());
    const int itemHeight = room / count;
    // Example: height 100 and text height 13 leave a room of 82. Four items get 20 each, and of
    // the 2 left over 1 goes above, so they start at 15, 35, 55 and 75.
    const int top = textHeight + 1 + (room % count) / 2;
    for (int index = 0; index < count; ++index)
        items_[index]->setGeometry(CaptionLeft, top + index * itemHeight, std::max(0, width() - 10), itemHeight);
}

QFont WindowFont(int pixelSize, bool bold, bool underline)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                      QStringLiteral("DejaVu Sans")});
    // Steers Qt's own choice when none of the families is installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

QFont HeavyWindowFont(int pixelSize, bool underline)
{
    QFont font = WindowFont(pixelSize, true, underline);
    font.setFamilies({QStringLiteral("Roboto Black"), QStringLiteral("Roboto"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    // Has to come after WindowFont, whose setBold sets the weight too.
    font.setWeight(QFont::Black);
    return font;
}

namespace
{

// The X server's DestroyNotify, as xcb hands it over: the event's code in
// the first byte (its top bit says whether a SendEvent made it), then a pad
// byte, a sequence number, the window the event was selected on and the
// window destroyed. Qt selects structure events on its top-level windows.
class TForeignDestroyWatch : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit TForeignDestroyWatch(QWidget& window) : QObject(&window), window_(&window)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~TForeignDestroyWatch() override
    {
        // The application object may already be gone when the window is destroyed.
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        constexpr unsigned char kDestroyNotify = 17;
        // The message has the layout read below only for xcb events. internalWinId() is asked
        // because winId() would create a native window, and zero means there is none to compare.
        if (eventType != "xcb_generic_event_t" || !window_ || !window_->internalWinId())
            return false;
        const auto* bytes = static_cast<const unsigned char*>(message);
        // The mask drops the SendEvent bit, so codes 17 and 145 both match.
        if ((bytes[0] & 0x7f) != kDestroyNotify)
            return false;
        std::uint32_t destroyed;
        // One byte of code, one of padding, two of sequence number and four of event window put
        // the destroyed window at offset 8.
        std::memcpy(&destroyed, bytes + 8, sizeof destroyed);
        // Qt destroys a native window of its own only after it has let go of
        // it (the widget then has another one, or none).
        if (destroyed == window_->internalWinId())
            QCoreApplication::exit(0);
        // The event is only observed; returning false lets Qt handle it as usual.
        return false;
    }

private:
    QPointer<QWidget> window_;
};

} // namespace

void EndWhenDestroyedFromOutside(QWidget& window)
{
    new TForeignDestroyWatch(window);
}
