#include "RunRecord.h"

#include "RandomRunParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <thread>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Passes a run's events to the record and keeps every report as it came.
class TTee : public TRunSink
{
public:
    explicit TTee(TRunRecord& record) : record_(record) {}
    std::vector<TStepReport> Reports;

    void RunStarted() override
    {
        Reports.clear();
        record_.RunStarted();
    }
    void StepAccepted(const TStepReport& report) override
    {
        Reports.push_back(report);
        record_.StepAccepted(report);
        // During the run, the stretch that is still growing recomputes as far as it has come.
        if (Reports.size() % 7 == 0) {
            const std::size_t last = record_.StretchCount() - 1;
            const std::vector<TStepReport>& again = record_.ReportsOf(last);
            const std::size_t first = static_cast<std::size_t>(record_.FirstReportOf(last));
            ASSERT_EQ(first + again.size(), Reports.size());
            for (std::size_t k = 0; k < again.size(); ++k)
                ASSERT_EQ(std::memcmp(&again[k], &Reports[first + k], sizeof(TStepReport)), 0);
        }
    }

private:
    TRunRecord& record_;
};

class TCollect : public TRunSink
{
public:
    std::vector<TStepReport> Reports;
    void RunStarted() override {}
    void StepAccepted(const TStepReport& report) override { Reports.push_back(report); }
};

// Runs the set into the record; returns every report as the run gave it.
std::vector<TStepReport> RunInto(TRunRecord& record, const TRunParams& params)
{
    record.Prepare(params);
    TTee tee(record);
    try {
        RunIntegration(params, tee);
    } catch (...) {
        // A run ended by a fault keeps what it reported.
    }
    return tee.Reports;
}

bool SameBits(const TStepReport& a, const TStepReport& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct TRecordCase
{
    const char* What;
    TRunParams Params;
    std::size_t MostStretches;  // small ones make the record merge its stretches
    std::size_t MergeSlice = TRunRecord::kMergeSlice;  // small ones keep merges under way for many steps
};

std::vector<TRecordCase> Cases()
{
    std::vector<TRecordCase> cases;
    TRunParams defaults = DefaultRunParams();
    cases.push_back({"defaults, midpoint", defaults, 1000});
    TRunParams heun = defaults;
    heun.MetChoose = mkHeun;
    cases.push_back({"defaults, Heun, merged down to 4 stretches", heun, 4});
    // A long run over a wide region, stopped by its budget between reports.
    TRunParams wide = defaults;
    wide.LocDifParam = 1e-13;
    wide.Xmin = wide.Ymin = -1e300;
    wide.Xmax = wide.Ymax = wide.Time = 1e300;
    wide.StepsNum = 30001;
    cases.push_back({"long run, midpoint, 64 stretches", wide, 64});
    wide.MetChoose = mkHeun;
    cases.push_back({"long run, Heun, 37 stretches", wide, 37});
    // Merges that look at one stretch a step: the record is read while they are under way.
    cases.push_back({"long run, Heun, 37 stretches, merged a stretch a step", wide, 37, 1});
    // Against the precise exact solution, whose time a stretch's start must carry unrounded.
    TRunParams precise = wide;
    precise.Exact = exPrecise;
    cases.push_back({"long run, Heun, precise exact solution, 37 stretches", precise, 37});
    precise.MetChoose = mkMidpoint;
    precise.ParamA = 1e-8;
    cases.push_back({"long run, midpoint, a = 1e-8, precise exact solution, 5 stretches", precise, 5, 1});
    cases.push_back({"defaults, Heun, 4 stretches, merged a stretch a step", heun, 4, 1});
    // Random sets that run somewhere, each in a record of random room.
    TRandom random(20261215);
    for (int n = 0; n < 12; ++n) {
        const TRunParams p = RandomRunParams(random, 12, 5000);
        cases.push_back({"random", p, static_cast<std::size_t>(2 + random.Below(300))});
    }
    return cases;
}

// Every stretch recomputed from its start gives the reports the run gave, bit
// for bit; a replay of any span does too; and each summary holds exactly the
// extremes of the values its stretch covers.
TEST(RunRecord, StretchesRecomputeTheRunBitForBitAndSummariseIt)
{
    for (const TRecordCase& c : Cases()) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(ValidateRunParams(c.Params));
        TRunRecord record(c.MostStretches, c.MergeSlice);
        const std::vector<TStepReport> all = RunInto(record, c.Params);
        ASSERT_EQ(record.Count(), static_cast<std::int64_t>(all.size()));
        ASSERT_LE(record.StretchCount(), c.MostStretches);
        // The stretches tile the run, in order.
        std::size_t next = 0;
        for (std::size_t stretch = 0; stretch < record.StretchCount(); ++stretch) {
            const std::size_t first = static_cast<std::size_t>(record.FirstReportOf(stretch));
            ASSERT_EQ(first, next) << "stretch " << stretch;
            next += static_cast<std::size_t>(record.ReportsIn(stretch));
            const std::vector<TStepReport>& again = record.ReportsOf(stretch);
            ASSERT_EQ(again.size(), static_cast<std::size_t>(record.ReportsIn(stretch))) << "stretch " << stretch;
            ASSERT_GT(again.size(), 0u) << "stretch " << stretch;
            for (std::size_t k = 0; k < again.size(); ++k)
                ASSERT_TRUE(SameBits(again[k], all[first + k])) << "stretch " << stretch << ", report " << k;

            // The start: the point before the stretch's first report, and that report's errors.
            const TStretchStart& start = record.StartOf(stretch);
            const double before[ekErrorKinds] = {first ? all[first - 1].GlobErr : 0.0,
                                                 first ? all[first - 1].LocErr : 0.0,
                                                 first ? all[first - 1].LocErrEst : 0.0};
            EXPECT_EQ(start.Point.T, first ? all[first - 1].T : 0.0);
            EXPECT_EQ(start.Point.X, all[first].XPrev);
            EXPECT_EQ(start.Point.Y, all[first].YPrev);
            for (int kind = 0; kind < ekErrorKinds; ++kind)
                EXPECT_EQ(start.Errors[kind], before[kind]);
        }
        ASSERT_EQ(next, all.size());
        // Spans across stretch boundaries.
        TRandom random(record.Count());
        for (int n = 0; n < 5 && !all.empty(); ++n) {
            const std::int64_t first = random.Below(static_cast<int>(all.size()));
            const std::int64_t count = 1 + random.Below(static_cast<int>(all.size() - first));
            TCollect replay;
            record.Replay(first, count, replay);
            ASSERT_EQ(replay.Reports.size(), static_cast<std::size_t>(count));
            for (std::int64_t k = 0; k < count; ++k)
                ASSERT_TRUE(SameBits(replay.Reports[k], all[first + k])) << "replay from " << first << ", " << k;
        }
    }
}

// Every attempt the run told of, up to its last report's.
class TAttemptTee : public TRunSink
{
public:
    explicit TAttemptTee(TRunRecord& record) : record_(record) {}
    std::vector<TAttemptReport> Attempts;
    std::int64_t UpToLastReport = 0;

    void RunStarted() override { record_.RunStarted(); }
    void StepAccepted(const TStepReport& report) override
    {
        record_.StepAccepted(report);
        UpToLastReport = static_cast<std::int64_t>(Attempts.size());
    }
    void AttemptMade(const TAttemptReport& attempt) override { Attempts.push_back(attempt); }

private:
    TRunRecord& record_;
};

class TCollectAttempts : public TRunSink
{
public:
    std::vector<TAttemptReport> Attempts;
    void RunStarted() override {}
    void StepAccepted(const TStepReport&) override {}
    void AttemptMade(const TAttemptReport& attempt) override { Attempts.push_back(attempt); }
};

bool SameAttempt(const TAttemptReport& a, const TAttemptReport& b)
{
    const double x[] = {a.T, a.Step, a.XFull, a.YFull, a.XHalf, a.YHalf, a.E};
    const double y[] = {b.T, b.Step, b.XFull, b.YFull, b.XHalf, b.YHalf, b.E};
    return std::memcmp(x, y, sizeof x) == 0 && a.Decision == b.Decision;
}

// The record keeps the attempts as it keeps the reports: it counts them from
// the reports alone (the window hands it only those), knows where each
// stretch's begin, and any span of them recomputed from its stretch's start is
// what the run made, bit for bit, rejected attempts included.
TEST(RunRecord, AttemptsAreCountedAndRecomputedBitForBit)
{
    std::vector<TRecordCase> cases = Cases();
    TRunParams halvedFirst = DefaultRunParams();
    halvedFirst.StartStep = 1;  // four rejections before the first report
    cases.push_back({"start step 1", halvedFirst, 1000});
    TRunParams subnormal = DefaultRunParams();
    subnormal.StartStep = 1e-310;  // doubled up from a subnormal step
    subnormal.StepsNum = 3000;
    cases.push_back({"a subnormal start step", subnormal, 16});
    for (const TRecordCase& c : cases) {
        SCOPED_TRACE(c.What);
        TRunRecord record(c.MostStretches, c.MergeSlice);
        record.Prepare(c.Params);
        TAttemptTee tee(record);
        try {
            RunIntegration(c.Params, tee);
        } catch (...) {
        }
        const std::vector<TAttemptReport>& all = tee.Attempts;
        ASSERT_EQ(record.Attempts(), tee.UpToLastReport);
        // Each stretch begins with the attempt after its start point's report.
        for (std::size_t stretch = 0; stretch < record.StretchCount(); ++stretch) {
            const std::int64_t before = record.AttemptsBefore(stretch);
            ASSERT_LT(before, record.Attempts()) << "stretch " << stretch;
            EXPECT_EQ(all[before].T, record.StartOf(stretch).Point.T) << "stretch " << stretch;
            EXPECT_EQ(all[before].Step, record.StartOf(stretch).Point.H) << "stretch " << stretch;
        }
        const std::int64_t n = record.Attempts();
        TRandom random(n + 1);
        std::vector<std::pair<std::int64_t, std::int64_t>> spans = {{0, n}, {0, 1}, {n - 1, 1}, {n - 3, 10}};
        for (int k = 0; k < 6 && n > 0; ++k) {
            const std::int64_t first = random.Below(static_cast<int>(n));
            spans.push_back({first, 1 + random.Below(static_cast<int>(n - first))});
        }
        for (const auto& [first, count] : spans) {
            if (n == 0)
                break;
            TCollectAttempts replay;
            record.ReplayAttempts(first, count, replay);
            const std::int64_t from = std::max<std::int64_t>(0, first);
            const std::int64_t expected = std::min(count, n - from);
            ASSERT_EQ(replay.Attempts.size(), static_cast<std::size_t>(expected)) << "from " << first;
            for (std::int64_t k = 0; k < expected; ++k)
                ASSERT_TRUE(SameAttempt(replay.Attempts[k], all[from + k])) << "from " << first << ", attempt " << k;
        }
    }
}

TEST(RunRecord, SummariesHoldTheExtremesOfTheirStretches)
{
    for (const TRecordCase& c : Cases()) {
        SCOPED_TRACE(c.What);
        TRunRecord record(c.MostStretches, c.MergeSlice);
        const std::vector<TStepReport> all = RunInto(record, c.Params);
        // Walking down everywhere visits each stretch's own summary just before
        // it is expanded, in the order of the run.
        std::vector<TStretchSummary> lowest;
        TStretchSummary seen{};
        std::size_t expanded = 0;
        record.Walk(
            [&](const TStretchSummary& s) {
                seen = s;
                return svDescend;
            },
            [&](std::size_t stretch) {
                EXPECT_EQ(stretch, expanded++);
                lowest.push_back(seen);
            });
        ASSERT_EQ(expanded, record.StretchCount());
        // Each stretch's summary, formed from the reports themselves.
        std::vector<TStretchSummary> expected;
        for (std::size_t stretch = 0; stretch < record.StretchCount(); ++stretch) {
            const std::size_t first = static_cast<std::size_t>(record.FirstReportOf(stretch));
            const std::size_t last = first + static_cast<std::size_t>(record.ReportsIn(stretch));
            const TStretchStart& start = record.StartOf(stretch);
            TStretchSummary s{};
            s.Computed = TValueBox{all[first].XPrev, all[first].XPrev, all[first].YPrev, all[first].YPrev};
            s.Exact = TValueBox{all[first].XExPrev, all[first].XExPrev, all[first].YExPrev, all[first].YExPrev};
            s.TFirst = start.Point.T;
            s.TLast = all[last - 1].T;
            for (int kind = 0; kind < ekErrorKinds; ++kind)
                s.ErrorMin[kind] = s.ErrorMax[kind] = start.Errors[kind];
            for (std::size_t k = first; k < last; ++k) {
                s.Computed.Include(all[k].XNew, all[k].YNew);
                s.Exact.Include(all[k].XEx, all[k].YEx);
                const double errors[ekErrorKinds] = {all[k].GlobErr, all[k].LocErr, all[k].LocErrEst};
                for (int kind = 0; kind < ekErrorKinds; ++kind) {
                    s.ErrorMin[kind] = std::min(s.ErrorMin[kind], errors[kind]);
                    s.ErrorMax[kind] = std::max(s.ErrorMax[kind], errors[kind]);
                }
            }
            expected.push_back(s);
        }
        ASSERT_EQ(lowest.size(), expected.size());
        for (std::size_t stretch = 0; stretch < expected.size(); ++stretch) {
            const TStretchSummary& a = lowest[stretch];
            const TStretchSummary& b = expected[stretch];
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "summary of stretch " << stretch;
        }
    }
}

// Everything a record holds, as bytes: its stretches with their first
// reports and starts, and every node of its tree in the order of a walk.
std::string ImageOf(const TRunRecord& record)
{
    std::string image;
    const auto add = [&](const void* bytes, std::size_t size) {
        image.append(static_cast<const char*>(bytes), size);
    };
    const std::int64_t head[] = {record.Count(), record.StretchLength(),
                                 static_cast<std::int64_t>(record.StretchCount())};
    add(head, sizeof head);
    for (std::size_t stretch = 0; stretch < record.StretchCount(); ++stretch) {
        const std::int64_t first = record.FirstReportOf(stretch);
        add(&first, sizeof first);
        add(&record.StartOf(stretch), sizeof(TStretchStart));
    }
    record.Walk(
        [&](const TStretchSummary& s) {
            add(&s, sizeof s);
            return svDescend;
        },
        [](std::size_t) {});
    return image;
}

struct TStop
{
};
struct TDiffer
{
};

// One run into two records: one merging in slices, one at once. Each time
// the one in slices ends a merge, and at the end of the run, both must hold
// the same. Stops the run at a given step of a merge under way, if asked.
class TSlicedAndWhole : public TRunSink
{
public:
    TSlicedAndWhole(TRunRecord& sliced, TRunRecord& whole) : sliced_(sliced), whole_(whole) {}
    long StopAtMergingStep = -1;
    long MergingSteps = 0;   // steps after which the one in slices was still merging
    long MergesCompared = 0;

    void RunStarted() override
    {
        sliced_.RunStarted();
        whole_.RunStarted();
    }
    void StepAccepted(const TStepReport& report) override
    {
        const bool wasMerging = sliced_.Merging();
        sliced_.StepAccepted(report);
        whole_.StepAccepted(report);
        if (sliced_.Merging()) {
            if (++MergingSteps == StopAtMergingStep)
                throw TStop{};
        } else if (wasMerging) {
            ++MergesCompared;
            if (ImageOf(sliced_) != ImageOf(whole_)) {
                ADD_FAILURE() << "the records differ after the merge that ended with report " << whole_.Count();
                throw TDiffer{};
            }
        }
    }

private:
    TRunRecord& sliced_;
    TRunRecord& whole_;
};

// A merge that looks at a slice of the stretches per step writes the record
// that a merge done at once writes, whatever the slice; and a run that
// starts while a merge of the run before is under way starts afresh.
TEST(RunRecord, AMergeInSlicesWritesWhatAMergeAtOnceWrites)
{
    long mergingSteps = 0;
    long mergesCompared = 0;
    for (const TRecordCase& c : Cases()) {
        for (const std::size_t slice : {std::size_t(1), std::size_t(5), TRunRecord::kMergeSlice}) {
            SCOPED_TRACE(std::string(c.What) + ", slice " + std::to_string(slice));
            TRunRecord sliced(c.MostStretches, slice);
            TRunRecord whole(c.MostStretches, TRunRecord::kMergeAtOnce);
            sliced.Prepare(c.Params);
            whole.Prepare(c.Params);
            for (const long stopAt : {3L, -1L}) {
                TSlicedAndWhole both(sliced, whole);
                both.StopAtMergingStep = stopAt;
                try {
                    RunIntegration(c.Params, both);
                } catch (const TStop&) {
                    continue;  // the next run starts in the middle of a merge
                } catch (const TDiffer&) {
                    return;
                } catch (...) {
                    // A run ended by a fault keeps what it reported.
                }
                // A run may end while a merge is under way: the records are alike only once it is done.
                if (!sliced.Merging()) {
                    EXPECT_TRUE(ImageOf(sliced) == ImageOf(whole)) << "at the end of the run";
                }
                mergingSteps += both.MergingSteps;
                mergesCompared += both.MergesCompared;
            }
        }
    }
    // The cases do merge in slices, over many steps.
    EXPECT_GT(mergesCompared, 100);
    EXPECT_GT(mergingSteps, 10 * mergesCompared);
}

// The record's room does not depend on the run's length: ten million steps
// fit in the same bound as a thousand.
TEST(RunRecord, MemoryStaysWithinItsBoundAtTenMillionSteps)
{
    TRunRecord record;
    TRunParams params = DefaultRunParams();
    params.LocDifParam = 1e-13;
    record.Prepare(params);
    record.RunStarted();
    TStepReport report{};
    report.Step = 1e-6;
    std::size_t largest = 0;
    for (std::int64_t n = 1; n <= 10'000'000; ++n) {
        report.XPrev = report.XNew;
        report.YPrev = report.YNew;
        report.XExPrev = report.XEx;
        report.YExPrev = report.YEx;
        report.T = n * 1e-6;
        report.XNew = report.XEx = report.T;
        report.YNew = report.YEx = -report.T;
        report.GlobErr = report.LocErr = report.LocErrEst = 1e-14 * (n % 7);
        record.StepAccepted(report);
        if ((n & 0xffff) == 0)
            largest = std::max(largest, record.Bytes());
    }
    largest = std::max(largest, record.Bytes());
    EXPECT_EQ(record.Count(), 10'000'000);
    EXPECT_LE(record.StretchCount(), TRunRecord::kMostStretches);
    EXPECT_LT(largest, std::size_t(64) << 20);
    EXPECT_GE(record.StretchCount(), TRunRecord::kMostStretches / 4);  // and it uses its room
}

} // namespace

// A new run forgets the stretches recomputed for the one before: after a run
// whose stretches were all recomputed (and with Prefetch too), a run of the
// same length with other entries gives its own reports, not the first run's.
TEST(RunRecord, ANewRunKeepsNothingRecomputedForTheRunBefore)
{
    TRunParams first = DefaultRunParams();
    first.LocDifParam = 1e-8;
    first.StepsNum = 3000;
    TRunParams second = first;
    second.ParamA = first.ParamA * 1.5;  // other reports, a stretch of one report each as before
    for (const bool prefetched : {false, true}) {
        SCOPED_TRACE(prefetched ? "prefetched" : "one by one");
        TRunRecord record(4096);  // room for every report alone: no merge clears what was recomputed
        const std::vector<TStepReport> firstReports = RunInto(record, first);
        ASSERT_GT(firstReports.size(), 100u);
        ASSERT_LT(firstReports.size(), 4096u);
        std::vector<std::size_t> all(record.StretchCount());
        for (std::size_t s = 0; s < all.size(); ++s)
            all[s] = s;
        if (prefetched)
            record.Prefetch(all.data(), all.size());
        for (std::size_t s = 0; s < all.size(); ++s)
            record.ReportsOf(s);

        const std::vector<TStepReport> secondReports = RunInto(record, second);
        ASSERT_EQ(record.StretchCount(), secondReports.size());
        for (std::size_t s = 0; s < record.StretchCount(); ++s) {
            const std::vector<TStepReport>& again = record.ReportsOf(s);
            const std::size_t at = static_cast<std::size_t>(record.FirstReportOf(s));
            ASSERT_EQ(again.size(), static_cast<std::size_t>(record.ReportsIn(s)));
            for (std::size_t k = 0; k < again.size(); ++k)
                ASSERT_TRUE(SameBits(again[k], secondReports[at + k])) << "stretch " << s << " report " << k;
        }
    }
}

namespace {

// The threads of this process now, by their ids.
std::set<std::string> ThreadsNow()
{
    std::set<std::string> threads;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error))
        threads.insert(entry.path().filename().string());
    return threads;
}

} // namespace

// Views asked for again and again (a zoom, a pan, a resize) recompute their
// stretches on the same few helper threads: no new thread for each of them.
// What the helpers recompute is what the record recomputes alone.
TEST(RunRecord, PrefetchKeepsItsHelperThreads)
{
    if (ThreadsNow().empty())
        GTEST_SKIP() << "no /proc/self/task to count threads in";
    TRunParams params = DefaultRunParams();
    params.LocDifParam = 1e-9;
    params.StepsNum = 20000;
    TRunRecord reference(64);
    const std::vector<TStepReport> reports = RunInto(reference, params);
    std::set<std::string> seen = ThreadsNow();
    const std::size_t before = seen.size();
    for (int view = 0; view < 40; ++view) {
        TRunRecord record(64);  // a fresh one each time: nothing recomputed yet
        RunInto(record, params);
        std::vector<std::size_t> all(record.StretchCount());
        for (std::size_t s = 0; s < all.size(); ++s)
            all[s] = s;
        record.Prefetch(all.data(), all.size());
        const std::set<std::string> now = ThreadsNow();
        seen.insert(now.begin(), now.end());
        if (view == 0) {
            for (std::size_t s = 0; s < record.StretchCount(); ++s) {
                const std::vector<TStepReport>& again = record.ReportsOf(s);
                const std::size_t at = static_cast<std::size_t>(record.FirstReportOf(s));
                for (std::size_t k = 0; k < again.size(); ++k)
                    ASSERT_TRUE(SameBits(again[k], reports[at + k])) << "stretch " << s << " report " << k;
            }
        }
    }
    EXPECT_LE(seen.size(), before + TRunRecord::HelperThreads());
    EXPECT_LE(TRunRecord::HelperThreads(), std::max(1u, std::thread::hardware_concurrency()));
}
