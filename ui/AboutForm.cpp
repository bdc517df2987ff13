#include "AboutForm.h"

#include "AccessibleNames.h"
#include "FormLayout.h"
#include "LayoutFonts.h"
#include "UiTexts.h"
#include "JpegDecoder.h"

#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QScreen>

#include <iterator>
#include <string_view>
#include <utility>

namespace
{

QLabel* MakeLabel(QWidget* parent, const TTextPart& part)
{
    QLabel* label = new QLabel(QString::fromUtf8(UiText(part.Text)), parent);
    label->setObjectName(QString::fromUtf8(part.Name));  // the captions find their values by name
    label->setFont(FontOf(part.Font));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(RectOf(part.Box));
    if (part.Font == tfLink)
    {
        QPalette linkPalette = label->palette();
        linkPalette.setColor(QPalette::WindowText, Qt::blue);
        label->setPalette(linkPalette);
    }
    return label;
}

TBevel* MakeBevel(QWidget* parent, const TPicturePart& part)
{
    const std::string_view shape = part.Picture;
    TBevel* bevel = new TBevel(parent, shape == "top-line" ? TBevel::bsTopLine : TBevel::bsBox);
    bevel->setGeometry(RectOf(part.Box));
    return bevel;
}

} // namespace

TFormAbout::TFormAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    const TAboutFormLayout& layout = AboutFormLayout();
    setWindowTitle(QString::fromUtf8(UiText(layout.Caption)));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/about-icon.png")));
    // Pixel-sized fonts: the window looks the same at any dots per inch.
    setFont(WindowFont(11));
    setFixedSize(layout.ClientWidth, layout.ClientHeight);
    setWindowOpacity(layout.Opacity / 255.0);
    setSizeGripEnabled(false);

    // Created in the declared order of the parts.
    QLabel* TFormAbout::* const labels[] = {&TFormAbout::Label1, &TFormAbout::Label2, &TFormAbout::Label3,
                                            &TFormAbout::Label5, &TFormAbout::Label4, &TFormAbout::Label10,
                                            &TFormAbout::Label11, &TFormAbout::Label8, &TFormAbout::Label9};
    TBevel* TFormAbout::* const bevels[] = {&TFormAbout::Bevel1, &TFormAbout::Bevel2, &TFormAbout::Bevel3};
    static_assert(std::size(labels) == 9 && std::size(bevels) == 3);
    Q_ASSERT(layout.Labels.size() == std::size(labels) && layout.Bevels.size() == std::size(bevels));
    this->*bevels[0] = MakeBevel(this, layout.Bevels[0]);
    for (std::size_t index = 0; index < std::size(labels); ++index)
        this->*labels[index] = MakeLabel(this, layout.Labels[index]);
    for (std::size_t index = 1; index < std::size(bevels); ++index)
        this->*bevels[index] = MakeBevel(this, layout.Bevels[index]);

    Image1 = new TImage(this);
    Image1->setGeometry(RectOf(layout.Picture.Box));
    Image1->SetPicture(LoadJpeg(QStringLiteral(":/pictures/") + QString::fromUtf8(layout.Picture.Picture)));

    BitBtn1 = new QPushButton(QString::fromUtf8(UiText(layout.OkButton.Text)), this);
    BitBtn1->setGeometry(RectOf(layout.OkButton.Box));
    // The icon takes glyph-ok@2x.png beside it for screens of higher density.
    const QString okGlyphFile = QStringLiteral(":/pictures/") + QString::fromUtf8(layout.OkGlyph);
    const QPixmap okGlyph(okGlyphFile);
    BitBtn1->setIcon(QIcon(okGlyphFile));
    if (!okGlyph.isNull())
        BitBtn1->setIconSize(okGlyph.size());
    BitBtn1->setDefault(true);
    BitBtn1->setFocus();
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    // A screen reader reads the window's name and description when it opens,
    // and skips short labels: the description holds every caption with its value.
    setAccessibleDescription(QString::fromStdString(AboutDescription()));
    // Orca reads a dialog's labels that label nothing (of three words and
    // more) instead of its description, and then the description as well once
    // the focus is inside. Each caption labels its value, as it does on the
    // screen, and the window is read once, from its description.
    for (const auto& [caption, value] : AboutCaptionPairs())
        findChild<QLabel*>(QString::fromUtf8(caption))->setBuddy(findChild<QLabel*>(QString::fromUtf8(value)));
    // The title labels the window itself.
    Label1->setBuddy(this);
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
