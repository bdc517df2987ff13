/*
 * Turns the texts of the axis rule into the strings the widget shows. Single values and tick
 * labels are both written with the locale's number symbols first and then pass through Shown, so
 * the two agree in their digits.
 */
#include "ChartAxis.h"

#include "ValueFormat.h"

QString TChartAxis::Shown(const std::string& text, const QLocale& locale) const
{
    // Dates are written in ASCII digits whatever the locale.
    return DateTimeLabels ? QString::fromStdString(text) : ScaleText(text, locale);
}

QString TChartAxis::LabelText(double value, const QLocale& locale) const
{
    return Shown(TextOf(value, NumberSymbolsOf(locale)), locale);
}

std::vector<double> TChartAxis::Ticks(const TAxisRange& range, int lengthPixels, int minimumSpacing) const
{
    std::vector<double> values;
    for (const TDecimalTick& tick : DecimalTicks(range, lengthPixels, minimumSpacing))
        values.push_back(tick.Value);
    return values;
}

std::vector<TChartAxis::TTick> TChartAxis::LabelledTicks(const TAxisRange& range, int lengthPixels, int minimumSpacing,
                                                         const QLocale& locale, int longest) const
{
    std::vector<TTick> ticks;
    // The limit of longest characters is applied by the rule to its own text, before Shown
    // converts it.
    for (const TTextTick& tick : TextTicks(range, lengthPixels, minimumSpacing, NumberSymbolsOf(locale), longest))
        ticks.push_back(TTick{tick.Value, Shown(tick.Text, locale)});
    return ticks;
}
