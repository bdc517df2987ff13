// The colour pictures of rk2demo: the logo, the About picture, the two icons and the two
// button glyphs. The program integrates the equation of the catenary, so the pictures show
// hanging chains and cables.
#include "Artwork.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The catenary through (left, top) and (right, top) whose lowest point lies `sag` below,
// as the vertical offset from the suspension height at horizontal position x.
class TCatenary {
public:
    TCatenary(double left, double right, double sag) : middle_((left + right) / 2)
    {
        const double half = (right - left) / 2;
        // Solve c·(cosh(half/c) − 1) = sag for the parameter c by bisection: the left side
        // falls monotonically as c grows.
        double low = half / 50, high = half * 50;
        for (int i = 0; i < 200; ++i) {
            const double c = std::sqrt(low * high);
            (c * (std::cosh(half / c) - 1) > sag ? low : high) = c;
        }
        c_ = std::sqrt(low * high);
        sag_ = sag;
    }
    // Depth below the suspension points' height at x.
    double Depth(double x) const { return sag_ - c_ * (std::cosh((x - middle_) / c_) - 1); }
    QPainterPath Curve(double left, double right, double top, int pieces = 64) const
    {
        QPainterPath curve;
        for (int i = 0; i <= pieces; ++i) {
            const double x = left + (right - left) * i / pieces;
            const QPointF point(x, top + Depth(x));
            i == 0 ? curve.moveTo(point) : curve.lineTo(point);
        }
        return curve;
    }

private:
    double middle_;
    double c_ = 1;
    double sag_ = 0;
};

QImage Downsampled(const QImage& big, int side)
{
    return big.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Draws chain links along a path: every other link seen face-on as a ring, the ones between
// seen edge-on as short bars, as a real chain hangs.
void DrawChain(QPainter& painter, const QPainterPath& path, double linkLength, double linkWidth,
               const QColor& metal, const QColor& shine)
{
    const double length = path.length();
    const int links = std::max(2, int(std::round(length / linkLength)));
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < links; ++i) {
            if ((i % 2 == 0) != (pass == 0))
                continue;
            const double t0 = path.percentAtLength(length * i / links);
            const double t1 = path.percentAtLength(length * (i + 1) / links);
            const QPointF a = path.pointAtPercent(t0), b = path.pointAtPercent(t1);
            const QPointF centre = (a + b) / 2;
            const double angle = std::atan2(b.y() - a.y(), b.x() - a.x()) * 180 / M_PI;
            const double span = std::hypot(b.x() - a.x(), b.y() - a.y()) * 1.35;
            painter.save();
            painter.translate(centre);
            painter.rotate(angle);
            if (i % 2 == 0) {
                painter.setBrush(Qt::NoBrush);
                painter.setPen(QPen(metal.darker(150), linkWidth * 0.55 + 0.9));
                painter.drawEllipse(QRectF(-span / 2, -linkWidth, span, 2 * linkWidth));
                painter.setPen(QPen(metal, linkWidth * 0.55));
                painter.drawEllipse(QRectF(-span / 2, -linkWidth, span, 2 * linkWidth));
                painter.setPen(QPen(shine, linkWidth * 0.2));
                painter.drawArc(QRectF(-span / 2, -linkWidth, span, 2 * linkWidth), 30 * 16, 120 * 16);
            } else {
                painter.setPen(QPen(metal.darker(150), linkWidth * 0.8 + 0.9, Qt::SolidLine, Qt::RoundCap));
                painter.drawLine(QPointF(-span / 2, 0), QPointF(span / 2, 0));
                painter.setPen(QPen(metal, linkWidth * 0.8, Qt::SolidLine, Qt::RoundCap));
                painter.drawLine(QPointF(-span / 2, 0), QPointF(span / 2, 0));
            }
            painter.restore();
        }
    }
}

void DrawPost(QPainter& painter, const QRectF& body)
{
    QLinearGradient wood(body.topLeft(), body.topRight());
    wood.setColorAt(0, QColor(0x8a, 0x5a, 0x2b));
    wood.setColorAt(0.4, QColor(0xc8, 0x8e, 0x52));
    wood.setColorAt(1, QColor(0x6b, 0x40, 0x1c));
    painter.setPen(QPen(QColor(0x4a, 0x2c, 0x12), body.width() * 0.08));
    painter.setBrush(wood);
    painter.drawRect(body);
}

// A lattice pylon standing on `base` (centre of its foot) with its top at `topY`; returns the
// tips of its cross arms, where the cables hang.
std::vector<QPointF> DrawPylon(QPainter& painter, QPointF base, double topY, double scale)
{
    const double height = base.y() - topY;
    const double footHalf = height * 0.17, waistHalf = height * 0.045;
    const QPointF leftFoot(base.x() - footHalf, base.y()), rightFoot(base.x() + footHalf, base.y());
    const QPointF leftTop(base.x() - waistHalf, topY), rightTop(base.x() + waistHalf, topY);
    const QColor steel(0x3c, 0x44, 0x4c);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(steel, 1.1 * scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(leftFoot, leftTop);
    painter.drawLine(rightFoot, rightTop);
    // Cross bracing between the legs.
    painter.setPen(QPen(steel, 0.6 * scale));
    const int bays = 5;
    for (int i = 0; i < bays; ++i) {
        const double f0 = double(i) / bays, f1 = double(i + 1) / bays;
        const QPointF l0 = leftFoot + (leftTop - leftFoot) * f0, l1 = leftFoot + (leftTop - leftFoot) * f1;
        const QPointF r0 = rightFoot + (rightTop - rightFoot) * f0, r1 = rightFoot + (rightTop - rightFoot) * f1;
        painter.drawLine(l0, r1);
        painter.drawLine(r0, l1);
        painter.drawLine(l1, r1);
    }
    // Two cross arms seen from the side of the line, with the insulators hanging from their
    // ends: first the tips on the left, then those on the right, upper arm first.
    std::vector<QPointF> tips;
    painter.setPen(QPen(steel, 1.0 * scale, Qt::SolidLine, Qt::RoundCap));
    for (double level : {0.12, 0.32}) {
        const double y = topY + height * level;
        const double reach = height * (level < 0.2 ? 0.16 : 0.21);
        painter.drawLine(QPointF(base.x() - reach, y), QPointF(base.x() + reach, y));
        for (double side : {-1.0, 1.0}) {
            const QPointF tip(base.x() + side * reach * 0.92, y + height * 0.05);
            painter.drawLine(QPointF(tip.x(), y), tip);
            tips.push_back(tip);
        }
    }
    painter.drawLine(QPointF(base.x(), topY), QPointF(base.x(), topY - height * 0.05));
    return tips;
}

// Reduces an image to the colours of a palette by nearest colour, keeping full transparency.
QImage ToPalette(const QImage& image, const QList<QRgb>& palette)
{
    QImage out(image.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            int best = 0;
            long bestDistance = -1;
            for (int i = 0; i < palette.size(); ++i) {
                const QRgb entry = palette[i];
                if ((qAlpha(pixel) < 128) != (qAlpha(entry) < 128))
                    continue;
                const long dr = qRed(pixel) - qRed(entry), dg = qGreen(pixel) - qGreen(entry),
                           db = qBlue(pixel) - qBlue(entry);
                const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                if (bestDistance < 0 || distance < bestDistance) {
                    bestDistance = distance;
                    best = i;
                }
            }
            out.setPixel(x, y, uint(best));
        }
    }
    return out;
}

// The most frequent colours of an image (transparent pixels as one entry), at most `limit`.
QList<QRgb> PopularColours(const QImage& image, int limit)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            ++counts[qAlpha(pixel) < 128 ? qRgba(0, 0, 0, 0) : (pixel | 0xff000000u)];
        }
    std::vector<std::pair<int, QRgb>> ranked;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        ranked.emplace_back(-it.value(), it.key());
    std::sort(ranked.begin(), ranked.end());
    QList<QRgb> palette;
    for (std::size_t i = 0; i < ranked.size() && palette.size() < limit; ++i)
        palette.append(ranked[i].second);
    return palette;
}

// The 16 colours of the classic VGA palette.
const QList<QRgb> kVgaPalette = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

}  // namespace

QImage DrawLogo(int side)
{
    constexpr int kScale = 8;  // drawn on a 640-pixel canvas in 80-pixel units
    QImage big(side * kScale, side * kScale, QImage::Format_RGB32);
    QPainter painter(&big);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kScale * side / 80.0, kScale * side / 80.0);

    // Graph paper: the phase plane the program draws in.
    QLinearGradient paper(0, 0, 0, 80);
    paper.setColorAt(0, QColor(0xe6, 0xf0, 0xff));
    paper.setColorAt(1, QColor(0xff, 0xff, 0xff));
    painter.fillRect(QRectF(0, 0, 80, 80), paper);
    painter.setPen(QPen(QColor(0xb8, 0xcc, 0xe8), 0.35));
    for (int i = 5; i < 80; i += 10) {
        painter.drawLine(QPointF(i, 0), QPointF(i, 80));
        painter.drawLine(QPointF(0, i), QPointF(80, i));
    }
    painter.setPen(QPen(QColor(0x1f, 0x3f, 0x8f), 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0.6, 0.6, 78.8, 78.8));

    // Ground and two posts.
    painter.fillRect(QRectF(1.2, 71, 77.6, 7.8), QColor(0x6f, 0xa8, 0x3c));
    painter.fillRect(QRectF(1.2, 71, 77.6, 1.2), QColor(0x4d, 0x7d, 0x25));
    DrawPost(painter, QRectF(9, 13, 5, 59));
    DrawPost(painter, QRectF(66, 13, 5, 59));
    for (double x : {11.5, 68.5}) {
        painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 0.8));
        painter.setBrush(QColor(0xd0, 0xd0, 0xd0));
        painter.drawEllipse(QPointF(x, 17), 1.6, 1.6);
    }

    // The hanging chain.
    const TCatenary catenary(11.5, 68.5, 36);
    const QPainterPath curve = catenary.Curve(11.5, 68.5, 17);
    DrawChain(painter, curve, 3.6, 1.35, QColor(0xc0, 0x1c, 0x1c), QColor(0xff, 0xb0, 0xa0));

    // The program's short name under the chain.
    QFont font("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(QColor(0x1f, 0x3f, 0x8f));
    painter.drawText(QRectF(14, 57, 52, 13), Qt::AlignCenter, "RK-2");
    painter.end();
    return Downsampled(big, side);
}

QImage DrawAboutPicture(int side)
{
    constexpr int kScale = 8;
    QImage big(side * kScale, side * kScale, QImage::Format_RGB32);
    QPainter painter(&big);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kScale * side / 100.0, kScale * side / 100.0);

    // Evening sky with a low sun.
    QLinearGradient sky(0, 0, 0, 72);
    sky.setColorAt(0, QColor(0x1d, 0x3f, 0x86));
    sky.setColorAt(0.55, QColor(0x6f, 0x9f, 0xd8));
    sky.setColorAt(1, QColor(0xf6, 0xd6, 0x9a));
    painter.fillRect(QRectF(0, 0, 100, 100), sky);
    QRadialGradient glow(QPointF(70, 66), 26);
    glow.setColorAt(0, QColor(0xff, 0xf2, 0xb0, 255));
    glow.setColorAt(0.25, QColor(0xff, 0xd0, 0x60, 220));
    glow.setColorAt(1, QColor(0xff, 0xc0, 0x60, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPointF(70, 66), 26, 26);

    // Rolling hills.
    QPainterPath farHill;
    farHill.moveTo(0, 74);
    farHill.cubicTo(25, 64, 45, 70, 62, 69);
    farHill.cubicTo(80, 68, 92, 63, 100, 66);
    farHill.lineTo(100, 100);
    farHill.lineTo(0, 100);
    farHill.closeSubpath();
    painter.setBrush(QColor(0x5b, 0x8c, 0x4a));
    painter.drawPath(farHill);
    QPainterPath nearHill;
    nearHill.moveTo(0, 84);
    nearHill.cubicTo(30, 76, 60, 86, 100, 79);
    nearHill.lineTo(100, 100);
    nearHill.lineTo(0, 100);
    nearHill.closeSubpath();
    QLinearGradient grass(0, 76, 0, 100);
    grass.setColorAt(0, QColor(0x4c, 0x9a, 0x2e));
    grass.setColorAt(1, QColor(0x2a, 0x5e, 0x18));
    painter.setBrush(grass);
    painter.drawPath(nearHill);

    // Two pylons and the cables sagging between them.
    const std::vector<QPointF> left = DrawPylon(painter, QPointF(19, 85), 20, 1.0);
    const std::vector<QPointF> right = DrawPylon(painter, QPointF(82, 81), 25, 0.9);
    // The line runs across the picture: each inner tip carries a span to the other pylon,
    // each outer tip a span that leaves the picture towards the next pylon.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x20, 0x20, 0x28), 0.7));
    const auto drawSpan = [&painter](QPointF from, QPointF to, double sag) {
        const TCatenary shape(from.x(), to.x(), sag);
        QPainterPath cable;
        for (int k = 0; k <= 64; ++k) {
            const double x = from.x() + (to.x() - from.x()) * k / 64;
            // Suspension points at different heights: a symmetric catenary added to the chord.
            const double chord = from.y() + (to.y() - from.y()) * k / 64;
            const QPointF point(x, chord + shape.Depth(x));
            k == 0 ? cable.moveTo(point) : cable.lineTo(point);
        }
        painter.drawPath(cable);
    };
    for (std::size_t level = 0; level < 2; ++level) {
        const QPointF leftOuter = left[2 * level], leftInner = left[2 * level + 1];
        const QPointF rightInner = right[2 * level], rightOuter = right[2 * level + 1];
        drawSpan(leftInner, rightInner, 12);
        drawSpan(leftOuter - QPointF(60, -4), leftOuter, 12);
        drawSpan(rightOuter, rightOuter + QPointF(60, 3), 12);
    }
    // Two birds in flight add life and scale.
    painter.setPen(QPen(QColor(0x20, 0x20, 0x28), 0.8, Qt::SolidLine, Qt::RoundCap));
    for (QPointF bird : {QPointF(38, 26), QPointF(45, 23)}) {
        QPainterPath wings;
        wings.moveTo(bird + QPointF(-2.6, -0.8));
        wings.quadTo(bird + QPointF(-1.2, -1.8), bird);
        wings.quadTo(bird + QPointF(1.2, -1.8), bird + QPointF(2.6, -0.8));
        painter.drawPath(wings);
    }
    painter.end();
    return Downsampled(big, side);
}

QImage DrawApplicationIcon(int side)
{
    // Drawn pixel by pixel without smoothing, in VGA colours only, like an icon of that era.
    // The design is laid out on a 32-unit grid; larger sides redraw it at their own pixel
    // size (thin lines stay thin, the chain is recomputed per pixel column) rather than
    // magnifying the 32-pixel picture.
    QImage icon(side, side, QImage::Format_RGB32);
    QPainter painter(&icon);
    const double unit = side / 32.0;
    const auto at = [unit](double units) { return int(std::lround(units * unit)); };
    const auto thickness = [unit](double units, int least) {
        return std::max(least, int(std::lround(units * unit)));
    };
    const auto colour = [](int index) { return QColor(kVgaPalette[index]); };
    const int line = thickness(0.5, 1);
    const int inner = line, outer = side - line;  // the inside of the frame
    // White graph paper with a silver grid, green ground, a navy frame.
    painter.fillRect(QRect(0, 0, side, side), colour(15));
    for (int i = 3; i < 32; i += 4) {
        painter.fillRect(QRect(at(i), inner, line, outer - inner), colour(7));
        painter.fillRect(QRect(inner, at(i), outer - inner, line), colour(7));
    }
    painter.fillRect(QRect(inner, at(25), outer - inner, outer - at(25)), colour(2));
    painter.fillRect(QRect(0, 0, side, line), colour(4));
    painter.fillRect(QRect(0, side - line, side, line), colour(4));
    painter.fillRect(QRect(0, 0, line, side), colour(4));
    painter.fillRect(QRect(side - line, 0, line, side), colour(4));
    // Posts, grey with a black outer edge.
    const QRect leftPost(QPoint(at(4), at(5)), QPoint(at(7) - 1, at(25) - 1));
    const QRect rightPost(QPoint(at(25), at(5)), QPoint(at(28) - 1, at(25) - 1));
    painter.fillRect(leftPost, colour(8));
    painter.fillRect(rightPost, colour(8));
    const int edge = thickness(1, 1);
    painter.fillRect(QRect(leftPost.left(), leftPost.top(), edge, leftPost.height()), colour(0));
    painter.fillRect(QRect(rightPost.right() + 1 - edge, rightPost.top(), edge, rightPost.height()),
                     colour(0));
    // The chain: a red catenary with a maroon shadow under it, hung from (6, 6) to (26, 6).
    // Each pixel column covers the curve from its left edge to its right edge, so the last
    // column is the one that ends at the right suspension point.
    const TCatenary catenary(6, 26, 13);
    const int red = thickness(2, 2), shadow = thickness(1, 1);
    for (int x = at(6); x < at(26); ++x) {
        const int y0 = at(6 + catenary.Depth(x / unit));
        const int y1 = at(6 + catenary.Depth((x + 1) / unit));
        const int top = std::min(y0, y1), rise = std::abs(y1 - y0);
        painter.fillRect(QRect(x, top, 1, rise + red), colour(9));
        painter.fillRect(QRect(x, top + rise + red, 1, shadow), colour(1));
    }
    painter.end();
    return ToPalette(icon, kVgaPalette);
}

QImage DrawAboutIcon(int side)
{
    constexpr int kScale = 8;
    QImage big(side * kScale, side * kScale, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    QPainter painter(&big);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kScale * side / 32.0, kScale * side / 32.0);
    // A blue disc with a white chain hanging across it and an "i" for information below.
    QRadialGradient disc(QPointF(12, 10), 20);
    disc.setColorAt(0, QColor(0x8c, 0xc4, 0xff));
    disc.setColorAt(0.6, QColor(0x25, 0x6c, 0xd0));
    disc.setColorAt(1, QColor(0x10, 0x30, 0x80));
    painter.setPen(QPen(QColor(0x0a, 0x20, 0x58), 1.0));
    painter.setBrush(disc);
    painter.drawEllipse(QPointF(16, 16), 15, 15);
    const TCatenary catenary(5, 27, 7);
    painter.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(catenary.Curve(5, 27, 8));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0xd8, 0x40));
    painter.drawEllipse(QPointF(5, 8), 1.9, 1.9);
    painter.drawEllipse(QPointF(27, 8), 1.9, 1.9);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(16, 19.6), 1.7, 1.7);
    painter.drawRoundedRect(QRectF(14.7, 22.2, 2.6, 6.6), 0.6, 0.6);
    painter.end();
    const QImage small = Downsampled(big, side).convertToFormat(QImage::Format_ARGB32);
    return ToPalette(small, PopularColours(small, 256));
}

QImage DrawRetryGlyph(int side)
{
    constexpr int kScale = 8;
    QImage big(side * kScale, side * kScale, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    QPainter painter(&big);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kScale * side / 18.0, kScale * side / 18.0);
    const QPointF centre(9, 9);
    const double radius = 5.6;
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // Two arcs chasing each other clockwise, each ending in an arrowhead.
    for (double start : {200.0, 20.0}) {
        const double sweep = -125.0;  // clockwise in Qt's angle convention
        const double endAngle = (start + sweep) * M_PI / 180;
        const QPointF tip = centre + QPointF(std::cos(endAngle), -std::sin(endAngle)) * radius;
        // Direction of travel at the arc's end (clockwise tangent).
        const QPointF along(std::sin(endAngle), std::cos(endAngle));
        const QPointF across(std::cos(endAngle), -std::sin(endAngle));
        QPainterPath head;
        head.moveTo(tip + along * 3.3);
        head.lineTo(tip + across * 3.1 - along * 0.6);
        head.lineTo(tip - across * 3.1 - along * 0.6);
        head.closeSubpath();
        QPainterPath arc;
        arc.arcMoveTo(circle, start);
        arc.arcTo(circle, start, sweep);
        for (int layer = 0; layer < 2; ++layer) {
            const QColor colour = layer == 0 ? QColor(0x0b, 0x5a, 0x0b) : QColor(0x2e, 0xb8, 0x2e);
            const double grow = layer == 0 ? 1.1 : 0.0;
            painter.setPen(QPen(colour, 2.4 + grow, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(arc);
            painter.setPen(layer == 0 ? QPen(colour, grow, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                                      : QPen(Qt::NoPen));
            painter.setBrush(colour);
            painter.drawPath(head);
        }
    }
    painter.end();
    return Downsampled(big, side).convertToFormat(QImage::Format_ARGB32);
}

QImage DrawOkGlyph(int side)
{
    constexpr int kScale = 8;
    QImage big(side * kScale, side * kScale, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    QPainter painter(&big);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kScale * side / 18.0, kScale * side / 18.0);
    QPainterPath tick;
    tick.moveTo(3.2, 9.4);
    tick.lineTo(7.2, 13.4);
    tick.lineTo(14.8, 4.2);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x0b, 0x5a, 0x0b), 4.0, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    painter.drawPath(tick);
    painter.setPen(QPen(QColor(0x2e, 0xb8, 0x2e), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    painter.drawPath(tick);
    painter.end();
    return Downsampled(big, side).convertToFormat(QImage::Format_ARGB32);
}
