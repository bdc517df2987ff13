#pragma once
// A chart as a screen reader sees it: a chart named by its title, described
// by whatever summary its owner gives it (QWidget::setAccessibleDescription).

// Installs, once, the accessible interface of TChart.
void InstallChartAccessible();
