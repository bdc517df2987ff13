#pragma once
// A run of the main window: the engine goes on a thread of its own and hands
// its reports over; the interface thread takes them at the display's rate,
// passes them to the charts' sink and repaints once a frame. The window
// answers everything meanwhile: the charts zoom, pan and open their menu, the
// window moves, resizes and repaints. The parts that would change the run
// (the entries, the method, Start) are disabled for as long as it goes on, so
// nothing typed or clicked there acts after it. Esc ends the run after the
// step in hand; a request to close the window ends it the same way, and the
// one who started the run then closes the window. The cursor is the busy one
// while the run goes on. F8 pauses the run after the slice in hand (a few
// milliseconds of it) and, paused, goes on; F9 pauses it too and, paused,
// makes exactly one attempt.

#include "FloatingPointFault.h"
#include "IntegrationRun.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TWindowRun : private QObject
{
public:
    // How often the reports that came are drawn: the display's rate.
    static constexpr std::chrono::milliseconds kFrame{16};

    // sink takes the reports on the interface thread, frame repaints what it
    // took; held are the parts disabled during the run.
    TWindowRun(TRunSink& sink, std::function<void()> frame, QWidget& window, std::vector<QWidget*> held);
    ~TWindowRun() override;

    // Runs the parameter set (accepted by ValidateRunParams) and returns when
    // the run is over and every report it made has reached the sink: by its
    // stop rule or its budget, or with End reInterrupted when the user ended
    // it (Esc, a request to close, the message loops ending). A floating-point
    // fault is thrown once the reports before it are drawn, as the engine
    // threw it.
    TRunSummary Run(const TRunParams& params);

    bool CloseRequested() const { return closeRequested_; }

    // Called on the interface thread with the last attempt once the run has
    // paused, and after each attempt made while paused, its reports drawn;
    // goingOn when the user lets it go on.
    void WhenPaused(std::function<void(const TAttemptReport&)> paused, std::function<void()> goingOn)
    {
        paused_ = std::move(paused);
        goingOn_ = std::move(goingOn);
    }
    // How many times that was called in this run (tests wait on it).
    std::int64_t PausedShown() const { return pausedShown_; }
    // Called on the interface thread with the reports taken: the attempts
    // rejected before the last of them and the step of the last attempt.
    void SetProgressWatcher(std::function<void(std::int32_t rejected, double step)> watcher)
    {
        progressWatcher_ = std::move(watcher);
    }

    // Whether a run is going on: a second one must not start inside it.
    static bool Running();
    // Calls action with the run going on, if any, held between two slices
    // until action returns (the About window: the run waits while it is open).
    static void HoldWhile(const std::function<void()>& action);

    // For tests that act at a known step: once that many reports have been
    // drawn, the run waits while whenPaused is called (on the interface
    // thread, from the run's message loop; it may run loops of its own) and
    // goes on after it returns, unless it was ended meanwhile. Zero: no pause.
    static void SetPauseAfter(std::int64_t reports, std::function<void()> whenPaused);

private:
    struct TShared;

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Passes the reports that came on to the sink; true when there were any.
    bool TakeReports();
    void RequestStop();
    // F8 and F9: pause or go on; pause or make one attempt.
    void PauseOrGoOn();
    void PauseOrStep();

    TRunSink& sink_;
    std::function<void()> frame_;
    QPointer<QWidget> window_;
    std::vector<QPointer<QWidget>> held_;
    std::shared_ptr<TShared> shared_;
    bool closeRequested_ = false;
    std::int64_t taken_ = 0;
    std::function<void(const TAttemptReport&)> paused_;
    std::function<void()> goingOn_;
    std::int64_t pausedShown_ = 0;
    std::int64_t pausesSeen_ = 0;
    std::function<void(std::int32_t, double)> progressWatcher_;
};
