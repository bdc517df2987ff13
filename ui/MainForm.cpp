#include "MainForm.h"

#include "AboutForm.h"
#include "AccessibleNames.h"
#include "AccessibleParts.h"
#include "ChartAccessible.h"
#include "FormLayout.h"
#include "LayoutFonts.h"
#include "JpegDecoder.h"
#include "MainFormExport.h"
#include "MessageBoxes.h"
#include "NumberConversion.h"
#include "RunInput.h"
#include "UiTexts.h"
#include "WindowRun.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>

TMForm* MForm = nullptr;

namespace
{

// The picture drawn at twice the size beside a picture file: "logo.jpg" has "logo@2x.jpg".
QString DoubleSizeName(const QString& file)
{
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? file + QStringLiteral("@2x") : file.left(dot) + QStringLiteral("@2x") + file.mid(dot);
}

} // namespace
QPointer<TFormAbout> FormAbout;

namespace
{

TAlign AlignOf(TDock dock)
{
    switch (dock)
    {
    case dkTop:
        return alTop;
    case dkLeft:
        return alLeft;
    case dkClient:
        return alClient;
    case dkBottom:
        return alBottom;
    default:
        return alNone;
    }
}

template <class TPart>
const TPart& PartNamed(std::span<const TPart> parts, std::string_view name)
{
    const auto found = std::find_if(parts.begin(), parts.end(),
                                    [name](const TPart& part) { return part.Name == name; });
    Q_ASSERT(found != parts.end());
    return *found;
}

// Which member of the window each part of the layout tables is.
const std::pair<const char*, QLabel* TMForm::*> LabelMembers[] = {
    {"labDifEq", &TMForm::labDifEq},       {"labParamA", &TMForm::labParamA},
    {"labVarConv", &TMForm::labVarConv},   {"labMetParam", &TMForm::labMetParam},
    {"labTimeSpan", &TMForm::labTimeSpan}, {"labTime", &TMForm::labTime},
    {"labBordAqq", &TMForm::labBordAqq},   {"labBord", &TMForm::labBord},
    {"labXmin", &TMForm::labXmin},         {"labYmin", &TMForm::labYmin},
    {"labXmax", &TMForm::labXmax},         {"labYmax", &TMForm::labYmax},
    {"labStartVal", &TMForm::labStartVal}, {"labX0", &TMForm::labX0},
    {"labY0", &TMForm::labY0},             {"labStartStep", &TMForm::labStartStep},
    {"labLocDifParam", &TMForm::labLocDifParam}, {"labIterNum", &TMForm::labIterNum},
    {"labRunState", &TMForm::labRunState},
};

const std::pair<const char*, QLineEdit* TMForm::*> EditMembers[] = {
    {"edParamA", &TMForm::edParamA}, {"edTime", &TMForm::edTime}, {"edBordAqq", &TMForm::edBordAqq},
    {"edXmin", &TMForm::edXmin},     {"edYmin", &TMForm::edYmin}, {"edXmax", &TMForm::edXmax},
    {"edYmax", &TMForm::edYmax},     {"edX0", &TMForm::edX0},     {"edY0", &TMForm::edY0},
    {"edStartStep", &TMForm::edStartStep}, {"edLocDifParam", &TMForm::edLocDifParam},
};

const std::pair<const char*, TPanel* TMForm::*> PanelMembers[] = {
    {"panTopContr", &TMForm::panTopContr}, {"panEquation", &TMForm::panEquation},
    {"panMetContr", &TMForm::panMetContr}, {"panLeftChart", &TMForm::panLeftChart},
    {"panRunState", &TMForm::panRunState},
};

template <class TMember, std::size_t Count>
TMember MemberNamed(const std::pair<const char*, TMember> (&members)[Count], std::string_view name)
{
    for (const auto& [memberName, member] : members)
        if (memberName == name)
            return member;
    Q_ASSERT(false);
    return nullptr;
}

} // namespace

namespace
{

// Enter held on «Старт!» presses it once (rules/RunInput.h): Qt's button
// clicks on every repeat, which would start run after run. (During a run the
// button is held, so only the repeat is asked about.)
class TStartKeyRepeats : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        return enter && !StartButtonPressCounts(TWindowRun::Running(), key->isAutoRepeat(), kDoubleClickMilliseconds);
    }
};

} // namespace

TMForm::TMForm(QWidget* parent)
    : QWidget(parent)
{
    InstallAccessibleParts();
    InstallAccessibleFactory(ChartAccessibleFactory);
    // A screen reader takes the form for the window only if it says so.
    SetAccessibleRole(*this, QAccessible::Window);
    const TMainFormLayout& layout = MainFormLayout();
    const std::span<const TAreaPart> areas = layout.Areas;
    // The frame the window had at design: outer sizes that are not client
    // area. Qt sizes the client area, so the outer sizes of the layout are
    // turned into client sizes with it.
    const QSize designFrame(layout.FrameWidth, layout.FrameHeight);

    setWindowTitle(QString::fromUtf8(UiText(layout.Caption)));
    setFont(WindowFont(11));
    resize(layout.ClientWidth, layout.ClientHeight);
    setMinimumSize(QSize(layout.MinimumWidth, layout.MinimumHeight) - designFrame);

    auto place = [&](QWidget* part, const char* name) {
        const TAreaPart& area = PartNamed(areas, name);
        part->setObjectName(QString::fromUtf8(name));  // every part by its table's name, as the page's ids
        part->setGeometry(RectOf(area.Box));
        SetAlign(part, AlignOf(area.Dock));
    };
    auto placeSplitter = [&](TSplitter*& splitter, QWidget* resized, const char* name) {
        const TSplitterPart& part = PartNamed(layout.Splitters, name);
        splitter = new TSplitter(this, AlignOf(part.Dock), resized);
        splitter->setObjectName(QString::fromUtf8(name));
        splitter->setGeometry(RectOf(part.Box));
    };

    // Created in the order the docking takes them.
    panTopContr = new TPanel(this);
    place(panTopContr, "panTopContr");
    panEquation = new TPanel(panTopContr);
    place(panEquation, "panEquation");
    panMetContr = new TPanel(panTopContr);
    place(panMetContr, "panMetContr");
    chartPath = new TChart(this);
    place(chartPath, "chartPath");
    placeSplitter(Splitter1, chartPath, "Splitter1");
    panLeftChart = new TPanel(this, QStringLiteral("panLeftChart"));
    place(panLeftChart, "panLeftChart");
    chartDiff = new TChart(panLeftChart);
    place(chartDiff, "chartDiff");
    placeSplitter(Splitter2, panLeftChart, "Splitter2");
    chartGlobDiff = new TChart(this);
    place(chartGlobDiff, "chartGlobDiff");
    panRunState = new TPanel(this);
    place(panRunState, "panRunState");

    // The charts take the focus from the keyboard (Tab, F6): a keyboard user
    // reads, zooms, pans and opens the menu of the focused one. A click, which
    // zooms or pans already, leaves the focus where the typing was.
    for (TChart* chart : {chartPath, chartDiff, chartGlobDiff})
        chart->setFocusPolicy(Qt::TabFocus);

    for (const TTextPart& part : layout.Labels)
    {
        QLabel* label = new QLabel(QString::fromUtf8(UiText(part.Text)), this->*MemberNamed(PanelMembers, part.Parent));
        label->setObjectName(QString::fromUtf8(part.Name));
        label->setFont(FontOf(part.Font));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Labels size themselves to their text; our font is a few pixels wider
        // than the layout allows on some texts, so such a label grows to the
        // right instead of cutting its last letters.
        const int textWidth = QFontMetrics(label->font()).horizontalAdvance(label->text());
        label->setGeometry(part.Box.Left, part.Box.Top, std::max(part.Box.Width, textWidth), part.Box.Height);
        this->*MemberNamed(LabelMembers, part.Name) = label;
    }

    for (const TTextPart& part : layout.Edits)
    {
        // The default texts are written for the locale the numbers are read
        // in, so that Start runs them as they are in every locale.
        const QString text = InLocaleDecimals(QString::fromUtf8(part.Text), UserNumberLocale());
        QLineEdit* edit = new QLineEdit(text, this->*MemberNamed(PanelMembers, part.Parent));
        edit->setGeometry(RectOf(part.Box));
        edit->setObjectName(QString::fromUtf8(part.Name));  // the Start command finds it by name
        this->*MemberNamed(EditMembers, part.Name) = edit;
    }

    const TPicturePart& equation = PartNamed(layout.Pictures, "imgEquation");
    imgEquation = new TImage(panEquation);
    imgEquation->setObjectName(QString::fromUtf8(equation.Name));
    imgEquation->setGeometry(RectOf(equation.Box));
    imgEquation->SetPicture(QImage(QStringLiteral(":/pictures/") + QString::fromUtf8(equation.Picture)));

    const TSpinEditPart& spin = layout.SpinEdit;
    cspedStepsNum = new TCSpinEdit(panMetContr);
    cspedStepsNum->setObjectName(QString::fromUtf8(spin.Name));
    cspedStepsNum->setGeometry(RectOf(spin.Box));
    cspedStepsNum->SetBounds(spin.Minimum, spin.Maximum);
    cspedStepsNum->SetIncrement(spin.Increment);
    cspedStepsNum->SetValue(spin.Value);

    const TRadioGroupPart& radio = layout.RadioGroup;
    rgrMetChoose = new TRadioGroup(panMetContr, QString::fromUtf8(UiText(radio.Caption)),
                                   {QString::fromUtf8(UiText(radio.Items[0])), QString::fromUtf8(UiText(radio.Items[1]))});
    rgrMetChoose->setObjectName(QString::fromUtf8(radio.Name));  // a run holds it by name
    rgrMetChoose->setFont(FontOf(radio.Font));
    rgrMetChoose->setGeometry(RectOf(radio.Box));
    rgrMetChoose->SetItemIndex(radio.ItemIndex);

    const TPicturePart& logo = PartNamed(layout.Pictures, "ImgProgLogo");
    ImgProgLogo = new TImage(panMetContr);
    ImgProgLogo->setObjectName(QString::fromUtf8(logo.Name));
    ImgProgLogo->setGeometry(RectOf(logo.Box));
    const QString logoFile = QStringLiteral(":/pictures/") + QString::fromUtf8(logo.Picture);
    ImgProgLogo->SetPicture(LoadJpeg(logoFile), LoadJpeg(DoubleSizeName(logoFile)));
    ImgProgLogo->setToolTip(QString::fromUtf8(UiText(layout.LogoHint)));

    const TTextPart& start = layout.StartButton;
    bbtnCalcStart = new QPushButton(QString::fromUtf8(UiText(start.Text)), panMetContr);
    bbtnCalcStart->setObjectName(QString::fromUtf8(start.Name));
    bbtnCalcStart->setGeometry(RectOf(start.Box));
    bbtnCalcStart->setFont(FontOf(start.Font));
    // The icon takes glyph-retry@2x.png beside it for screens of higher density.
    const QString retryGlyphFile = QStringLiteral(":/pictures/") + QString::fromUtf8(layout.StartGlyph);
    const QPixmap retryGlyph(retryGlyphFile);
    bbtnCalcStart->setIcon(QIcon(retryGlyphFile));
    if (!retryGlyph.isNull())
        bbtnCalcStart->setIconSize(retryGlyph.size());
    // Not the window's default button: Enter in an entry starts nothing, but
    // Enter on the focused button presses it, as Space does.
    bbtnCalcStart->setDefault(false);
    bbtnCalcStart->setAutoDefault(true);
    bbtnCalcStart->installEventFilter(new TStartKeyRepeats(bbtnCalcStart));

    // The Tab key's order; the radio group is visited through its items.
    QList<QWidget*> tabChain;
    for (const std::string_view name : layout.TabOrder)
    {
        if (name == layout.RadioGroup.Name)
            tabChain << rgrMetChoose->Item(0) << rgrMetChoose->Item(1);
        else if (name == layout.SpinEdit.Name)
            tabChain << cspedStepsNum;
        else if (name == layout.StartButton.Name)
            tabChain << bbtnCalcStart;
        else
            tabChain << this->*MemberNamed(EditMembers, name);
    }
    // After the entries' last stop, Tab goes on through the charts, in the
    // order they are read, and then back to the first entry.
    tabChain << chartPath << chartDiff << chartGlobDiff;
    for (qsizetype index = 1; index < tabChain.size(); ++index)
        QWidget::setTabOrder(tabChain[index - 1], tabChain[index]);
    edParamA->setFocus();
    // F6 (Shift+F6 too) jumps between the entries and the charts: from an
    // entry to the first chart, from a chart back to the entry last left.
    auto jumpBetweenEntriesAndCharts = [this] {
        QWidget* focused = focusWidget();
        const bool inChart = focused == chartPath || focused == chartDiff || focused == chartGlobDiff;
        if (inChart)
        {
            (lastEntryFocused_ ? lastEntryFocused_.data() : static_cast<QWidget*>(edParamA))
                ->setFocus(Qt::ShortcutFocusReason);
        }
        else
        {
            lastEntryFocused_ = focused;
            chartPath->setFocus(Qt::ShortcutFocusReason);
        }
    };
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, jumpBetweenEntriesAndCharts);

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
        item->setAccessibleName(QString::fromStdString(RadioItemName(item->text().toStdString())));
    }
    bbtnCalcStart->setAccessibleName(bbtnCalcStart->text());
    const TAccessibleNames& names = AccessibleNames();
    ImgProgLogo->setAccessibleName(QString::fromUtf8(UiText(names.Logo)));
    ImgProgLogo->setAccessibleDescription(ImgProgLogo->toolTip());
    imgEquation->setAccessibleName(QString::fromUtf8(UiText(names.Equation)));
    // An entry's name is its own label; the caption of its group is read after it.
    for (const TEntryGroup& group : names.EntryGroups)
        for (const char* entry : group.Entries)
            (this->*MemberNamed(EditMembers, entry))
                ->setAccessibleDescription((this->*MemberNamed(LabelMembers, group.Caption))->text());
    for (TSplitter* splitter : {Splitter1, Splitter2})
        splitter->setAccessibleName(QString::fromUtf8(UiText(names.Splitter)));

    const TResultSeries series = ConfigureResultCharts(*chartPath, *chartDiff, *chartGlobDiff);
    Series1 = series.Series1;
    Series2 = series.Series2;
    Series3 = series.Series3;
    Series4 = series.Series4;
    Series5 = series.Series5;
    ResultCharts = std::make_unique<TResultCharts>(*chartPath, *chartDiff, *chartGlobDiff);
    // A run is drawn a frame at a time (WindowRun.h): the steps are added, the repaint comes once a frame.
    RunAnnouncement = std::make_unique<TRunAnnouncement>(ResultCharts->Adding(), *this, *chartPath, *chartDiff,
                                                         *chartGlobDiff, *labRunState);
    AttachResultChartMenus(*this);

    // The two events the window reacts to. Whatever a handler throws stops at
    // this boundary and is shown in the standard error box.
    connect(bbtnCalcStart, &QPushButton::clicked, this,
            [this] { CallHandler([this] { bbtnCalcStartClick(this); }); });
    connect(ImgProgLogo, &TImage::Click, this,
            [this] { CallHandler([this] { ImgProgLogoClick(this); }); });
    // The logo takes no focus; F1 opens the About window from the keyboard.
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
            [this] { CallHandler([this] { ImgProgLogoClick(this); }); });

    // Centred on the screen, frame included.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
    {
        QRect outer(QPoint(), size() + designFrame);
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
    // During a run the run waits while the window is open, as the page's does.
    TWindowRun::HoldWhile([] { FormAbout->exec(); });
}
