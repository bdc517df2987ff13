#pragma once
// The text of a one-line entry as a screen reader queries it. Qt's own
// version for QLineEdit (Qt 6.4) answers an attribute query with a run of
// length zero, which Orca joins into a text one character short ("1," for
// "1,0"), and loops for ever on a word or sentence asked for at the end of
// the text, where the caret usually is. This one answers both, and serves the
// spin edit's entry, which Qt leaves without a text interface at all.

#include <QAccessible>

class QLineEdit;

class TEntryText : public QAccessibleTextInterface, public QAccessibleEditableTextInterface
{
public:
    virtual QLineEdit* Entry() const = 0;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    // One run over the whole text, with no attributes of its own.
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;
};
