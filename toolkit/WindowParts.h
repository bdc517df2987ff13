#pragma once
// The plain window parts the forms are built from, on top of Qt widgets:
// docking of children along their parent's edges, panels, bevels, clickable
// pictures and the substitute fonts.

#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QRadioButton>
#include <QWidget>

// Docking: alTop, alBottom and alLeft parts keep their height or width and
// stretch along the edge, alClient takes what is left, alNone keeps its geometry.
enum TAlign
{
    alNone,
    alTop,
    alLeft,
    alClient,
    alBottom
};

void SetAlign(QWidget* part, TAlign align);
TAlign AlignOf(const QWidget* part);

// Lays out the docked children of parent inside its rectangle (inside the
// bevel of a panel), in the order the children were created, and then the
// docked children of those children.
void DockChildren(QWidget* parent);

// A part hidden by the program (not merely waiting for its window to show)
// takes no room in the docking.
bool IsExplicitlyHidden(const QWidget* part);

// A panel with a raised one-pixel bevel; its docked children sit inside the
// bevel. The caption is drawn in the middle, under any children.
class TPanel : public QFrame
{
    Q_OBJECT

public:
    explicit TPanel(QWidget* parent, const QString& caption = QString());

    QString Caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString caption_;
};

// A lowered bevel: a box frame, or a single etched line along its top edge.
class TBevel : public QWidget
{
    Q_OBJECT

public:
    enum TBevelShape
    {
        bsBox,
        bsTopLine
    };

    TBevel(QWidget* parent, TBevelShape shape);

    TBevelShape Shape() const { return shape_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBevelShape shape_;
};

// A picture sized to its image that reports clicks. An image that could not
// be loaded leaves the part at the size it is given, empty.
class TImage : public QLabel
{
    Q_OBJECT

public:
    explicit TImage(QWidget* parent);

    // Shows the image and takes its size. A picture drawn at twice the size
    // stands in for it on screens of more than one device pixel per pixel,
    // so that it is as sharp there as the text beside it.
    void SetPicture(const QImage& image, const QImage& doubleSize = QImage());

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed_ = false;
    QImage doubleSize_;
};

// A framed group of radio buttons in one column, under the caption, sharing
// its height evenly. The frame spans the whole rectangle, its top line
// through the middle of the caption. ItemIndex is the selected item, -1 for
// none.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    TRadioGroup(QWidget* parent, const QString& caption, const QStringList& items);

    int ItemIndex() const;
    void SetItemIndex(int index);
    QRadioButton* Item(int index) const { return items_.value(index); }
    int ItemCount() const { return int(items_.size()); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The caption and the items start this far from the left edge.
    static constexpr int CaptionLeft = 8;

    void ArrangeItems();

    QList<QRadioButton*> items_;
};

// The substitute for "MS Sans Serif": a sans serif face with Cyrillic, sized in
// pixels so that the layout does not depend on the screen's dots per inch
// (8 pt at 96 dpi is 11 pixels, 12 pt is 16 pixels).
QFont WindowFont(int pixelSize, bool bold = false, bool underline = false);

// Ends the message loops when another program destroys the window's native
// window (XDestroyWindow on X11): Qt keeps the widget, which then has nothing
// on the screen, and the program would go on without a window for good. The
// watch belongs to the window.
void EndWhenDestroyedFromOutside(QWidget& window);

// The substitute for "Arial Black": the heaviest sans serif face at hand.
QFont HeavyWindowFont(int pixelSize, bool underline = false);
