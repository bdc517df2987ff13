#include "PlainNumber.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// printf with a format of one double, the locale's decimal separator turned into a point.
std::string Printed(const char* format, int precision, double value)
{
    char text[512];
    const int length = std::snprintf(text, sizeof text, format, precision, value);
    std::string result(text, length > 0 ? static_cast<std::size_t>(length) : 0);
    const char* point = std::localeconv()->decimal_point;
    if (point && std::strcmp(point, ".") != 0) {
        const std::size_t at = result.find(point);
        if (at != std::string::npos)
            result.replace(at, std::strlen(point), ".");
    }
    return result;
}

// Reads a text with a point back, in whatever locale.
double ReadBack(std::string text)
{
    const char* point = std::localeconv()->decimal_point;
    if (point && std::strcmp(point, ".") != 0) {
        const std::size_t at = text.find('.');
        if (at != std::string::npos)
            text.replace(at, 1, point);
    }
    return std::strtod(text.c_str(), nullptr);
}

} // namespace

char* WritePlainG(char* out, double value, int precision)
{
    const std::string text = Printed("%.*g", precision, value);
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

std::string ShortestPlain(double value)
{
    std::string scientific;
    for (int digits = 0; digits <= 17; ++digits) {
        scientific = Printed("%.*e", digits, value);
        if (ReadBack(scientific) == value)
            break;
    }
    // Fixed only where it can be as short: tiny and huge values take many zeros.
    const double magnitude = value < 0 ? -value : value;
    if (magnitude == 0 || (magnitude >= 1e-5 && magnitude < 1e21)) {
        for (int digits = 0; digits <= 25; ++digits) {
            const std::string fixed = Printed("%.*f", digits, value);
            if (fixed.size() > scientific.size())
                break;
            if (ReadBack(fixed) == value)
                return fixed;
        }
    }
    return scientific;
}
