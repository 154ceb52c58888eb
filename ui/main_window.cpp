#include "ui/main_window.h"

#include <QApplication>
#include <QBitmap>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>

#include <optional>

#include "engine/engine.h"
#include "inputs/design_inputs.h"
#include "presentation/face_text.h"
#include "print/memo_lines.h"
#include "print/painter_page.h"
#include "print/printout.h"
#include "print/whole_file.h"
#include "resources/fonts.h"
#include "resources/pictures.h"
#include "nec/yagi_model.h"
#include "ui/construction_window.h"
#include "ui/message_seam.h"
#include "ui/print_seam.h"
#include "ui/simulation_window.h"
#include "ui/web_link.h"
#include "ui/widget_kit.h"

namespace korvatin {

namespace {

// Whether the run would go through with the construction inputs the program
// starts with, so that it was one applied in the construction window that
// stopped it, not the frequency.
bool RunsWithTheStartingConstruction(const DesignState &state, const DesignChoices &choices)
{
    DesignState probe = state;
    probe.rodDiameter = kDefaultRodDiameter;
    probe.foldDiameter = kDefaultFoldDiameter;
    probe.endGap = kDefaultEndGap;
    try {
        CalculateAntenna(
            probe, choices, [&probe] { ComputeDipoleGeometry(probe); }, [](const std::string &) {});
        return true;
    } catch (const RoundingOverflow &) {
        return false;
    }
}

// Heights of the antenna drawings by element count: each ends the drawing
// between the last element shown and the next one.
constexpr int kPictureHeights[5] = {241, 321, 401, 481, 553};

QFont SansFont(int pixels, bool bold = false)
{
    return ProgramFont(kSansFamily, pixels, bold);
}

QFont ReferenceFont(int pixels, bool bold = false)
{
    return ProgramFont(kReferenceSansFamily, pixels, bold);
}

// A panel whose raised inner and lowered outer bevel make an etched groove.
QFrame *GroovePanel(QWidget *parent, const QRect &place)
{
    auto *panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    panel->setGeometry(place);
    return panel;
}

QLabel *TextLabel(QWidget *parent, int x, int y, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QRadioButton *Radio(QWidget *parent, const QRect &place, const QString &text)
{
    auto *button = new QRadioButton(text, parent);
    button->setGeometry(place);
    // The stand-in font runs a little wider than the classic one; never cut a caption.
    if (button->sizeHint().width() > place.width())
        button->resize(button->sizeHint().width(), place.height());
    return button;
}

// Sets a label's font and fits the label to its text again.
void Restyle(QLabel *label, const QFont &font)
{
    label->setFont(font);
    label->adjustSize();
}

} // namespace

ReportMemo::ReportMemo(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(kReportMemoWrap);
    setAcceptRichText(false);
    document()->setDocumentMargin(kReportMemoMargin);
}

void ReportMemo::appendLine(const QString &line)
{
    AppendReportLine(*document(), line, m_empty);
    m_empty = false;
}

void ReportMemo::clearLines()
{
    clear();
    m_empty = true;
}

QStringList ReportMemo::displayedLines() const
{
    if (m_empty)
        return {};
    return DisplayedLines(*document());
}

TForm1::TForm1(DesignState &state, MessageSeam &messages, PrintSeam &printing, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_state(state), m_messages(messages), m_printing(printing),
      m_openInBrowser([](const QString &address) { return OpenInBrowser(address); })
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Korvatin"));
    setFixedSize(944, 667);
    setFont(SansFont(11));

    const QFont heading = ReferenceFont(19, true);
    const struct
    {
        int top;
        const char *text;
    } headings[] = {{8, "Design step 1"},
                    {160, "Design step 2"},
                    {352, "Design step 3"},
                    {456, "Design step 4"}};
    for (const auto &h : headings) {
        auto *label = new QLabel(QString::fromUtf8(h.text), this);
        label->setFont(heading);
        label->setGeometry(24, h.top, 321, 24);
    }

    // The hint lies under the result panel, which hides it while shown.
    Label5 = new QLabel(QStringLiteral("Følg de fire design step og se antennen her"), this);
    Label5->setGeometry(440, 256, 425, 89);
    Label5->setFont(ReferenceFont(32));
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setWordWrap(true);

    BuildStep1();
    BuildStep2();
    BuildStep3();
    BuildResult();
    BuildFooter();
}

void TForm1::BuildStep1()
{
    Panel4 = GroovePanel(this, {24, 40, 321, 105});
    Label15 = TextLabel(Panel4, 88, 8, QStringLiteral("Angiv frekvens eller kanal-nummer"));
    GroovePanel(Panel4, {16, 28, 297, 29});
    GroovePanel(Panel4, {16, 64, 297, 29});

    kannrS = Radio(Panel4, {24, 35, 153, 17}, QStringLiteral("Angiv kanal-nummer   --->"));
    kanal = new QComboBox(Panel4);
    kanal->setGeometry(176, 32, 129, 21);
    kanal->setMaxVisibleItems(15);
    // A drop-down of 15 rows with a scroll bar, whatever the style would do.
    kanal->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    for (const ChannelChoice &item : ChannelChoices())
        kanal->addItem(QString::fromUtf8(item.text));
    kanal->setCurrentIndex(-1);

    freqS = Radio(Panel4, {24, 71, 153, 17}, QStringLiteral("Angiv Frekvens   --->"));
    freq = new QLineEdit(Panel4);
    freq->setGeometry(176, 68, 89, 21);
    freq->setEnabled(false);
    mhztext = TextLabel(Panel4, 270, 71, QStringLiteral("MHz"));
    Restyle(mhztext, SansFont(11, true));
    mhztext->setEnabled(false);
    kannrS->setChecked(true);

    connect(kannrS, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            kannrSClick();
    });
    connect(freqS, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            freqSClick();
    });
    // activated comes from the user alone, not from clearing the selection.
    connect(kanal, &QComboBox::activated, this, &TForm1::kanalChange);
    connect(freq, &QLineEdit::textChanged, this, &TForm1::freqChange);
}

void TForm1::BuildStep2()
{
    Panel3 = GroovePanel(this, {24, 192, 321, 145});
    TextLabel(Panel3, 23, 8, QStringLiteral("Vælg antal elementer"));
    TextLabel(Panel3, 154, 8, QStringLiteral("Vælg afstand mellem elementer"));

    elmsel = new QGroupBox(Panel3);
    elmsel->setGeometry(16, 24, 113, 105);
    for (int i = 0; i < 5; ++i) {
        elmselItems[i] = Radio(elmsel, {8, 10 + i * 18, 100, 17},
                               QString::fromStdString(ElementCountText(i + kFewestElements)));
    }
    // The initial selection is set before the handlers listen.
    elmselItems[0]->setChecked(true);
    for (QRadioButton *item : elmselItems) {
        connect(item, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                elmselClick();
        });
    }

    space = GroovePanel(Panel3, {152, 29, 153, 100});
    const auto spacingText = [](int i) { return QString::fromUtf8(kSpacingChoices[i].text); };
    b015 = Radio(space, {8, 11, 121, 17}, spacingText(0));
    b020 = Radio(space, {8, 32, 121, 17}, spacingText(1));
    b025 = Radio(space, {8, 54, 121, 17}, spacingText(2));
    b030 = Radio(space, {8, 76, 121, 17}, spacingText(3));
    b025->setChecked(true);
    const std::pair<QRadioButton *, void (TForm1::*)()> spacings[] = {
        {b015, &TForm1::b015Click},
        {b020, &TForm1::b020Click},
        {b025, &TForm1::b025Click},
        {b030, &TForm1::b030Click},
    };
    for (const auto &[button, handler] : spacings) {
        connect(button, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                (this->*handler)();
        });
    }
}

void TForm1::BuildStep3()
{
    Panel1 = GroovePanel(this, {24, 384, 321, 57});
    TextLabel(Panel1, 24, 20, QStringLiteral("Vælg antenne-type   --->"));
    almdipol = Radio(Panel1, {192, 8, 113, 17},
                     QString::fromUtf8(DipoleChoiceOf(DipoleKind::Split).text));
    foldipol = Radio(Panel1, {192, 32, 113, 17},
                     QString::fromUtf8(DipoleChoiceOf(DipoleKind::Folded).text));
    almdipol->setChecked(true);
    connect(almdipol, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            almdipolClick();
    });
    connect(foldipol, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            foldipolClick();
    });

    beregnkn = PlainButton(this, {24, 488, 321, 137}, QStringLiteral("Beregn antennen"));
    beregnkn->setFont(SansFont(16, true));
    // The picture's paper is the classic button face; let the button show
    // through it. The icon holds the picture and its twin, and each paint
    // takes the one for the scaling of the screen the window is on.
    QIcon calculator;
    for (qreal ratio : {1.0, 2.0}) {
        QPixmap calculatorPixmap = PicturePixmap(Picture::beregnkn, ratio);
        calculatorPixmap.setMask(calculatorPixmap.createMaskFromColor(QColor(240, 240, 240)));
        calculator.addPixmap(calculatorPixmap);
    }
    beregnkn->setIcon(calculator);
    beregnkn->setIconSize(LoadPicture(Picture::beregnkn).size());
    beregnkn->setEnabled(false);
    connect(beregnkn, &QPushButton::clicked, this, &TForm1::beregnknClick);
}

void TForm1::BuildResult()
{
    Panel2 = new QFrame(this);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel2->setGeometry(352, 8, 585, 617);
    Panel2->hide();

    new DrawingSheet(Panel2, {8, 32, 569, 577});
    // The drawings are decoded when they are first painted.
    fig2 = new PictureBox(Panel2, Picture::fig2);
    fig1 = new PictureBox(Panel2, Picture::fig1);
    for (PictureBox *drawing : {fig1, fig2})
        drawing->setGeometry(16, 40, 313, 553);
    fig2->hide();

    const struct
    {
        int x, y;
        const char *text;
    } labels[] = {{152, 56, "Reflektor"},  {160, 133, "Dipol"},     {152, 216, "Director1"},
                  {152, 296, "Director2"}, {152, 376, "Director3"}, {152, 456, "Director4"},
                  {152, 536, "Director5"}};
    for (int i = 0; i < 7; ++i) {
        elm[i] = TextLabel(Panel2, labels[i].x, labels[i].y, QString::fromLatin1(labels[i].text));
        Restyle(elm[i], SansFont(11, true));
    }

    Label14 = new QLabel(QStringLiteral("Antenne specifikationer"), Panel2);
    Label14->setGeometry(8, 8, 569, 20);
    Label14->setAlignment(Qt::AlignCenter);
    Label14->setFont(ReferenceFont(16, true));

    new DrawingSheet(Panel2, {328, 40, 241, 529});
    text = new ReportMemo(Panel2);
    text->setGeometry(334, 48, kReportMemoWidth, 513);
    text->setFont(ReportMemoFont());

    Button2 = PlainButton(Panel2, {326, 576, 243, 25},
                          QStringLiteral("Vis konstruktion af dipol og balun"));
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
}

void TForm1::BuildFooter()
{
    const QColor teal(0, 128, 128);
    Label3 = TextLabel(this, 24, 638, QStringLiteral("Kig efter nyeste version på"));
    Label4 = TextLabel(this, 216, 638, DownloadLinkText());
    QFont link = ReferenceFont(11, true);
    Restyle(Label3, link);
    link.setUnderline(true);
    Restyle(Label4, link);
    for (QLabel *label : {Label3, Label4}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, teal);
        label->setPalette(palette);
    }
    Label4->setCursor(Qt::PointingHandCursor);
    Label4->installEventFilter(this);

    // In the free part of the footer, and usable exactly when printing is;
    // made first, so that the tab key meets it before the print button.
    simuler = PlainButton(this, {488, 632, 153, 25}, QString::fromUtf8(present::kSimulateButton));
    simuler->setEnabled(false);
    connect(simuler, &QPushButton::clicked, this, &TForm1::simulerClick);
    udskriv =
        PlainButton(this, {648, 632, 200, 25}, QStringLiteral("Udskriv antenne specifikationer"));
    udskriv->setEnabled(false);
    connect(udskriv, &QPushButton::clicked, this, &TForm1::udskrivClick);
    Button1 = PlainButton(this, {856, 632, 82, 25}, QStringLiteral("Afslut"));
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
}

void TForm1::setConstructionWindow(TForm2 *form2)
{
    m_form2 = form2;
}

void TForm1::setBrowserOpener(std::function<bool(const QString &)> open)
{
    m_openInBrowser = std::move(open);
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_activated)
        return;
    if (const QScreen *desktop = screen())
        move(desktop->availableGeometry().center() - rect().center());
    FormActivate();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label4 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
        Label4->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
        Label4Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::FormActivate()
{
    if (m_activated)
        return;
    m_activated = true;
    m_state.foldDiameter = kDefaultFoldDiameter;
    m_state.rodDiameter = kDefaultRodDiameter;
    m_state.endGap = kDefaultEndGap;
    m_state.bandwidthPct = kSplitDipoleBandwidthPct;
    SetPictureHeight(kPictureHeights[0]);
    for (int i = 3; i < 7; ++i)
        elm[i]->hide();
    UpdateSpacingChoices(0);
}

void TForm1::WithdrawResult()
{
    Panel2->hide();
    udskriv->setEnabled(false);
    simuler->setEnabled(false);
    OutdateSimulation();
}

void TForm1::OutdateSimulation()
{
    // An open simulation stays readable, marked as of the design before.
    if (simulation)
        simulation->markOutdated();
    simulation = nullptr;
}

void TForm1::SetPictureHeight(int height)
{
    fig1->resize(fig1->width(), height);
    fig2->resize(fig2->width(), height);
}

void TForm1::kannrSClick()
{
    WithdrawResult();
    UpdateFrequencyMode();
}

void TForm1::freqSClick()
{
    WithdrawResult();
    UpdateFrequencyMode();
}

void TForm1::UpdateFrequencyMode()
{
    if (kannrS->isChecked()) {
        freq->clear();
        mhztext->setEnabled(false);
        freq->setEnabled(false);
        kanal->setEnabled(true);
    } else {
        kanal->setCurrentIndex(-1);
        mhztext->setEnabled(true);
        freq->setEnabled(true);
        kanal->setEnabled(false);
    }
    beregnkn->setEnabled(false);
}

void TForm1::kanalChange()
{
    std::optional<std::string> selected;
    if (kanal->currentIndex() >= 0)
        selected = kanal->currentText().toStdString();
    const bool usable = ApplyChannelSelection(
        m_state, selected ? std::optional<std::string_view>(*selected) : std::nullopt);
    beregnkn->setEnabled(usable);
    WithdrawResult();
}

void TForm1::freqChange()
{
    const FrequencyEntry entry = ApplyFrequencyText(m_state, freq->text().toStdString());
    if (const char *message = FrequencyEntryMessage(entry))
        m_messages.showError(this, QString::fromUtf8(message));
    beregnkn->setEnabled(entry == FrequencyEntry::Accepted);
    WithdrawResult();
}

int TForm1::elementIndex() const
{
    for (int i = 0; i < 5; ++i)
        if (elmselItems[i]->isChecked())
            return i;
    return -1;
}

void TForm1::elmselClick()
{
    const int index = elementIndex();
    if (index < 0)
        return;
    SetPictureHeight(kPictureHeights[index]);
    for (int i = 3; i < 7; ++i)
        elm[i]->setVisible(index >= i - 2);
    UpdateSpacingChoices(index);
    WithdrawResult();
}

void TForm1::UpdateSpacingChoices(int index)
{
    const int count = index + kFewestElements;
    QRadioButton *const buttons[] = {b015, b020, b025, b030};
    std::optional<Spacing> checked;
    for (std::size_t i = 0; i < kSpacingChoices.size(); ++i)
        if (buttons[i]->isChecked())
            checked = kSpacingChoices[i].spacing;
    // The choice moves before the buttons it leaves are disabled.
    const std::optional<Spacing> chosen = SpacingAfterCountChange(count, checked);
    for (std::size_t i = 0; i < kSpacingChoices.size(); ++i)
        if (chosen == kSpacingChoices[i].spacing)
            buttons[i]->setChecked(true);
    for (std::size_t i = 0; i < kSpacingChoices.size(); ++i)
        buttons[i]->setEnabled(SpacingOffered(count, kSpacingChoices[i].spacing));
}

void TForm1::b015Click()
{
    WithdrawResult();
}

void TForm1::b020Click()
{
    WithdrawResult();
}

void TForm1::b025Click()
{
    WithdrawResult();
}

void TForm1::b030Click()
{
    WithdrawResult();
}

void TForm1::almdipolClick()
{
    WithdrawResult();
    fig2->hide();
    fig1->show();
    m_state.bandwidthPct = kSplitDipoleBandwidthPct;
}

void TForm1::foldipolClick()
{
    WithdrawResult();
    fig2->show();
    fig1->hide();
    m_state.bandwidthPct = kFoldedDipoleBandwidthPct;
}

DesignChoices TForm1::currentChoices() const
{
    DesignChoices choices;
    choices.elementIndex = elementIndex();
    choices.spacing = {b015->isChecked(), b020->isChecked(), b025->isChecked(), b030->isChecked()};
    choices.mode = kannrS->isChecked() ? EntryMode::Channel : EntryMode::Frequency;
    choices.channelText = kanal->currentIndex() >= 0 ? kanal->currentText().toStdString() : "";
    choices.dipole = almdipol->isChecked() ? DipoleKind::Split : DipoleKind::Folded;
    return choices;
}

bool TForm1::RunGuarded(const std::function<void()> &work,
                        const std::function<void()> &beforeMessage)
{
    try {
        work();
        return true;
    } catch (const RoundingOverflow &) {
        if (beforeMessage)
            beforeMessage();
        m_messages.showError(this, QString::fromUtf8(kOverflowMessage));
        return false;
    }
}

void TForm1::beregnknClick()
{
    text->clearLines();
    // A run that stops half way has no result to show or print: its memo is
    // cut short. It is withdrawn before the person is told; the design inputs
    // stay as they are, to be put right.
    const DesignChoices choices = currentChoices();
    const bool done = RunGuarded(
        [this, &choices] {
            CalculateAntenna(
                m_state, choices,
                [this] {
                    if (m_form2)
                        m_form2->UpdateConstructionDrawing();
                    else
                        ComputeDipoleGeometry(m_state);
                },
                [this](const std::string &line) {
                    text->appendLine(QString::fromStdString(line));
                });
        },
        [this] { WithdrawResult(); });
    if (!done) {
        OpenConstructionToPutRight(choices);
        return;
    }
    Panel2->show();
    udskriv->setEnabled(true);
    simuler->setEnabled(true);
    m_calculatedChoices = choices;
    // Closing the construction window recalculates with the rods it applied,
    // while the result stays shown.
    if (simulation) {
        const sim::ModelResult now = sim::ModelFromDesign(m_state, choices);
        if (!now.model || !simulation->showsDesign(*now.model))
            OutdateSimulation();
    }
}

void TForm1::OpenConstructionToPutRight(const DesignChoices &choices)
{
    // The withdrawn result took the construction window's button with it, so
    // a value applied there that stops the run could not be reached again.
    // The window opens once after the message; closed without a change, it
    // stays closed until the next calculation.
    if (!m_form2 || m_puttingConstructionRight ||
        !RunsWithTheStartingConstruction(m_state, choices))
        return;
    const QScopedValueRollback<bool> once(m_puttingConstructionRight, true);
    const DesignState before = m_state;
    m_form2->QuietOverflowOnNextShowing();
    m_form2->ShowPanelFor(almdipol->isChecked());
    m_form2->exec();
    // Closed without a change, the same values would only stop the run and
    // tell the same again; the result stays withdrawn until they change.
    if (m_state.rodDiameter != before.rodDiameter || m_state.foldDiameter != before.foldDiameter ||
        m_state.endGap != before.endGap)
        beregnknClick();
}

void TForm1::Button2Click()
{
    if (!m_form2)
        return;
    m_form2->ShowPanelFor(almdipol->isChecked());
    m_form2->exec();
    beregnknClick();
}

void TForm1::udskrivClick()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!m_printing.choosePrinter(printer, this))
        return;

    PrintoutInput input;
    input.lines = text->displayedLines();
    input.elementCount = elementIndex() + 3;
    input.almdipol = almdipol->isChecked();
    input.design = m_state;
    // The twins: the page stretches every picture over centimetres of paper,
    // and with the same aspect ratio they land exactly where the natural ones
    // would.
    input.pictures = ProgramPrintoutPictures();

    // The busy cursor goes again on every way out, an error included.
    struct BusyCursor
    {
        BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
        ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    };
    // A PDF file is drawn aside and written whole, or the person is told; a
    // printer reports a page it could not start or finish.
    const bool toPdfFile =
        printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    QString failure;
    const bool done = RunGuarded([&] {
        BusyCursor busy;
        if (toPdfFile)
            failure = PrintWholePdf(printer,
                                    [&input](QPrinter &pdf) { return PrintToPrinter(pdf, input); });
        else if (!PrintToPrinter(printer, input))
            failure = QString::fromUtf8(kPrinterFailedMessage);
    });
    if (done && !failure.isEmpty())
        m_messages.showError(this, failure);
}

void TForm1::setSimulationSeams(SimulationSeams seams)
{
    m_simulationSeams = std::move(seams);
}

void TForm1::simulerClick()
{
    // The result shown has its window already, unless it was just closed.
    if (simulation && !simulation->isHidden()) {
        simulation->raise();
        simulation->activateWindow();
        return;
    }
    const sim::ModelResult modelled = sim::ModelFromDesign(m_state, m_calculatedChoices);
    if (!modelled.model) {
        m_messages.showError(this, QString::fromStdString(modelled.error));
        return;
    }
    simulation = new SimulationWindow(*modelled.model, m_simulationSeams.makeRunner, m_messages,
                                      m_printing, *m_simulationSeams.files, this);
    simulation->show();
    simulation->start();
}

void TForm1::Label4Click()
{
    m_openInBrowser(DownloadPageAddress());
}

void TForm1::Button1Click()
{
    close();
}

} // namespace korvatin
