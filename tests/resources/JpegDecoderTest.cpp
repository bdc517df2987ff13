// The libjpeg decoder on the program's own JPEGs and on input it must refuse.
#include "JpegDecoder.h"
#include "PictureProbe.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// One picture in the resources, square with the given side. The name becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct TEmbeddedJpeg {
    const char* name;
    const char* path;
    int side;
    int frameMarker;  // 0xC0 baseline, 0xC2 progressive
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; without it a failure would print the raw bytes of the struct.
void PrintTo(const TEmbeddedJpeg& picture, std::ostream* out) { *out << picture.path; }

class EmbeddedJpeg : public testing::TestWithParam<TEmbeddedJpeg> {};

TEST_P(EmbeddedJpeg, IsStoredInItsKindAndDecodesWhole)
{
    const TEmbeddedJpeg& picture = GetParam();
    const QByteArray bytes = ReadAllBytes(picture.path);
    ASSERT_FALSE(bytes.isEmpty()) << picture.path << " is not among the resources";
    // The marker is read from the bytes without the decoder, so a picture saved again in the other
    // kind fails here even though it would still decode.
    EXPECT_EQ(JpegFrameMarker(bytes), picture.frameMarker);

    QString error;
    const QImage image = DecodeJpeg(bytes, &error);
    ASSERT_FALSE(image.isNull()) << qPrintable(error);
    EXPECT_EQ(image.size(), QSize(picture.side, picture.side));
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
    EXPECT_TRUE(error.isEmpty());

    // LoadJpeg reads the same resource to the same pixels.
    EXPECT_EQ(LoadJpeg(picture.path), image);
}

INSTANTIATE_TEST_SUITE_P(Pictures, EmbeddedJpeg,
                         testing::Values(TEmbeddedJpeg{"BaselineLogo", ":/pictures/logo.jpg", 80, 0xC0},
                                         TEmbeddedJpeg{"BaselineLogoDoubleSize", ":/pictures/logo@2x.jpg", 160, 0xC0},
                                         TEmbeddedJpeg{"ProgressiveAbout", ":/pictures/about.jpg", 100, 0xC2}),
                         [](const testing::TestParamInfo<TEmbeddedJpeg>& info) {
                             // The path could not serve as a test name because of its slashes and
                             // dots.
                             return std::string(info.param.name);
                         });

bool IsChainRed(const QColor& c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; }
// Blue is weighed against the other channels, not against a fixed level, so pale and deep skies
// both count: (120, 180, 220) passes, the greyer (200, 210, 220) does not, as 220 is not above
// 240.
bool IsSkyBlue(const QColor& c) { return c.blue() > c.red() + 40 && c.blue() > c.green(); }
bool IsGrassGreen(const QColor& c) { return c.green() > c.red() + 20 && c.green() > c.blue() + 20; }

// Wrong colours would show a colour-space or channel-order slip in the decoder.
TEST(EmbeddedJpegColours, LogoShowsARedChainOnLightPaper)
{
    const QImage logo = LoadJpeg(":/pictures/logo.jpg");
    ASSERT_FALSE(logo.isNull());
    // The logo has 80 x 80 = 6400 pixels, so this asks for a little over 2% of red.
    EXPECT_GT(CountPixels(logo, IsChainRed), 150);
    // A point that has to lie on the paper, clear of the chain; a redrawn logo may need another
    // one.
    const QColor paper = logo.pixelColor(40, 30);
    EXPECT_GT(paper.lightness(), 200);
    EXPECT_GE(paper.blue(), paper.red());
}

TEST(EmbeddedJpegColours, AboutPictureHasSkyAboveGrass)
{
    const QImage about = LoadJpeg(":/pictures/about.jpg");
    ASSERT_FALSE(about.isNull());
    // The top strip holds 100 x 10 = 1000 pixels and the bottom one, rows 92 to 99, 100 x 8 = 800,
    // so the counts below ask for more than 90% and 87.5% of them.
    const QImage sky = about.copy(0, 0, 100, 10);
    const QImage ground = about.copy(0, 92, 100, 8);
    EXPECT_GT(CountPixels(sky, IsSkyBlue), 900);
    EXPECT_GT(CountPixels(ground, IsGrassGreen), 700);
}

TEST(JpegDecoder, GreyPictureDecodesToGrey)
{
    QImage grey(24, 16, QImage::Format_Grayscale8);
    grey.fill(Qt::black);
    QByteArray bytes;
    {
        // Encoded through libjpeg as well, by Qt's own JPEG plugin when it is present.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!grey.save(&buffer, "JPEG"))
            GTEST_SKIP() << "no JPEG writer available to make a grey sample";
    }
    QString error;
    const QImage decoded = DecodeJpeg(bytes, &error);
    ASSERT_FALSE(decoded.isNull()) << qPrintable(error);
    // A single-component JPEG keeps one byte a pixel, where the colour pictures above come out as
    // RGB888.
    EXPECT_EQ(decoded.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(decoded.size(), QSize(24, 16));
}

struct TBadInput {
    const char* name;
    QByteArray bytes;
};

std::vector<TBadInput> BadInputs()
{
    const QByteArray logo = ReadAllBytes(":/pictures/logo.jpg");
    const QByteArray about = ReadAllBytes(":/pictures/about.jpg");
    // Shares its data with logo until the first write detaches it, so logo stays whole for the
    // cuts below.
    QByteArray scrambled = logo;
    // An end-of-image marker in the middle of the entropy-coded data.
    scrambled[scrambled.size() / 2] = char(0xFF);
    scrambled[scrambled.size() / 2 + 1] = char(0xD9);
    // Two bytes hold just the start-of-image marker. The cuts at two thirds keep a good header, so
    // the decoder has to notice the loss while it reads the pixel data.
    return {
        {"empty", QByteArray()},
        {"text", QByteArray("this is not a picture at all")},
        {"png", ReadAllBytes(":/pictures/app-icon.png")},
        {"header only", logo.left(2)},
        {"baseline cut in its header", logo.left(100)},
        {"baseline cut in its data", logo.left(logo.size() * 2 / 3)},
        {"progressive cut in its data", about.left(about.size() * 2 / 3)},
        {"baseline with an early end marker", scrambled},
    };
}

TEST(JpegDecoder, RefusesDamagedOrForeignInputWithAReason)
{
    for (const TBadInput& input : BadInputs()) {
        SCOPED_TRACE(input.name);
        QString error;
        EXPECT_TRUE(DecodeJpeg(input.bytes, &error).isNull());
        EXPECT_FALSE(error.isEmpty());
        // Without somewhere to put the reason it fails just as quietly.
        EXPECT_TRUE(DecodeJpeg(input.bytes).isNull());
    }
}

TEST(JpegDecoder, LoadNamesTheMissingFile)
{
    QString error;
    // DecodeJpeg sees only bytes; LoadJpeg knows the path and has to put it in the reason.
    EXPECT_TRUE(LoadJpeg(":/pictures/no-such-picture.jpg", &error).isNull());
    EXPECT_TRUE(error.contains("no-such-picture.jpg")) << qPrintable(error);
}

}  // namespace
