/*
 * Describes the main and About windows as constant tables of parts and returns each layout by
 * reference. The layouts hold spans over the arrays, so row counts follow the arrays. Parts refer
 * to one another by name: a Parent, a splitter's Resized and a tab stop must repeat the target's
 * Name exactly. Boxes are relative to the parent, so a part moved to another panel needs new
 * coordinates.
 */
#include "FormLayout.h"

namespace
{

// With the splitters the boxes tile the 850 by 612 client area: down, 169 + 264 + 3 + 158 + 18 =
// 612; across the lower row, 473 + 3 + 374 = 850. A changed size has to be carried into its
// neighbours. Inside panTopContr a pixel is left at either side: 1 + 241 + 607 + 1 = 850.
const TAreaPart MainAreas[] = {
    {"panTopContr", nullptr, {0, 0, 850, 169}, dkTop},
    {"panEquation", "panTopContr", {1, 1, 241, 167}, dkLeft},
    {"panMetContr", "panTopContr", {242, 1, 607, 167}, dkClient},
    {"chartPath", nullptr, {0, 169, 850, 264}, dkTop},
    {"panLeftChart", nullptr, {0, 436, 473, 158}, dkLeft},
    {"chartDiff", "panLeftChart", {1, 1, 471, 156}, dkClient},
    {"chartGlobDiff", nullptr, {476, 436, 374, 158}, dkClient},
    // The run's progress and outcome, under the charts: the window is as much taller.
    {"panRunState", nullptr, {0, 594, 850, 18}, dkBottom},
};

// Each bar starts where the part it resizes ends: chartPath at 169 + 264 = 433, panLeftChart at 0
// + 473.
const TSplitterPart MainSplitters[] = {
    {"Splitter1", {0, 433, 850, 3}, dkTop, "chartPath"},
    {"Splitter2", {473, 436, 3, 158}, dkLeft, "panLeftChart"},
};

const TTextPart MainLabels[] = {
    {"labDifEq", "panEquation", {8, 3, 221, 20}, "Дифференциальное ур-е:", tfHeading},
    {"labParamA", "panEquation", {23, 124, 75, 13}, "Параметр a:", tfBold},
    {"labVarConv", "panEquation", {20, 146, 197, 13}, "Замена переменных: X' = Y;   Y' = F(Y) ;", tfRegular},
    {"labMetParam", "panMetContr", {8, 4, 279, 20}, "Параметры метода Рунге-Кутта:", tfHeading},
    {"labTimeSpan", "panMetContr", {8, 33, 110, 13}, "Отрезок времени:", tfBold},
    {"labTime", "panMetContr", {124, 33, 73, 13}, "[0, T], где  T = ", tfRegular},
    {"labBordAqq", "panMetContr", {256, 33, 176, 13}, "Точность выхода на границу:", tfBold},
    {"labBord", "panMetContr", {8, 64, 108, 13}, "Границы области:", tfBold},
    {"labXmin", "panMetContr", {124, 64, 35, 13}, "Xmin = ", tfRegular},
    {"labYmin", "panMetContr", {260, 64, 35, 13}, "Ymin = ", tfRegular},
    {"labXmax", "panMetContr", {124, 88, 38, 13}, "Xmax = ", tfRegular},
    {"labYmax", "panMetContr", {260, 88, 38, 13}, "Ymax = ", tfRegular},
    {"labStartVal", "panMetContr", {9, 114, 123, 13}, "Начальные условия:", tfBold},
    {"labX0", "panMetContr", {136, 116, 25, 13}, "X0 = ", tfRegular},
    {"labY0", "panMetContr", {272, 116, 25, 13}, "Y0 = ", tfRegular},
    {"labStartStep", "panMetContr", {9, 143, 97, 13}, "Начальный шаг:", tfBold},
    {"labLocDifParam", "panMetContr", {166, 143, 154, 13}, "Контроль лок. погреш-ти:", tfBold},
    {"labIterNum", "panMetContr", {395, 143, 129, 13}, "Число шагов метода:", tfBold},
    {"labRunState", "panRunState", {6, 2, 838, 13}, "", tfRegular},
};

// The defaults use a decimal comma and fit together: the start point X0 = 0, Y0 = -5,5 lies inside
// X from -5 to 5 and Y from -6 to 6, so changing one may call for changing others.
const TTextPart MainEdits[] = {
    {"edParamA", "panEquation", {128, 119, 105, 21}, "1,0", tfRegular},
    {"edTime", "panMetContr", {204, 30, 45, 21}, "8", tfRegular},
    {"edBordAqq", "panMetContr", {436, 29, 69, 21}, "0,0001", tfRegular},
    {"edXmin", "panMetContr", {164, 59, 85, 21}, "-5", tfRegular},
    {"edYmin", "panMetContr", {300, 59, 85, 21}, "-6", tfRegular},
    {"edXmax", "panMetContr", {164, 83, 85, 21}, "5", tfRegular},
    {"edYmax", "panMetContr", {300, 83, 85, 21}, "6", tfRegular},
    {"edX0", "panMetContr", {164, 111, 85, 21}, "0,0", tfRegular},
    {"edY0", "panMetContr", {300, 111, 85, 21}, "-5,5", tfRegular},
    {"edStartStep", "panMetContr", {110, 141, 51, 21}, "0,001", tfRegular},
    {"edLocDifParam", "panMetContr", {320, 139, 65, 21}, "0,0001", tfRegular},
};

const TPicturePart MainPictures[] = {
    {"imgEquation", "panEquation", {6, 27, 228, 87}, "equation.bmp"},
    {"ImgProgLogo", "panMetContr", {514, 2, 80, 80}, "logo.jpg"},
};

// Fourteen names: the eleven edit boxes, the spin box, the method choice and the start button.
// PartsHeldDuringRun builds its list from these too, so a name left out here is also not held
// during a run.
const char* const MainTabOrder[] = {
    "edParamA", "bbtnCalcStart", "edXmin", "edXmax", "edYmin", "edYmax", "edX0", "edY0",
    "edLocDifParam", "rgrMetChoose", "edTime", "edBordAqq", "cspedStepsNum", "edStartStep",
};

// The frame is 8 by 34, so the minimum outer size of 858 by 518 leaves a client area of 850 by
// 484: the full design width, but 128 pixels less than the design height.
const TMainFormLayout MainLayout = {
    "Метод Рунге-Кутта 2-го порядка с контролем погрешности на шаге",
    850, 612,
    858, 518,
    8, 34,
    MainAreas,
    MainSplitters,
    MainLabels,
    MainEdits,
    MainPictures,
    {"cspedStepsNum", "panMetContr", {528, 139, 73, 22}, 100, 1, 1000000000, 1},
    {"rgrMetChoose", "panMetContr", {400, 55, 105, 77}, "Выбор метода:", {"Метод № 1;", "Метод № 2;"}, 0, tfBold},
    {"bbtnCalcStart", "panMetContr", {512, 84, 86, 49}, "Старт!", tfButton},
    "glyph-retry.png",
    "Инфа о программе ... Click it !",
    MainTabOrder,
};

// Two columns: the captions end at 169 or 173, the values start at 180.
const TTextPart AboutLabels[] = {
    {"Label1", nullptr, {8, 8, 305, 23}, "Tarvik Method Demonstration", tfTitle},
    {"Label2", nullptr, {16, 51, 153, 13}, "Разработчик программы:", tfBold},
    {"Label3", nullptr, {180, 51, 105, 13}, "Команда rk2demo", tfRegular},
    {"Label5", nullptr, {55, 67, 114, 13}, "Среда разработки:", tfBold},
    {"Label4", nullptr, {180, 67, 111, 13}, "C++20, Qt 6", tfRegular},
    {"Label10", nullptr, {60, 82, 113, 13}, "Дата реализации: ", tfBold},
    {"Label11", nullptr, {180, 82, 73, 13}, "11 мая 2005 г.", tfRegular},
    {"Label8", nullptr, {99, 98, 74, 13}, "Web - сайт: ", tfBold},
    // The program has no web site of its own, and an invented address would
    // send the user nowhere; the label says so, still dressed as a link.
    {"Label9", nullptr, {180, 98, 107, 13}, "пока нет", tfLink},
};

// Bevel3 leaves one pixel around Image1 on each side: 102 by 102 at (321, 4) around 100 by 100 at
// (322, 5).
const TPicturePart AboutBevels[] = {
    {"Bevel1", nullptr, {5, 4, 311, 126}, "box"},
    {"Bevel2", nullptr, {8, 35, 305, 12}, "top-line"},
    {"Bevel3", nullptr, {321, 4, 102, 102}, "box"},
};

const TAboutFormLayout AboutLayout = {
    "О программе...",
    427, 135,
    220,
    AboutLabels,
    AboutBevels,
    {"Image1", nullptr, {322, 5, 100, 100}, "about.jpg"},
    {"BitBtn1", nullptr, {321, 109, 102, 25}, "OK", tfRegular},
    "glyph-ok.png",
};

} // namespace

const TMainFormLayout& MainFormLayout()
{
    return MainLayout;
}

const TAboutFormLayout& AboutFormLayout()
{
    return AboutLayout;
}
