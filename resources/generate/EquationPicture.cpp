// Typesets the equation of the main window, d²x/dt² = a·√((dx/dt)² + 1), into a
// one-bit bitmap.
//
// The formula is laid out by hand the way a math typesetter would: italic letters,
// upright digits and operators, fractions centred on the math axis, a parenthesised
// inner fraction, and a radical whose bar runs over the whole radicand. Everything is
// collected into one vector path in picture coordinates, drawn several times larger
// than the target, averaged down and cut at half intensity, so that thin serifs
// survive the reduction to one bit per pixel as well as they can.
#include "Artwork.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// Letters of the formula in Times-metric Liberation Serif (Debian's fonts-liberation).
constexpr const char* kFormulaFamily = "Liberation Serif";
constexpr double kMainSize = 27.0;    // letters on the main line and in the fractions
constexpr double kScriptSize = 17.0;  // exponents
// Room after an italic letter whose top leans into a following exponent.
constexpr double kItalicCorrection = 2.0;
constexpr double kRuleWidth = 1.25;   // fraction bars and the radical's bar
// The outlines are drawn this much heavier than the font, so that hairlines and the thin
// strokes of the exponents do not break apart at one bit per pixel.
constexpr double kEmbolden = 0.35;

QFont FormulaFont(double pixelSize, bool italic)
{
    QFont font(kFormulaFamily);
    font.setPixelSize(int(pixelSize));
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferOutline);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// A run of glyphs or rules placed one after another on a baseline, measured as it grows.
class TFormulaRow {
public:
    // Appends text whose baseline lies at baselineShift (positive = up) above the row's.
    void Text(const QString& text, double size, bool italic, double baselineShift = 0.0)
    {
        const QFont font = FormulaFont(size, italic);
        QPainterPath glyphs;
        glyphs.addText(0, 0, font, text);
        glyphs.translate(width_, -baselineShift);
        path_.addPath(glyphs);
        width_ += QFontMetricsF(font).horizontalAdvance(text);
    }
    void Space(double amount) { width_ += amount; }
    void Path(const QPainterPath& piece, double advance)
    {
        path_.addPath(piece.translated(width_, 0));
        width_ += advance;
    }
    double Width() const { return width_; }
    const QPainterPath& Outline() const { return path_; }
    QRectF Bounds() const { return path_.boundingRect(); }

private:
    QPainterPath path_;
    double width_ = 0.0;
};

QPainterPath Rule(double left, double right, double centreY, double thickness)
{
    QPainterPath rule;
    rule.addRect(QRectF(left, centreY - thickness / 2, right - left, thickness));
    return rule;
}

// A fraction: numerator and denominator centred over a bar lying on the math axis.
QPainterPath Fraction(const TFormulaRow& numerator, const TFormulaRow& denominator, double axis,
                      double gap, double overhang, double* width)
{
    const double inner = std::max(numerator.Width(), denominator.Width());
    *width = inner + 2 * overhang;
    QPainterPath out;
    const QRectF top = numerator.Bounds();
    const QRectF bottom = denominator.Bounds();
    out.addPath(numerator.Outline().translated(overhang + (inner - numerator.Width()) / 2,
                                               -axis - kRuleWidth / 2 - gap - top.bottom()));
    out.addPath(denominator.Outline().translated(overhang + (inner - denominator.Width()) / 2,
                                                 -axis + kRuleWidth / 2 + gap - bottom.top()));
    out.addPath(Rule(0, *width, -axis, kRuleWidth));
    return out;
}

// A tall parenthesis as a filled crescent from top to bottom; open to the right for '('.
QPainterPath Parenthesis(double top, double bottom, bool opening)
{
    const double height = bottom - top;
    const double bulge = height * 0.16;
    const double thick = height * 0.055;
    const double thin = height * 0.012;
    QPainterPath crescent;
    // Outer curve, then back along the inner one; x grows towards the inside.
    crescent.moveTo(bulge, top);
    crescent.cubicTo(-bulge * 0.35, top + height * 0.22, -bulge * 0.35, bottom - height * 0.22, bulge,
                     bottom);
    crescent.lineTo(bulge + thin, bottom - thin);
    crescent.cubicTo(thick - bulge * 0.15, bottom - height * 0.25, thick - bulge * 0.15,
                     top + height * 0.25, bulge + thin, top + thin);
    crescent.closeSubpath();
    if (!opening) {
        QTransform mirror;
        mirror.translate(bulge + thin, 0).scale(-1, 1);
        crescent = mirror.map(crescent);
    }
    return crescent;
}

// The radical sign from the bottom of the radicand up to its bar, width returned.
QPainterPath RadicalSign(double top, double bottom, double* width)
{
    const double height = bottom - top;
    const double tickX = 0.0, tickY = bottom - height * 0.42;
    const double kneeX = height * 0.10, kneeY = tickY - height * 0.06;
    const double footX = height * 0.26, footY = bottom;
    const double riseX = height * 0.50;
    *width = riseX;
    QPainterPath sign;
    // The short tick, the heavy downstroke, then the thin rise to the bar.
    sign.moveTo(tickX, tickY + 1.2);
    sign.lineTo(kneeX, kneeY);
    sign.lineTo(footX + 1.0, footY - height * 0.16);
    sign.lineTo(riseX - 0.5, top);
    sign.lineTo(riseX + 0.6, top);
    sign.lineTo(footX + 0.9, footY);
    sign.lineTo(footX - 0.9, footY);
    sign.lineTo(kneeX - 0.4, kneeY + 2.6);
    sign.lineTo(tickX + 0.4, tickY + 2.4);
    sign.closeSubpath();
    return sign;
}

}  // namespace

QImage DrawEquation(QSize size, int supersampling)
{
    // Math axis (height of the fraction bars above the baseline) for this font size.
    const double axis = kMainSize * 0.25;
    const double exponentRaise = kMainSize * 0.38;

    // d²x / dt² on the left.
    TFormulaRow topLeft;
    topLeft.Text("d", kMainSize, true);
    topLeft.Space(kItalicCorrection);
    topLeft.Text("2", kScriptSize, false, exponentRaise);
    topLeft.Space(1.0);
    topLeft.Text("x", kMainSize, true);
    TFormulaRow bottomLeft;
    bottomLeft.Text("dt", kMainSize, true);
    bottomLeft.Space(kItalicCorrection);
    bottomLeft.Text("2", kScriptSize, false, exponentRaise);
    double leftWidth = 0;
    const QPainterPath leftFraction = Fraction(topLeft, bottomLeft, axis, 2.5, 1.5, &leftWidth);

    // dx / dt inside the parentheses.
    TFormulaRow topInner;
    topInner.Text("dx", kMainSize, true);
    TFormulaRow bottomInner;
    bottomInner.Text("dt", kMainSize, true);
    double innerWidth = 0;
    const QPainterPath innerFraction = Fraction(topInner, bottomInner, axis, 2.0, 1.0, &innerWidth);
    const QRectF innerBox = innerFraction.boundingRect();
    const double parenTop = innerBox.top() - 1.5;
    const double parenBottom = innerBox.bottom() + 1.5;

    // The radicand: (dx/dt)² + 1.
    TFormulaRow radicand;
    radicand.Space(1.0);
    radicand.Path(Parenthesis(parenTop, parenBottom, true), (parenBottom - parenTop) * 0.2);
    radicand.Path(innerFraction, innerWidth);
    radicand.Path(Parenthesis(parenTop, parenBottom, false), (parenBottom - parenTop) * 0.2);
    // The exponent's top stays level with the top of the parentheses.
    radicand.Space(0.5);
    radicand.Text("2", kScriptSize, false, -parenTop - kScriptSize * 0.68);
    radicand.Space(5.0);
    radicand.Text("+", kMainSize, false);
    radicand.Space(4.0);
    radicand.Text("1", kMainSize, false);
    radicand.Space(1.5);
    const QRectF radicandBox = radicand.Bounds();

    const double barY = radicandBox.top() - 3.0;
    double signWidth = 0;
    const QPainterPath sign = RadicalSign(barY, radicandBox.bottom() + 1.0, &signWidth);

    TFormulaRow line;
    line.Path(leftFraction, leftWidth);
    line.Space(5.0);
    line.Text("=", kMainSize, false);
    line.Space(5.0);
    line.Text("a", kMainSize, true);
    // The multiplication dot, a round dot on the math axis.
    QPainterPath dot;
    dot.addEllipse(QPointF(4.0, -axis), 1.6, 1.6);
    line.Path(dot, 8.0);
    QPainterPath root = sign;
    root.addPath(Rule(signWidth - 0.3, signWidth + radicand.Width(), barY + kRuleWidth / 2, kRuleWidth));
    root.addPath(radicand.Outline().translated(signWidth, 0));
    line.Path(root, signWidth + radicand.Width());

    // Centre the formula in the picture.
    const QRectF box = line.Outline().boundingRect();
    const QPointF shift(size.width() / 2.0 - box.center().x(), size.height() / 2.0 - box.center().y());

    QImage big(size * supersampling, QImage::Format_Grayscale8);
    big.fill(Qt::white);
    {
        QPainter painter(&big);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(supersampling, supersampling);
        painter.translate(shift);
        painter.setPen(QPen(Qt::black, kEmbolden));
        painter.setBrush(Qt::black);
        painter.drawPath(line.Outline().simplified());
    }
    const QImage small = big.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage mono(size, QImage::Format_Mono);
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mono.fill(1);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            mono.setPixel(x, y, qGray(small.pixel(x, y)) < 128 ? 0 : 1);
    return mono;
}
