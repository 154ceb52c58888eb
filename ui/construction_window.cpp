#include "ui/construction_window.h"

#include "engine/number_text.h"
#include "engine/engine.h"
#include "inputs/construction_inputs.h"
#include "presentation/construction_text.h"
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

const QString kUpdateCaption = QStringLiteral("Opdater Konstruktionstegning");

// The window is laid out in pixels at 96 dpi; pixel sizes keep it so on any screen.
constexpr int kDialogFontPixels = 11;  // "MS Sans Serif" 8 points
constexpr int kWarningFontPixels = 15; // "MS Reference Sans Serif" 11 points

QString Text(const std::string &utf8)
{
    return QString::fromStdString(utf8);
}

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
    QLabel *warning = AddLabel(parent, {16, 480, 193, 89}, Text(present::kConstructionOutOfStep),
                               kWrap | kCentred | kCentredDown);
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

bool PassesEntryCheck(const QLineEdit *edit)
{
    return IsDecimalEntry(edit->text().toStdString());
}

} // namespace

ConstructionWindow::ConstructionWindow(DesignState &state, MessageSeam &messages, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_state(state), m_messages(messages)
{
    setWindowTitle(Text(present::kConstructionWindowTitle));
    setFixedSize(858, 667);
    setFont(ProgramFont(kSansFamily, kDialogFontPixels));

    // Created first, so that it is first in the tab order and has the focus.
    m_ui.closeButton = PlainButton(this, {776, 632, 75, 25}, QStringLiteral("Luk"));
    connect(m_ui.closeButton, &QPushButton::clicked, this, &QDialog::accept);

    BuildSplitPanel();
    BuildFoldedPanel();
    setTabOrder(m_ui.closeButton, m_ui.splitApplyButton);
    setTabOrder(m_ui.splitApplyButton, m_ui.splitGapEdit);
    setTabOrder(m_ui.splitGapEdit, m_ui.rodEdit);
    setTabOrder(m_ui.rodEdit, m_ui.templateEdit);
    setTabOrder(m_ui.templateEdit, m_ui.foldedGapEdit);
    setTabOrder(m_ui.foldedGapEdit, m_ui.foldedApplyButton);

    connect(m_ui.rodEdit, &QLineEdit::textChanged, this, &ConstructionWindow::rodEdited);
    connect(m_ui.templateEdit, &QLineEdit::textChanged, this, &ConstructionWindow::templateEdited);
    connect(m_ui.foldedGapEdit, &QLineEdit::textChanged, this, &ConstructionWindow::gapEdited);
    connect(m_ui.splitGapEdit, &QLineEdit::textChanged, this, &ConstructionWindow::gapEdited);
    connect(m_ui.foldedApplyButton, &QPushButton::clicked, this, &ConstructionWindow::applyInputs);
    connect(m_ui.splitApplyButton, &QPushButton::clicked, this, &ConstructionWindow::applyInputs);
}

void ConstructionWindow::BuildFoldedPanel()
{
    m_ui.foldedPanel = AddFrame(this, {8, 8, 841, 617}, QFrame::Raised);

    AddFrame(m_ui.foldedPanel, {16, 16, 193, 273}, QFrame::Sunken);
    AddLabel(m_ui.foldedPanel, {24, 24, 177, 25}, Text(present::kRodPrompt), kWrap);
    m_ui.rodEdit = AddEdit(m_ui.foldedPanel, {24, 56, 65, 21}, QStringLiteral("0,8"));
    AddLabel(m_ui.foldedPanel, 96, 60, QStringLiteral("cm"), kBold);
    // As wide as the text above it: at 136 pixels the stand-in font needs a
    // third line, which would run under the template's edit.
    AddLabel(m_ui.foldedPanel, {24, 112, 177, 26}, Text(present::kTemplatePrompt), kWrap | kGrows);
    m_ui.templateEdit = AddEdit(m_ui.foldedPanel, {24, 144, 65, 21}, QStringLiteral("2,16"));
    AddLabel(m_ui.foldedPanel, 96, 148, QStringLiteral("cm"), kBold);
    AddLabel(m_ui.foldedPanel, {24, 192, 161, 39}, Text(present::kFoldedGapPrompt), kWrap | kGrows);
    m_ui.foldedGapEdit = AddEdit(m_ui.foldedPanel, {24, 240, 65, 21}, QStringLiteral("0,6"));
    AddLabel(m_ui.foldedPanel, 96, 244, QStringLiteral("cm"), kBold);
    m_ui.foldedWarning = AddWarning(m_ui.foldedPanel);
    m_ui.foldedApplyButton = PlainButton(m_ui.foldedPanel, {16, 576, 195, 25}, kUpdateCaption);
    m_ui.foldedApplyButton->setEnabled(false);

    // The sheet first, then the pictures, then every label over them.
    m_ui.foldedSheet = new DrawingSheet(m_ui.foldedPanel, {224, 16, 601, 585});
    AddPicture(m_ui.foldedPanel, {432, 32, 385, 81}, Picture::Image2);
    AddPicture(m_ui.foldedPanel, {560, 144, 249, 169}, Picture::Image1);
    AddPicture(m_ui.foldedPanel, {256, 280, 185, 49}, Picture::Image3);
    AddPicture(m_ui.foldedPanel, {264, 368, 521, 225}, Picture::balun41);

    m_ui.rodCutText = AddLabel(m_ui.foldedPanel, {232, 24, 201, 113}, {}, kWrap | kCentredDown);
    AddLabel(m_ui.foldedPanel, 504, 24, QStringLiteral("Markering"));
    AddLabel(m_ui.foldedPanel, 604, 24, QStringLiteral("Centrum"));
    AddLabel(m_ui.foldedPanel, 696, 24, QStringLiteral("Markering"));
    m_ui.leftMarkText = AddLabel(m_ui.foldedPanel, {528, 96, 97, 13}, {}, kCentred);
    m_ui.rightMarkText = AddLabel(m_ui.foldedPanel, {624, 96, 97, 13}, {}, kCentred);
    AddLabel(m_ui.foldedPanel, {232, 160, 321, 73}, Text(present::kWindowBendText),
             kWrap | kCentredDown);
    AddLabel(m_ui.foldedPanel, 688, 128, QStringLiteral("Markering"));
    AddLabel(m_ui.foldedPanel, 688, 232, QStringLiteral("Skabelon"), kCentred);
    AddLabel(m_ui.foldedPanel, {520, 280, 76, 26}, Text(present::kBendCaption),
             kCentred | kWrap | kGrows);
    m_ui.gapCheckText = AddLabel(m_ui.foldedPanel, {232, 240, 233, 33}, {}, kWrap);
    m_ui.foldedGapText = AddLabel(m_ui.foldedPanel, 368, 317, {});
    AddLabel(m_ui.foldedPanel, {232, 352, 585, 33}, Text(present::BalunMeaning("montere")),
             kBold | kWrap);
    AddLabel(m_ui.foldedPanel, 368, 384, Text(present::BalunHeading("4:1")));
    AddLabel(m_ui.foldedPanel, {232, 408, 57, 52}, QStringLiteral("Til modtager apperatet *)"),
             kCentred | kWrap | kGrows);
    AddLabel(m_ui.foldedPanel, {744, 448, 66, 26}, QStringLiteral("Her monteres dipolen"),
             kCentred | kWrap | kGrows);
    m_ui.balun41LoopText = AddLabel(m_ui.foldedPanel, {360, 504, 233, 13}, {}, kCentred);
    m_ui.cableFootnote = AddLabel(m_ui.foldedPanel, 624, 584, Text(present::kCableFootnote));
    // The stand-in font runs a little wider than the one the sheet was laid
    // out for; the footnote keeps inside the sheet's outline.
    const int overhang =
        m_ui.cableFootnote->geometry().right() - (m_ui.foldedSheet->geometry().right() - 4);
    if (overhang > 0)
        m_ui.cableFootnote->move(m_ui.cableFootnote->x() - overhang, m_ui.cableFootnote->y());
}

void ConstructionWindow::BuildSplitPanel()
{
    m_ui.splitPanel = AddFrame(this, {8, 8, 841, 617}, QFrame::Raised);

    AddFrame(m_ui.splitPanel, {16, 16, 193, 105}, QFrame::Sunken);
    AddLabel(m_ui.splitPanel, {24, 24, 135, 39}, Text(present::kSplitGapPrompt), kWrap | kGrows);
    m_ui.splitGapEdit = AddEdit(m_ui.splitPanel, {24, 72, 65, 21}, QStringLiteral("0,6"));
    AddLabel(m_ui.splitPanel, 96, 76, QStringLiteral("cm"), kBold);
    m_ui.splitWarning = AddWarning(m_ui.splitPanel);
    m_ui.splitApplyButton = PlainButton(m_ui.splitPanel, {16, 576, 195, 25}, kUpdateCaption);
    m_ui.splitApplyButton->setEnabled(false);

    new DrawingSheet(m_ui.splitPanel, {224, 16, 601, 585});
    AddPicture(m_ui.splitPanel, {336, 112, 393, 81}, Picture::Image4);
    AddPicture(m_ui.splitPanel, {256, 360, 521, 233}, Picture::balun11);

    m_ui.halvesText = AddLabel(m_ui.splitPanel, {232, 24, 569, 65}, {}, kWrap | kCentredDown);
    m_ui.leftHalfText = AddLabel(m_ui.splitPanel, {336, 96, 185, 13}, {}, kCentred);
    m_ui.rightHalfText = AddLabel(m_ui.splitPanel, {544, 96, 185, 13}, {}, kCentred);
    m_ui.splitGapText = AddLabel(m_ui.splitPanel, 584, 144, {});
    AddLabel(m_ui.splitPanel, 488, 192, QStringLiteral("Tilslutningspunkter"));
    AddLabel(m_ui.splitPanel, {232, 296, 585, 33}, Text(present::BalunMeaning("monteret")),
             kBold | kWrap);
    AddLabel(m_ui.splitPanel, 360, 328, Text(present::BalunHeading("1:1")));
    AddLabel(m_ui.splitPanel, 296, 376, QStringLiteral("Vilkårlig længde"));
    m_ui.balun11PieceText = AddLabel(m_ui.splitPanel, {400, 376, 345, 13}, {}, kCentred);
    AddLabel(m_ui.splitPanel, {232, 408, 45, 39}, QStringLiteral("Til modtager apperatet"),
             kCentred | kWrap | kGrows);
    AddLabel(m_ui.splitPanel, {744, 424, 66, 26}, QStringLiteral("Her monteres dipolen"),
             kCentred | kWrap | kGrows);
    m_ui.balun11LoopText = AddLabel(m_ui.splitPanel, {448, 488, 241, 13}, {}, kCentred);
}

void ConstructionWindow::setSplitDipoleSource(std::function<bool()> splitDipoleSelected)
{
    m_splitDipoleSelected = std::move(splitDipoleSelected);
}

bool ConstructionWindow::SplitDipoleSelected() const
{
    return m_splitDipoleSelected ? m_splitDipoleSelected() : !m_ui.splitPanel->isHidden();
}

void ConstructionWindow::showPanelFor(bool splitDipole)
{
    m_ui.splitPanel->setVisible(splitDipole);
    m_ui.foldedPanel->setVisible(!splitDipole);
}

void ConstructionWindow::setCalculatedChoices(const DesignChoices &choices)
{
    m_choices = choices;
}

void ConstructionWindow::updateConstructionDrawing()
{
    drawDesign(MakeDesign(m_state, m_choices));
}

void ConstructionWindow::drawDesign(const AntennaDesign &design)
{
    const DipoleGeometry &g = design.geometry;
    const double gap = design.endGapCm;

    // Each text is finished before it is shown: if a number is too large to
    // round, that text and the ones after it keep what they said.
    m_ui.leftMarkText->setText(Text(present::MarkText(g.markOffset)));
    m_ui.rightMarkText->setText(Text(present::MarkText(g.markOffset)));
    m_ui.rodCutText->setText(Text(present::FoldedRodText(g.unfoldedLength, g.markOffset)));
    m_ui.gapCheckText->setText(Text(present::kGapCheckText));
    m_ui.foldedGapText->setText(Text(present::AboutGapText(gap)));
    m_ui.foldedGapText->adjustSize();
    m_ui.balun41LoopText->setText(
        Text(present::LoopText(ComputeBalunLengths(design.wavelengthCm).balun41LoopLength)));

    m_ui.halvesText->setText(Text(present::SplitDipoleText(g.halfDipoleLength, gap)));
    const QString half = Text(present::DrawnLengthText(g.halfDipoleLength));
    m_ui.leftHalfText->setText(half);
    m_ui.rightHalfText->setText(half);
    m_ui.splitGapText->setText(Text(present::DrawnLengthText(gap)));
    m_ui.splitGapText->adjustSize();
}

void ConstructionWindow::FillForShowing()
{
    // The edits get texts that the entry check passes, however small or large
    // an applied value was: an exponent form would only be refused by the
    // change handlers, for a value the person never typed that way.
    if (!m_ui.foldedPanel->isHidden()) {
        m_ui.rodEdit->setText(Text(EntryText(m_state.rodDiameter)));
        m_ui.templateEdit->setText(Text(EntryText(m_state.foldDiameter)));
        m_ui.foldedGapEdit->setText(Text(EntryText(m_state.endGap)));
        updateConstructionDrawing();
        return;
    }
    // The split dipole's dimension texts stay those of the last calculation.
    m_ui.splitGapEdit->setText(Text(EntryText(m_state.endGap)));
    const BalunLengths balun = ComputeBalunLengths(m_state.wavelength);
    m_ui.balun11PieceText->setText(Text(present::CablePieceText(balun.balun11PieceLength)));
    m_ui.balun11LoopText->setText(Text(present::LoopText(balun.balun11LoopLength)));
}

void ConstructionWindow::prepareForShowing()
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
        QTimer::singleShot(0, this, [this] {
            m_messages.showError(this, Text(present::kConstructionOverflowError));
        });
    }
}

void ConstructionWindow::setVisible(bool visible)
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

void ConstructionWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window restored by the desktop is no new showing.
    if (event->spontaneous())
        return;
    prepareForShowing();
    // The focus may have been left in an edit of the other panel; activation
    // moves it on, but the window is not always activated when shown.
    const QWidget *current = focusWidget();
    if (!current || !current->isVisibleTo(this))
        m_ui.closeButton->setFocus();
}

void ConstructionWindow::keyPressEvent(QKeyEvent *event)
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

void ConstructionWindow::SetFoldedPanel(bool updateEnabled, bool warningShown)
{
    m_ui.foldedApplyButton->setEnabled(updateEnabled);
    m_ui.foldedWarning->setVisible(warningShown);
}

void ConstructionWindow::SetSplitPanel(bool updateEnabled, bool warningShown)
{
    m_ui.splitApplyButton->setEnabled(updateEnabled);
    m_ui.splitWarning->setVisible(warningShown);
}

void ConstructionWindow::FoldedEditChanged(const QLineEdit *own)
{
    if (own->text().isEmpty()) {
        SetFoldedPanel(false, false);
        return;
    }
    if (PassesEntryCheck(m_ui.rodEdit) && PassesEntryCheck(m_ui.templateEdit) &&
        PassesEntryCheck(m_ui.foldedGapEdit)) {
        SetFoldedPanel(true, true);
        return;
    }
    if (!m_filling)
        m_messages.showError(this, Text(present::kConstructionEntryError));
    SetFoldedPanel(false, true);
}

void ConstructionWindow::rodEdited()
{
    FoldedEditChanged(m_ui.rodEdit);
}

void ConstructionWindow::templateEdited()
{
    FoldedEditChanged(m_ui.templateEdit);
}

void ConstructionWindow::gapEdited()
{
    if (m_ui.foldedGapEdit->text().isEmpty() || m_ui.splitGapEdit->text().isEmpty()) {
        SetFoldedPanel(false, false);
        SetSplitPanel(false, false);
        return;
    }
    if (PassesEntryCheck(m_ui.foldedGapEdit) && PassesEntryCheck(m_ui.splitGapEdit)) {
        SetFoldedPanel(true, true);
        SetSplitPanel(true, true);
        return;
    }
    if (!m_filling)
        m_messages.showError(this, Text(present::kConstructionEntryError));
    SetFoldedPanel(false, true);
    SetSplitPanel(false, true);
}

void ConstructionWindow::applyInputs()
{
    // The edits of the rod, the template and the gap, in the order of
    // kConstructionInputs. On the split dipole's panel the rod and template
    // are read from the hidden edits of the folded one as they stand. Every input is read before
    // any is written, so an entry that is no number leaves the design as it was.
    const std::array<const QLineEdit *, 3> edits{m_ui.rodEdit, m_ui.templateEdit,
                                                 SplitDipoleSelected() ? m_ui.splitGapEdit
                                                                       : m_ui.foldedGapEdit};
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
        updateConstructionDrawing();
    } catch (const RoundingOverflow &) {
        m_messages.showError(this, Text(present::kConstructionOverflowError));
    }
}

} // namespace korvatin
