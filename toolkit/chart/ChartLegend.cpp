/*
 * Measures the legend's texts and paints the legend. The layout and Draw both take their measures
 * from TextsOf, so the entries fit the box they were given as long as the font, the alignment and
 * the list of entries stay the same in between.
 */
#include "ChartLegend.h"

#include "PixelLines.h"

#include "ChartSeries.h"

#include <QFontMetrics>
#include <QPainter>

TLegendTexts TChartLegend::TextsOf(const std::vector<const TChartSeries*>& entries) const
{
    const QFontMetrics metrics(Font);
    TLegendTexts texts{metrics.height(), metrics.ascent(), {}};
    for (const TChartSeries* series : entries)
        texts.TitleWidths.push_back(metrics.horizontalAdvance(series->Title));
    return texts;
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
    // Places are matched to entries by index, so both must keep the same order.
    const std::vector<TLegendEntryPlace> places =
        PlaceLegendEntries(TLayoutBox{box.left(), box.top(), box.width(), box.height()}, TextsOf(entries), Horizontal());
    for (std::size_t entry = 0; entry < entries.size(); ++entry) {
        const TLayoutBox& symbol = places[entry].Symbol;
        const TLayoutBox& text = places[entry].Text;
        entries[entry]->DrawLegendSymbol(painter, QRect(symbol.Left, symbol.Top, symbol.Width, symbol.Height));
        // Set again for each entry, because the series draws its symbol with the same painter and
        // may leave another pen behind.
        painter.setPen(Qt::black);
        painter.drawText(QRect(text.Left, text.Top, text.Width, text.Height), Qt::AlignLeft | Qt::AlignVCenter,
                         entries[entry]->Title);
    }
    painter.restore();
}
