#pragma once
// The main window: the equation and its parameter, the method's parameters,
// the method choice, the Start button, the logo and the three result charts.

#include "MainFormCharts.h"
#include "RunAnnouncement.h"
#include "RunParams.h"
#include "SpinEdit.h"
#include "Splitter.h"
#include "WindowParts.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <memory>
#include <vector>

class TFormAbout;

class TMForm : public QWidget
{
    Q_OBJECT

public:
    explicit TMForm(QWidget* parent = nullptr);
    ~TMForm() override;

    // The parts, in their declared order.
    TPanel* panTopContr;
    TPanel* panEquation;
    QLabel* labDifEq;
    TImage* imgEquation;
    QLabel* labParamA;
    QLineEdit* edParamA;
    TPanel* panMetContr;
    TChart* chartPath;
    QLabel* labMetParam;
    QPushButton* bbtnCalcStart;
    QLabel* labBord;
    QLabel* labXmin;
    QLineEdit* edXmin;
    QLineEdit* edXmax;
    QLabel* labXmax;
    QLabel* labYmin;
    QLineEdit* edYmin;
    QLineEdit* edYmax;
    QLabel* labYmax;
    QLabel* labStartVal;
    QLabel* labX0;
    QLineEdit* edX0;
    QLabel* labY0;
    QLineEdit* edY0;
    QLabel* labLocDifParam;
    QLineEdit* edLocDifParam;
    QLabel* labIterNum;
    TArrowSeries* Series1;
    TSplitter* Splitter1;
    TArrowSeries* Series2;
    TRadioGroup* rgrMetChoose;
    TPanel* panLeftChart;
    TChart* chartDiff;
    TAreaSeries* Series5;
    TAreaSeries* Series4;
    TSplitter* Splitter2;
    TChart* chartGlobDiff;
    TAreaSeries* Series3;
    QLabel* labTimeSpan;
    QLabel* labTime;
    QLineEdit* edTime;
    QLabel* labBordAqq;
    QLineEdit* edBordAqq;
    TCSpinEdit* cspedStepsNum;
    QLabel* labStartStep;
    QLineEdit* edStartStep;
    QLabel* labVarConv;
    TImage* ImgProgLogo;
    // The run's progress and outcome, under the charts.
    TPanel* panRunState;
    QLabel* labRunState;

    // The Start command: reads the entries, validates them and runs.
    void bbtnCalcStartClick(QObject* sender);
    // Opens the About window, creating it on first use.
    void ImgProgLogoClick(QObject* sender);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // After a message about the entries: the focus on the named entry (as the
    // Start command reads it), its text selected.
    void FocusFailingEntry(const char* entryName);
    // What would change the run: unavailable while one goes on.
    std::vector<QWidget*> PartsHeldDuringARun();

    // Receives the run's reports and draws them into the three charts.
    std::unique_ptr<TResultCharts> ResultCharts;
    // Passes the reports on to ResultCharts and puts the run into words.
    std::unique_ptr<TRunAnnouncement> RunAnnouncement;
    // Where F6 from a chart goes back to.
    QPointer<QWidget> lastEntryFocused_;
};

// The main window, created at start-up.
extern TMForm* MForm;

// The About window, empty until the logo is first clicked.
extern QPointer<TFormAbout> FormAbout;

// The parameter set the Start command reads the entries into; all zero at
// start, and kept between presses.
TRunParams& CurrentRunParams();
