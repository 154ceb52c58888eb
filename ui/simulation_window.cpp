/*
 * Runs nec2c on one antenna and shows the answer as figures, verdict, cut list, plots and
 * printouts. start() sends the session's deck to the runner; runnerFinished() reads the output
 * into m_session, and showRuns() redraws from there. Two further kinds of run can follow while the
 * window stays usable: the correction search, whose result becomes a second run in the session,
 * and the finer model, which adds an uncertainty to figures already shown. A changed rod, span or
 * polarisation goes through simulateAgain(), which cancels what runs and begins afresh, while
 * boom, mounting and cable factor just remake the cut list.
 */
#include "ui/simulation_window.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSize>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "analysis/measurement_file.h"
#include "analysis/simulation_runs.h"
#include "analysis/touchstone.h"
#include "building/cut_list.h"
#include "engine/number_text.h"
#include "engine/quoted_input.h"
#include "inputs/design_inputs.h"
#include "nec/nec_deck.h"
#include "nec/nec_output.h"
#include "nec/nec_runner.h"
#include "nec/received_band.h"
#include "presentation/face_text.h"
#include "presentation/measurement_text.h"
#include "presentation/pattern_text.h"
#include "presentation/run_status.h"
#include "presentation/cut_list_text.h"
#include "presentation/refusal_text.h"
#include "presentation/simulation_text.h"
#include "presentation/window_text.h"
#include "print/build_sheet_printer.h"
#include "print/simulation_printout.h"
#include "print/whole_file.h"
#include "resources/fonts.h"
#include "ui/file_seam.h"
#include "ui/guide_window.h"
#include "ui/measurement_panel.h"
#include "ui/message_seam.h"
#include "ui/print_seam.h"
#include "ui/simulation_plots.h"
#include "ui/widget_kit.h"

namespace korvatin {

namespace {

// The column's width for one design's figures, and for two side by side.
constexpr int kNarrowColumn = 400;
constexpr int kWideColumn = 520;
// What the desktop takes around a window: its frame and title bar.
const QSize kFrame(40, 60);

QFont SansFont(int pixels, bool bold = false)
{
    return ProgramFont(kSansFamily, pixels, bold);
}

// The plots on paper are laid out in half points, with lettering of the
// page's smallest size, and drawn at 300 dots to the inch.
constexpr int kUnitsPerPoint = 2;
// Pixels for one layout unit: 300 / 72 is about 4.17 pixels to a point, and half of that, about
// 2.08, to a half point.
constexpr qreal kPrintScale = 300.0 / 72.0 / kUnitsPerPoint;

const QColor kFailureColour(160, 0, 0);
const QColor kGoodColour(29, 94, 29);

// Colours through the palette, never a style sheet: a style sheet brings
// the style's own font back to the label it colours.
void Colour(QWidget *widget, const QColor &colour)
{
    // Changed on a copy of the widget's own palette, so that its other colours, such as a
    // background set before, stay.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// A label that wraps its text within the left column.
QLabel *ColumnText(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A scroll area gives its widget the height the widget's size hint asks for,
// and a layout of word-wrapped texts asks for their height at another width:
// past the foot of the screen the texts would be squeezed and cut. This keeps
// the column as tall as its texts need at the width it is shown in.
class ColumnHeight : public QObject
{
public:
    explicit ColumnHeight(QScrollArea *area) : QObject(area), m_area(area)
    {
        // The area must have its widget by now, as both are watched: the viewport for a new width,
        // the column for texts that ask for a new layout.
        area->viewport()->installEventFilter(this);
        area->widget()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
            fit();
        // The event is passed on in either case; the filter listens and takes nothing from the
        // scroll area or the column.
        return QObject::eventFilter(watched, event);
    }

private:
    // Finds the height the column's layout needs at the width its texts really have, and sets it
    // as the column's minimum. The scroll area then scrolls instead of squeezing the column below
    // that height.
    void fit()
    {
        QWidget *column = m_area->widget();
        const QLayout *layout = column ? column->layout() : nullptr;
        if (!layout || !layout->hasHeightForWidth())
            return;
        // The texts are set to a width of their own, narrower than the
        // column; the layout would reckon their height at the column's.
        int width = m_area->viewport()->width();
        // setColumnWidth() fixes the width of the parts, which also sets their maximum width.
        // Parts without a limit have Qt's very large default and do not narrow the result. With a
        // viewport of 420 and texts fixed at 400, the height is reckoned at 400.
        for (const QWidget *part : column->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            width = std::min(width, part->maximumWidth());
        const int height = layout->heightForWidth(width);
        // A new minimum brings a further layout request back to this filter. Setting it just when
        // it differs lets that round end.
        if (column->minimumHeight() != height)
            column->setMinimumHeight(height);
        // At once, not only after the scroll area's next layout.
        if (column->height() < height)
            column->resize(column->width(), height);
    }

    QScrollArea *m_area = nullptr;
};

// A row of the plots' grid that stretches only while its widget is shown;
// hidden, the widget leaves its height to the plots above it.
class StretchWhileShown : public QObject
{
public:
    StretchWhileShown(QGridLayout *grid, int row, int stretch, QWidget *widget)
        : QObject(widget), m_grid(grid), m_row(row), m_stretch(stretch)
    {
        widget->installEventFilter(this);
        // isHidden() tells whether the widget itself was hidden. isVisible() would be false here
        // for a shown widget too, as long as its window is not on screen yet.
        m_grid->setRowStretch(m_row, widget->isHidden() ? 0 : m_stretch);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // ShowToParent and HideToParent follow the widget's own show and hide, even while its
        // window is hidden. Show and Hide events would also come when the whole window is hidden
        // or shown again, with no change in the plots' grid.
        if (event->type() == QEvent::ShowToParent)
            m_grid->setRowStretch(m_row, m_stretch);
        else if (event->type() == QEvent::HideToParent)
            m_grid->setRowStretch(m_row, 0);
        return QObject::eventFilter(watched, event);
    }

private:
    QGridLayout *m_grid = nullptr;
    int m_row = 0;
    int m_stretch = 0;
};

// Swaps the chart of a view; the view hands the old one back to be deleted.
void ShowChart(QChartView *view, QChart *chart)
{
    QChart *old = view->chart();
    SpaceValueLines(chart);
    // The old chart was fetched before this call and is deleted after it, once the view no longer
    // draws it.
    view->setChart(chart);
    delete old;
}

// A chart with its title only, until there are curves to draw.
QChart *BlankChart(const QString &title, const QFont &font)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    QFont bold = font;
    bold.setBold(true);
    chart->setTitleFont(bold);
    chart->legend()->hide();
    return chart;
}

QChartView *PlotView(QWidget *parent, const QString &title, const QFont &font)
{
    auto *view = new QChartView(BlankChart(title, font), parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(240, 200);
    return view;
}

// A pattern's caption over its plot, on the plot's white: a long caption
// takes a second line in a narrow plot instead of being cut.
QWidget *Captioned(QChartView *view, QLabel *caption)
{
    // The box takes the view's place in the window, so it is made from the view's parent and size
    // policy before the view is moved into it. The caller puts the returned box in the grid, not
    // the view.
    auto *box = new QWidget(view->parentWidget());
    box->setSizePolicy(view->sizePolicy());
    box->setAutoFillBackground(true);
    QPalette white = box->palette();
    white.setColor(QPalette::Window, Qt::white);
    box->setPalette(white);
    caption->setParent(box);
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignCenter);
    caption->setFont(SansFont(11, true));
    view->setParent(box);
    auto *stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 6, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(caption);
    stack->addWidget(view, 1);
    return box;
}

const QString kTouchstoneFilter = QStringLiteral("Touchstone-filer (*.s1p);;Alle filer (*)");

struct MeasuredCurve
{
    QList<QPointF> swr; // (MHz, SWR)
    QString error;      // Danish, when there is no curve
    std::optional<sim::Measurement> measurement;
};

// The SWR a VNA measured, from its one-port Touchstone file, against the
// antenna's feed. The file is read no further than the reader would accept.
MeasuredCurve ReadMeasuredSwr(const QString &path, const sim::YagiModel &model)
{
    MeasuredCurve curve;
    const sim::MeasurementFile read =
        sim::ReadMeasurementFile(QFile::encodeName(path).toStdString(), sim::ReadRangeOf(model));
    // A curve comes back either with an error text or with a measurement, and callers test the
    // error before they read the measurement.
    if (!read.measurement) {
        curve.error = QString::fromStdString(present::UnreadableMeasurement(read));
        return curve;
    }
    const std::vector<sim::SwrPoint> swr =
        sim::MeasuredSwr(*read.measurement, sim::FeedImpedanceOhm(model.dipole));
    curve.swr.reserve(qsizetype(swr.size()));
    for (const sim::SwrPoint &point : swr)
        curve.swr.append({point.mhz, point.swr});
    curve.measurement = read.measurement;
    return curve;
}

} // namespace

SimulationSeams ProgramSimulationSeams()
{
    // Static, because the seams carry a bare pointer to it that must stay valid for as long as a
    // window uses it. The runners are the other way round: a new one for each call, owned by
    // whoever asked.
    static DialogFileSeam saveDialog;
    return {[] { return new sim::Nec2cRunner; }, &saveDialog};
}

// Builds the widgets and connects them, but does not start nec2c; start() does that. m_runner is
// made by calling m_makeRunner, and members are initialised in the order the class declares them,
// so m_makeRunner has to be declared first.
SimulationWindow::SimulationWindow(const sim::YagiModel &model,
                                   std::function<sim::NecRunner *()> makeRunner,
                                   MessageSeam &messages, PrintSeam &printing, FileSeam &files,
                                   QWidget *parent)
    : QWidget(parent, Qt::Window), m_session(model), m_makeRunner(std::move(makeRunner)),
      m_runner(m_makeRunner()), m_messages(messages), m_printing(printing), m_files(files)
{
    setObjectName(QStringLiteral("SimulationWindow"));
    // Closing destroys the window and, with it, the runners and timers that are its children.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(present::kSimulationWindowTitle));
    setFont(SansFont(12));
    // The factory returns a bare pointer. From here the window owns the runner and deletes it with
    // its other children.
    m_runner->setParent(this);
    connect(m_runner, &sim::NecRunner::finished, this, &SimulationWindow::runnerFinished);
    connect(m_runner, &sim::NecRunner::failed, this, &SimulationWindow::runnerFailed);

    auto *heading = new QLabel(QString::fromStdString(present::SimulationHeading()), this);
    heading->setFont(SansFont(18, true));
    designLine = new QLabel(QString::fromStdString(model.designLine), this);
    designLine->setFont(SansFont(13, true));
    designLine->setWordWrap(true);
    designLine->setTextInteractionFlags(Qt::TextSelectableByMouse);

    outdatedNote = new QLabel(this);
    outdatedNote->setWordWrap(true);
    outdatedNote->setFont(SansFont(12, true));
    outdatedNote->setFrameStyle(QFrame::Box | QFrame::Plain);
    outdatedNote->setMargin(4);
    outdatedNote->setAutoFillBackground(true);
    {
        QPalette palette = outdatedNote->palette();
        palette.setColor(QPalette::Window, QColor(255, 243, 196));
        palette.setColor(QPalette::WindowText, QColor(90, 67, 0));
        outdatedNote->setPalette(palette);
    }
    outdatedNote->hide();

    // The left column holds the figures and the sentences about them; it
    // scrolls when the screen is too low for all of it.
    auto *column = new QWidget;
    figurePanel = new QFrame(column);
    figurePanel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_figureGrid = new QGridLayout(figurePanel);
    m_figureGrid->setHorizontalSpacing(12);
    m_figureGrid->setVerticalSpacing(3);
    placeholder = new QLabel(figurePanel);
    placeholder->setWordWrap(true);
    m_figureGrid->addWidget(placeholder, 0, 0);

    tableLengths = ColumnText(column);
    tableLengths->hide();
    verdictHeading = new QLabel(QString::fromStdString(present::VerdictHeading()), column);
    verdictHeading->setFont(SansFont(12, true));
    verdictHeading->hide();
    verdict = ColumnText(column);
    bandLines = ColumnText(column);
    bandLines->setFont(SansFont(10));
    showBandLines();
    correctionHeading = new QLabel(QString::fromStdString(present::CorrectionHeading()), column);
    correctionHeading->setFont(SansFont(12, true));
    correctionHeading->hide();
    correction = ColumnText(column);
    correction->hide();

    const QFont plotFont = SansFont(11);
    gainPlot = PlotView(this, QString::fromStdString(present::GainPlotTitle()), plotFont);
    swrPlot = PlotView(this, QStringLiteral("SWR"), plotFont);
    patternPlot = PlotView(this, QString(), plotFont);
    elevationPlot = PlotView(this, QString(), plotFont);
    patternCaption = new QLabel(
        QString::fromStdString(present::PatternPlaneName(sim::PatternPlane::Horizontal)), this);
    elevationCaption = new QLabel(
        QString::fromStdString(present::PatternPlaneName(sim::PatternPlane::Vertical)), this);

    progress = new QProgressBar(this);
    progress->setRange(0, 0); // busy: nec2c tells nothing of how far it is
    progress->setFixedWidth(160);
    progress->setTextVisible(false);
    status = new QLabel(this);
    // A long text never widens the window.
    status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    tilpasLaengder = PlainButton(this, {}, QString::fromUtf8(present::kCorrectButton));
    // The buttons that need a result start out disabled and are enabled by runnerFinished().
    // Saving the deck needs no result, so gemNec is left enabled.
    tilpasLaengder->setEnabled(false);
    afbryd = PlainButton(this, {}, QString::fromUtf8(present::kCancelButton));
    afbryd->hide();
    gemNec = PlainButton(this, {}, QStringLiteral("Gem NEC-fil..."));
    gemS1p = PlainButton(this, {}, QStringLiteral("Gem S-parametre (.s1p)..."));
    gemS1p->setEnabled(false);
    indlaesMaaling = PlainButton(this, {}, QStringLiteral("Indlæs måling (.s1p)..."));
    indlaesMaaling->setEnabled(false);
    udskrivSimulering = PlainButton(this, {}, QStringLiteral("Udskriv simulering"));
    udskrivSimulering->setEnabled(false);
    udskrivByggeark = PlainButton(this, {}, QStringLiteral("Udskriv byggeark"));
    udskrivByggeark->setEnabled(false);
    luk = PlainButton(this, {}, QStringLiteral("Luk"));
    for (QPushButton *button :
         {tilpasLaengder, afbryd, gemNec, gemS1p, indlaesMaaling, udskrivSimulering,
          udskrivByggeark, luk})
        button->setMinimumSize(button->sizeHint().width() + 16, 25);
    connect(gemNec, &QPushButton::clicked, this, &SimulationWindow::gemNecClick);
    connect(gemS1p, &QPushButton::clicked, this, &SimulationWindow::gemS1pClick);
    connect(indlaesMaaling, &QPushButton::clicked, this, &SimulationWindow::indlaesMaalingClick);
    connect(udskrivSimulering, &QPushButton::clicked, this,
            &SimulationWindow::udskrivSimuleringClick);
    connect(udskrivByggeark, &QPushButton::clicked, this, &SimulationWindow::udskrivByggearkClick);
    connect(luk, &QPushButton::clicked, this, &QWidget::close);
    connect(tilpasLaengder, &QPushButton::clicked, this, &SimulationWindow::tilpasLaengderClick);
    connect(afbryd, &QPushButton::clicked, this, &SimulationWindow::afbrydClick);

    m_buildBox = makeBuildInputs(column);
    cutListHeading = new QLabel(column);
    cutListHeading->setFont(SansFont(12, true));
    skaereliste = new QTableWidget(0, 5, column);
    skaereliste->setHorizontalHeaderLabels(CutListColumns());
    skaereliste->verticalHeader()->hide();
    skaereliste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    skaereliste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    skaereliste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    skaereliste->setFocusPolicy(Qt::NoFocus);
    cutListNotes = ColumnText(column);
    for (QWidget *part :
         {static_cast<QWidget *>(cutListHeading), static_cast<QWidget *>(skaereliste),
          static_cast<QWidget *>(cutListNotes)})
        part->hide();

    auto *left = new QVBoxLayout(column);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(m_buildBox);
    left->addSpacing(8);
    left->addWidget(figurePanel);
    left->addWidget(bandLines);
    left->addSpacing(8);
    left->addWidget(tableLengths);
    left->addWidget(verdictHeading);
    left->addWidget(verdict);
    left->addSpacing(8);
    left->addWidget(correctionHeading);
    left->addWidget(correction);
    left->addSpacing(8);
    left->addWidget(cutListHeading);
    left->addWidget(skaereliste);
    left->addWidget(cutListNotes);
    left->addStretch(1);
    m_column = new QScrollArea(this);
    m_column->setWidget(column);
    m_column->setWidgetResizable(true);
    new ColumnHeight(m_column);
    m_column->setFrameShape(QFrame::NoFrame);
    m_column->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Sets a width on the build inputs, the figures, the texts and the cut list at once, so it has
    // to come after the last of them is made.
    setColumnWidth(kNarrowColumn);

    auto *plots = new QGridLayout;
    plots->addWidget(gainPlot, 0, 0, 1, 3);
    plots->addWidget(swrPlot, 1, 0);
    plots->addWidget(Captioned(patternPlot, patternCaption), 1, 1);
    plots->addWidget(Captioned(elevationPlot, elevationCaption), 1, 2);
    // The two rows of plots share the height about 5 to 6. While the measurement panel is shown,
    // its row joins with 4: of 750 pixels the rows get roughly 250, 300 and 200, as far as their
    // minimum heights allow.
    plots->setRowStretch(0, 5);
    plots->setRowStretch(1, 6);
    // Under the plots, once a measurement is loaded: where it was taken, both
    // SWR curves as the receiver sees them there, the trim and the Smith chart.
    maalingPanel = new MeasurementPanel(this);
    plots->addWidget(maalingPanel, 2, 0, 1, 2);
    new StretchWhileShown(plots, 2, 4, maalingPanel);

    auto *middle = new QHBoxLayout;
    middle->addWidget(m_column);
    middle->addLayout(plots, 1);

    auto *footer = new QHBoxLayout;
    footer->addWidget(progress);
    footer->addWidget(status, 1);
    footer->addWidget(tilpasLaengder);
    footer->addWidget(afbryd);
    footer->addWidget(gemNec);
    footer->addWidget(gemS1p);
    footer->addWidget(indlaesMaaling);
    footer->addWidget(udskrivSimulering);
    footer->addWidget(udskrivByggeark);
    // The builder's guide, also on F1.
    auto *guideButton = PlainButton(this, {}, QStringLiteral("Vejledning"));
    guideButton->setObjectName(QStringLiteral("guideButton"));
    guideButton->setMinimumSize(guideButton->sizeHint().width() + 16, 25);
    connect(guideButton, &QPushButton::clicked, this, [this] { ShowGuide(this); });
    OfferGuideOnF1(this);
    footer->addWidget(guideButton);
    footer->addWidget(luk);

    auto *whole = new QVBoxLayout(this);
    whole->addWidget(heading);
    whole->addWidget(designLine);
    whole->addWidget(outdatedNote);
    whole->addLayout(middle, 1);
    whole->addLayout(footer);

    m_clock = new QTimer(this);
    // The timer just refreshes the text. The time itself is read from m_elapsed, so a late tick
    // costs no seconds.
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &SimulationWindow::showElapsed);

    // Large enough for the plots, small enough for the screen it opens on,
    // with room left there for the window's frame and title.
    QSize size(1180, 780);
    // A screen with 1024 by 728 free gives at most 984 by 668 once the frame is taken off. Without
    // a screen to ask, the full size stands. The layout's minimum is applied last and wins, even
    // over the screen's limit.
    if (const QScreen *desktop = parent ? parent->screen() : screen())
        size = size.boundedTo(desktop->availableGeometry().size() - kFrame);
    resize(size.expandedTo(minimumSizeHint()));
}

// Builds the box of inputs from the session's model and m_inputs, so what is shown at first is
// what the first run uses. The handlers write accepted values back to the session or to m_inputs;
// a refused entry stays in its field with the reason under the inputs.
QWidget *SimulationWindow::makeBuildInputs(QWidget *parent)
{
    auto *box = new QGroupBox(QStringLiteral("Opbygning"), parent);
    auto *grid = new QGridLayout(box);
    grid->setVerticalSpacing(4);
    auto entry = [box](const QString &text) {
        auto *edit = new QLineEdit(text, box);
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000,000")) + 12);
        return edit;
    };
    auto row = [&](int at, const QString &name, QWidget *control, const QString &after) {
        // A measure's name takes two lines where the window is narrow.
        auto *label = new QLabel(name, box);
        label->setWordWrap(true);
        grid->addWidget(label, at, 0);
        grid->addWidget(control, at, 1);
        if (!after.isEmpty())
            grid->addWidget(new QLabel(after, box), at, 2);
    };
    roerDiameter = entry(QString::fromStdString(EntryText(m_session.model().rodDiameterCm)));
    bomDiameter = entry(QString::fromStdString(EntryText(m_inputs.boomDiameterCm)));
    forkortning = entry(QString::fromStdString(DecimalText(m_inputs.velocityFactor, 2)));
    montering = new QComboBox(box);
    for (const korvatin::MountingChoice &choice : kMountingChoices) {
        // The enum value travels as the item's data and is cast back in byggemaalChange(), so the
        // order and wording of the choices can change freely. The polarisation and the aim are
        // stored the same way.
        montering->addItem(QString::fromUtf8(choice.text), static_cast<int>(choice.mounting));
        if (choice.mounting == m_inputs.mounting)
            montering->setCurrentIndex(montering->count() - 1);
    }
    row(0, QString::fromUtf8(kRodName), roerDiameter, QStringLiteral("cm"));
    row(1, QString::fromUtf8(kBoomName), bomDiameter, QStringLiteral("cm"));
    grid->addWidget(new QLabel(QStringLiteral("Elementerne"), box), 2, 0);
    grid->addWidget(montering, 2, 1, 1, 2);
    row(3, QString::fromUtf8(kCableFactorName), forkortning, QString());
    auto *cables = new QLabel(QString::fromStdString(CablesText()), box);
    cables->setWordWrap(true);
    grid->addWidget(cables, 3, 2);
    // What the antenna is judged over: the design's own channel or block, or
    // a span of them; a typed frequency keeps the report's band.
    const QString own = OwnSpanEnd(m_session.design());
    auto *span = new QWidget(box);
    auto *spanRow = new QHBoxLayout(span);
    spanRow->setContentsMargins(0, 0, 0, 0);
    fraKanal = new QComboBox(span);
    tilKanal = new QComboBox(span);
    for (QComboBox *end : {fraKanal, tilKanal}) {
        for (const std::string &word : SpanEnds())
            end->addItem(QString::fromStdString(word));
        end->setCurrentText(own);
        end->setMaxVisibleItems(16);
    }
    spanRow->addWidget(new QLabel(QStringLiteral("fra"), span));
    spanRow->addWidget(fraKanal);
    spanRow->addWidget(new QLabel(QStringLiteral("til"), span));
    spanRow->addWidget(tilKanal);
    spanRow->addStretch(1);
    grid->addWidget(new QLabel(QStringLiteral("Modtages"), box), 4, 0);
    // An empty name means the design has no channel or block of its own. The two boxes still
    // exist, hidden, since the members and their connections refer to them, and a line about the
    // report's band takes their place.
    if (own.isEmpty()) {
        span->hide();
        grid->addWidget(new QLabel(QString::fromStdString(present::ReportBandLine()), box), 4, 1, 1,
                        2);
    } else {
        grid->addWidget(span, 4, 1, 1, 2);
    }
    inputError = new QLabel(box);
    inputError->setWordWrap(true);
    Colour(inputError, kFailureColour);
    inputError->hide();
    // How the antenna hangs: which of its planes is the horizontal one.
    polarisation = new QComboBox(box);
    for (const PolarisationChoice &choice : kPolarisationChoices) {
        polarisation->addItem(QString::fromUtf8(choice.text), static_cast<int>(choice.polarisation));
        if (choice.polarisation == m_session.model().polarisation)
            polarisation->setCurrentIndex(polarisation->count() - 1);
    }
    grid->addWidget(new QLabel(QString::fromUtf8(kPolarisationLabel), box), 5, 0);
    grid->addWidget(polarisation, 5, 1, 1, 2);
    // What the correction holds the antenna to, read when it is started.
    tilpasMaal = new QComboBox(box);
    for (const sim::CorrectionAim aim :
         {sim::CorrectionAim::FrontToBackAndSwr, sim::CorrectionAim::GainAndSwr})
        tilpasMaal->addItem(QString::fromStdString(present::AimChoiceText(aim)),
                            static_cast<int>(aim));
    grid->addWidget(new QLabel(QString::fromUtf8(present::kAimLabel), box), 6, 0);
    grid->addWidget(tilpasMaal, 6, 1, 1, 2);
    grid->addWidget(inputError, 7, 0, 1, 3);
    grid->setColumnStretch(2, 1);

    // Connected after the fields are filled. The combo boxes use activated, which comes from the
    // person's choice and not from a change made in code, but also when the same entry is chosen
    // again.
    connect(roerDiameter, &QLineEdit::editingFinished, this, &SimulationWindow::roerDiameterChange);
    connect(bomDiameter, &QLineEdit::editingFinished, this, &SimulationWindow::byggemaalChange);
    connect(forkortning, &QLineEdit::editingFinished, this, &SimulationWindow::byggemaalChange);
    connect(montering, &QComboBox::activated, this, &SimulationWindow::byggemaalChange);
    connect(fraKanal, &QComboBox::activated, this, &SimulationWindow::spanChange);
    connect(tilKanal, &QComboBox::activated, this, &SimulationWindow::spanChange);
    connect(polarisation, &QComboBox::activated, this, &SimulationWindow::polarisationChange);
    return box;
}

// One line serves all the inputs, so the latest check decides what it says. An empty message hides
// it, which is how the handlers clear an earlier complaint.
void SimulationWindow::showInputError(const QString &message)
{
    inputError->setText(message);
    inputError->setVisible(!message.isEmpty());
}

void SimulationWindow::roerDiameterChange()
{
    const BuildEntry rod = ReadBuildEntry(QString::fromUtf8(kRodName), roerDiameter->text());
    if (!rod.value) {
        showInputError(rod.error);
        return;
    }
    // Return in an unchanged field ends the edit too. A diameter equal to the one simulated clears
    // the error line and leaves the results alone instead of running nec2c again.
    if (*rod.value == m_session.model().rodDiameterCm) {
        showInputError({});
        return;
    }
    // The copy is of the session's current model, not of the design, so that a span or
    // polarisation chosen earlier is kept.
    sim::YagiModel changed = m_session.model();
    changed.rodDiameterCm = *rod.value;
    // Asked before simulateAgain(), which drops the old results: a rod that cannot be modelled
    // leaves the shown antenna and its figures in place.
    if (const sim::SimulationFailure failure = sim::ModelRefusal(changed)) {
        showInputError(QString::fromStdString(present::FailureText(failure)));
        return;
    }
    showInputError({});
    simulateAgain(changed);
}

void SimulationWindow::spanChange()
{
    // The two choices are joined into one span text, "A" and "B" giving "A-B", and read by the
    // span parser. The text must parse to a band, and that band must then suit the model's centre
    // frequency, before anything is changed.
    const QString text = fraKanal->currentText() + QLatin1Char('-') + tilKanal->currentText();
    const sim::SpanParse span = sim::ParseSpan(text.toStdString());
    if (!span.band) {
        showInputError(
            QString::fromStdString(present::SpanRefusal(text.toStdString(), span.error)));
        return;
    }
    if (const std::string error = sim::ReceivedBandError(*span.band, m_session.model().centreMHz);
        !error.empty()) {
        showInputError(QString::fromStdString(present::ReceivedBandRefusal(error)));
        return;
    }
    showInputError({});
    const sim::YagiModel received = sim::WithReceivedBand(m_session.model(), *span.band);
    // Choosing the same ends again gives the same band edges, and the results stay. Both edges are
    // compared, as a new span may share one of them with the old.
    if (received.bandLowMHz != m_session.model().bandLowMHz ||
        received.bandHighMHz != m_session.model().bandHighMHz)
        simulateAgain(received);
}

void SimulationWindow::polarisationChange()
{
    const auto chosen = static_cast<Polarisation>(polarisation->currentData().toInt());
    // Picking the entry already in force would otherwise throw away the figures and any correction
    // for nothing.
    if (chosen == m_session.model().polarisation)
        return;
    sim::YagiModel turned = m_session.model();
    turned.polarisation = chosen;
    simulateAgain(turned);
}

// Reads boom, cable factor and mounting together and takes them over as a set. m_inputs is
// replaced after the last check has passed, so a refused value leaves the cut list on the previous
// set. None of the three is part of the model nec2c simulates, so the simulation and a running
// correction go on untouched.
void SimulationWindow::byggemaalChange()
{
    const BuildEntry boom = ReadBuildEntry(QString::fromUtf8(kBoomName), bomDiameter->text());
    const BuildEntry factor =
        ReadBuildEntry(QString::fromUtf8(kCableFactorName), forkortning->text());
    if (!boom.value || !factor.value) {
        // With both fields unreadable the boom's message comes first; the factor's shows at the
        // next check, once the boom is right.
        showInputError(!boom.value ? boom.error : factor.error);
        return;
    }
    sim::BuildInputs inputs;
    inputs.boomDiameterCm = *boom.value;
    inputs.velocityFactor = *factor.value;
    inputs.mounting = static_cast<sim::BoomMounting>(montering->currentData().toInt());
    if (const std::string error = present::BuildInputsError(inputs, m_session.model());
        !error.empty()) {
        showInputError(QString::fromStdString(error));
        return;
    }
    showInputError({});
    m_inputs = inputs;
    showCutList();
}

// Puts the window back to where it was before its first result, for another model, and starts
// nec2c. The order matters: the old runs are cancelled before the session changes, so that their
// output is not taken for the new model's, and start() comes last because it sends the new
// session's deck.
void SimulationWindow::simulateAgain(const sim::YagiModel &model)
{
    // Whatever ran for the rod before is of no use now.
    cancelRuns();
    afbryd->hide();
    m_session.startOver(model);
    showBandLines();
    // A timer for the next plot may still be waiting. It finds this list empty and does nothing,
    // so no curve of the old antenna is drawn over the blank charts.
    m_pendingPlots.clear();
    designLine->setText(DesignLineWithRod(m_session.model(), m_session.design().rodDiameterCm));
    // Clears the old figures. This also takes the placeholder out of the grid and hides it, which
    // is why it is put back and shown right after.
    showFigures({});
    m_figureGrid->addWidget(placeholder, 0, 0, 1, -1);
    placeholder->show();
    Colour(placeholder, palette().color(QPalette::WindowText));
    for (QWidget *stale :
         {static_cast<QWidget *>(tableLengths), static_cast<QWidget *>(verdictHeading),
          static_cast<QWidget *>(verdict), static_cast<QWidget *>(correctionHeading),
          static_cast<QWidget *>(correction)})
        stale->hide();
    setColumnWidth(kNarrowColumn);
    // Each blank chart keeps the title of the one it replaces, and ShowChart() deletes the old
    // chart after its title has been read.
    for (QChartView *plot : {gainPlot, swrPlot, patternPlot, elevationPlot})
        ShowChart(plot, BlankChart(plot->chart()->title(), SansFont(11)));
    udskrivSimulering->setEnabled(false);
    tilpasLaengder->setEnabled(false);
    // The session has no runs now, so this hides the cut list.
    showCutList();
    // A correction leaves the bar counting its runs. The range 0 to 0 makes it a busy bar again.
    progress->setRange(0, 0);
    start();
}

// Remakes the cut list from the shown antenna and m_inputs. Before a simulation it just hides the
// three parts, so simulateAgain() can call it too. Once lengths are corrected the list is of
// those, and its heading says so.
void SimulationWindow::showCutList()
{
    const bool shown = m_session.isSimulated();
    for (QWidget *part :
         {static_cast<QWidget *>(cutListHeading), static_cast<QWidget *>(skaereliste),
          static_cast<QWidget *>(cutListNotes)})
        part->setVisible(shown);
    if (!shown)
        return;
    const sim::YagiModel &antenna = shownAntenna();
    sim::CutList list;
    // This runs inside slots, and an exception must not pass through Qt's event loop. A figure too
    // large to round is told in the error line instead.
    try {
        list = sim::MakeCutList(antenna, m_inputs);
    } catch (const RoundingOverflow &) {
        showInputError(QString::fromUtf8(present::kOverflowMessage));
        return;
    }
    cutListHeading->setText(CutListHeading(m_session.isCorrected(), antenna.rodDiameterCm));
    const QList<CutRow> rows = CutRows(list);
    skaereliste->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const CutRow &row = rows[r];
        const QString cells[] = {row.name, row.position, row.length, row.boomCorrection, row.cut};
        for (int c = 0; c < 5; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignVCenter | (c == 0 ? Qt::AlignLeft : Qt::AlignRight));
            // The table owns the item and deletes the one that stood in the cell, so filling it
            // again leaves nothing behind.
            skaereliste->setItem(r, c, item);
        }
    }
    // Rows as tall as the font needs with room above and below, and the
    // table as tall as its rows: the column scrolls, not the table.
    const int rowHeight = skaereliste->fontMetrics().height() + 8;
    skaereliste->verticalHeader()->setDefaultSectionSize(rowHeight);
    skaereliste->verticalHeader()->setMinimumSectionSize(rowHeight);
    skaereliste->resizeColumnsToContents();
    // The columns were just fitted to their contents. The first now takes what is left of the
    // table's fixed width, so the figures keep their room and the names get the rest.
    skaereliste->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // With rows of 24, a header of 26, a frame of 1 and 12 rows the table is 26 + 288 + 2 = 316
    // high. Its own scroll bars are off, so a smaller height would cut off the last rows.
    skaereliste->setFixedHeight(skaereliste->horizontalHeader()->sizeHint().height() +
                                rowHeight * int(rows.size()) + 2 * skaereliste->frameWidth());
    cutListNotes->setText(CutListNotes(list).join(QLatin1Char('\n')));
}

// Sets the width of the left column's main parts and of the scroll area around them. A width of
// 400 with a scroll bar of 16 gives an area of 420. ColumnHeight::fit() reads the fixed widths
// back as maximum widths, so they also decide the height the column gets.
void SimulationWindow::setColumnWidth(int width)
{
    for (QWidget *part :
         {m_buildBox, static_cast<QWidget *>(figurePanel), static_cast<QWidget *>(tableLengths),
          static_cast<QWidget *>(verdict), static_cast<QWidget *>(correction),
          static_cast<QWidget *>(skaereliste), static_cast<QWidget *>(cutListNotes)})
        part->setFixedWidth(width);
    // The scroll bar beside the column, whether it shows or not, so the
    // plots do not jump when it comes.
    m_column->setFixedWidth(width + m_column->verticalScrollBar()->sizeHint().width() + 4);
}

// The runs are stopped in the destructor's body, while the members that cancelRuns() reads still
// exist. The runners are child objects and are deleted later, by the base class.
SimulationWindow::~SimulationWindow()
{
    // The window may go with the main window while nec2c still works.
    cancelRuns();
}

// Stops the main run, the correction and the finer run. Called for another model, on closing and
// on destruction. A window that is closed comes here twice, so a second call has to find nothing
// left to stop.
void SimulationWindow::cancelRuns()
{
    cancelFiner();
    if (m_correction)
        m_correction->cancel();
    if (m_runner->isRunning())
        m_runner->cancel();
}

// True while any of the three kinds of run is at work. The finer run counts as well, although no
// progress is shown for it.
bool SimulationWindow::isRunning() const
{
    return m_runner->isRunning() || isCorrecting() ||
           (m_finerRunner && m_finerRunner->isRunning());
}

bool SimulationWindow::isCorrecting() const
{
    return m_correction && m_correction->isRunning();
}

// Compares with the design the window was opened for. A rod, span or polarisation changed in this
// window makes no difference to the answer.
bool SimulationWindow::showsDesign(const sim::YagiModel &model) const
{
    return m_session.isOfDesign(model);
}

// Sends the session's deck to nec2c and returns at once; the answer comes to runnerFinished() or
// runnerFailed(). It expects the placeholder to be in the figure grid, where the constructor and
// simulateAgain() put it.
void SimulationWindow::start()
{
    placeholder->setText(QString::fromStdString(present::FiguresComingText()));
    m_elapsed.start();
    showElapsed();
    m_clock->start();
    progress->show();
    // An empty deck means the model could not be written as one. The clock and bar already run at
    // this point, so stopProgress() ends them, and DeckRefusal() is asked with the same model and
    // sweep for the reason.
    if (m_session.deck().isEmpty()) {
        // No deck for nec2c: the simulation's own sentence says why.
        stopProgress(QString::fromStdString(present::SimulationFailedStatus()), true);
        placeholder->setText(
            QString::fromStdString(present::SimulationFailedStatus()) + QStringLiteral("\n\n") +
            QString::fromStdString(present::FailureText(
                sim::DeckRefusal(m_session.model(), sim::PlanSweep(m_session.model())))));
        Colour(placeholder, kFailureColour);
        return;
    }
    m_runner->start(m_session.deck());
}

void SimulationWindow::showElapsed()
{
    // Whole seconds, rounded down: 2999 ms still reads as 2.
    const qint64 seconds = m_elapsed.elapsed() / 1000;
    status->setText(QString::fromStdString(present::SimulatingStatus(int(seconds))));
}

void SimulationWindow::stopProgress(const QString &text, bool failure)
{
    // The clock stops before the text is set, since its next tick would write the elapsed seconds
    // over it.
    m_clock->stop();
    progress->hide();
    showStatus(text, failure);
}

void SimulationWindow::showStatus(const QString &text, bool failure)
{
    status->setText(text);
    // Font and colour are set for both cases, so that an ordinary message after a failure loses
    // the bold red.
    status->setFont(SansFont(12, failure));
    Colour(status, failure ? kFailureColour : palette().color(QPalette::WindowText));
}

// Reached from the runner's signal and from runnerFinished() when the output cannot be read. The
// session is told nothing, so isSimulated() stays false and the handlers that need a result go on
// refusing.
void SimulationWindow::runnerFailed(const sim::SimulationFailure &failure)
{
    // The failure's sentence names the cause; the panel has room for all of it.
    const QString failed = QString::fromStdString(present::SimulationFailedStatus());
    stopProgress(failed, true);
    placeholder->setText(failed + QStringLiteral("\n\n") +
                         QString::fromStdString(present::FailureText(failure)));
    Colour(placeholder, kFailureColour);
}

// Takes nec2c's text from output to screen. The session must have the result before showRuns(),
// which draws from the session's runs, and the buttons that need a result are enabled at the end.
void SimulationWindow::runnerFinished(const QString &output)
{
    const sim::ReadResult read = sim::ReadNecOutput(output.toStdString());
    if (!read.output) {
        runnerFailed(read.failure);
        return;
    }
    m_session.simulated(*read.output);
    stopProgress(QString::fromStdString(present::SimulatedStatus(m_elapsed.elapsed() / 1000.0)),
                 false);
    showRuns();
    // Models queued for an earlier result are dropped, so the finer runner works on the antenna
    // just shown.
    cancelFiner();
    simulateFiner(m_session.model());
    udskrivSimulering->setEnabled(true);
    udskrivByggeark->setEnabled(true);
    tilpasLaengder->setEnabled(true);
    gemS1p->setEnabled(true);
    indlaesMaaling->setEnabled(true);
}

// Starts the search for lengths that suit the rods. The search object is made at the first click
// and kept for later ones, and its answers come through the three signals connected here.
void SimulationWindow::tilpasLaengderClick()
{
    if (!m_session.isSimulated() || isCorrecting())
        return;
    if (!m_correction) {
        // The search gets a runner of its own. With m_runner, the output of every trial antenna
        // would reach runnerFinished() and be shown as the result.
        sim::NecRunner *runner = m_makeRunner();
        m_correction = new sim::CorrectionRunner(*runner, this);
        // The search's runner goes with the search, after it.
        runner->setParent(m_correction);
        connect(m_correction, &sim::CorrectionRunner::progress, this,
                &SimulationWindow::correctionProgress);
        connect(m_correction, &sim::CorrectionRunner::finished, this,
                &SimulationWindow::correctionFinished);
        connect(m_correction, &sim::CorrectionRunner::failed, this,
                &SimulationWindow::correctionFailed);
    }
    tilpasLaengder->setEnabled(false);
    afbryd->show();
    progress->setRange(0, sim::CorrectionSearch::kMaxRuns);
    progress->setValue(0);
    progress->show();
    showStatus(QString(), false);
    // Gives the bar and the status their first count, before any run of the search has ended.
    correctionProgress(0, sim::CorrectionSearch::kMaxRuns);
    // Restarted for the time correctionFinished() reports. The clock is left stopped, as its ticks
    // would write the simulation's text over the count of runs.
    m_elapsed.start();
    sim::CorrectionSettings settings;
    // Read at the click. Another aim chosen while the search runs counts for the next one.
    settings.aim = static_cast<sim::CorrectionAim>(tilpasMaal->currentData().toInt());
    m_correction->setSettings(settings);
    // The search starts from the simulated model, whose lengths are the printed ones, also when
    // corrected lengths are on show.
    m_correction->start(m_session.model());
}

void SimulationWindow::correctionProgress(int runsDone, int maxRuns)
{
    // A dipole moved to match the feed takes runs beyond the search's own.
    progress->setMaximum(maxRuns);
    // The maximum is raised first, because a progress bar ignores a value outside its range.
    progress->setValue(runsDone);
    status->setText(QString::fromStdString(present::CorrectingStatus(runsDone, maxRuns)));
}

void SimulationWindow::afbrydClick()
{
    // A click can still arrive after the search has ended, and then there is nothing to cancel and
    // its result stays.
    if (!isCorrecting())
        return;
    // Only the search stops: the finer model of the figures shown still
    // brings their ±.
    m_correction->cancel();
    afbryd->hide();
    tilpasLaengder->setEnabled(true);
    stopProgress(QString::fromStdString(present::CorrectionCancelledStatus()), false);
}

// The session is left alone, so the figures shown before the search stay valid, and the button is
// enabled for another try.
void SimulationWindow::correctionFailed(const sim::SimulationFailure &failure)
{
    afbryd->hide();
    tilpasLaengder->setEnabled(true);
    stopProgress(QString::fromStdString(
                     present::CorrectionFailedStatus(present::FailureText(failure))),
                 true);
}

// Puts the corrected antenna beside the printed one. The session is told first, since showRuns()
// decides on one or two columns by asking it. The finer run for the corrected lengths queues
// behind the printed antenna's if that is still at work.
void SimulationWindow::correctionFinished(const sim::CorrectionResult &result)
{
    afbryd->hide();
    m_session.corrected(result);
    stopProgress(QString::fromStdString(
                     present::CorrectedStatus(result.runs, m_elapsed.elapsed() / 1000.0)),
                 false);
    showRuns();
    simulateFiner(result.model);
}

// Queues a model for the run with doubled segments. The runner is a twin of the main one, asked
// for at first need; when there is none, m_finerRefused remembers it and the figures stay without
// ±.
void SimulationWindow::simulateFiner(const sim::YagiModel &model)
{
    if (!m_finerRunner && !m_finerRefused) {
        std::unique_ptr<sim::NecRunner> twin = m_runner->twin();
        m_finerRefused = !twin;
        if (twin) {
            // The pointer passes from the unique_ptr to the window's child objects, so it has one
            // owner at a time.
            m_finerRunner = twin.release();
            m_finerRunner->setParent(this);
            connect(m_finerRunner, &sim::NecRunner::finished, this,
                    &SimulationWindow::finerFinished);
            // A finer model that cannot be run leaves the figures without ±.
            connect(m_finerRunner, &sim::NecRunner::failed, this, [this] {
                // The first entry is the model whose run just failed. It goes, and the next one
                // gets its turn.
                if (!m_finerModels.isEmpty())
                    m_finerModels.removeFirst();
                startFiner();
            });
        }
    }
    if (!m_finerRunner)
        return;
    // While the runner works, the first entry is the model it works on and the rest wait.
    // finerFinished() relies on this to know whose output it has been given.
    m_finerModels << model;
    if (!m_finerRunner->isRunning())
        startFiner();
}

// Starts the first model that gives a deck and leaves it at the head of the queue. With A and B
// queued and no finer deck for A, A is removed, B is started, and the queue holds B until its
// output comes.
void SimulationWindow::startFiner()
{
    while (!m_finerModels.isEmpty()) {
        const QString deck = FinerDeckOf(m_finerModels.first());
        if (!deck.isEmpty()) {
            m_finerRunner->start(deck);
            return;
        }
        m_finerModels.removeFirst();
    }
}

void SimulationWindow::cancelFiner()
{
    // Emptied before the cancel, so an answer that still arrives finds no model to belong to and
    // is dropped.
    m_finerModels.clear();
    if (m_finerRunner && m_finerRunner->isRunning())
        m_finerRunner->cancel();
}

void SimulationWindow::finerFinished(const QString &output)
{
    if (m_finerModels.isEmpty())
        return;
    // Taken off the queue before the output is read, so that output that cannot be read does not
    // hold up the models behind it.
    const sim::YagiModel model = m_finerModels.takeFirst();
    const sim::ReadResult read = sim::ReadNecOutput(output.toStdString());
    // False when the antenna has been replaced in the meantime; the figures then stay as they are.
    // Otherwise just figures and verdict are written again, since the plots do not draw the finer
    // model.
    if (read.output && m_session.simulatedFiner(model, *read.output)) {
        showFigures(FigureSections(m_session.runs()));
        verdict->setText(VerdictLines(m_session.runs()).join(QStringLiteral("\n\n")));
    }
    startFiner();
}

PlotBand SimulationWindow::band() const
{
    const sim::YagiModel &model = m_session.model();
    return {model.bandLowMHz, model.bandHighMHz, model.centreMHz};
}

// An empty list means no correction. showRuns() hides the section then, and printout() leaves its
// note out.
QStringList SimulationWindow::correctionLines() const
{
    const sim::CorrectionResult *result = m_session.correction();
    return result ? CorrectionLines(*result) : QStringList();
}

// The report's lengths, simulated first, are named the table's, with the
// warning in red when they do not suit the rods.
void SimulationWindow::showTableLengths()
{
    // The first run is the printed lengths both before and after a correction.
    const SimulationRun &printed = m_session.runs().first();
    const std::optional<std::string> warning =
        present::TableLengthsWarning(printed.model, printed.figures);
    QString text = QString::fromStdString(present::TableLengthsNote(printed.model));
    if (warning)
        text += QLatin1Char(' ') + QString::fromStdString(*warning);
    tableLengths->setText(text);
    // Set in both cases, because the label is used again and would keep the red of an earlier
    // warning.
    Colour(tableLengths, warning ? kFailureColour : palette().color(QPalette::WindowText));
    tableLengths->show();
}

// Which band is the report's and which the verdict judges, as the page says it.
void SimulationWindow::showBandLines()
{
    const sim::YagiModel &judged = m_session.model();
    QStringList lines;
    for (const std::string &line :
         present::BandLines(judged.reportLowMHz, judged.reportHighMHz, judged))
        lines << QString::fromStdString(line);
    bandLines->setText(lines.join(QLatin1Char('\n')));
}

// Redraws everything that depends on the session's runs: the texts at once, the plots one by one
// afterwards. It needs a simulated session, as it reads the first run and the compared antenna
// without asking whether they exist; runnerFinished() and correctionFinished() both tell the
// session first.
void SimulationWindow::showRuns()
{
    const QStringList correctionText = correctionLines();
    // Two columns of figures need a wider panel.
    setColumnWidth(m_session.isCorrected() ? kWideColumn : kNarrowColumn);
    showFigures(FigureSections(m_session.runs()));
    correctionHeading->setVisible(!correctionText.isEmpty());
    correction->setVisible(!correctionText.isEmpty());
    correction->setText(correctionText.join(QStringLiteral("\n\n")));
    showTableLengths();
    verdictHeading->show();
    verdict->setText(VerdictLines(m_session.runs()).join(QStringLiteral("\n\n")));
    // Red or green tells one antenna's verdict; beside a correction each
    // verdict speaks for itself under its name.
    Colour(verdict, m_session.isCorrected() ? palette().color(QPalette::WindowText)
                    : m_session.runs().first().figures.detuned ? kFailureColour
                                                               : kGoodColour);
    verdict->show();
    showCutList();

    maalingPanel->setAntenna(*m_session.comparedAntenna());
    // The curves are made once and copied into the plots' functions, which run in later turns of
    // the event loop when this function's locals are gone.
    QList<PlotRun> curves;
    for (const SimulationRun &run : m_session.runs())
        curves << PlotRunOf(run);
    const QFont font = SansFont(11);
    const PlotBand plotBand = band();
    const double patternMHz = m_session.runs().first().output.patternMHz;
    const Polarisation hung = m_session.model().polarisation;
    const auto title = [=](sim::PatternPlane plane) {
        return QString::fromStdString(present::PatternTitleAt(plane, hung, patternMHz));
    };
    // One plot in each turn of the event loop, painted before the next is
    // made, so that the window never stands still for long.
    m_pendingPlots = {
        [=, this] { ShowChart(gainPlot, GainChart(curves, plotBand, font)); },
        [=, this] { ShowChart(swrPlot, swrChart(curves, font)); },
        [=, this] {
            patternCaption->setText(title(sim::PatternPlane::Horizontal));
            ShowChart(patternPlot,
                      PatternChart(curves, sim::PatternPlane::Horizontal, QString(), font));
        },
        [=, this] {
            elevationCaption->setText(title(sim::PatternPlane::Vertical));
            ShowChart(elevationPlot,
                      PatternChart(curves, sim::PatternPlane::Vertical, QString(), font));
        },
    };
    // A delay of 0 lets the texts set above be painted before the first chart is made.
    QTimer::singleShot(0, this, &SimulationWindow::showNextPlot);
}

// Used by the window, by a newly loaded measurement and by the printout, so the measured curve
// appears in all three. simulateAgain() keeps the measurement, and it is drawn again beside the
// next antenna's curves. The caller owns the chart.
QChart *SimulationWindow::swrChart(const QList<PlotRun> &curves, const QFont &font) const
{
    QChart *chart = SwrChart(curves, band(), FeedText(m_session.model().dipole), font);
    if (!m_measuredSwr.isEmpty())
        AddMeasuredSwr(chart, m_measuredSwr, m_measuredName);
    return chart;
}

void SimulationWindow::showNextPlot()
{
    // simulateAgain() may have emptied the list after the timer was set.
    if (m_pendingPlots.isEmpty())
        return;
    // Taken off the list and then called, so the test below sees what is left. Four plots take
    // four turns, and the last one sets no new timer.
    m_pendingPlots.takeFirst()();
    if (!m_pendingPlots.isEmpty())
        QTimer::singleShot(0, this, &SimulationWindow::showNextPlot);
}

void SimulationWindow::showFigures(const QList<FigureSection> &sections)
{
    // The panel is built afresh: a second design adds a column, and the
    // headings move down.
    while (QLayoutItem *item = m_figureGrid->takeAt(0)) {
        // The layout's item does not own its widget, so both are deleted. The placeholder is
        // spared, because simulateAgain() puts the same label back.
        if (item->widget() != placeholder)
            delete item->widget();
        delete item;
    }
    // A grid keeps the row heights it was given after its items are gone. Without this reset, a
    // heading's extra height would stay on a row that now holds figures.
    for (int row = 0; row < m_figureGrid->rowCount(); ++row)
        m_figureGrid->setRowMinimumHeight(row, 0);
    placeholder->hide();
    int row = 0;
    // The names take row 0 in columns 1 and 2, as column 0 holds the figures' labels. A first
    // section with two figures then has its heading in row 1 and the figures in rows 2 and 3.
    if (m_session.isCorrected()) {
        for (int i = 0; i < m_session.runs().size(); ++i) {
            auto *name = new QLabel(m_session.runs()[i].name, figurePanel);
            name->setFont(SansFont(12, true));
            m_figureGrid->addWidget(name, row, i + 1);
        }
        ++row;
    }
    for (const FigureSection &section : sections) {
        auto *heading = new QLabel(section.heading, figurePanel);
        heading->setFont(SansFont(12, true));
        // A heading stands a line's height below the figures before it.
        if (row > 0)
            m_figureGrid->setRowMinimumHeight(row, 2 * heading->fontMetrics().height());
        // The span of -1 reaches the grid's right edge whether there are one or two columns of
        // values. The heading sits at the foot of its double height, which leaves the gap above
        // it.
        m_figureGrid->addWidget(heading, row++, 0, 1, -1, Qt::AlignBottom);
        for (const FigureRow &figure : section.rows) {
            m_figureGrid->addWidget(new QLabel(figure.label, figurePanel), row, 0);
            for (int i = 0; i < figure.values.size(); ++i) {
                auto *value = new QLabel(figure.values[i], figurePanel);
                value->setTextInteractionFlags(Qt::TextSelectableByMouse);
                m_figureGrid->addWidget(value, row, i + 1);
            }
            ++row;
        }
    }
    // The labels take the spare width, which holds the values together at the right.
    m_figureGrid->setColumnStretch(0, 1);
}

// Tells the person that the results no longer match the main window. The flag keeps a second call
// from adding the mark to the title again, and printout() reads it to put the same note on paper.
void SimulationWindow::markOutdated()
{
    if (m_outdated)
        return;
    m_outdated = true;
    outdatedNote->setText(QString::fromUtf8(present::kOutdatedNote));
    outdatedNote->show();
    setWindowTitle(windowTitle() + QString::fromUtf8(present::kOutdatedTitleMark));
}

void SimulationWindow::closeEvent(QCloseEvent *event)
{
    // Stopped here already, as the window's deletion after closing may come in a later turn of the
    // event loop, with output or a tick arriving before it.
    cancelRuns();
    m_clock->stop();
    QWidget::closeEvent(event);
}

void SimulationWindow::gemNecClick()
{
    const QString suggested = QStringLiteral("korvatin-%1el-%2MHz.nec")
                                  .arg(m_session.model().elementCount)
                                  .arg(QString::fromStdString(DecimalText(m_session.model().centreMHz, 2)));
    QString path = m_files.chooseSaveFile(this, QStringLiteral("Gem NEC-fil"), suggested,
                                          QStringLiteral("NEC-filer (*.nec);;Alle filer (*)"));
    // An empty path means that no file was chosen.
    if (path.isEmpty())
        return;
    // A name typed as "antenna" becomes "antenna.nec", while one that has an ending keeps it.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".nec");
    const QString error = WriteWholeFile(path, shownDeck().toUtf8());
    if (!error.isEmpty()) {
        m_messages.showError(this, error);
        return;
    }
    const bool corrected = m_session.isCorrected();
    // showStatus() and not stopProgress(): the deck can be saved while nec2c runs, and the clock
    // and the bar have to go on.
    showStatus(
        QString::fromStdString(present::DeckSavedText(QFileInfo(path).fileName().toStdString(),
                                                      corrected, shownAntenna().rodDiameterCm)),
        false);
}

// The session's deck stays that of the simulated model after a correction, so the corrected
// antenna's deck is written anew. The added comment card tells which lengths the file holds.
QString SimulationWindow::shownDeck() const
{
    const bool corrected = m_session.isCorrected();
    const sim::YagiModel &antenna = shownAntenna();
    return DeckWithComment(corrected ? DeckOf(antenna) : m_session.deck(),
                           DeckLengthsComment(corrected, antenna.rodDiameterCm));
}

void SimulationWindow::gemS1pClick()
{
    if (!m_session.isSimulated())
        return;
    // After a correction the window shows the antenna cut to the new lengths.
    const SimulationRun &run = m_session.runs().last();
    const QString suggested = QStringLiteral("korvatin-%1el-%2MHz.s1p")
                                  .arg(run.model.elementCount)
                                  .arg(QString::fromStdString(DecimalText(run.model.centreMHz, 2)));
    QString path = m_files.chooseSaveFile(this, QStringLiteral("Gem S-parametre"), suggested,
                                          kTouchstoneFilter);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".s1p");
    // A copy, so that the run's name can be added to the design line in the file without changing
    // the session. The name is empty until a correction puts two antennas side by side.
    sim::YagiModel model = run.model;
    if (!run.name.isEmpty())
        model.designLine += " (" + run.name.toStdString() + ")";
    const QString error =
        WriteWholeFile(path, QByteArray::fromStdString(present::SimulatedTouchstone(model, run.output)));
    if (!error.isEmpty()) {
        m_messages.showError(this, error);
        return;
    }
    stopProgress(QString::fromStdString(present::TouchstoneSavedText(
                     run.name.toStdString(), QFileInfo(path).fileName().toStdString())),
                 false);
}

void SimulationWindow::indlaesMaalingClick()
{
    if (!m_session.isSimulated())
        return;
    const QString path =
        m_files.chooseOpenFile(this, QStringLiteral("Indlæs måling"), kTouchstoneFilter);
    if (path.isEmpty())
        return;
    const MeasuredCurve curve = ReadMeasuredSwr(path, m_session.model());
    if (!curve.error.isEmpty()) {
        m_messages.showError(this, curve.error);
        return;
    }
    // Stored after the file has been read, so a file that cannot be used leaves the earlier
    // measurement in place.
    m_measuredSwr = curve.swr;
    m_measuredName = QStringLiteral("Måling (%1)").arg(QFileInfo(path).fileName());
    maalingPanel->setMeasurement(*curve.measurement, QFileInfo(path).fileName());
    QList<PlotRun> curves;
    for (const SimulationRun &run : m_session.runs())
        curves << PlotRunOf(run);
    // Just the SWR plot is made again; the measurement changes nothing in the others.
    ShowChart(swrPlot, swrChart(curves, SansFont(11)));

    // First and last are taken as the lowest and highest frequency, so the curve must have points
    // and they must come in rising order.
    const double low = curve.swr.first().x(), high = curve.swr.last().x();
    const sim::NecOutput &sweep = m_session.runs().first().output;
    // Outside means no overlap at all. For a sweep from 470 to 600 MHz, a measurement from 610 to
    // 700 is outside, while one from 590 to 700 is not.
    const bool outside =
        !sweep.sweep.empty() && (high < sweep.sweep.front().mhz || low > sweep.sweep.back().mhz);
    const QString text = QString::fromStdString(
        present::MeasuredSwrText(QFileInfo(path).fileName().toStdString(),
                                 static_cast<std::size_t>(curve.swr.size()), low, high, outside));
    stopProgress(text, false);
}

// Gathers what the window shows for the page. Texts are filled in at once, while plots are handed
// over as functions that draw at the size the page gives them. It needs a simulated session, since
// it reads the first run; udskrivSimuleringClick() checks that.
SimulationPrintout SimulationWindow::printout() const
{
    SimulationPrintout page;
    page.designLine = designLine->text();
    if (m_outdated)
        page.note = outdatedNote->text();
    const QStringList correctionText = correctionLines();
    if (!correctionText.isEmpty()) {
        // The paper says as plainly as the window what the second column is.
        const QString forRods = correctionText.first();
        // An outdated window with a correction has two notes to print. They share the one field,
        // the outdated note first.
        page.note = page.note.isEmpty() ? forRods : page.note + QLatin1Char(' ') + forRods;
    }
    if (m_session.isCorrected())
        for (const SimulationRun &run : m_session.runs())
            page.columnNames << run.name;
    page.sections = FigureSections(m_session.runs());
    page.verdict = VerdictLines(m_session.runs());
    // The first line went into the note above and is not printed twice. With no correction the
    // list is empty, and so is this.
    page.correction = correctionText.mid(1);

    QList<PlotRun> curves;
    for (const SimulationRun &run : m_session.runs())
        curves << PlotRunOf(run);
    // The font's pixels are layout units, two to a point, so a size of 7 points is asked for as
    // 14.
    const QFont font = SansFont(kSmallestPrintedPoints * kUnitsPerPoint);
    const PlotBand plotBand = band();
    const QString feed = FeedText(m_session.model().dipole);
    const double patternMHz = m_session.runs().first().output.patternMHz;
    const Polarisation hung = m_session.model().polarisation;
    const auto title = [=](sim::PatternPlane plane) {
        return QString::fromStdString(present::PatternTitleAt(plane, hung, patternMHz));
    };
    auto render = [](QChart *chart, const QSizeF &points) {
        // A plot of 240 by 150 points is laid out at 480 by 300 units and drawn at 1000 by 625
        // pixels. RenderChart() leaves the chart with its caller, so it is deleted here once the
        // image is made.
        const QImage image = RenderChart(chart, (points * kUnitsPerPoint).toSize(), kPrintScale);
        delete chart;
        return image;
    };
    page.gainPlot = [=](const QSizeF &points) {
        return render(GainChart(curves, plotBand, font), points);
    };
    // Unlike the other plots this one calls a method of the window, so the page must be printed
    // while the window still exists.
    page.swrPlot = [=, this](const QSizeF &points) {
        return render(swrChart(curves, font), points);
    };
    page.patternPlot = [=](const QSizeF &points) {
        return render(PatternChart(curves, sim::PatternPlane::Horizontal,
                                   title(sim::PatternPlane::Horizontal), font),
                      points);
    };
    page.elevationPlot = [=](const QSizeF &points) {
        return render(PatternChart(curves, sim::PatternPlane::Vertical,
                                   title(sim::PatternPlane::Vertical), font),
                      points);
    };
    // There is a Smith chart just when the panel has compared a measurement with the antenna.
    if (const auto &comparison = maalingPanel->comparison())
        page.smith = SmithChartOf(*comparison);
    return page;
}

void SimulationWindow::udskrivSimuleringClick()
{
    if (!m_session.isSimulated())
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!m_printing.choosePrinter(printer, this))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Made after the printer is chosen, so a cancelled dialog costs no work, and under the wait
    // cursor.
    const SimulationPrintout page = printout();
    QString error;
    // A PDF with a file name goes through PrintWholePdf(), which hands the drawing function a
    // printer to use; anything else is drawn on the chosen printer directly.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        error = PrintWholePdf(
            printer, [&page](QPrinter &pdf) { return PrintSimulationToPrinter(pdf, page); });
    } else if (!PrintSimulationToPrinter(printer, page)) {
        error = QString::fromUtf8(kPrinterFailedMessage);
    }
    // The override is undone before a message is shown, so that the message does not come up under
    // the wait cursor. No path between the two calls returns early.
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty())
        m_messages.showError(this, error);
}

void SimulationWindow::udskrivByggearkClick()
{
    if (!m_session.isSimulated())
        return;
    // The correction's result belongs to the antenna only while it is shown.
    const sim::CorrectionResult *shown = m_session.correction();
    const sim::YagiModel &antenna = shownAntenna();
    // Checked again here: m_inputs was accepted for the antenna of that moment, and another rod or
    // a correction may have changed the antenna since.
    const std::string unusable = present::BuildInputsError(m_inputs, antenna);
    if (!unusable.empty()) {
        m_messages.showError(this, QString::fromStdString(unusable));
        return;
    }
    BuildSheet sheet;
    // The whole sheet is made before the printer dialog opens, so a figure too large to round is
    // told before anyone is asked to choose a printer.
    try {
        BuildSheetSource source =
            shown ? SourceOfCorrection(*shown, m_inputs)
                  : SourceOfPrinted(m_session.model(), m_session.runs().first().output, m_inputs);
        // The last run is the antenna on the sheet: the corrected one if there is one, else the
        // printed. Its finer figures may still be missing when their run has not ended, and the
        // sheet is then made without them.
        source.finer = m_session.runs().last().finer;
        sheet = BuildSheetOf(source);
    } catch (const RoundingOverflow &) {
        m_messages.showError(this, QString::fromUtf8(present::kOverflowMessage));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!m_printing.choosePrinter(printer, this))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        error = PrintWholePdf(printer, [&sheet](QPrinter &pdf) {
            return PrintBuildSheetToPrinter(pdf, sheet);
        });
    } else if (!PrintBuildSheetToPrinter(printer, sheet)) {
        error = QString::fromUtf8(kPrinterFailedMessage);
    }
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty())
        m_messages.showError(this, error);
}

} // namespace korvatin
