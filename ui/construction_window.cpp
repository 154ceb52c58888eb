#include "ui/construction_window.h"

#include "engine/engine.h"
#include "resources/fonts.h"
#include "resources/pictures.h"
#include "ui/message_seam.h"
#include "ui/widget_kit.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

namespace korvatin {

namespace {

const QString kEntryError = QStringLiteral(
    "Et af De indtastede tal er ikke korrekt. Et tal må kun indeholde cifferne 0 - 9 og ét komma");
const QString kOverflowError = QStringLiteral("Et af tallene er for stort til at kunne beregnes.");
const QString kUpdateCaption = QStringLiteral("Opdater Konstruktionstegning");
const QString kWarning =
    QStringLiteral("Konstruktionstegning og designparametre stemmer ikke overens");

// The window is laid out in pixels at 96 dpi; pixel sizes keep it so on any screen.
constexpr int kDialogFontPixels = 11;  // "MS Sans Serif" 8 points
constexpr int kWarningFontPixels = 15; // "MS Reference Sans Serif" 11 points

enum LabelStyle : unsigned {
    kPlain = 0,
    kBold = 1,
    kWrap = 2,
    kCentred = 4,     // across
    kCentredDown = 8, // down
    kGrows = 16,      // keeps its width and grows down to hold its wrapped text
};

QFrame *AddFrame(QWidget *parent, const QRect &box, QFrame::Shadow shadow)
{
    auto *frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | shadow);
    frame->setLineWidth(1);
    frame->setGeometry(box);
    return frame;
}

// A label of fixed size; a box without size takes the size of its text.
QLabel *AddLabel(QWidget *parent, const QRect &box, const QString &text, unsigned style = kPlain)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(style & kWrap);
    Qt::Alignment alignment = (style & kCentred) ? Qt::AlignHCenter : Qt::AlignLeft;
    alignment |= (style & kCentredDown) ? Qt::AlignVCenter : Qt::AlignTop;
    label->setAlignment(alignment);
    if (style & kBold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    label->move(box.topLeft());
    if (box.size().isEmpty())
        label->adjustSize();
    else if (style & kGrows)
        label->resize(box.width(), std::max(box.height(), label->heightForWidth(box.width())));
    else
        label->resize(box.size());
    return label;
}

QLabel *AddLabel(QWidget *parent, int left, int top, const QString &text, unsigned style = kPlain)
{
    return AddLabel(parent, QRect(left, top, 0, 0), text, style);
}

// Red bold text in the middle of its box, hidden until an input changes.
QLabel *AddWarning(QWidget *parent)
{
    QLabel *warning =
        AddLabel(parent, {16, 480, 193, 89}, kWarning, kWrap | kCentred | kCentredDown);
    warning->setFont(ProgramFont(kReferenceSansFamily, kWarningFontPixels, true));
    QPalette palette = warning->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    warning->setPalette(palette);
    warning->hide();
    return warning;
}

PictureBox *AddPicture(QWidget *parent, const QRect &box, Picture picture)
{
    auto *picturebox = new PictureBox(parent, picture);
    picturebox->setGeometry(box);
    return picturebox;
}

QLineEdit *AddEdit(QWidget *parent, const QRect &box, const QString &text)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setGeometry(box);
    return edit;
}

QString Text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

// A dimension, rounded to whole hundredths of a centimetre.
QString Cm(long double value)
{
    return Text(RoundedNumberText(value, 2));
}

bool PassesEntryCheck(const QLineEdit *edit)
{
    return IsDecimalEntry(edit->text().toStdString());
}

// The balun texts share their wording on both panels.
QString LoopText(double length)
{
    return QStringLiteral("Denne sløjfe skal have længden ") + Text(NumberText(length)) +
           QStringLiteral(" cm.");
}

// The text of the two balun labels: "Balun betyder "BALanced to UNbalanced". ..."
QString BalunMeaning(const QString &mount)
{
    return QStringLiteral("Balun betyder \"BALanced to UNbalanced\". Det er en konstruktion man "
                          "er nød til at ") +
           mount +
           QStringLiteral(" mellem enderne på antennens dipol og modtager apperatet for at opnå "
                          "en optimal signal-modtagelse");
}

} // namespace

TForm2::TForm2(DesignState &state, MessageSeam &messages, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_state(state), m_messages(messages)
{
    setWindowTitle(
        QStringLiteral("Korvatin - Konstruktion af Dipol og Balun (impedance tilpasning)"));
    setFixedSize(858, 667);
    setFont(ProgramFont(kSansFamily, kDialogFontPixels));

    // Created first, so that it is first in the tab order and has the focus.
    luk = PlainButton(this, {776, 632, 75, 25}, QStringLiteral("Luk"));
    connect(luk, &QPushButton::clicked, this, &QDialog::accept);

    BuildSplitPanel();
    BuildFoldedPanel();
    setTabOrder(luk, opdat2);
    setTabOrder(opdat2, Edit4);
    setTabOrder(Edit4, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, opdat1);

    connect(Edit1, &QLineEdit::textChanged, this, &TForm2::Edit1Change);
    connect(Edit2, &QLineEdit::textChanged, this, &TForm2::Edit2Change);
    connect(Edit3, &QLineEdit::textChanged, this, &TForm2::Edit3Change);
    connect(Edit4, &QLineEdit::textChanged, this, &TForm2::Edit3Change);
    connect(opdat1, &QPushButton::clicked, this, &TForm2::opdat1Click);
    connect(opdat2, &QPushButton::clicked, this, &TForm2::opdat1Click);
}

void TForm2::BuildFoldedPanel()
{
    fdip = AddFrame(this, {8, 8, 841, 617}, QFrame::Raised);

    Bevel1 = AddFrame(fdip, {16, 16, 193, 273}, QFrame::Sunken);
    Label3 = AddLabel(fdip, {24, 24, 177, 25},
                      QStringLiteral("Diameter for den aliminiums stang, som Dipolen skal "
                                     "fremstilles af "),
                      kWrap);
    Edit1 = AddEdit(fdip, {24, 56, 65, 21}, QStringLiteral("0,8"));
    Label6 = AddLabel(fdip, 96, 60, QStringLiteral("cm"), kBold);
    // As wide as the text above it: at 136 pixels the stand-in font needs a
    // third line, which would run under Edit2.
    Label4 = AddLabel(fdip, {24, 112, 177, 26},
                      QStringLiteral("Diameter for den skabelon, som dipolen skal foldes over."),
                      kWrap | kGrows);
    Edit2 = AddEdit(fdip, {24, 144, 65, 21}, QStringLiteral("2,16"));
    Label7 = AddLabel(fdip, 96, 148, QStringLiteral("cm"), kBold);
    Label5 = AddLabel(fdip, {24, 192, 161, 39},
                      QStringLiteral("Afstand mellem enderne på den foldede dipol (bør ikke være "
                                     "mere end 0,5 cm - 1 cm)."),
                      kWrap | kGrows);
    Edit3 = AddEdit(fdip, {24, 240, 65, 21}, QStringLiteral("0,6"));
    Label8 = AddLabel(fdip, 96, 244, QStringLiteral("cm"), kBold);
    warn1 = AddWarning(fdip);
    opdat1 = PlainButton(fdip, {16, 576, 195, 25}, kUpdateCaption);
    opdat1->setEnabled(false);

    // The sheet first, then the pictures, then every label over them.
    Shape2 = new DrawingSheet(fdip, {224, 16, 601, 585});
    Image2 = AddPicture(fdip, {432, 32, 385, 81}, Picture::Image2);
    Image1 = AddPicture(fdip, {560, 144, 249, 169}, Picture::Image1);
    Image3 = AddPicture(fdip, {256, 280, 185, 49}, Picture::Image3);
    balun41 = AddPicture(fdip, {264, 368, 521, 225}, Picture::balun41);

    Label1 = AddLabel(fdip, {232, 24, 201, 113}, {}, kWrap | kCentredDown);
    Label13 = AddLabel(fdip, 504, 24, QStringLiteral("Markering"));
    Label21 = AddLabel(fdip, 604, 24, QStringLiteral("Centrum"));
    Label14 = AddLabel(fdip, 696, 24, QStringLiteral("Markering"));
    mark1 = AddLabel(fdip, {528, 96, 97, 13}, {}, kCentred);
    mark2 = AddLabel(fdip, {624, 96, 97, 13}, {}, kCentred);
    Label2 = AddLabel(fdip, {232, 160, 321, 73},
                      QStringLiteral("Bøj aluminiumsstangens korte ende ned over foldnings "
                                     "skabelonen (som kan bestå af et rør). Anvend markeringerne "
                                     "som startpunkt for dette buk (180 grader). Vær omhyggelig "
                                     "med at lade aluminiums- stangen følge skabelonen."),
                      kWrap | kCentredDown);
    Label11 = AddLabel(fdip, 688, 128, QStringLiteral("Markering"));
    Label10 = AddLabel(fdip, 688, 232, QStringLiteral("Skabelon"), kCentred);
    Label12 = AddLabel(fdip, {520, 280, 76, 26}, QStringLiteral("Bøj dipolen ned om skabelonen"),
                       kCentred | kWrap | kGrows);
    Label9 = AddLabel(fdip, {232, 240, 233, 33}, {}, kWrap);
    Label19 = AddLabel(fdip, 368, 317, {});
    Label20 =
        AddLabel(fdip, {232, 352, 585, 33}, BalunMeaning(QStringLiteral("montere")), kBold | kWrap);
    Label16 = AddLabel(
        fdip, 368, 384,
        QStringLiteral("BALUN (impedance tilpasning) 4:1 fremstillet af 75 ohm antennekabel"));
    Label18 = AddLabel(fdip, {232, 408, 57, 52}, QStringLiteral("Til modtager apperatet *)"),
                       kCentred | kWrap | kGrows);
    Label17 = AddLabel(fdip, {744, 448, 66, 26}, QStringLiteral("Her monteres dipolen"),
                       kCentred | kWrap | kGrows);
    Label15 = AddLabel(fdip, {360, 504, 233, 13}, {}, kCentred);
    Label35 =
        AddLabel(fdip, 624, 584, QStringLiteral("*) antennekablet føres helt til modtageren"));
    // The stand-in font runs a little wider than the one the sheet was laid
    // out for; the footnote keeps inside the sheet's outline.
    const int overhang = Label35->geometry().right() - (Shape2->geometry().right() - 4);
    if (overhang > 0)
        Label35->move(Label35->x() - overhang, Label35->y());
}

void TForm2::BuildSplitPanel()
{
    adip = AddFrame(this, {8, 8, 841, 617}, QFrame::Raised);

    Bevel2 = AddFrame(adip, {16, 16, 193, 105}, QFrame::Sunken);
    Label26 = AddLabel(adip, {24, 24, 135, 39},
                       QStringLiteral("Afstand mellem enderne på dipolen (bør ikke være mere end "
                                      "0,5 cm - 1 cm)."),
                       kWrap | kGrows);
    Edit4 = AddEdit(adip, {24, 72, 65, 21}, QStringLiteral("0,6"));
    Label27 = AddLabel(adip, 96, 76, QStringLiteral("cm"), kBold);
    warn2 = AddWarning(adip);
    opdat2 = PlainButton(adip, {16, 576, 195, 25}, kUpdateCaption);
    opdat2->setEnabled(false);

    Shape1 = new DrawingSheet(adip, {224, 16, 601, 585});
    Image4 = AddPicture(adip, {336, 112, 393, 81}, Picture::Image4);
    balun11 = AddPicture(adip, {256, 360, 521, 233}, Picture::balun11);

    Label32 = AddLabel(adip, {232, 24, 569, 65}, {}, kWrap | kCentredDown);
    Label28 = AddLabel(adip, {336, 96, 185, 13}, {}, kCentred);
    Label29 = AddLabel(adip, {544, 96, 185, 13}, {}, kCentred);
    Label30 = AddLabel(adip, 584, 144, {});
    Label31 = AddLabel(adip, 488, 192, QStringLiteral("Tilslutningspunkter"));
    Label24 = AddLabel(adip, {232, 296, 585, 33}, BalunMeaning(QStringLiteral("monteret")),
                       kBold | kWrap);
    Label25 = AddLabel(
        adip, 360, 328,
        QStringLiteral("BALUN (impedance tilpasning) 1:1 fremstillet af 75 ohm antennekabel"));
    Label36 = AddLabel(adip, 296, 376, QStringLiteral("Vilkårlig længde"));
    Label22 = AddLabel(adip, {400, 376, 345, 13}, {}, kCentred);
    Label33 = AddLabel(adip, {232, 408, 45, 39}, QStringLiteral("Til modtager apperatet"),
                       kCentred | kWrap | kGrows);
    Label34 = AddLabel(adip, {744, 424, 66, 26}, QStringLiteral("Her monteres dipolen"),
                       kCentred | kWrap | kGrows);
    Label23 = AddLabel(adip, {448, 488, 241, 13}, {}, kCentred);
}

void TForm2::setAlmdipolSource(std::function<bool()> almdipolSelected)
{
    m_almdipolSelected = std::move(almdipolSelected);
}

bool TForm2::AlmdipolSelected() const
{
    return m_almdipolSelected ? m_almdipolSelected() : !adip->isHidden();
}

void TForm2::ShowPanelFor(bool almdipol)
{
    adip->setVisible(almdipol);
    fdip->setVisible(!almdipol);
}

void TForm2::UpdateConstructionDrawing()
{
    ComputeDipoleGeometry(m_state);
    const DesignState &s = m_state;

    // Each text is finished before it is shown: if a number is too large to
    // round, that text and the ones after it keep what they said.
    mark1->setText(Cm(s.markOffset) + QStringLiteral(" cm."));
    mark2->setText(Cm(s.markOffset) + QStringLiteral(" cm."));
    Label1->setText(QStringLiteral("Dipolen fremstilles af en alunimiumsstang med længden ") +
                    Cm(s.unfoldedLength) + QStringLiteral(" cm. ") +
                    QStringLiteral("Marker centrum at stangen. Mål ") + Cm(s.markOffset) +
                    QStringLiteral(" cm ud fra centrum af stangen og lav en markering."));
    Label9->setText(QStringLiteral("Kontroller at afstanden mellem enderne på den foldede dipol "
                                   "er mellem 0,5cm og 1cm."));
    Label19->setText(QStringLiteral("ca. ") + Cm(s.endGap) + QStringLiteral(" cm."));
    Label19->adjustSize();
    Label15->setText(LoopText(ComputeBalunLengths(s.wavelength).balun41LoopLength));

    Label32->setText(QStringLiteral("Dipolen fremstilles af to stykker aluminiumsstænger, som hver "
                                    "har en længde på ") +
                     Cm(s.halfDipoleLength) +
                     QStringLiteral(" cm. Afstanden mellem stykkerne er ") + Cm(s.endGap) +
                     QStringLiteral(" cm."));
    Label28->setText(Cm(s.halfDipoleLength) + QStringLiteral(" cm"));
    Label29->setText(Cm(s.halfDipoleLength) + QStringLiteral(" cm"));
    Label30->setText(Cm(s.endGap) + QStringLiteral(" cm"));
    Label30->adjustSize();
}

void TForm2::FillForShowing()
{
    // The edits get texts that the entry check passes, however small or large
    // an applied value was: an exponent form would only be refused by the
    // change handlers, for a value the person never typed that way.
    if (!fdip->isHidden()) {
        Edit1->setText(Text(EntryText(m_state.rodDiameter)));
        Edit2->setText(Text(EntryText(m_state.foldDiameter)));
        Edit3->setText(Text(EntryText(m_state.endGap)));
        UpdateConstructionDrawing();
        return;
    }
    // The split dipole's dimension texts stay those of the last calculation.
    Edit4->setText(Text(EntryText(m_state.endGap)));
    const BalunLengths balun = ComputeBalunLengths(m_state.wavelength);
    Label22->setText(QStringLiteral("Dette stykke kabel skal have længden ") +
                     Text(NumberText(balun.balun11PieceLength)) + QStringLiteral(" cm."));
    Label23->setText(LoopText(balun.balun11LoopLength));
}

void TForm2::FormActivate()
{
    const bool told = std::exchange(m_overflowTold, false);
    bool overflow = false;
    {
        const QScopedValueRollback<bool> filling(m_filling, true);
        try {
            FillForShowing();
        } catch (const RoundingOverflow &) {
            overflow = true;
        }
    }
    // Last, so the window opens in step whatever the change handlers did while
    // the edits were filled.
    SetFoldedPanel(false, false);
    SetSplitPanel(false, false);
    if (overflow && !told) {
        // Once the window stands on the screen, so the box has it behind it.
        QTimer::singleShot(0, this, [this] { m_messages.showError(this, kOverflowError); });
    }
}

void TForm2::setVisible(bool visible)
{
    // Centred on the desktop, wherever the main window stands: placed before
    // showing, so that the dialog's own placement over its parent keeps out.
    if (visible && !isVisible()) {
        const QWidget *main = parentWidget();
        if (const QScreen *desktop = main ? main->screen() : screen())
            move(desktop->availableGeometry().center() - rect().center());
    }
    QDialog::setVisible(visible);
}

void TForm2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window restored by the desktop is no new showing.
    if (event->spontaneous())
        return;
    FormActivate();
    // The focus may have been left in an edit of the other panel; activation
    // moves it on, but the window is not always activated when shown.
    const QWidget *current = focusWidget();
    if (!current || !current->isVisibleTo(this))
        luk->setFocus();
}

void TForm2::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TForm2::SetFoldedPanel(bool updateEnabled, bool warningShown)
{
    opdat1->setEnabled(updateEnabled);
    warn1->setVisible(warningShown);
}

void TForm2::SetSplitPanel(bool updateEnabled, bool warningShown)
{
    opdat2->setEnabled(updateEnabled);
    warn2->setVisible(warningShown);
}

void TForm2::EditChange(const QLineEdit *own)
{
    if (own->text().isEmpty()) {
        SetFoldedPanel(false, false);
        return;
    }
    if (PassesEntryCheck(Edit1) && PassesEntryCheck(Edit2) && PassesEntryCheck(Edit3)) {
        SetFoldedPanel(true, true);
        return;
    }
    if (!m_filling)
        m_messages.showError(this, kEntryError);
    SetFoldedPanel(false, true);
}

void TForm2::Edit1Change()
{
    EditChange(Edit1);
}

void TForm2::Edit2Change()
{
    EditChange(Edit2);
}

void TForm2::Edit3Change()
{
    if (Edit3->text().isEmpty() || Edit4->text().isEmpty()) {
        SetFoldedPanel(false, false);
        SetSplitPanel(false, false);
        return;
    }
    if (PassesEntryCheck(Edit3) && PassesEntryCheck(Edit4)) {
        SetFoldedPanel(true, true);
        SetSplitPanel(true, true);
        return;
    }
    if (!m_filling)
        m_messages.showError(this, kEntryError);
    SetFoldedPanel(false, true);
    SetSplitPanel(false, true);
}

void TForm2::opdat1Click()
{
    // The edits of the rod, the template and the gap, in the order of
    // kConstructionInputs. On adip the rod and template are read from the
    // hidden edits of fdip as they stand. Every input is read before any is
    // written, so an entry that is no number leaves the design as it was.
    const std::array<const QLineEdit *, 3> edits{Edit1, Edit2, AlmdipolSelected() ? Edit4 : Edit3};
    std::array<double, 3> values{};
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const QString text = edits[i]->text();
        const std::optional<double> value = ReadDecimalEntry(text.toStdString());
        if (!value) {
            m_messages.showError(this, QString::fromStdString(UnreadableInputMessage(
                                           kConstructionInputs[i], text.isEmpty())));
            SetFoldedPanel(false, true);
            SetSplitPanel(false, true);
            return;
        }
        values[i] = *value;
    }

    SetFoldedPanel(false, false);
    SetSplitPanel(false, false);
    for (std::size_t i = 0; i < edits.size(); ++i)
        m_state.*kConstructionInputs[i].field = values[i];
    try {
        UpdateConstructionDrawing();
    } catch (const RoundingOverflow &) {
        m_messages.showError(this, kOverflowError);
    }
}

} // namespace korvatin
