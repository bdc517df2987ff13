// The embedded pictures: present, in the sizes and colour depths the windows expect.
#include "PictureProbe.h"

#include <QImageReader>

#include <gtest/gtest.h>

namespace {

TEST(EquationPicture, IsA228By87BlackOnWhiteBitmap)
{
    QImageReader reader(":/pictures/equation.bmp");
    EXPECT_EQ(reader.format(), "bmp");
    const QImage equation = reader.read();
    ASSERT_FALSE(equation.isNull()) << qPrintable(reader.errorString());
    EXPECT_EQ(equation.size(), QSize(228, 87));
    EXPECT_EQ(equation.depth(), 1);
    // Stops the test here, as the lines below read both entries of the colour table.
    ASSERT_EQ(equation.colorCount(), 2);
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    // Either entry may be the black one: the ink count below goes through pixelColor, which looks
    // colours up in the table.
    EXPECT_TRUE((equation.color(0) == black && equation.color(1) == white)
                || (equation.color(0) == white && equation.color(1) == black));

    // Ink covers a fair part of the picture and stays clear of its edges: a formula
    // cut off at a border would show there.
    const auto isInk = [](const QColor& c) { return c.lightness() < 128; };
    const int ink = CountPixels(equation, isInk);
    // Of 228 x 87 = 19836 pixels, more than 991 and fewer than 6612 must be ink, which rules out a
    // blank picture and an inverted one.
    EXPECT_GT(ink, 228 * 87 / 20);
    EXPECT_LT(ink, 228 * 87 / 3);
    const int margin = 3;
    const QImage inner = equation.copy(margin, margin, 228 - 2 * margin, 87 - 2 * margin);
    // The inner part is 222 x 81 pixels; equal counts mean that no ink lies in the outer three
    // rows and columns.
    EXPECT_EQ(CountPixels(inner, isInk), ink);
}

// One square picture and what its file must hold. The name ends up in the test's name, so it must
// be unique and free of punctuation.
struct TSmallPicture {
    const char* name;
    const char* path;
    int side;
    int maxColours;  // size of the colour table; 0 for a true-colour picture
    bool transparentCorners;
};

void PrintTo(const TSmallPicture& picture, std::ostream* out) { *out << picture.path; }

class SmallPicture : public testing::TestWithParam<TSmallPicture> {};

TEST_P(SmallPicture, LoadsAtItsSizeAndDepth)
{
    const TSmallPicture& expected = GetParam();
    const QImage picture(expected.path);
    ASSERT_FALSE(picture.isNull()) << expected.path << " is missing or unreadable";
    EXPECT_EQ(picture.size(), QSize(expected.side, expected.side));
    // True-colour rows skip the colour table checks; they are held to their size and corners
    // alone.
    if (expected.maxColours > 0) {
        EXPECT_EQ(picture.format(), QImage::Format_Indexed8);
        // Fewer than four colours would mean a blank or two-tone picture.
        EXPECT_GE(picture.colorCount(), 4);
        EXPECT_LE(picture.colorCount(), expected.maxColours);
    }
    // The last valid index: 31 for a side of 32.
    const int corner = expected.side - 1;
    // Transparent means an alpha of exactly 0, so a half-transparent corner counts as filled.
    for (QPoint at : {QPoint(0, 0), QPoint(corner, 0), QPoint(0, corner), QPoint(corner, corner)})
        EXPECT_EQ(picture.pixelColor(at).alpha() == 0, expected.transparentCorners) << at.x() << "," << at.y();
}

INSTANTIATE_TEST_SUITE_P(
    IconsAndGlyphs, SmallPicture,
    testing::Values(TSmallPicture{"ApplicationIcon", ":/pictures/app-icon.png", 32, 16, false},
                    TSmallPicture{"AboutIcon", ":/pictures/about-icon.png", 32, 256, true},
                    TSmallPicture{"RetryGlyph", ":/pictures/glyph-retry.png", 18, 0, true},
                    TSmallPicture{"OkGlyph", ":/pictures/glyph-ok.png", 18, 0, true},
                    TSmallPicture{"RetryGlyphDoubleSize", ":/pictures/glyph-retry@2x.png", 36, 0, true},
                    TSmallPicture{"OkGlyphDoubleSize", ":/pictures/glyph-ok@2x.png", 36, 0, true}),
    [](const testing::TestParamInfo<TSmallPicture>& info) { return std::string(info.param.name); });

// Both button glyphs are green drawings on a transparent ground.
TEST(ButtonGlyphs, AreGreen)
{
    for (const char* path : {":/pictures/glyph-retry.png", ":/pictures/glyph-ok.png", ":/pictures/glyph-retry@2x.png",
                             ":/pictures/glyph-ok@2x.png"}) {
        SCOPED_TRACE(path);
        const QImage glyph(path);
        ASSERT_FALSE(glyph.isNull());
        // Leaves out the soft, partly transparent pixels along the outlines, whose colour says
        // little.
        const int opaque = CountPixels(glyph, [](const QColor& c) { return c.alpha() > 200; });
        const int green = CountPixels(glyph, [](const QColor& c) {
            return c.alpha() > 200 && c.green() > c.red() + 40 && c.green() > c.blue() + 40;
        });
        EXPECT_GT(opaque, 30);
        // Multiplied before the division, so little is lost to rounding: with 50 opaque pixels the
        // bound is 37, and at least 38 must be green.
        EXPECT_GT(green, opaque * 3 / 4);
    }
}

}  // namespace
