#pragma once
// A chart as a screen reader sees it: a chart named by its title, described
// by whatever summary its owner gives it (QWidget::setAccessibleDescription).

#include <QString>

class QAccessibleInterface;
class QObject;

// The factory of TChart's accessible interface, for QAccessible::installFactory.
QAccessibleInterface* ChartAccessibleFactory(const QString& className, QObject* object);
