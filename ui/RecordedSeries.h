#pragma once
// The run record as the stores of the five result series: the chart layer
// walks a recorded run through these, knowing nothing of the engine.

#include "RunRecord.h"
#include "SeriesStore.h"

// A trajectory: the computed one or the exact one.
class TRecordedPath : public TArrowStore
{
public:
    TRecordedPath(const TRunRecord& record, bool exact) : record_(record), exact_(exact) {}
    void Walk(TArrowChainVisitor& visitor) const override;

private:
    const TRunRecord& record_;
    bool exact_;
};

// An error against t, from the seed point (0, 0) on.
class TRecordedError : public TPointStore
{
public:
    TRecordedError(const TRunRecord& record, TErrorKind kind) : record_(record), kind_(kind) {}
    void Walk(TPointRunVisitor& visitor) const override;

private:
    const TRunRecord& record_;
    TErrorKind kind_;
};
