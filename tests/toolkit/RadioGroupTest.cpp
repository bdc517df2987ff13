// The radio group: its items share the height under the caption, and its
// frame is drawn the classic way, through the middle of the caption.

#include "WindowParts.h"

#include <QImage>

#include <gtest/gtest.h>

namespace
{

QFont BoldWindowFont()
{
    return WindowFont(11, true);
}

TEST(RadioGroup, ItemsShareTheHeightUnderTheCaptionInOneColumn)
{
    struct
    {
        QSize Size;
        int Items;
    } const cases[] = {
        {{105, 77}, 2},  // the main window's method choice
        {{105, 77}, 3},
        {{120, 200}, 4},
        {{90, 40}, 1},
    };
    for (const auto& c : cases)
    {
        QStringList texts;
        for (int i = 0; i < c.Items; ++i)
            texts << QStringLiteral("Метод № %1;").arg(i + 1);
        TRadioGroup group(nullptr, QStringLiteral("Выбор метода:"), texts);
        group.resize(c.Size);
        group.show();
        group.setFont(BoldWindowFont());  // the caption's height changes with it
        const int captionHeight = QFontMetrics(group.font()).height();
        const int room = c.Size.height() - captionHeight - 5;
        SCOPED_TRACE(testing::Message() << c.Size.width() << "x" << c.Size.height() << ", " << c.Items);
        ASSERT_EQ(group.ItemCount(), c.Items);
        for (int i = 0; i < c.Items; ++i)
        {
            const QRect place = group.Item(i)->geometry();
            EXPECT_EQ(place.left(), 8);
            EXPECT_EQ(place.width(), c.Size.width() - 10);
            EXPECT_EQ(place.height(), room / c.Items);
            // Inside the frame, under the caption.
            EXPECT_GT(place.top(), captionHeight);
            EXPECT_LE(place.bottom(), c.Size.height() - 3);
            if (i == 0)  // what does not divide goes half above the items
                EXPECT_EQ(place.top(), captionHeight + 1 + room % c.Items / 2);
            else
                EXPECT_EQ(place.top(), group.Item(i - 1)->geometry().bottom() + 1);
        }
    }
}

TEST(RadioGroup, FrameSpansTheGroupWithItsTopLineThroughTheCaption)
{
    TRadioGroup group(nullptr, QStringLiteral("Выбор метода:"),
                      {QStringLiteral("Метод № 1;"), QStringLiteral("Метод № 2;")});
    group.setFont(BoldWindowFont());
    group.resize(105, 77);
    const QImage picture = group.grab().toImage();
    ASSERT_EQ(picture.size(), QSize(105, 77));

    const QRgb frame = group.palette().color(QPalette::Dark).rgb();
    const QFontMetrics metrics(group.font());
    const int line = metrics.height() / 2;
    const int captionLeft = 8;
    const int captionRight = captionLeft + metrics.horizontalAdvance(group.title());
    const auto isFrame = [&](int x, int y) { return picture.pixel(x, y) == frame; };

    // The top line: from the left edge to the caption, and from the caption
    // to the right edge; the caption interrupts it.
    for (int x = 0; x < captionLeft - 1; ++x)
        EXPECT_TRUE(isFrame(x, line)) << x;
    for (int x = captionLeft; x < captionRight; ++x)
        EXPECT_FALSE(isFrame(x, line)) << x;
    for (int x = captionRight + 2; x < picture.width() - 1; ++x)
        EXPECT_TRUE(isFrame(x, line)) << x;
    // Nothing of the frame above it; the sides and the bottom reach the
    // group's edges.
    for (int y = 0; y < line; ++y)
        for (int x : {0, picture.width() - 3})
            EXPECT_FALSE(isFrame(x, y)) << x << "," << y;
    for (int y = line; y < picture.height() - 1; ++y)
        EXPECT_TRUE(isFrame(0, y)) << y;
    for (int x = 0; x < picture.width() - 1; ++x)
        EXPECT_TRUE(isFrame(x, picture.height() - 2)) << x;
}

} // namespace
