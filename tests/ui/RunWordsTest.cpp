// The run in words speaks its numbers as Qt writes them in the user's
// locale, though it is plain C++ (the page says the same words).
#include "NumberConversion.h"
#include "RunWords.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(RunWords, numbers_are_spoken_as_the_locale_writes_them_with_three_digits)
{
    const QLocale locales[] = {QLocale::c(), QLocale(QLocale::Russian, QLocale::Russia),
                               QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::Swedish, QLocale::Sweden)};
    const double values[] = {0.0,      1.0,         -5.0,      1.5,     0.000123456,  1.23456e-5, -2.5e-12, 123.456,
                             1234.5,   999.5,       1e21,      1e-300,  5e-324,       -0.0,       0.0001,   100.0,
                             std::numeric_limits<double>::max(), std::nextafter(1.0, 2.0)};
    for (const QLocale& locale : locales)
        for (const double value : values)
            EXPECT_EQ(SpokenNumber(value, EntrySymbolsOf(locale)), locale.toString(value, 'g', 3).toStdString())
                << locale.name().toStdString() << ' ' << value;
}
