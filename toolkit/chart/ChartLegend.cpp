#include "ChartLegend.h"

#include "PixelLines.h"

#include "ChartSeries.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kPadding = 4;      // inside the frame
constexpr int kSymbolWidth = 16;
constexpr int kSymbolGap = 4;    // between symbol and text
constexpr int kEntryGap = 12;    // between entries of one row

} // namespace

int TChartLegend::EntryWidth(const TChartSeries& series) const
{
    return kSymbolWidth + kSymbolGap + QFontMetrics(Font).horizontalAdvance(series.Title);
}

std::vector<std::vector<const TChartSeries*>> TChartLegend::Rows(const std::vector<const TChartSeries*>& entries,
                                                                 int innerWidth) const
{
    std::vector<std::vector<const TChartSeries*>> rows;
    int used = 0;
    for (const TChartSeries* series : entries) {
        const int width = EntryWidth(*series);
        const bool startRow = rows.empty() || !Horizontal() || used + kEntryGap + width > innerWidth;
        if (startRow) {
            rows.emplace_back();
            used = width;
        } else {
            used += kEntryGap + width;
        }
        rows.back().push_back(series);
    }
    return rows;
}

QSize TChartLegend::SizeFor(const std::vector<const TChartSeries*>& entries, int maxWidth) const
{
    if (entries.empty())
        return QSize();
    const int lineHeight = QFontMetrics(Font).height() + 2;
    int width = 0;
    const auto rows = Rows(entries, maxWidth - 2 * kPadding);
    for (const auto& row : rows) {
        int rowWidth = 0;
        for (const TChartSeries* series : row)
            rowWidth += (rowWidth ? kEntryGap : 0) + EntryWidth(*series);
        width = std::max(width, rowWidth);
    }
    return QSize(std::min(width + 2 * kPadding, maxWidth), static_cast<int>(rows.size()) * lineHeight + 2 * kPadding);
}

void TChartLegend::Draw(QPainter& painter, const QRect& box, const std::vector<const TChartSeries*>& entries) const
{
    if (entries.empty() || box.isEmpty())
        return;
    painter.save();
    TPixelLines lines(painter);
    lines.SetPen(QPen(QColor(Qt::black)));
    painter.setBrush(Qt::white);
    lines.Frame(box);
    painter.setFont(Font);
    const QFontMetrics metrics(Font);
    const int lineHeight = metrics.height() + 2;
    int y = box.top() + kPadding;
    for (const auto& row : Rows(entries, box.width() - 2 * kPadding)) {
        int x = box.left() + kPadding;
        for (const TChartSeries* series : row) {
            const int symbolHeight = std::max(6, metrics.ascent() - 3);
            const QRect symbol(x, y + (lineHeight - symbolHeight) / 2, kSymbolWidth, symbolHeight);
            series->DrawLegendSymbol(painter, symbol);
            painter.setPen(Qt::black);
            const QRect text(x + kSymbolWidth + kSymbolGap, y, box.right() - x, lineHeight);
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, series->Title);
            x += EntryWidth(*series) + kEntryGap;
        }
        y += lineHeight;
    }
    painter.restore();
}
