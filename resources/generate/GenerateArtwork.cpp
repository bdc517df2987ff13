// Draws the pictures of rk2demo and writes them into the folder given on the command line
// (resources/pictures). The generated files are kept in the repository, so the program's
// build never runs this tool; run it after changing a drawing:
//   cmake -B build -DRK2_BUILD_ARTWORK=ON && cmake --build build --target rk2artwork
#include "Artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>

namespace {

bool Save(const QImage& image, const QString& path, const char* format)
{
    QImageWriter writer(path, format);
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
}

// Our own writers report failure as a non-empty text.
bool Report(const QString& path, const QString& failure)
{
    if (failure.isEmpty())
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(failure));
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    // Text needs the font database; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(".")) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    const QString equation = out.filePath("equation.bmp");
    ok &= Report(equation, WriteMonoBmp(DrawEquation(QSize(228, 87), 8), equation));
    // The logo and the glyphs are drawn at twice their size as well, in native
    // pixels, for screens of higher density: Qt takes "@2x" files there.
    const QString logo = out.filePath("logo.jpg");
    ok &= Report(logo, WriteJpeg(DrawLogo(80), logo, 92, false));
    const QString logo2x = out.filePath("logo@2x.jpg");
    ok &= Report(logo2x, WriteJpeg(DrawLogo(160), logo2x, 92, false));
    const QString about = out.filePath("about.jpg");
    ok &= Report(about, WriteJpeg(DrawAboutPicture(100), about, 92, true));
    const QString icon = out.filePath("app-icon.png");
    ok &= Report(icon, WritePalettePng(DrawApplicationIcon(32), icon, 4));
    // The larger sizes are not embedded: the desktop's menus and launchers take them from
    // the installed icon theme.
    for (int side : {48, 64, 128, 256}) {
        const QString larger = out.filePath(QString("app-icon-%1.png").arg(side));
        ok &= Report(larger, WritePalettePng(DrawApplicationIcon(side), larger, 4));
    }
    ok &= Save(DrawAboutIcon(32), out.filePath("about-icon.png"), "png");
    ok &= Save(DrawRetryGlyph(18), out.filePath("glyph-retry.png"), "png");
    ok &= Save(DrawRetryGlyph(36), out.filePath("glyph-retry@2x.png"), "png");
    ok &= Save(DrawOkGlyph(18), out.filePath("glyph-ok.png"), "png");
    ok &= Save(DrawOkGlyph(36), out.filePath("glyph-ok@2x.png"), "png");
    return ok ? 0 : 1;
}
