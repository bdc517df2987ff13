/*
 * Answers lookups of file kinds from a fixed table, matching both context and source text exactly.
 * A null QString means "no translation here", and Qt then asks the next translator or falls back
 * to the source text.
 */
#include "FileKindTexts.h"

#include <cstring>

QString TFileKindTexts::translate(const char* context, const char* sourceText, const char*, int) const
{
    if (!context || !sourceText || std::strcmp(context, "QAbstractFileIconProvider") != 0)
        return QString();
    static const struct
    {
        const char* English;
        const char* Russian;
    } kinds[] = {
        {"Folder", "Папка"},     {"File Folder", "Папка"}, {"Drive", "Диск"},
        {"Shortcut", "Ярлык"},   {"Alias", "Псевдоним"},   {"Unknown", "Неизвестный"},
        {"File", "Файл"},        {"%1 File", "Файл %1"},
    };
    for (const auto& kind : kinds)
        if (std::strcmp(sourceText, kind.English) == 0)
            return QString::fromUtf8(kind.Russian);
    return QString();
}
