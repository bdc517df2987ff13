#include "MainForm.h"

#include "AboutForm.h"
#include "JpegDecoder.h"
#include "MainFormExport.h"
#include "MessageBoxes.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QScreen>

#include <algorithm>
#include <utility>

TMForm* MForm = nullptr;
QPointer<TFormAbout> FormAbout;

namespace
{

enum TTextFont
{
    tfRegular,  // 8 pt
    tfBold,     // 8 pt bold
    tfHeading   // 12 pt bold underlined
};

QFont FontOf(TTextFont font)
{
    switch (font)
    {
    case tfBold:
        return WindowFont(11, true);
    case tfHeading:
        return WindowFont(16, true, true);
    default:
        return WindowFont(11);
    }
}

struct TLabelLayout
{
    QLabel* TMForm::*Part;
    TPanel* TMForm::*Parent;
    int Left, Top, Width, Height;
    const char* Text;
    TTextFont Font;
};

struct TEditLayout
{
    QLineEdit* TMForm::*Part;
    TPanel* TMForm::*Parent;
    int Left, Top, Width, Height;
    const char* Text;
};

const TLabelLayout Labels[] = {
    {&TMForm::labDifEq, &TMForm::panEquation, 8, 3, 221, 20, "Дифференциальное ур-е:", tfHeading},
    {&TMForm::labParamA, &TMForm::panEquation, 23, 124, 75, 13, "Параметр a:", tfBold},
    {&TMForm::labVarConv, &TMForm::panEquation, 20, 146, 197, 13, "Замена переменных: X' = Y;   Y' = F(Y) ;", tfRegular},
    {&TMForm::labMetParam, &TMForm::panMetContr, 8, 4, 279, 20, "Параметры метода Рунге-Кутта:", tfHeading},
    {&TMForm::labTimeSpan, &TMForm::panMetContr, 8, 33, 110, 13, "Отрезок времени:", tfBold},
    {&TMForm::labTime, &TMForm::panMetContr, 124, 33, 73, 13, "[0, T], где  T = ", tfRegular},
    {&TMForm::labBordAqq, &TMForm::panMetContr, 256, 33, 176, 13, "Точность выхода на границу:", tfBold},
    {&TMForm::labBord, &TMForm::panMetContr, 8, 64, 108, 13, "Границы области:", tfBold},
    {&TMForm::labXmin, &TMForm::panMetContr, 124, 64, 35, 13, "Xmin = ", tfRegular},
    {&TMForm::labYmin, &TMForm::panMetContr, 260, 64, 35, 13, "Ymin = ", tfRegular},
    {&TMForm::labXmax, &TMForm::panMetContr, 124, 88, 38, 13, "Xmax = ", tfRegular},
    {&TMForm::labYmax, &TMForm::panMetContr, 260, 88, 38, 13, "Ymax = ", tfRegular},
    {&TMForm::labStartVal, &TMForm::panMetContr, 9, 114, 123, 13, "Начальные условия:", tfBold},
    {&TMForm::labX0, &TMForm::panMetContr, 136, 116, 25, 13, "X0 = ", tfRegular},
    {&TMForm::labY0, &TMForm::panMetContr, 272, 116, 25, 13, "Y0 = ", tfRegular},
    {&TMForm::labStartStep, &TMForm::panMetContr, 9, 143, 97, 13, "Начальный шаг:", tfBold},
    {&TMForm::labLocDifParam, &TMForm::panMetContr, 166, 143, 154, 13, "Контроль лок. погреш-ти:", tfBold},
    {&TMForm::labIterNum, &TMForm::panMetContr, 395, 143, 129, 13, "Число шагов метода:", tfBold},
};

const TEditLayout Edits[] = {
    {&TMForm::edParamA, &TMForm::panEquation, 128, 119, 105, 21, "1,0"},
    {&TMForm::edTime, &TMForm::panMetContr, 204, 30, 45, 21, "8"},
    {&TMForm::edBordAqq, &TMForm::panMetContr, 436, 29, 69, 21, "0,0001"},
    {&TMForm::edXmin, &TMForm::panMetContr, 164, 59, 85, 21, "-5"},
    {&TMForm::edYmin, &TMForm::panMetContr, 300, 59, 85, 21, "-6"},
    {&TMForm::edXmax, &TMForm::panMetContr, 164, 83, 85, 21, "5"},
    {&TMForm::edYmax, &TMForm::panMetContr, 300, 83, 85, 21, "6"},
    {&TMForm::edX0, &TMForm::panMetContr, 164, 111, 85, 21, "0,0"},
    {&TMForm::edY0, &TMForm::panMetContr, 300, 111, 85, 21, "-5,5"},
    {&TMForm::edStartStep, &TMForm::panMetContr, 110, 141, 51, 21, "0,001"},
    {&TMForm::edLocDifParam, &TMForm::panMetContr, 320, 139, 65, 21, "0,0001"},
};

// The frame the window had at design: 8 pixels of outer width and 34 of outer
// height that are not client area. Qt sizes the client area, so the outer
// sizes of the layout are turned into client sizes with it.
const QSize DesignFrame(8, 34);

} // namespace

TMForm::TMForm(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Метод Рунге-Кутта 2-го порядка с контролем погрешности на шаге"));
    setFont(WindowFont(11));
    resize(850, 594);
    setMinimumSize(QSize(858, 500) - DesignFrame);

    panTopContr = new TPanel(this);
    panTopContr->setGeometry(0, 0, 850, 169);
    SetAlign(panTopContr, alTop);

    panEquation = new TPanel(panTopContr);
    panEquation->setGeometry(1, 1, 241, 167);
    SetAlign(panEquation, alLeft);

    panMetContr = new TPanel(panTopContr);
    panMetContr->setGeometry(242, 1, 607, 167);
    SetAlign(panMetContr, alClient);

    chartPath = new TChart(this);
    chartPath->setGeometry(0, 169, 850, 264);
    SetAlign(chartPath, alTop);

    Splitter1 = new TSplitter(this, alTop, chartPath);
    Splitter1->setGeometry(0, 433, 850, 3);

    panLeftChart = new TPanel(this, QStringLiteral("panLeftChart"));
    panLeftChart->setGeometry(0, 436, 473, 158);
    SetAlign(panLeftChart, alLeft);

    chartDiff = new TChart(panLeftChart);
    chartDiff->setGeometry(1, 1, 471, 156);
    SetAlign(chartDiff, alClient);

    Splitter2 = new TSplitter(this, alLeft, panLeftChart);
    Splitter2->setGeometry(473, 436, 3, 158);

    chartGlobDiff = new TChart(this);
    chartGlobDiff->setGeometry(476, 436, 374, 158);
    SetAlign(chartGlobDiff, alClient);

    for (TChart* chart : {chartPath, chartDiff, chartGlobDiff})
        chart->setFocusPolicy(Qt::NoFocus);

    for (const TLabelLayout& layout : Labels)
    {
        QLabel* label = new QLabel(QString::fromUtf8(layout.Text), this->*layout.Parent);
        label->setFont(FontOf(layout.Font));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Labels size themselves to their text; our font is a few pixels wider
        // than the layout allows on some texts, so such a label grows to the
        // right instead of cutting its last letters.
        const int textWidth = QFontMetrics(label->font()).horizontalAdvance(label->text());
        label->setGeometry(layout.Left, layout.Top, std::max(layout.Width, textWidth), layout.Height);
        this->*layout.Part = label;
    }

    for (const TEditLayout& layout : Edits)
    {
        QLineEdit* edit = new QLineEdit(QString::fromUtf8(layout.Text), this->*layout.Parent);
        edit->setGeometry(layout.Left, layout.Top, layout.Width, layout.Height);
        this->*layout.Part = edit;
    }

    imgEquation = new TImage(panEquation);
    imgEquation->setGeometry(6, 27, 228, 87);
    imgEquation->SetPicture(QImage(QStringLiteral(":/pictures/equation.bmp")));

    cspedStepsNum = new TCSpinEdit(panMetContr);
    cspedStepsNum->setGeometry(528, 139, 73, 22);
    cspedStepsNum->SetBounds(1, 1000000000);
    cspedStepsNum->SetIncrement(1);
    cspedStepsNum->SetValue(100);

    rgrMetChoose = new TRadioGroup(panMetContr, QStringLiteral("Выбор метода:"),
                                   {QStringLiteral("Метод № 1;"), QStringLiteral("Метод № 2;")});
    rgrMetChoose->setFont(FontOf(tfBold));
    rgrMetChoose->setGeometry(400, 55, 105, 77);
    rgrMetChoose->SetItemIndex(0);

    ImgProgLogo = new TImage(panMetContr);
    ImgProgLogo->setGeometry(514, 2, 80, 80);
    ImgProgLogo->SetPicture(LoadJpeg(QStringLiteral(":/pictures/logo.jpg")));
    ImgProgLogo->setToolTip(QStringLiteral("Инфа о программе ... Click it !"));

    bbtnCalcStart = new QPushButton(QStringLiteral("Старт!"), panMetContr);
    bbtnCalcStart->setGeometry(512, 84, 86, 49);
    bbtnCalcStart->setFont(WindowFont(16, true));
    const QPixmap retryGlyph(QStringLiteral(":/pictures/glyph-retry.png"));
    bbtnCalcStart->setIcon(retryGlyph);
    if (!retryGlyph.isNull())
        bbtnCalcStart->setIconSize(retryGlyph.size());
    // Not the window's default button: Enter in an entry starts nothing, but
    // Enter on the focused button presses it, as Space does.
    bbtnCalcStart->setDefault(false);
    bbtnCalcStart->setAutoDefault(true);

    QWidget::setTabOrder(edParamA, bbtnCalcStart);
    QWidget::setTabOrder(bbtnCalcStart, edXmin);
    QWidget::setTabOrder(edXmin, edXmax);
    QWidget::setTabOrder(edXmax, edYmin);
    QWidget::setTabOrder(edYmin, edYmax);
    QWidget::setTabOrder(edYmax, edX0);
    QWidget::setTabOrder(edX0, edY0);
    QWidget::setTabOrder(edY0, edLocDifParam);
    QWidget::setTabOrder(edLocDifParam, rgrMetChoose->Item(0));
    QWidget::setTabOrder(rgrMetChoose->Item(0), rgrMetChoose->Item(1));
    QWidget::setTabOrder(rgrMetChoose->Item(1), edTime);
    QWidget::setTabOrder(edTime, edBordAqq);
    QWidget::setTabOrder(edBordAqq, cspedStepsNum);
    QWidget::setTabOrder(cspedStepsNum, edStartStep);
    edParamA->setFocus();

    // What a screen reader reads: each entry is named by the label beside it
    // (blanks trimmed), which names it as its buddy; no label text holds an
    // '&', so nothing changes on the screen.
    const std::pair<QLabel*, QWidget*> entryLabels[] = {
        {labParamA, edParamA}, {labTime, edTime}, {labBordAqq, edBordAqq},
        {labXmin, edXmin},     {labXmax, edXmax}, {labYmin, edYmin},
        {labYmax, edYmax},     {labX0, edX0},     {labY0, edY0},
        {labStartStep, edStartStep}, {labLocDifParam, edLocDifParam}, {labIterNum, cspedStepsNum},
    };
    for (const auto& [label, entry] : entryLabels)
    {
        label->setBuddy(entry);
        entry->setAccessibleName(label->text().simplified());
    }
    for (int index = 0; index < rgrMetChoose->ItemCount(); ++index)
    {
        QRadioButton* item = rgrMetChoose->Item(index);
        item->setAccessibleName(item->text().chopped(item->text().endsWith(u';') ? 1 : 0));
    }
    bbtnCalcStart->setAccessibleName(bbtnCalcStart->text());
    ImgProgLogo->setAccessibleName(QStringLiteral("Инфа о программе"));
    ImgProgLogo->setAccessibleDescription(ImgProgLogo->toolTip());
    imgEquation->setAccessibleName(QStringLiteral("d²x/dt² = a·√((dx/dt)² + 1)"));

    const TResultSeries series = ConfigureResultCharts(*chartPath, *chartDiff, *chartGlobDiff);
    Series1 = series.Series1;
    Series2 = series.Series2;
    Series3 = series.Series3;
    Series4 = series.Series4;
    Series5 = series.Series5;
    ResultCharts = std::make_unique<TResultCharts>(*chartPath, *chartDiff, *chartGlobDiff);
    AttachResultChartMenus(*this);

    // The two events the window reacts to. Whatever a handler throws stops at
    // this boundary and is shown in the standard error box.
    connect(bbtnCalcStart, &QPushButton::clicked, this,
            [this] { CallHandler([this] { bbtnCalcStartClick(this); }); });
    connect(ImgProgLogo, &TImage::Click, this,
            [this] { CallHandler([this] { ImgProgLogoClick(this); }); });

    // Centred on the screen, frame included.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
    {
        QRect outer(QPoint(), size() + DesignFrame);
        outer.moveCenter(screen->availableGeometry().center());
        move(outer.topLeft());
    }
}

TMForm::~TMForm() = default;

void TMForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    DockChildren(this);
}

void TMForm::ImgProgLogoClick(QObject*)
{
    if (!FormAbout)
        FormAbout = new TFormAbout(this);
    FormAbout->exec();
}
