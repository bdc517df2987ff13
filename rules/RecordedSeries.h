#pragma once
// The run record as the stores of the five result series: the chart layer
// walks a recorded run through these, knowing nothing of the engine.

#include "RunRecord.h"
#include "SeriesStore.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

// Points of the stretches one series had recomputed, kept for the series of
// the same chart drawn after it from the same stretches (the exact trajectory
// after the computed one, the estimate after the local error), so that one
// recomputation serves both. They hold while the record has not grown.
class TSiblingPoints
{
public:
    static constexpr std::size_t kMostBytes = std::size_t(2) << 20;

    // Forgets the points kept; those kept next are of a record of this many reports.
    void Clear(std::int64_t recordCount);
    // Starts the points of a stretch: false, and nothing kept, when there is no room.
    bool Begin(std::size_t stretch, std::size_t points);
    void Add(double x, double y) { values_.push_back(x), values_.push_back(y); }
    // The points kept for a stretch (x, y in turn), or nullptr.
    const double* Find(std::size_t stretch, std::int64_t recordCount, std::size_t& points) const;

private:
    std::int64_t recordCount_ = -1;
    std::unordered_map<std::size_t, std::pair<std::size_t, std::size_t>> where_;  // offset, points
    std::vector<double> values_;
};

// A trajectory: the computed one or the exact one. The computed one keeps
// the exact one's points of the stretches it had recomputed; the exact one
// takes them.
class TRecordedPath : public TArrowStore
{
public:
    TRecordedPath(const TRunRecord& record, bool exact, TSiblingPoints& sibling)
        : record_(record), exact_(exact), sibling_(sibling)
    {
    }
    void Walk(TArrowChainVisitor& visitor) const override;

private:
    const TRunRecord& record_;
    bool exact_;
    TSiblingPoints& sibling_;
};

// An error against t, from the seed point (0, 0) on. It may keep the points
// of another error for the series drawn after it, or take them from one.
class TRecordedError : public TPointStore
{
public:
    TRecordedError(const TRunRecord& record, TErrorKind kind, TSiblingPoints* keepFor = nullptr,
                   TErrorKind keptKind = ekGlobErr, const TSiblingPoints* takeFrom = nullptr)
        : record_(record), kind_(kind), keepFor_(keepFor), keptKind_(keptKind), takeFrom_(takeFrom)
    {
    }
    void Walk(TPointRunVisitor& visitor) const override;

private:
    const TRunRecord& record_;
    TErrorKind kind_;
    TSiblingPoints* keepFor_;
    TErrorKind keptKind_;
    const TSiblingPoints* takeFrom_;
};
