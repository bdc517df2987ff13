/*
 * Gives Qt's accessibility layer an interface for chart widgets, which answers with the chart's
 * title when the widget has no accessible name of its own.
 */
#include "ChartAccessible.h"

#include "Chart.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace
{

class TChartAccessible : public QAccessibleWidget
{
public:
    explicit TChartAccessible(TChart* chart)
        : QAccessibleWidget(chart, QAccessible::Chart)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        // The const cast picks the const Title(); the other overload would mark the chart for a
        // complete redraw.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const TChart*>(widget())->Title().Text.simplified();
        return QAccessibleWidget::text(kind);
    }
};

} // namespace

QAccessibleInterface* ChartAccessibleFactory(const QString& className, QObject* object)
{
    // Null for another class lets Qt try its other factories.
    if (className == QLatin1String("TChart") && object && object->isWidgetType())
        return new TChartAccessible(static_cast<TChart*>(object));
    return nullptr;
}
