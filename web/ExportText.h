#pragma once
// Pieces of the scripts the build-time exports write (layout.js, charts.js):
// texts as script strings and lists of table rows.

#include <span>
#include <string>

// A UTF-8 text as a script string, or null.
inline std::string Quoted(const char* text)
{
    if (!text)
        return "null";
    std::string out = "\"";
    for (const char* c = text; *c; ++c)
    {
        if (*c == '\n')
        {
            out += "\\n";  // a message's line break
            continue;
        }
        if (*c == '"' || *c == '\\')
            out += '\\';
        out += *c;
    }
    return out + '"';
}

// The rows as a script list, one a line.
template <class TRow, class TWrite>
std::string List(std::span<const TRow> rows, TWrite write)
{
    std::string out = "[";
    for (const TRow& row : rows)
        out += (out.size() > 1 ? ",\n    " : "\n    ") + write(row);
    return out + "]";
}
