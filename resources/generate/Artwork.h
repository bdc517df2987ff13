// The pictures of rk2demo, drawn with QPainter, and the writers that store them in the
// formats the program embeds.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The equation of the main window, black on white, one bit per pixel.
QImage DrawEquation(QSize size, int supersampling);

// A chain hanging between two posts: the main window's logo.
QImage DrawLogo(int side);
// A power line with its sagging cables over a landscape: the About window's picture.
QImage DrawAboutPicture(int side);
// The application icon, reduced to the 16 colours of the classic VGA palette.
QImage DrawApplicationIcon(int side);
// The About window's icon, reduced to at most 256 colours.
QImage DrawAboutIcon(int side);
// Button glyphs on a transparent background.
QImage DrawRetryGlyph(int side);
QImage DrawOkGlyph(int side);

// Stores an image as a JPEG through libjpeg: sequential (baseline) or progressive.
// Returns an empty string on success, the reason otherwise.
QString WriteJpeg(const QImage& image, const QString& path, int quality, bool progressive);

// Stores a palette picture as a PNG with 1, 2 or 4 bits per pixel.
QString WritePalettePng(const QImage& image, const QString& path, int bitsPerPixel);
// Stores a two-colour picture as a one-bit Windows BMP.
QString WriteMonoBmp(const QImage& image, const QString& path);
