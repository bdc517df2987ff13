/*
 * Keeps the entry's value only as the text of its line edit. GetValue parses that text on demand,
 * SetValue writes a bounded number, and stepping goes through both. Bounds are applied on
 * stepping, on SetValue and on losing the focus, not while typing. Each change of text, size or
 * font refits the font.
 */
#include "SpinEdit.h"

#include "IntegerText.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>

TCSpinEdit::TCSpinEdit(QWidget* parent)
    : QAbstractSpinBox(parent)
{
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Connected before SetValue, so the first text is fitted too.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { FitText(); });
    SetValue(0);
}

void TCSpinEdit::resizeEvent(QResizeEvent* event)
{
    QAbstractSpinBox::resizeEvent(event);
    FitText();
}

void TCSpinEdit::changeEvent(QEvent* event)
{
    QAbstractSpinBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitText();
}

void TCSpinEdit::FitText()
{
    // The line edit keeps a margin of two pixels on each side of its text and
    // a pixel for the cursor.
    const int room = lineEdit()->contentsRect().width() - 5;
    const QString shown = lineEdit()->text();
    // Starts from the widget's own font, not the line edit's reduced one, so a shortened text
    // grows back.
    QFont fitted = font();
    int pixels = QFontInfo(fitted).pixelSize();
    while (pixels > 6 && QFontMetrics(fitted).horizontalAdvance(shown) > room)
        fitted.setPixelSize(--pixels);
    if (fitted != lineEdit()->font())
        lineEdit()->setFont(fitted);
}

void TCSpinEdit::SetBounds(int minValue, int maxValue)
{
    // The minimum must not exceed the maximum, as std::clamp requires. The text shown is left as
    // it is until the next step, SetValue or loss of focus.
    minValue_ = minValue;
    maxValue_ = maxValue;
}

int TCSpinEdit::GetValue()
{
    if (const std::optional<std::int32_t> value = ReadIntegerText(text().toStdString()))
        return *value;
    lineEdit()->setText(QString::number(minValue_));
    ShowFromStart();
    return minValue_;
}

void TCSpinEdit::SetValue(int value)
{
    lineEdit()->setText(QString::number(Bounded(value)));
    ShowFromStart();
}

void TCSpinEdit::SetText(const QString& text)
{
    lineEdit()->setText(text);
    ShowFromStart();
}

void TCSpinEdit::stepBy(int steps)
{
    if (steps == 0)
        return;
    // One increment per step whatever the source (arrow key, button, wheel,
    // page key), computed wide so the bounds cannot overflow.
    const long long current = GetValue();
    const long long next = current + (steps > 0 ? increment_ : -increment_);
    // Clamped before narrowing: 2147483647 plus 1 is 2147483648 here, which an int cannot hold.
    SetValue(int(std::clamp<long long>(next, minValue_, maxValue_)));
    selectAll();
    ShowFromStart();
}

QAbstractSpinBox::StepEnabled TCSpinEdit::stepEnabled() const
{
    // Both directions stay enabled even at a bound; stepBy's clamp stops the value there.
    return StepUpEnabled | StepDownEnabled;
}

void TCSpinEdit::focusOutEvent(QFocusEvent* event)
{
    // GetValue has already replaced unreadable text with the minimum. With bounds 1 to 100, "250"
    // becomes 100. This comes before the base class call, which emits editingFinished, so
    // listeners find the corrected text.
    const int value = GetValue();
    if (Bounded(value) != value)
        SetValue(value);
    QAbstractSpinBox::focusOutEvent(event);
    ShowFromStart();
}

void TCSpinEdit::ShowFromStart()
{
    if (!hasFocus())
        lineEdit()->setCursorPosition(0);
}

int TCSpinEdit::Bounded(int value) const
{
    return std::clamp(value, minValue_, maxValue_);
}
