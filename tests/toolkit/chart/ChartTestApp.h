/*
 * Creates the process's single QApplication on first request and counts pixels of one colour in
 * rendered images.
 */
#pragma once
// One application object for the widget tests, without a display.

#include <QApplication>

inline void EnsureApplication()
{
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps using argc and argv after construction, so they must outlive this call.
    static int argc = 1;
    static char name[] = "chart_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// Compares without alpha and clips the area to the image, so one wholly outside gives 0.
inline int CountPixels(const QImage& image, const QRect& area, QRgb colour)
{
    int count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += (image.pixel(x, y) & 0xffffffu) == (colour & 0xffffffu);
    return count;
}
