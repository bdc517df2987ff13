#pragma once
// Series whose points are kept elsewhere, for series too long to hold: the
// store walks its points stretch by stretch, and the chart says for each
// stretch whether it draws it as a whole from its extent, passes it over, or
// wants its points one by one.

enum TStretchChoice { scSkip, scTaken, scDescend };

// The extent of a stretch of points.
struct TStretchBounds
{
    double MinX, MaxX, MinY, MaxY;
};

// For an arrow series whose arrows form a chain, each starting where the one
// before ended.
class TArrowChainVisitor
{
public:
    virtual ~TArrowChainVisitor() = default;
    // A stretch of consecutive arrows: the extent of all their ends, the start of its first included.
    virtual TStretchChoice Stretch(const TStretchBounds& bounds) = 0;
    virtual void Arrow(double x0, double y0, double x1, double y1) = 0;
};

class TArrowStore
{
public:
    virtual ~TArrowStore() = default;
    // Every arrow, in the order they were added.
    virtual void Walk(TArrowChainVisitor& visitor) const = 0;
};

// For an area series whose X values never decrease.
class TPointRunVisitor
{
public:
    virtual ~TPointRunVisitor() = default;
    // A stretch of consecutive points: the extent of its X and Y values, the
    // point before it included.
    virtual TStretchChoice Stretch(const TStretchBounds& bounds) = 0;
    // One point. A stretch that is descended into begins with the point before it, again.
    virtual void Point(double x, double y) = 0;
};

class TPointStore
{
public:
    virtual ~TPointStore() = default;
    // Every point, in order.
    virtual void Walk(TPointRunVisitor& visitor) const = 0;
};
