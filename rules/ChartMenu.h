#pragma once
// The result charts' context menu, as every front end shows it: its items in
// order, and the texts of what they lead to (the window's save dialogs, the
// page's choice of picture format and its clipboard message). Texts are UTF-8.

#include <span>

enum TChartMenuAction
{
    cmCopyPicture,
    cmSavePicture,
    cmSaveData,
    cmSaveAttempts,
    cmCopyLink,
    cmPreciseExact,
    cmUndoZoom,
    cmLogScale  // checkable, on the error charts only (ChartHasLogScale)
};

struct TChartMenuItem
{
    TChartMenuAction Action;
    const char* Text;
    bool SeparatorBefore;
    bool Checkable = false;  // shown with its check mark: a choice, on or off
};

// «Копировать рисунок», «Сохранить рисунок…», «Сохранить данные…»,
// «Сохранить попытки…», «Ссылка на эти данные», after a separator the choice «Точное решение:
// повышенной точности» (one for the window or the page, the same in every
// chart's menu; it measures the runs started after it), then, after a
// separator, «Исходный масштаб» and «Логарифмическая шкала» (on the error
// charts only; checked while their scale is on).
std::span<const TChartMenuItem> ChartMenuItems();

// Whether an item can be chosen now. «Сохранить данные…» and «Сохранить
// попытки…» save a run the charts show, and only once it has ended (during a
// run the data would not be the run's); «Исходный масштаб» only for a zoomed chart.
struct TChartMenuState
{
    bool HasRun;   // the charts show a run (ended or going on)
    bool Running;  // a run goes on
    bool Zoomed;   // this chart is zoomed or panned
};
bool ChartMenuItemEnabled(TChartMenuAction action, const TChartMenuState& state);

// Whether a chart has the logarithmic scale in its menu: the two error
// charts, whose values span decades.
bool ChartHasLogScale(const char* chartName);

// The picture formats, in the order they are offered; the first is the default.
struct TPictureFormat
{
    const char* Extension;  // "png"
    const char* Filter;     // "Рисунок PNG (*.png)"
};
std::span<const TPictureFormat> PictureFormats();

inline constexpr const char* kSavePictureCaption = "Сохранить рисунок";
inline constexpr const char* kSaveDataCaption = "Сохранить данные";
inline constexpr const char* kDataFilter = "Данные CSV (*.csv)";
inline constexpr const char* kDataFileName = "run.csv";
// «Сохранить попытки…»: every attempt of the run, as rk2trace --attempts prints it.
inline constexpr const char* kSaveAttemptsCaption = "Сохранить попытки";
inline constexpr const char* kAttemptsFileName = "attempts.csv";

// Where a browser keeps the clipboard from the page.
inline constexpr const char* kNoClipboardMessage =
    "Браузер не даёт положить рисунок в буфер обмена. Сохраните рисунок командой «Сохранить рисунок…».";

// What «Ссылка на эти данные» says it copied, from the entries as they are
// now (rules/RunOptions.h, HandOutRun): the page copies its link ({1}) and
// names the command lines of the window ({2}) and rk2trace ({3}); the window
// copies its own command line ({1}) and names rk2trace's ({2}). The texts
// are selectable, so a browser that keeps the clipboard from the page still
// lets the link be copied by hand.
inline constexpr const char* kPageLinkCopiedMessage =
    "Ссылка, которая открывает страницу с этими данными, скопирована в буфер обмена:\n{1}\n\n"
    "Тот же расчёт в окне программы и в rk2trace:\n{2}\n{3}";
inline constexpr const char* kPageLinkNotCopiedMessage =
    "Браузер не даёт положить ссылку в буфер обмена. Ссылка, которая открывает страницу с этими данными:\n{1}\n\n"
    "Тот же расчёт в окне программы и в rk2trace:\n{2}\n{3}";
inline constexpr const char* kWindowLineCopiedMessage =
    "Команда, которая открывает окно с этими данными, скопирована в буфер обмена:\n{1}\n\n"
    "Тот же расчёт в rk2trace:\n{2}";

// The name a chart's picture is offered under, without its extension
// ("trajectory" for chartPath); an empty text for a chart not among the results.
const char* ChartFileStem(const char* chartName);
