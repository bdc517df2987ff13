/*
 * Checks how text is read as a number under different locales, and that text written for a locale
 * reads back as the same value. A table pairs each text with its expected result under a comma
 * locale and a point locale, and one loop tries both. Later tests cover the throwing reader, whose
 * locale can be replaced and restored, then locales with their own minus sign. Refused text is an
 * empty optional from one reader and an EConvertError from the other.
 */
#include "NumberConversion.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

// Both expectations are optional so that a refused text stays distinct from one that reads as 0.0,
// as "1E-400" does.
struct TConversionCase
{
    const char* Text;
    std::optional<double> InCommaLocale;  // ru_RU: decimal comma
    std::optional<double> InPointLocale;  // en_US: decimal point
};

// The hexadecimal constants spell the double nearest to 0.0001 exactly, since the comparison has
// no tolerance: "1E-4" and "0,0001" must give the same bits. Overflow is refused, while underflow
// is accepted.
const TConversionCase Cases[] = {
    {"1,0", 1.0, std::nullopt},
    {"1.0", std::nullopt, 1.0},
    {"-5,5", -5.5, std::nullopt},
    {"-5", -5.0, -5.0},
    {"+3", 3.0, 3.0},
    {" 8 ", 8.0, 8.0},
    {"\t8", 8.0, 8.0},
    {"1E-4", 0x1.a36e2eb1c432dp-14, 0x1.a36e2eb1c432dp-14},
    {"1e-4", 0x1.a36e2eb1c432dp-14, 0x1.a36e2eb1c432dp-14},
    {"1e+3", 1000.0, 1000.0},
    {"0,0001", 0x1.a36e2eb1c432dp-14, std::nullopt},
    {",5", 0.5, std::nullopt},
    {"5,", 5.0, std::nullopt},
    {"1E-400", 0.0, 0.0},  // too small for a double: quietly zero
    {"", std::nullopt, std::nullopt},
    {"   ", std::nullopt, std::nullopt},
    {"abc", std::nullopt, std::nullopt},
    {"1 000", std::nullopt, std::nullopt},
    {"1\u00a0000", std::nullopt, std::nullopt},  // the Russian group separator
    {"1,000.5", std::nullopt, std::nullopt},
    {"1 2", std::nullopt, std::nullopt},
    {"1E", std::nullopt, std::nullopt},
    {"E5", std::nullopt, std::nullopt},
    {",", std::nullopt, std::nullopt},
    {"--1", std::nullopt, std::nullopt},
    {"0x10", std::nullopt, std::nullopt},
    {"1E400", std::nullopt, std::nullopt},
    {"-1e400", std::nullopt, std::nullopt},
    {"inf", std::nullopt, std::nullopt},
    {"nan", std::nullopt, std::nullopt},
    {"INF", std::nullopt, std::nullopt},
};

TEST(NumberConversion, ReadsWholeTextsInTheGivenLocale)
{
    const QLocale comma(QLocale::Russian, QLocale::Russia);
    const QLocale point(QLocale::English, QLocale::UnitedStates);
    for (const TConversionCase& c : Cases)
    {
        const QString text = QString::fromUtf8(c.Text);
        // Optionals match when both are empty or both hold equal values, so "1,0" must give 1.0
        // here and nothing in the point locale.
        EXPECT_EQ(TryTextToFloat(text, comma), c.InCommaLocale) << "comma locale: '" << c.Text << "'";
        EXPECT_EQ(TryTextToFloat(text, point), c.InPointLocale) << "point locale: '" << c.Text << "'";
    }
}

TEST(NumberConversion, StrToFloatFollowsTheSystemLocaleUnlessReplaced)
{
    // The test program runs with LC_ALL=ru_RU.UTF-8.
    EXPECT_EQ(QLocale::system().decimalPoint(), QStringLiteral(","));
    EXPECT_EQ(StrToFloat(QStringLiteral("-5,5")), -5.5);
    EXPECT_THROW(StrToFloat(QStringLiteral("-5.5")), EConvertError);

    // With the C locale in force the two texts swap roles: the point is read and the comma throws.
    SetUserNumberLocale(QLocale::c());
    EXPECT_EQ(StrToFloat(QStringLiteral("-5.5")), -5.5);
    EXPECT_THROW(StrToFloat(QStringLiteral("-5,5")), EConvertError);
    // Without this reset, later StrToFloat calls in the same process would still expect a point.
    SetUserNumberLocale(std::nullopt);
    EXPECT_EQ(StrToFloat(QStringLiteral("-5,5")), -5.5);
}

// Locales whose own minus sign is not the hyphen-minus (U+2212 in Swedish,
// Finnish, Norwegian and Lithuanian): their sign reads as negative, and so
// does the hyphen-minus that the keyboard types.
TEST(NumberConversion, TheLocaleOwnMinusSignReadsAsNegative)
{
    for (const QLocale& locale : {QLocale(QLocale::Swedish, QLocale::Sweden), QLocale(QLocale::Finnish, QLocale::Finland),
                                 QLocale(QLocale::NorwegianBokmal, QLocale::Norway),
                                 QLocale(QLocale::Lithuanian, QLocale::Lithuania)})
    {
        SCOPED_TRACE(locale.name().toStdString());
        // Unless the locale data really gives U+2212, the checks below would not exercise the
        // locale's own sign.
        ASSERT_EQ(locale.negativeSign(), QStringLiteral("\u2212"));
        EXPECT_EQ(TryTextToFloat(QStringLiteral("\u22125,5"), locale), -5.5);
        EXPECT_EQ(TryTextToFloat(QStringLiteral("-5,5"), locale), -5.5);
        // The exponent's sign follows the same rule as the leading one.
        EXPECT_EQ(TryTextToFloat(QStringLiteral("1E\u22123"), locale), 1e-3);
        EXPECT_EQ(TryTextToFloat(QStringLiteral("\u2212\u22125"), locale), std::nullopt);
    }
}

// The program's own texts, written for any locale, read back as the numbers
// they stand for there.
TEST(NumberConversion, CommaTextsWrittenForALocaleReadBackInIt)
{
    const char* const texts[] = {"1,0", "-5", "0,0", "-5,5", "0,0001", "0,001", "8"};
    for (const QLocale& locale : {QLocale(QLocale::Russian, QLocale::Russia), QLocale(QLocale::English, QLocale::UnitedStates),
                                 QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::Swedish, QLocale::Sweden),
                                 QLocale(QLocale::Arabic, QLocale::Egypt), QLocale::c()})
    {
        SCOPED_TRACE(locale.name().toStdString());
        for (const char* text : texts)
        {
            // For en_US, "-5,5" has to come out with a point, because the comma form is refused
            // there.
            const QString written = InLocaleDecimals(QString::fromUtf8(text), locale);
            // The expected number is the original text read as Russian, so "-5,5" stands for -5.5
            // whichever locale it was written for.
            EXPECT_EQ(TryTextToFloat(written, locale), TryTextToFloat(QString::fromUtf8(text), QLocale(QLocale::Russian)))
                << text << " -> " << written.toStdString();
        }
    }
}

} // namespace
