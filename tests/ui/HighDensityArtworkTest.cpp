// The Start glyph and the logo on screens of any density: drawn from pictures
// made at that density (native pixels), not scaled up from the small ones.
// The test runs at ratio 1 and again with QT_SCALE_FACTOR=2.

#include "JpegDecoder.h"
#include "MainForm.h"

#include <QImage>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

TEST(HighDensityArtwork, TheStartGlyphAndTheLogoUseThePicturesOfTheScreensDensity)
{
    TMForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const qreal ratio = form.devicePixelRatioF();
    const bool doubleSize = ratio > 1.0;
    SCOPED_TRACE(testing::Message() << "device pixel ratio " << ratio);

    // The glyph as the button's icon gives it for this screen, in device pixels.
    const QSize glyphSize = form.bbtnCalcStart->iconSize();
    EXPECT_EQ(glyphSize, QSize(18, 18));
    const QImage glyph = form.bbtnCalcStart->icon().pixmap(glyphSize, ratio).toImage();
    const QImage drawn(doubleSize ? QStringLiteral(":/pictures/glyph-retry@2x.png")
                                  : QStringLiteral(":/pictures/glyph-retry.png"));
    EXPECT_EQ(glyph.size(), drawn.size());
    EXPECT_EQ(glyph.convertToFormat(QImage::Format_ARGB32), drawn.convertToFormat(QImage::Format_ARGB32));

    // The logo keeps its place and size and shows the picture's own pixels.
    EXPECT_EQ(form.ImgProgLogo->size(), QSize(80, 80));
    const QImage logo = form.ImgProgLogo->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = LoadJpeg(doubleSize ? QStringLiteral(":/pictures/logo@2x.jpg")
                                               : QStringLiteral(":/pictures/logo.jpg"))
                               .convertToFormat(QImage::Format_RGB32);
    if (ratio == 1.0 || ratio == 2.0)
    {
        ASSERT_EQ(logo.size(), picture.size());
        int different = 0;
        for (int y = 0; y < logo.height(); ++y)
            for (int x = 0; x < logo.width(); ++x)
                different += logo.pixel(x, y) != picture.pixel(x, y);
        EXPECT_EQ(different, 0);
    }
}

} // namespace
