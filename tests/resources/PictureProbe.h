// Small helpers for looking into the embedded pictures.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The bytes of a resource or file; empty when it cannot be read.
QByteArray ReadAllBytes(const QString& path);

// The start-of-frame marker of a JPEG stream (0xC0 baseline, 0xC1 extended sequential,
// 0xC2 progressive, ...), found by walking its marker segments; 0 when there is none.
int JpegFrameMarker(const QByteArray& jpeg);

// How many pixels of an image satisfy a colour test.
template <typename Test>
int CountPixels(const QImage& image, Test test)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}
