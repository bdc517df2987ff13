#pragma once
// An integer entry with up and down buttons and bounds, used for the budget of
// step attempts. Unlike QSpinBox it keeps whatever text the user types until
// the entry loses the focus; only then is the text brought into the bounds.

#include <QAbstractSpinBox>

class TCSpinEdit : public QAbstractSpinBox
{
    Q_OBJECT

public:
    explicit TCSpinEdit(QWidget* parent = nullptr);

    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }
    int Increment() const { return increment_; }
    void SetBounds(int minValue, int maxValue);
    void SetIncrement(int increment) { increment_ = increment; }

    // An integer text is read unchanged, even outside the bounds. Any other
    // text (a number beyond the 32-bit range included) reads as the minimum,
    // and the text is set to it.
    int GetValue();

    // Shows the value brought into the bounds.
    void SetValue(int value);

    // Puts any text in the entry, as typing would.
    void SetText(const QString& text);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int Bounded(int value) const;
    // Outside editing the text is shown from its first digit: a number wider
    // than the entry would otherwise show only its end.
    void ShowFromStart();
    // A number wider than the entry (ten digits in the window's layout) is
    // shown in a smaller font, whole: cut at the edge, 10^8 and 10^9 would
    // both read "10000000".
    void FitText();

    int minValue_ = 0;
    int maxValue_ = 0;
    int increment_ = 1;
};
