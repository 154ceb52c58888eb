#pragma once

// The simulation window: what NEC-2 makes of the design of the last
// calculation, as the builder would cut it.
//
// The main window turns its last calculation into a YagiModel and opens this
// window with it. The window shows the design at once, writes the deck and
// hands it to the runner, which starts nec2c in the background; the window
// stays responsive and shows that it works. When the runner reports, the
// output reader and the analysis turn the text into figures, which the
// window shows as text and plots and can print on one page. The runner is a
// seam: tests hand the window a fake that replies with a stored output.
//
// Beside the figures stand the inputs of the build that belong to the
// simulation rather than to the report: the rod diameter, for either dipole
// kind, the boom and how the elements are mounted on it, and the balun
// cable's velocity factor. A new rod is a new antenna and is simulated
// afresh, and so is a span of channels received instead of the design's own
// one; the boom and the cable change only the cut list, which shows the
// antenna the window shows, with the report's lengths or the corrected ones.
//
// Once the design is simulated, "Tilpas længderne til rørdiameteren" lets
// the correction search find lengths for the rods of the design, run by run
// through a runner of its own. The corrected antenna becomes a second column of
// figures and a second set of curves, labelled as computed for those rods;
// the main window's report is never touched.
//
// The sweep can be saved as a Touchstone file for a VNA, and a VNA's
// measurement of the built antenna (a one-port Touchstone file) drawn into
// the SWR plot beside the simulated curve, against the same feed.

#include <QElapsedTimer>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

#include "building/build_inputs.h"
#include "nec/yagi_model.h"
#include "ui/simulation_seams.h"
#include "ui/simulation_session.h"
#include "ui/simulation_text.h"

class QChart;
class QChartView;
class QComboBox;
class QLineEdit;
class QTableWidget;
class QCloseEvent;
class QFont;
class QFrame;
class QGridLayout;
class QLabel;
class QProgressBar;
class QScrollArea;
class QPushButton;
class QTimer;

namespace korvatin {

namespace sim {
class CorrectionRunner;
struct CorrectionResult;
struct SimulationFailure;
class NecRunner;
} // namespace sim

class FileSeam;
class MeasurementPanel;
class MessageSeam;
class PrintSeam;

class SimulationWindow : public QWidget
{
public:
    // Runners come from makeRunner, one for the simulation at once and one
    // for the correction when it is first asked for; the window owns them.
    // Nothing runs until start().
    SimulationWindow(const sim::YagiModel &model, std::function<sim::NecRunner *()> makeRunner,
                     MessageSeam &messages, PrintSeam &printing, FileSeam &files,
                     QWidget *parent = nullptr);
    ~SimulationWindow() override;

    // Writes the deck and hands it to the runner.
    void start();
    // The main window no longer shows the design this window simulates.
    void markOutdated();
    bool isOutdated() const { return m_outdated; }
    // Whether model would give the antenna this window simulates.
    bool showsDesign(const sim::YagiModel &model) const;
    // Whether nec2c still works for this window: the simulation, the
    // correction or the finer model behind the figures.
    bool isRunning() const;
    // Whether plots of the figures shown are still to be drawn.
    bool plotsPending() const { return !m_pendingPlots.isEmpty(); }

    // The deck nec2c runs for the antenna with the window's rod, written
    // when the window is made and again for another rod.
    const QString &deck() const { return m_session.deck(); }
    // The deck "Gem NEC-fil..." saves: the antenna shown, corrected or as
    // printed, with a comment card saying which.
    QString shownDeck() const;
    // The antenna the figures and the cut list are of: the corrected one
    // once there is one, else the one simulated.
    const sim::YagiModel &shownAntenna() const { return m_session.shownAntenna(); }
    const sim::BuildInputs &buildInputs() const { return m_inputs; }
    // The designs simulated so far, the first one the design of the main window.
    const QList<SimulationRun> &runs() const { return m_session.runs(); }
    // What has been simulated and corrected.
    const SimulationSession &session() const { return m_session; }

    void gemNecClick();
    void gemS1pClick();
    void indlaesMaalingClick();
    void udskrivSimuleringClick();
    // The build sheet of the antenna shown: the corrected lengths once the
    // correction has found them, the report's lengths before, labelled so.
    void udskrivByggearkClick();
    void tilpasLaengderClick();
    void afbrydClick();
    void roerDiameterChange();
    void byggemaalChange();
    void spanChange();
    void polarisationChange();
    // Whether the correction search is running.
    bool isCorrecting() const;

    QLabel *designLine = nullptr;
    QLabel *outdatedNote = nullptr;
    QFrame *figurePanel = nullptr;
    QLabel *placeholder = nullptr; // in the figure panel until there are figures
    QLabel *verdictHeading = nullptr;
    QLabel *verdict = nullptr;
    QLabel *bandLines = nullptr;    // the report's band, the judged one, and why they differ
    QLabel *tableLengths = nullptr; // the report's lengths are the table's; red when poor
    QLabel *correctionHeading = nullptr;
    QLabel *correction = nullptr;
    QLineEdit *roerDiameter = nullptr;
    QLineEdit *bomDiameter = nullptr;
    QComboBox *montering = nullptr;
    QLineEdit *forkortning = nullptr;
    QComboBox *fraKanal = nullptr; // the span received, from one channel or block
    QComboBox *tilKanal = nullptr; // to another; both hidden for a typed frequency
    QComboBox *polarisation = nullptr; // elements level or upright
    QLabel *inputError = nullptr;  // what is wrong with an input, in Danish
    QLabel *cutListHeading = nullptr;
    QTableWidget *skaereliste = nullptr;
    QLabel *cutListNotes = nullptr;
    QChartView *gainPlot = nullptr;
    QChartView *swrPlot = nullptr;
    QChartView *patternPlot = nullptr;   // the horizontal plane as mounted
    QChartView *elevationPlot = nullptr; // the vertical plane along the boom
    QLabel *patternCaption = nullptr;    // each pattern's plane and mounting, over its plot
    QLabel *elevationCaption = nullptr;
    QProgressBar *progress = nullptr;
    QLabel *status = nullptr;
    QPushButton *tilpasLaengder = nullptr;
    QComboBox *tilpasMaal = nullptr; // what the correction holds the antenna to
    QPushButton *afbryd = nullptr;
    QPushButton *gemNec = nullptr;
    QPushButton *gemS1p = nullptr;
    QPushButton *indlaesMaaling = nullptr;
    MeasurementPanel *maalingPanel = nullptr; // the measurement compared, and its Smith chart
    QPushButton *udskrivSimulering = nullptr;
    QPushButton *udskrivByggeark = nullptr;
    QPushButton *luk = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Ends whatever runs, the simulation or the correction; no signal follows.
    void cancelRuns();
    void runnerFinished(const QString &output);
    void runnerFailed(const sim::SimulationFailure &failure);
    void showElapsed();
    void correctionProgress(int runsDone, int maxRuns);
    void correctionFinished(const sim::CorrectionResult &result);
    void correctionFailed(const sim::SimulationFailure &failure);
    // The finer model of each antenna shown runs after its figures are on
    // screen, one at a time, on a twin of the runner (none where the runner
    // has no twin); its result adds the uncertainty to the figures.
    void simulateFiner(const sim::YagiModel &model);
    void startFiner();
    void cancelFiner();
    void finerFinished(const QString &output);
    void stopProgress(const QString &text, bool failure);
    void showStatus(const QString &text, bool failure);
    void showTableLengths();
    void showBandLines();
    void showRuns();
    void showNextPlot();
    void showFigures(const QList<FigureSection> &sections);
    PlotBand band() const;
    QChart *swrChart(const QList<PlotRun> &curves, const QFont &font) const;
    void setColumnWidth(int width);
    QWidget *makeBuildInputs(QWidget *parent);
    void showInputError(const QString &message);
    void simulateAgain(const sim::YagiModel &model);
    void showCutList();
    SimulationPrintout printout() const;
    QStringList correctionLines() const;

    SimulationSession m_session;
    sim::BuildInputs m_inputs;
    std::function<sim::NecRunner *()> m_makeRunner;
    sim::NecRunner *m_runner;
    MessageSeam &m_messages;
    PrintSeam &m_printing;
    FileSeam &m_files;
    sim::CorrectionRunner *m_correction = nullptr; // made with its runner when first asked for
    sim::NecRunner *m_finerRunner = nullptr;       // made when first asked for
    bool m_finerRefused = false;                   // the runner has no twin
    QList<sim::YagiModel> m_finerModels;           // the one running first, then those waiting
    QList<QPointF> m_measuredSwr; // a VNA's measurement against the feed, (MHz, SWR)
    QString m_measuredName;
    bool m_outdated = false;
    QGridLayout *m_figureGrid = nullptr;
    QScrollArea *m_column = nullptr;
    QWidget *m_buildBox = nullptr;
    QList<std::function<void()>> m_pendingPlots;
    QTimer *m_clock = nullptr;
    QElapsedTimer m_elapsed;
};

} // namespace korvatin
