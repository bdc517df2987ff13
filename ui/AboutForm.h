#pragma once
// The About window: the program's title, who made it, with what, when, and
// its web address, beside a picture. Closed with its OK button or the close
// box; Escape does not close it.

#include "WindowParts.h"

#include <QDialog>
#include <QPushButton>

class TFormAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TFormAbout(QWidget* owner);

    // The parts, in their declared order.
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    TBevel* Bevel1;
    QLabel* Label8;
    QLabel* Label9;
    TBevel* Bevel2;
    TBevel* Bevel3;
    QPushButton* BitBtn1;
    QLabel* Label10;
    QLabel* Label11;
    TImage* Image1;

    // Shows the window modally: centred the first time, and afterwards where
    // it was when it was last closed.
    int exec() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool shownBefore_ = false;
};
