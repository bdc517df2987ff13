/*
 * Answers accessibility queries and edits for a one-line entry by working directly on the
 * QLineEdit that Entry() returns. No text, caret or selection is stored here, so an answer
 * reflects the entry at the moment of the call. Offsets are positions in Entry()->text(), and end
 * offsets are exclusive. Deleting and inserting both go through replaceText, which sets the whole
 * text anew, while textAtOffset settles the one-line cases itself and leaves the rest to Qt's base
 * class.
 */
#include "AccessibleText.h"

#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>

void TEntryText::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // An entry has at most one selection, so 0 is the only valid index; otherwise both offsets
    // stay 0.
    if (selectionIndex != 0 || !Entry()->hasSelectedText())
        return;
    *startOffset = Entry()->selectionStart();
    *endOffset = *startOffset + Entry()->selectionLength();
}

int TEntryText::selectionCount() const
{
    return Entry()->hasSelectedText() ? 1 : 0;
}

void TEntryText::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void TEntryText::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        Entry()->deselect();
}

void TEntryText::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit takes a start and a length: offsets 1 and 3 become start 1, length 2.
    if (selectionIndex == 0)
        Entry()->setSelection(startOffset, endOffset - startOffset);
}

int TEntryText::cursorPosition() const
{
    return Entry()->cursorPosition();
}

void TEntryText::setCursorPosition(int position)
{
    Entry()->setCursorPosition(position);
}

QString TEntryText::text(int startOffset, int endOffset) const
{
    const QString all = Entry()->text();
    // The end is settled first because the start is clamped against it: for "1,0", (1, -1) gives
    // ",0" and (5, 2) gives an empty string.
    if (endOffset < 0 || endOffset > all.size())
        endOffset = int(all.size());
    startOffset = std::clamp(startOffset, 0, endOffset);
    return all.mid(startOffset, endOffset - startOffset);
}

QString TEntryText::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                 int* endOffset) const
{
    const int length = characterCount();
    if (offset == -2)
        offset = cursorPosition();
    // One line: a line, a paragraph or the whole text is all of it; and a word
    // or sentence at the end of the text is the one that ends there.
    const bool wholeText = boundaryType == QAccessible::LineBoundary
                           || boundaryType == QAccessible::ParagraphBoundary
                           || boundaryType == QAccessible::NoBoundary;
    if (wholeText && offset >= 0 && offset <= length)
    {
        *startOffset = 0;
        *endOffset = length;
        return Entry()->text();
    }
    // In "1,0" a word asked for at 3 is looked up at 2; an empty text has no character to step
    // back to.
    if (boundaryType != QAccessible::CharBoundary && offset == length && length > 0)
        offset = length - 1;
    return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
}

int TEntryText::characterCount() const
{
    return int(Entry()->text().size());
}

QRect TEntryText::characterRect(int offset) const
{
    const QLineEdit* entry = Entry();
    const QString all = entry->text();
    if (offset < 0 || offset >= all.size())
        return QRect();
    const QFontMetrics metrics(entry->font());
    const QRect contents = entry->contentsRect().marginsRemoved(entry->textMargins());
    // Where the entry would put its caret before and after the character.
    const int left = metrics.horizontalAdvance(all.left(offset));
    const int width = metrics.horizontalAdvance(all.at(offset));
    const QRect place(contents.left() + 2 + left, contents.top(), width, contents.height());
    // The rectangle is returned in screen coordinates, the same system offsetAtPoint takes its
    // point in.
    return QRect(entry->mapToGlobal(place.topLeft()), place.size());
}

int TEntryText::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = Entry()->mapFromGlobal(point);
    if (!Entry()->rect().contains(local))
        return -1;
    return Entry()->cursorPositionAt(local);
}

void TEntryText::scrollToSubstring(int startIndex, int)
{
    Entry()->setCursorPosition(startIndex);
}

QString TEntryText::attributes(int, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

void TEntryText::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void TEntryText::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void TEntryText::replaceText(int startOffset, int endOffset, const QString& text)
{
    QString all = Entry()->text();
    startOffset = std::clamp(startOffset, 0, int(all.size()));
    // Clamping against the settled start keeps the range from running backwards: inserting "5" at
    // 9 in "1,0" gives 3 for both, then "1,05" with the caret at 4.
    endOffset = std::clamp(endOffset, startOffset, int(all.size()));
    all.replace(startOffset, endOffset - startOffset, text);
    // setText moves the caret to the end and clears the undo history, so the caret has to be
    // placed afterwards.
    Entry()->setText(all);
    Entry()->setCursorPosition(startOffset + int(text.size()));
}
