#include "AboutForm.h"

#include "JpegDecoder.h"

#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QScreen>

namespace
{

QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& place, const QFont& font)
{
    QLabel* label = new QLabel(text, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(place);
    return label;
}

} // namespace

TFormAbout::TFormAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("О программе..."));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/about-icon.png")));
    // Pixel-sized fonts: the window looks the same at any dots per inch.
    setFont(WindowFont(11));
    setFixedSize(427, 135);
    setWindowOpacity(220.0 / 255.0);
    setSizeGripEnabled(false);

    const QFont regular = WindowFont(11);
    const QFont bold = WindowFont(11, true);

    Bevel1 = new TBevel(this, TBevel::bsBox);
    Bevel1->setGeometry(5, 4, 311, 126);
    Label1 = MakeLabel(this, QStringLiteral("Tarvik Method Demonstration"), {8, 8, 305, 23},
                       HeavyWindowFont(16, true));
    Bevel2 = new TBevel(this, TBevel::bsTopLine);
    Bevel2->setGeometry(8, 35, 305, 12);
    Label2 = MakeLabel(this, QStringLiteral("Разработчик программы:"), {16, 51, 153, 13}, bold);
    Label3 = MakeLabel(this, QStringLiteral("Команда rk2demo"), {180, 51, 105, 13}, regular);
    Label5 = MakeLabel(this, QStringLiteral("Среда разработки:"), {55, 67, 114, 13}, bold);
    Label4 = MakeLabel(this, QStringLiteral("C++20, Qt 6"), {180, 67, 111, 13}, regular);
    Label10 = MakeLabel(this, QStringLiteral("Дата реализации: "), {60, 82, 113, 13}, bold);
    Label11 = MakeLabel(this, QStringLiteral("11 мая 2005 г."), {180, 82, 73, 13}, regular);
    Label8 = MakeLabel(this, QStringLiteral("Web - сайт: "), {99, 98, 74, 13}, bold);
    // The program has no web site of its own, and an invented address would
    // send the user nowhere; the label says so, still dressed as a link.
    Label9 = MakeLabel(this, QStringLiteral("пока нет"), {180, 98, 107, 13}, WindowFont(11, false, true));
    QPalette linkPalette = Label9->palette();
    linkPalette.setColor(QPalette::WindowText, Qt::blue);
    Label9->setPalette(linkPalette);

    Bevel3 = new TBevel(this, TBevel::bsBox);
    Bevel3->setGeometry(321, 4, 102, 102);
    Image1 = new TImage(this);
    Image1->setGeometry(322, 5, 100, 100);
    Image1->SetPicture(LoadJpeg(QStringLiteral(":/pictures/about.jpg")));

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setGeometry(321, 109, 102, 25);
    // The icon takes glyph-ok@2x.png beside it for screens of higher density.
    const QPixmap okGlyph(QStringLiteral(":/pictures/glyph-ok.png"));
    BitBtn1->setIcon(QIcon(QStringLiteral(":/pictures/glyph-ok.png")));
    if (!okGlyph.isNull())
        BitBtn1->setIconSize(okGlyph.size());
    BitBtn1->setDefault(true);
    BitBtn1->setFocus();
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

int TFormAbout::exec()
{
    BitBtn1->setFocus();
    return QDialog::exec();
}

void TFormAbout::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (shownBefore_)
        return;
    shownBefore_ = true;
    // The first time in the middle of the screen, frame included. An explicit
    // place also keeps Qt from centring the window over its owner again on
    // later showings, so it comes back where the user left it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
    {
        QRect place = frameGeometry();
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
}

void TFormAbout::keyPressEvent(QKeyEvent* event)
{
    // No cancel button: Escape does not close the window.
    if (event->matches(QKeySequence::Cancel))
    {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
