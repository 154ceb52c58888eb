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
#include "nec/yagi_model.h"
#include "presentation/face_text.h"
#include "presentation/report_text.h"
#include "presentation/window_text.h"
#include "presentation/refusal_text.h"
#include "print/memo_lines.h"
#include "print/painter_page.h"
#include "print/printout.h"
#include "print/whole_file.h"
#include "resources/fonts.h"
#include "resources/pictures.h"
#include "ui/construction_window.h"
#include "ui/guide_window.h"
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
    return present::ReportOf(MakeDesign(probe, choices)).whole;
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

MainWindow::MainWindow(DesignState &state, MessageSeam &messages, PrintSeam &printing,
                       QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_state(state), m_messages(messages), m_printing(printing),
      m_openInBrowser([](const QString &address) { return OpenInBrowser(address); })
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Korvatin"));
    setFixedSize(944, 667);
    setFont(SansFont(11));
    // F1 opens the builder's guide; the window gains no control for it.
    OfferGuideOnF1(this);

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
    m_ui.hintLabel = new QLabel(QString::fromUtf8(present::kDesignStepsHint), this);
    m_ui.hintLabel->setGeometry(440, 256, 425, 89);
    m_ui.hintLabel->setFont(ReferenceFont(32));
    m_ui.hintLabel->setAlignment(Qt::AlignCenter);
    m_ui.hintLabel->setWordWrap(true);

    BuildFrequencyStep();
    BuildElementsStep();
    BuildDipoleStep();
    BuildResult();
    BuildFooter();
}

void MainWindow::BuildFrequencyStep()
{
    m_ui.frequencyPanel = GroovePanel(this, {24, 40, 321, 105});
    m_ui.frequencyPrompt =
        TextLabel(m_ui.frequencyPanel, 88, 8, QString::fromUtf8(present::kFrequencyPrompt));
    GroovePanel(m_ui.frequencyPanel, {16, 28, 297, 29});
    GroovePanel(m_ui.frequencyPanel, {16, 64, 297, 29});

    m_ui.channelModeButton =
        Radio(m_ui.frequencyPanel, {24, 35, 153, 17}, QStringLiteral("Angiv kanal-nummer   --->"));
    m_ui.channelBox = new QComboBox(m_ui.frequencyPanel);
    m_ui.channelBox->setGeometry(176, 32, 129, 21);
    m_ui.channelBox->setMaxVisibleItems(15);
    // A drop-down of 15 rows with a scroll bar, whatever the style would do.
    m_ui.channelBox->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    for (const ChannelChoice &item : ChannelChoices())
        m_ui.channelBox->addItem(QString::fromUtf8(item.text));
    m_ui.channelBox->setCurrentIndex(-1);

    m_ui.frequencyModeButton =
        Radio(m_ui.frequencyPanel, {24, 71, 153, 17}, QStringLiteral("Angiv Frekvens   --->"));
    m_ui.frequencyEdit = new QLineEdit(m_ui.frequencyPanel);
    m_ui.frequencyEdit->setGeometry(176, 68, 89, 21);
    m_ui.frequencyEdit->setEnabled(false);
    m_ui.mhzLabel = TextLabel(m_ui.frequencyPanel, 270, 71, QStringLiteral("MHz"));
    Restyle(m_ui.mhzLabel, SansFont(11, true));
    m_ui.mhzLabel->setEnabled(false);
    m_ui.channelModeButton->setChecked(true);

    connect(m_ui.channelModeButton, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            entryModeChosen();
    });
    connect(m_ui.frequencyModeButton, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            entryModeChosen();
    });
    // activated comes from the user alone, not from clearing the selection.
    connect(m_ui.channelBox, &QComboBox::activated, this, &MainWindow::channelChosen);
    connect(m_ui.frequencyEdit, &QLineEdit::textChanged, this, &MainWindow::frequencyEdited);
}

void MainWindow::BuildElementsStep()
{
    m_ui.elementsPanel = GroovePanel(this, {24, 192, 321, 145});
    TextLabel(m_ui.elementsPanel, 23, 8, QStringLiteral("Vælg antal elementer"));
    TextLabel(m_ui.elementsPanel, 154, 8, QString::fromUtf8(present::kSpacingPrompt));

    m_ui.elementCountBox = new QGroupBox(m_ui.elementsPanel);
    m_ui.elementCountBox->setGeometry(16, 24, 113, 105);
    for (int i = 0; i < 5; ++i) {
        m_ui.elementCountButtons[i] =
            Radio(m_ui.elementCountBox, {8, 10 + i * 18, 100, 17},
                  QString::fromStdString(ElementCountText(i + kFewestElements)));
    }
    // The initial selection is set before the handlers listen.
    m_ui.elementCountButtons[0]->setChecked(true);
    for (QRadioButton *item : m_ui.elementCountButtons) {
        connect(item, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                elementCountChosen();
        });
    }

    m_ui.spacingPanel = GroovePanel(m_ui.elementsPanel, {152, 29, 153, 100});
    const int tops[] = {11, 32, 54, 76};
    for (std::size_t i = 0; i < kSpacingChoices.size(); ++i)
        m_ui.spacingButtons[i] = Radio(m_ui.spacingPanel, {8, tops[i], 121, 17},
                                       QString::fromUtf8(kSpacingChoices[i].text));
    m_ui.spacingButtons[2]->setChecked(true);
    for (QRadioButton *button : m_ui.spacingButtons) {
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                spacingChosen();
        });
    }
}

void MainWindow::BuildDipoleStep()
{
    m_ui.dipolePanel = GroovePanel(this, {24, 384, 321, 57});
    TextLabel(m_ui.dipolePanel, 24, 20, QStringLiteral("Vælg antenne-type   --->"));
    m_ui.splitDipoleButton = Radio(m_ui.dipolePanel, {192, 8, 113, 17},
                                   QString::fromUtf8(DipoleChoiceOf(DipoleKind::Split).text));
    m_ui.foldedDipoleButton = Radio(m_ui.dipolePanel, {192, 32, 113, 17},
                                    QString::fromUtf8(DipoleChoiceOf(DipoleKind::Folded).text));
    m_ui.splitDipoleButton->setChecked(true);
    connect(m_ui.splitDipoleButton, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            splitDipoleChosen();
    });
    connect(m_ui.foldedDipoleButton, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            foldedDipoleChosen();
    });

    m_ui.calculateButton =
        PlainButton(this, {24, 488, 321, 137}, QStringLiteral("Beregn antennen"));
    m_ui.calculateButton->setFont(SansFont(16, true));
    // The picture's paper is the classic button face; let the button show
    // through it. The icon holds the picture and its twin, and each paint
    // takes the one for the scaling of the screen the window is on.
    QIcon calculator;
    for (qreal ratio : {1.0, 2.0}) {
        QPixmap calculatorPixmap = PicturePixmap(Picture::beregnkn, ratio);
        calculatorPixmap.setMask(calculatorPixmap.createMaskFromColor(QColor(240, 240, 240)));
        calculator.addPixmap(calculatorPixmap);
    }
    m_ui.calculateButton->setIcon(calculator);
    m_ui.calculateButton->setIconSize(LoadPicture(Picture::beregnkn).size());
    m_ui.calculateButton->setEnabled(false);
    connect(m_ui.calculateButton, &QPushButton::clicked, this, &MainWindow::calculateClicked);
}

void MainWindow::BuildResult()
{
    m_ui.resultPanel = new QFrame(this);
    m_ui.resultPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_ui.resultPanel->setGeometry(352, 8, 585, 617);
    m_ui.resultPanel->hide();

    new DrawingSheet(m_ui.resultPanel, {8, 32, 569, 577});
    // The drawings are decoded when they are first painted.
    m_ui.foldedDrawing = new PictureBox(m_ui.resultPanel, Picture::fig2);
    m_ui.splitDrawing = new PictureBox(m_ui.resultPanel, Picture::fig1);
    for (PictureBox *drawing : {m_ui.splitDrawing, m_ui.foldedDrawing})
        drawing->setGeometry(16, 40, 313, 553);
    m_ui.foldedDrawing->hide();

    const struct
    {
        int x, y;
        const char *text;
    } labels[] = {{152, 56, "Reflektor"},  {160, 133, "Dipol"},     {152, 216, "Director1"},
                  {152, 296, "Director2"}, {152, 376, "Director3"}, {152, 456, "Director4"},
                  {152, 536, "Director5"}};
    for (int i = 0; i < 7; ++i) {
        m_ui.elementNames[i] = TextLabel(m_ui.resultPanel, labels[i].x, labels[i].y,
                                         QString::fromLatin1(labels[i].text));
        Restyle(m_ui.elementNames[i], SansFont(11, true));
    }

    m_ui.resultHeading = new QLabel(QStringLiteral("Antenne specifikationer"), m_ui.resultPanel);
    m_ui.resultHeading->setGeometry(8, 8, 569, 20);
    m_ui.resultHeading->setAlignment(Qt::AlignCenter);
    m_ui.resultHeading->setFont(ReferenceFont(16, true));

    new DrawingSheet(m_ui.resultPanel, {328, 40, 241, 529});
    m_ui.reportMemo = new ReportMemo(m_ui.resultPanel);
    m_ui.reportMemo->setGeometry(334, 48, kReportMemoWidth, 513);
    m_ui.reportMemo->setFont(ReportMemoFont());

    m_ui.constructionButton = PlainButton(m_ui.resultPanel, {326, 576, 243, 25},
                                          QString::fromUtf8(present::kShowConstructionButton));
    connect(m_ui.constructionButton, &QPushButton::clicked, this, &MainWindow::constructionClicked);
}

void MainWindow::BuildFooter()
{
    const QColor teal(0, 128, 128);
    m_ui.newestVersionLabel =
        TextLabel(this, 24, 638, QString::fromUtf8(present::kNewestVersionText));
    m_ui.downloadLink = TextLabel(this, 216, 638, DownloadLinkText());
    QFont link = ReferenceFont(11, true);
    Restyle(m_ui.newestVersionLabel, link);
    link.setUnderline(true);
    Restyle(m_ui.downloadLink, link);
    for (QLabel *label : {m_ui.newestVersionLabel, m_ui.downloadLink}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, teal);
        label->setPalette(palette);
    }
    m_ui.downloadLink->setCursor(Qt::PointingHandCursor);
    m_ui.downloadLink->installEventFilter(this);

    // In the free part of the footer, and usable exactly when printing is;
    // made first, so that the tab key meets it before the print button.
    m_ui.simulateButton =
        PlainButton(this, {488, 632, 153, 25}, QString::fromUtf8(present::kSimulateButton));
    m_ui.simulateButton->setEnabled(false);
    connect(m_ui.simulateButton, &QPushButton::clicked, this, &MainWindow::simulateClicked);
    m_ui.printButton =
        PlainButton(this, {648, 632, 200, 25}, QStringLiteral("Udskriv antenne specifikationer"));
    m_ui.printButton->setEnabled(false);
    connect(m_ui.printButton, &QPushButton::clicked, this, &MainWindow::printClicked);
    m_ui.quitButton = PlainButton(this, {856, 632, 82, 25}, QStringLiteral("Afslut"));
    connect(m_ui.quitButton, &QPushButton::clicked, this, &MainWindow::quitClicked);
}

void MainWindow::setConstructionWindow(ConstructionWindow *construction)
{
    m_construction = construction;
}

void MainWindow::setBrowserOpener(std::function<bool(const QString &)> open)
{
    m_openInBrowser = std::move(open);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_activated)
        return;
    if (const QScreen *desktop = screen())
        move(desktop->availableGeometry().center() - rect().center());
    FirstActivation();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui.downloadLink && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
        m_ui.downloadLink->rect().contains(
            static_cast<QMouseEvent *>(event)->position().toPoint())) {
        downloadLinkClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::FirstActivation()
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
        m_ui.elementNames[i]->hide();
    UpdateSpacingChoices(0);
}

void MainWindow::WithdrawResult()
{
    m_ui.resultPanel->hide();
    m_ui.printButton->setEnabled(false);
    m_ui.simulateButton->setEnabled(false);
    m_design.reset();
    OutdateSimulation();
}

void MainWindow::OutdateSimulation()
{
    // An open simulation stays readable, marked as of the design before.
    if (m_simulation)
        m_simulation->markOutdated();
    m_simulation = nullptr;
}

void MainWindow::SetPictureHeight(int height)
{
    m_ui.splitDrawing->resize(m_ui.splitDrawing->width(), height);
    m_ui.foldedDrawing->resize(m_ui.foldedDrawing->width(), height);
}

void MainWindow::entryModeChosen()
{
    WithdrawResult();
    UpdateEntryMode();
}

void MainWindow::UpdateEntryMode()
{
    if (m_ui.channelModeButton->isChecked()) {
        m_ui.frequencyEdit->clear();
        m_ui.mhzLabel->setEnabled(false);
        m_ui.frequencyEdit->setEnabled(false);
        m_ui.channelBox->setEnabled(true);
    } else {
        m_ui.channelBox->setCurrentIndex(-1);
        m_ui.mhzLabel->setEnabled(true);
        m_ui.frequencyEdit->setEnabled(true);
        m_ui.channelBox->setEnabled(false);
    }
    m_ui.calculateButton->setEnabled(false);
}

void MainWindow::channelChosen()
{
    std::optional<std::string> selected;
    if (m_ui.channelBox->currentIndex() >= 0)
        selected = m_ui.channelBox->currentText().toStdString();
    const bool usable = ApplyChannelSelection(
        m_state, selected ? std::optional<std::string_view>(*selected) : std::nullopt);
    m_ui.calculateButton->setEnabled(usable);
    WithdrawResult();
}

void MainWindow::frequencyEdited()
{
    const FrequencyEntry entry =
        ApplyFrequencyText(m_state, m_ui.frequencyEdit->text().toStdString());
    if (const char *message = FrequencyEntryMessage(entry))
        m_messages.showError(this, QString::fromUtf8(message));
    m_ui.calculateButton->setEnabled(entry == FrequencyEntry::Accepted);
    WithdrawResult();
}

int MainWindow::elementIndex() const
{
    for (int i = 0; i < 5; ++i)
        if (m_ui.elementCountButtons[i]->isChecked())
            return i;
    return -1;
}

void MainWindow::elementCountChosen()
{
    const int index = elementIndex();
    if (index < 0)
        return;
    SetPictureHeight(kPictureHeights[index]);
    for (int i = 3; i < 7; ++i)
        m_ui.elementNames[i]->setVisible(index >= i - 2);
    UpdateSpacingChoices(index);
    WithdrawResult();
}

void MainWindow::UpdateSpacingChoices(int index)
{
    const int count = index + kFewestElements;
    std::optional<Spacing> checked;
    for (std::size_t i = 0; i < kSpacingChoices.size(); ++i)
        if (m_ui.spacingButtons[i]->isChecked())
            checked = kSpacingChoices[i].spacing;
    // The choice moves before the buttons it leaves are disabled.
    const std::optional<Spacing> chosen = SpacingAfterCountChange(count, checked);
    for (std::size_t i = 0; i < kSpacingChoices.size(); ++i)
        if (chosen == kSpacingChoices[i].spacing)
            m_ui.spacingButtons[i]->setChecked(true);
    for (std::size_t i = 0; i < kSpacingChoices.size(); ++i)
        m_ui.spacingButtons[i]->setEnabled(SpacingOffered(count, kSpacingChoices[i].spacing));
}

void MainWindow::spacingChosen()
{
    WithdrawResult();
}

void MainWindow::splitDipoleChosen()
{
    WithdrawResult();
    m_ui.foldedDrawing->hide();
    m_ui.splitDrawing->show();
    m_state.bandwidthPct = kSplitDipoleBandwidthPct;
}

void MainWindow::foldedDipoleChosen()
{
    WithdrawResult();
    m_ui.foldedDrawing->show();
    m_ui.splitDrawing->hide();
    m_state.bandwidthPct = kFoldedDipoleBandwidthPct;
}

DesignChoices MainWindow::currentChoices() const
{
    DesignChoices choices;
    choices.elementIndex = elementIndex();
    const auto checked = [this](int i) { return m_ui.spacingButtons[i]->isChecked(); };
    choices.spacing = {checked(0), checked(1), checked(2), checked(3)};
    choices.mode = m_ui.channelModeButton->isChecked() ? EntryMode::Channel : EntryMode::Frequency;
    choices.channelText =
        m_ui.channelBox->currentIndex() >= 0 ? m_ui.channelBox->currentText().toStdString() : "";
    choices.dipole = m_ui.splitDipoleButton->isChecked() ? DipoleKind::Split : DipoleKind::Folded;
    return choices;
}

bool MainWindow::RunGuarded(const std::function<void()> &work,
                            const std::function<void()> &beforeMessage)
{
    try {
        work();
        return true;
    } catch (const RoundingOverflow &) {
        if (beforeMessage)
            beforeMessage();
        m_messages.showError(this, QString::fromUtf8(present::kOverflowMessage));
        return false;
    }
}

void MainWindow::calculateClicked()
{
    m_ui.reportMemo->clearLines();
    // A run that stops half way has no result to show or print: its memo is
    // cut short. It is withdrawn before the person is told; the design inputs
    // stay as they are, to be put right.
    const DesignChoices choices = currentChoices();
    const AntennaDesign design = MakeDesign(m_state, choices);
    if (m_construction)
        m_construction->setCalculatedChoices(choices);
    const bool done = RunGuarded(
        [this, &design] {
            // The construction window draws the design after the reflector's
            // line, which stops the run where it cannot round.
            const present::ReportText report = present::ReportOf(design);
            for (std::size_t i = 0; i <= report.lines.size(); ++i) {
                if (i == report.drawingAfter && m_construction)
                    m_construction->drawDesign(design);
                if (i < report.lines.size())
                    m_ui.reportMemo->appendLine(QString::fromStdString(report.lines[i]));
            }
            if (!report.whole)
                throw RoundingOverflow();
        },
        [this] { WithdrawResult(); });
    if (!done) {
        OpenConstructionToPutRight(choices);
        return;
    }
    m_ui.resultPanel->show();
    m_ui.printButton->setEnabled(true);
    m_ui.simulateButton->setEnabled(true);
    m_design = design;
    // Closing the construction window recalculates with the rods it applied,
    // while the result stays shown.
    if (m_simulation) {
        const sim::ModelResult now = sim::ModelFromDesign(design);
        if (!now.model || !m_simulation->showsDesign(*now.model))
            OutdateSimulation();
    }
}

void MainWindow::OpenConstructionToPutRight(const DesignChoices &choices)
{
    // The withdrawn result took the construction window's button with it, so
    // a value applied there that stops the run could not be reached again.
    // The window opens once after the message; closed without a change, it
    // stays closed until the next calculation.
    if (!m_construction || m_puttingConstructionRight ||
        !RunsWithTheStartingConstruction(m_state, choices))
        return;
    const QScopedValueRollback<bool> once(m_puttingConstructionRight, true);
    const DesignState before = m_state;
    m_construction->quietOverflowOnNextShowing();
    m_construction->showPanelFor(m_ui.splitDipoleButton->isChecked());
    m_construction->exec();
    // Closed without a change, the same values would only stop the run and
    // tell the same again; the result stays withdrawn until they change.
    if (m_state.rodDiameter != before.rodDiameter || m_state.foldDiameter != before.foldDiameter ||
        m_state.endGap != before.endGap)
        calculateClicked();
}

void MainWindow::constructionClicked()
{
    if (!m_construction)
        return;
    m_construction->showPanelFor(m_ui.splitDipoleButton->isChecked());
    m_construction->exec();
    calculateClicked();
}

void MainWindow::printClicked()
{
    if (!m_design)
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!m_printing.choosePrinter(printer, this))
        return;

    PrintoutInput input;
    input.lines = m_ui.reportMemo->displayedLines();
    input.elementCount = elementIndex() + 3;
    input.almdipol = m_ui.splitDipoleButton->isChecked();
    input.design = *m_design;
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

SimulationWindow *MainWindow::simulationWindow() const
{
    return m_simulation;
}

void MainWindow::setSimulationSeams(SimulationSeams seams)
{
    m_simulationSeams = std::move(seams);
}

void MainWindow::simulateClicked()
{
    if (!m_design)
        return;
    // The result shown has its window already, unless it was just closed.
    if (m_simulation && !m_simulation->isHidden()) {
        m_simulation->raise();
        m_simulation->activateWindow();
        return;
    }
    const sim::ModelResult modelled = sim::ModelFromDesign(*m_design);
    if (!modelled.model) {
        m_messages.showError(this, QString::fromStdString(present::FailureText(modelled.failure)));
        return;
    }
    m_simulation = new SimulationWindow(*modelled.model, m_simulationSeams.makeRunner, m_messages,
                                        m_printing, *m_simulationSeams.files, this);
    m_simulation->show();
    m_simulation->start();
}

void MainWindow::downloadLinkClicked()
{
    m_openInBrowser(DownloadPageAddress());
}

void MainWindow::quitClicked()
{
    close();
}

} // namespace korvatin
