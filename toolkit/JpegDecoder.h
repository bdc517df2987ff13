// Decoding of the program's JPEG pictures (the logo and the About picture) with libjpeg.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Decodes a baseline or progressive JPEG with libjpeg. Returns a null image and sets *error
// (when given) on a damaged or non-JPEG input; never aborts the process.
QImage DecodeJpeg(const QByteArray& data, QString* error = nullptr);

// Reads a JPEG from a Qt resource or file path and decodes it (null image on failure).
QImage LoadJpeg(const QString& path, QString* error = nullptr);
