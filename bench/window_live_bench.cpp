// The window's live run, on a real display (bench/window_vs_page.sh starts
// one: Xvfb with a window manager): the main window as the program shows it,
// the page bench's entries (the defaults with tolerance 3E-14 and a budget of
// 10^9: 105,111 accepted steps), and from the click on «Старт!» to the last
// point on the screen. Prints, for each round and as medians:
//   window live run R: N accepted steps in S s; longest the window was busy M ms; load average L
// (busy: the longest gap between two ticks of a 10 ms timer during the run,
// the longest any input could have waited).
// Usage: window_live_bench [ROUNDS]

#include "MainForm.h"
#include "NumberConversion.h"
#include "WindowParts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string Load()
{
    std::ifstream in("/proc/loadavg");
    double one = 0, five = 0, fifteen = 0;
    in >> one >> five >> fifteen;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f, %.1f, %.1f", one, five, fifteen);
    return text;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QApplication app(argc, argv);
    app.setFont(WindowFont(11));
    SetUserNumberLocale(QLocale(QLocale::Russian, QLocale::Russia));
    TMForm form;
    MForm = &form;
    form.show();
    // The window mapped and painted before the first click, as a user sees it.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 1000)
        app.processEvents(QEventLoop::AllEvents, 50);

    std::vector<double> seconds, busiest;
    for (int round = 1; round <= rounds; ++round) {
        form.edLocDifParam->setText(QStringLiteral("3E-14"));
        form.cspedStepsNum->SetValue(1000000000);
        app.processEvents();
        QElapsedTimer ticks;
        qint64 lastTick = 0, longest = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = ticks.elapsed();
            longest = std::max(longest, now - lastTick);
            lastTick = now;
        });
        QElapsedTimer clock;
        clock.start();
        ticks.start();
        ticker.start(10);
        form.bbtnCalcStart->click();  // returns once the last frame is painted
        app.processEvents();  // and sent to the display
        const double took = clock.nsecsElapsed() / 1e9;
        ticker.stop();
        seconds.push_back(took);
        busiest.push_back(static_cast<double>(longest));
        std::printf("window live run %d: %d accepted steps in %.2f s; longest the window was busy %lld ms; "
                    "load average %s\n",
                    round, form.Series1->Count(), took, static_cast<long long>(longest), Load().c_str());
        std::fflush(stdout);
        settle.restart();
        while (settle.elapsed() < 300)
            app.processEvents(QEventLoop::AllEvents, 50);
    }
    std::printf("window live run, medians of %d: %.2f s; longest the window was busy %.0f ms; load average %s\n",
                rounds, Median(seconds), Median(busiest), Load().c_str());
    MForm = nullptr;
    return 0;
}
