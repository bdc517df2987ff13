/*
 * Reads a signed 32-bit integer from UTF-8 text: white space goes from both ends, a leading plus
 * is taken by hand, and std::from_chars must then use up all the rest.
 */
#include "IntegerText.h"

#include <charconv>

namespace
{

// The white space Qt trims (QChar::isSpace), as UTF-8.
constexpr std::string_view kSpaces[] = {
    "\t", "\n", "\v", "\f", "\r", " ", "\u0085", "\u00a0", "\u1680", "\u2000", "\u2001", "\u2002",
    "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200a", "\u2028",
    "\u2029", "\u202f", "\u205f", "\u3000",
};

// Removes one space from the chosen end, so callers repeat it until it returns false. Whole UTF-8
// sequences are compared, so no character is cut in the middle.
bool TrimSpace(std::string_view& text, bool front)
{
    for (const std::string_view space : kSpaces)
        if (front ? text.starts_with(space) : text.ends_with(space))
        {
            front ? text.remove_prefix(space.size()) : text.remove_suffix(space.size());
            return true;
        }
    return false;
}

} // namespace

std::optional<std::int32_t> ReadIntegerText(std::string_view utf8)
{
    while (TrimSpace(utf8, true))
    {
    }
    while (TrimSpace(utf8, false))
    {
    }
    // from_chars accepts a minus but no plus. Without the inner check "+-5" would read as -5.
    if (utf8.starts_with('+'))
    {
        utf8.remove_prefix(1);
        if (utf8.starts_with('-'))
            return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(utf8.data(), utf8.data() + utf8.size(), value, 10);
    // An overflow such as "2147483648" shows in error, leftover characters as in "12a" show in
    // end.
    if (error != std::errc() || end != utf8.data() + utf8.size() || utf8.empty())
        return std::nullopt;
    return value;
}
