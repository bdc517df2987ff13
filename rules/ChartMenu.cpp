/*
 * Holds the context menu of the result charts as data plus a few rules, so that front ends can
 * share them. Charts are recognised by their exact part names.
 */
#include "ChartMenu.h"

#include <cstring>

std::span<const TChartMenuItem> ChartMenuItems()
{
    // Static, since the returned span points into the array after the call.
    static constexpr TChartMenuItem items[] = {
        {cmCopyPicture, "Копировать рисунок", false},
        {cmSavePicture, "Сохранить рисунок…", false},
        {cmSaveData, "Сохранить данные…", false},
        {cmSaveAttempts, "Сохранить попытки…", false},
        {cmCopyLink, "Ссылка на эти данные", false},
        {cmPreciseExact, "Точное решение: повышенной точности", true, true},
        {cmUndoZoom, "Исходный масштаб", true},
        {cmLogScale, "Логарифмическая шкала", false, true},
    };
    return items;
}

bool ChartMenuItemEnabled(TChartMenuAction action, const TChartMenuState& state)
{
    // Without a default label, a compiler that checks enum switches can point out an action added
    // later.
    switch (action)
    {
    case cmSaveData:
    // HasRun alone is not enough, as it is also true while a run goes on.
    case cmSaveAttempts: return state.HasRun && !state.Running;
    case cmUndoZoom: return state.Zoomed;
    case cmCopyPicture:
    case cmSavePicture:
    case cmCopyLink:
    case cmPreciseExact:
    // Enabled for any chart; whether the item belongs in a chart's menu is ChartHasLogScale's
    // answer.
    case cmLogScale: break;
    }
    return true;
}

bool ChartHasLogScale(const char* chartName)
{
    return std::strcmp(chartName, "chartDiff") == 0 || std::strcmp(chartName, "chartGlobDiff") == 0;
}

std::span<const TPictureFormat> PictureFormats()
{
    static constexpr TPictureFormat formats[] = {
        {"png", "Рисунок PNG (*.png)"},
        {"svg", "Рисунок SVG (*.svg)"},
    };
    return formats;
}

const char* ChartFileStem(const char* chartName)
{
    static constexpr struct { const char* Chart; const char* Stem; } stems[] = {
        {"chartPath", "trajectory"},
        {"chartDiff", "local-error"},
        {"chartGlobDiff", "global-error"},
    };
    // The stem is a string literal, so the caller may keep the pointer.
    for (const auto& s : stems)
        if (std::strcmp(s.Chart, chartName) == 0)
            return s.Stem;
    return "";
}
