#include "WindowRun.h"

#include "RunInput.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace
{

int RunsGoingOn = 0;
// The run going on, for HoldWhile.
TWindowRun* Current = nullptr;

struct TPause
{
    std::int64_t After = 0;
    std::function<void()> WhenPaused;
};

TPause& Pause()
{
    static TPause pause;
    return pause;
}

// The engine goes in slices of this many reports at most: between two of
// them the run looks for a stop (a slice takes a few milliseconds).
constexpr std::int64_t kSliceReports = 4096;
// Reports are handed over in batches, so that the two threads rarely meet.
constexpr std::size_t kBatchReports = 256;
// The most reports made and not yet drawn: an interface that draws slower
// than the engine runs holds the engine back, not a pile of reports.
constexpr std::size_t kMostWaiting = std::size_t(1) << 16;

} // namespace

// What the run's two threads share, each field under Lock.
struct TWindowRun::TShared
{
    std::mutex Lock;
    std::condition_variable Changed;  // for the engine: room for reports, a stop, the end of a pause
    std::vector<TStepReport> Reports;  // made, not taken yet
    std::int64_t Made = 0;
    std::int32_t Rejected = 0;  // attempts rejected before the last report made
    double LastStep = 0;        // and the step of the last attempt
    std::int64_t PauseAfter = 0;
    // The user's pause: the engine waits between two attempts, makes
    // StepsWanted of them one at a time, and says each with LastAttempt.
    bool Paused = false;
    int StepsWanted = 0;
    std::int64_t PausesShown = 0;  // LastAttempt's changes while paused
    TAttemptReport LastAttempt{};
    bool Stop = false;
    bool Held = false;  // HoldWhile: the engine waits
    bool Done = false;
    TRunSummary Summary;
    std::optional<TFloatingPointFault> Fault;
};

namespace
{

// The engine's sink on its own thread: collects reports and hands them over
// a batch at a time.
template <class TSharedState>
class THandOver : public TRunSink
{
public:
    explicit THandOver(TSharedState& shared) : shared_(shared) { batch_.reserve(kBatchReports); }

    void RunStarted() override {}
    void AttemptMade(const TAttemptReport& attempt) override
    {
        lastAttempt_ = attempt;
        made_ = true;
        rejected_ += attempt.Decision == sdReject ? 1 : 0;
    }
    void StepAccepted(const TStepReport& report) override
    {
        batch_.push_back(report);
        if (batch_.size() == kBatchReports)
            Flush();
    }

    void Flush()
    {
        if (batch_.empty())
            return;
        last_ = batch_.back();
        std::unique_lock<std::mutex> lock(shared_.Lock);
        // Held (HoldWhile), the engine waits here too, a batch into its slice.
        shared_.Changed.wait(lock, [this] {
            return (shared_.Reports.size() < kMostWaiting && !shared_.Held) || shared_.Stop;
        });
        shared_.Reports.insert(shared_.Reports.end(), batch_.begin(), batch_.end());
        shared_.Made += static_cast<std::int64_t>(batch_.size());
        shared_.Rejected = rejected_;
        shared_.LastStep = lastAttempt_.Step;
        batch_.clear();
    }

    const TStepReport& Last() const { return last_; }
    const TAttemptReport& LastAttempt() const { return lastAttempt_; }
    bool AnyAttempt() const { return made_; }

private:
    TSharedState& shared_;
    TAttemptReport lastAttempt_{};
    bool made_ = false;
    std::vector<TStepReport> batch_;
    TStepReport last_{};
    std::int32_t rejected_ = 0;
};

// The run, slice by slice, as the engine would make it in one go: each slice
// goes on from the point after the last report, with what is left of the
// budget. The floating-point state is the engine's own on this thread.
template <class TSharedState>
void RunInSlices(TSharedState& shared, const TRunParams& params, const std::function<void()>& wake)
{
    THandOver<TSharedState> handOver(shared);
    TRunSummary whole;
    std::optional<TFloatingPointFault> fault;
    TRunResumePoint next = StartPointOf(params);
    TRunParams left = params;
    const auto add = [&whole](const TRunSummary& slice) {
        whole.Attempts += slice.Attempts;
        whole.Accepted += slice.Accepted;
        whole.Rejected += slice.Rejected;
        whole.End = slice.End;
    };
    bool said = false;
    for (;;) {
        std::int64_t reports = kSliceReports;
        bool one = false;
        {
            std::unique_lock<std::mutex> lock(shared.Lock);
            const auto testHolds = [&] { return shared.PauseAfter > 0 && shared.Made >= shared.PauseAfter; };
            // A test's pause: the run waits at its step until it is ended,
            // or until the user pauses it there. Paused, the attempt in hand
            // is said once, after its reports.
            for (;;) {
                if (shared.Paused && shared.StepsWanted == 0 && handOver.AnyAttempt() && !said) {
                    shared.LastAttempt = handOver.LastAttempt();
                    ++shared.PausesShown;
                    said = true;
                    wake();
                }
                if (shared.Stop || (!shared.Held && (shared.Paused ? shared.StepsWanted > 0 : !testHolds())))
                    break;
                shared.Changed.wait(lock);
            }
            if (shared.Stop) {
                whole.End = reInterrupted;
                break;
            }
            if (shared.Paused) {
                --shared.StepsWanted;
                one = true;
            } else if (shared.PauseAfter > 0) {
                reports = std::min(reports, shared.PauseAfter - shared.Made);
            }
        }
        said = false;
        TRunSummary slice;
        try {
            slice = one ? AttemptOnce(left, next, handOver) : ResumeIntegration(left, next, handOver, reports);
        } catch (const TFloatingPointFault& thrown) {
            add(thrown.Summary());
            whole.End = reFault;
            fault.emplace(thrown.Kind(), whole);
            break;
        }
        add(slice);
        left.StepsNum -= slice.Attempts;
        handOver.Flush();
        if (one) {
            if (slice.End == reStopRule || left.StepsNum <= 0) {
                whole.End = slice.End == reStopRule ? reStopRule : reBudget;
                break;
            }
            continue;  // AttemptOnce moved next on
        }
        if (slice.Accepted < reports || slice.End == reStopRule || left.StepsNum <= 0) {
            whole.End = slice.End == reStopRule ? reStopRule : reBudget;
            break;
        }
        next = ResumePointAfter(params, handOver.Last());
    }
    handOver.Flush();
    {
        const std::lock_guard<std::mutex> lock(shared.Lock);
        shared.Summary = whole;
        shared.Fault = fault;
        shared.Done = true;
    }
    wake();
}

} // namespace

TWindowRun::TWindowRun(TRunSink& sink, std::function<void()> frame, QWidget& window, std::vector<QWidget*> held)
    : sink_(sink), frame_(std::move(frame)), window_(&window)
{
    for (QWidget* part : held)
        held_.emplace_back(part);
}

TWindowRun::~TWindowRun() = default;

bool TWindowRun::Running()
{
    return RunsGoingOn > 0;
}

void TWindowRun::HoldWhile(const std::function<void()>& action)
{
    const std::shared_ptr<TShared> shared = Current ? Current->shared_ : nullptr;
    const auto hold = [&shared](bool held) {
        if (!shared)
            return;
        {
            const std::lock_guard<std::mutex> lock(shared->Lock);
            shared->Held = held;
        }
        shared->Changed.notify_all();
    };
    hold(true);
    struct TLetGo
    {
        std::function<void()> Go;
        ~TLetGo() { Go(); }
    } letGo{[&hold] { hold(false); }};
    action();
}

void TWindowRun::SetPauseAfter(std::int64_t reports, std::function<void()> whenPaused)
{
    Pause() = TPause{reports, std::move(whenPaused)};
}

void TWindowRun::RequestStop()
{
    {
        const std::lock_guard<std::mutex> lock(shared_->Lock);
        shared_->Stop = true;
    }
    shared_->Changed.notify_all();
}

void TWindowRun::PauseOrGoOn()
{
    bool goesOn;
    {
        const std::lock_guard<std::mutex> lock(shared_->Lock);
        goesOn = shared_->Paused;
        shared_->Paused = !shared_->Paused;
        shared_->StepsWanted = 0;
    }
    shared_->Changed.notify_all();
    if (goesOn && goingOn_)
        goingOn_();
}

void TWindowRun::PauseOrStep()
{
    {
        const std::lock_guard<std::mutex> lock(shared_->Lock);
        if (shared_->Paused)
            ++shared_->StepsWanted;
        shared_->Paused = true;
    }
    shared_->Changed.notify_all();
}

bool TWindowRun::TakeReports()
{
    std::vector<TStepReport> taken;
    std::int32_t rejected;
    double lastStep;
    {
        const std::lock_guard<std::mutex> lock(shared_->Lock);
        taken.swap(shared_->Reports);
        rejected = shared_->Rejected;
        lastStep = shared_->LastStep;
    }
    shared_->Changed.notify_all();  // room again
    for (const TStepReport& report : taken)
        sink_.StepAccepted(report);
    if (!taken.empty() && progressWatcher_)
        progressWatcher_(rejected, lastStep);
    taken_ += static_cast<std::int64_t>(taken.size());
    return !taken.empty();
}

TRunSummary TWindowRun::Run(const TRunParams& params)
{
    shared_ = std::make_shared<TShared>();
    const TPause pause = Pause();
    shared_->PauseAfter = pause.After;
    taken_ = 0;
    pausedShown_ = pausesSeen_ = 0;

    // The parts that would change the run are unavailable while it goes on;
    // the focus, which Qt moves off a part it disables (to a chart), comes
    // back after it unless the user moved it meanwhile. The window's own
    // focus: it has one also while another window is active.
    QPointer<QWidget> focusBefore = window_->focusWidget();
    std::vector<std::pair<QPointer<QWidget>, bool>> enabledBefore;
    for (const QPointer<QWidget>& part : held_) {
        enabledBefore.emplace_back(part, part->isEnabled());
        part->setEnabled(false);
    }
    QPointer<QWidget> focusWhileHeld = window_->focusWidget();
    ++RunsGoingOn;
    TWindowRun* const outer = Current;
    Current = this;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QCoreApplication::instance()->installEventFilter(this);
    struct TAfterRun
    {
        std::function<void()> Undo;
        ~TAfterRun() { Undo(); }
    } afterRun{[&] {
        QCoreApplication::instance()->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
        --RunsGoingOn;
        Current = outer;
        for (auto& [part, enabled] : enabledBefore)
            if (part)
                part->setEnabled(enabled);
        if (window_ && focusBefore && focusBefore != focusWhileHeld && focusBefore->isEnabled()
            && window_->focusWidget() == focusWhileHeld)
            focusBefore->setFocus(Qt::OtherFocusReason);
    }};

    sink_.RunStarted();
    QEventLoop loop;
    bool pausedCalled = false;
    const auto onFrame = [&] {
        if (TakeReports())
            frame_();
        std::optional<TAttemptReport> paused;
        {
            const std::lock_guard<std::mutex> lock(shared_->Lock);
            if (shared_->PausesShown != pausesSeen_ && shared_->Reports.empty()) {
                pausesSeen_ = shared_->PausesShown;
                if (shared_->Paused)
                    paused = shared_->LastAttempt;
            }
        }
        if (paused) {
            ++pausedShown_;
            if (paused_)
                paused_(*paused);
        }
        if (pause.After > 0 && taken_ == pause.After && !pausedCalled) {
            pausedCalled = true;
            if (pause.WhenPaused)
                pause.WhenPaused();
            {
                const std::lock_guard<std::mutex> lock(shared_->Lock);
                shared_->PauseAfter = 0;
            }
            shared_->Changed.notify_all();
        }
        bool done;
        {
            const std::lock_guard<std::mutex> lock(shared_->Lock);
            done = shared_->Done && shared_->Reports.empty();
        }
        if (done)
            loop.quit();
    };
    QTimer frames;
    frames.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frames, &QTimer::timeout, &loop, onFrame);
    frames.start(kFrame);

    // The engine's end is drawn at once, not at the next frame. The waker
    // outlives the engine's thread, so the call it takes cannot come too late.
    QObject waker;
    const std::shared_ptr<TShared> shared = shared_;
    std::thread engine([shared, params, &waker, &onFrame] {
        RunInSlices(*shared, params, [&waker, &onFrame] { QMetaObject::invokeMethod(&waker, onFrame, Qt::QueuedConnection); });
    });
    loop.exec();
    // The message loops may have been told to end (the program ends): so does the run.
    RequestStop();
    engine.join();
    frames.stop();
    if (TakeReports())
        frame_();

    TRunSummary summary = shared_->Summary;
    if (shared_->Fault)
        throw TFloatingPointFault(*shared_->Fault);
    return summary;
}

bool TWindowRun::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Close) {
        // Not now: the run ends first.
        closeRequested_ = true;
        event->ignore();
        RequestStop();
        return true;
    }
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (!key || !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != window_)
        return false;
    // Esc is the user's way to end the run, whatever has the focus in the
    // window; the windows a chart opens (its menu, a box) keep their Esc.
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    if ((keyEvent->key() == Qt::Key_F8 || keyEvent->key() == Qt::Key_F9) && !QApplication::activePopupWidget()
        && !QApplication::activeModalWidget()) {
        if (event->type() == QEvent::KeyPress && keyEvent->key() == Qt::Key_F9)
            PauseOrStep();  // held down, it steps on
        else if (event->type() == QEvent::KeyPress && !keyEvent->isAutoRepeat())
            PauseOrGoOn();
        return true;
    }
    if (keyEvent->key() != Qt::Key_Escape
        || EscapeTakerDuringRun(QApplication::activePopupWidget(), QApplication::activeModalWidget()) != etRun)
        return false;
    if (event->type() == QEvent::KeyPress)
        RequestStop();
    return true;
}
