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
    cmUndoZoom
};

struct TChartMenuItem
{
    TChartMenuAction Action;
    const char* Text;
    bool SeparatorBefore;
};

// «Копировать рисунок», «Сохранить рисунок…», «Сохранить данные…», then,
// after a separator, «Исходный масштаб».
std::span<const TChartMenuItem> ChartMenuItems();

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

// Where a browser keeps the clipboard from the page.
inline constexpr const char* kNoClipboardMessage =
    "Браузер не даёт положить рисунок в буфер обмена. Сохраните рисунок командой «Сохранить рисунок…».";

// The name a chart's picture is offered under, without its extension
// ("trajectory" for chartPath); an empty text for a chart not among the results.
const char* ChartFileStem(const char* chartName);
