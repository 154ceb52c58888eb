#pragma once

// The main window: the four design steps on the left, the result on the right.
//
// Step 1 writes the frequency into the design state through the engine's
// channel and frequency operations; steps 2 and 3 stay in their controls.
// "Beregn antennen" runs the engine's calculation with the controls' states
// and puts the report into the report memo, then shows the result panel and
// enables printing. Every change of an input withdraws the
// result again, so whatever is shown or printed belongs to the current inputs.

#include <QPointer>
#include <QTextEdit>
#include <QWidget>
#include <functional>
#include <optional>

#include "engine/calculation.h"
#include "engine/design.h"
#include "ui/simulation_seams.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QShowEvent;

namespace korvatin {

struct DesignState;
class MessageSeam;
class PictureBox;
class PrintSeam;
class SimulationWindow;
class ConstructionWindow;

// The report memo: read-only, borderless, word-wrapped, and able to
// hand back its lines exactly as they are wrapped on screen.
class ReportMemo : public QTextEdit
{
public:
    explicit ReportMemo(QWidget *parent);
    void appendLine(const QString &line);
    void clearLines();
    QStringList displayedLines() const;

private:
    bool m_empty = true;
};

// The window's controls, for the window itself and for tests that drive it.
struct MainWindowControls
{
    // Step 1: the frequency, by channel or typed.
    QFrame *frequencyPanel = nullptr;
    QLabel *frequencyPrompt = nullptr;
    QRadioButton *channelModeButton = nullptr;
    QComboBox *channelBox = nullptr;
    QRadioButton *frequencyModeButton = nullptr;
    QLineEdit *frequencyEdit = nullptr;
    QLabel *mhzLabel = nullptr;
    // Step 2: the element count and the spacing, in the order of kSpacingChoices.
    QFrame *elementsPanel = nullptr;
    QGroupBox *elementCountBox = nullptr;
    QRadioButton *elementCountButtons[5] = {};
    QFrame *spacingPanel = nullptr;
    QRadioButton *spacingButtons[4] = {};
    // Step 3: the dipole.
    QFrame *dipolePanel = nullptr;
    QRadioButton *splitDipoleButton = nullptr;
    QRadioButton *foldedDipoleButton = nullptr;
    // Step 4
    QPushButton *calculateButton = nullptr;
    // The result: the drawing of the antenna with its elements' names, the report.
    QLabel *hintLabel = nullptr;
    QFrame *resultPanel = nullptr;
    PictureBox *splitDrawing = nullptr;
    PictureBox *foldedDrawing = nullptr;
    QLabel *elementNames[7] = {};
    QLabel *resultHeading = nullptr;
    ReportMemo *reportMemo = nullptr;
    QPushButton *constructionButton = nullptr;
    // Footer
    QLabel *newestVersionLabel = nullptr;
    QLabel *downloadLink = nullptr;
    QPushButton *printButton = nullptr;
    QPushButton *simulateButton = nullptr;
    QPushButton *quitButton = nullptr;
};

class MainWindow : public QWidget
{
public:
    MainWindow(DesignState &state, MessageSeam &messages, PrintSeam &printing,
               QWidget *parent = nullptr);

    // The construction window performs the geometry step once it exists.
    void setConstructionWindow(ConstructionWindow *construction);
    // Replaces the browser launch (tests).
    void setBrowserOpener(std::function<bool(const QString &)> open);
    // Replaces the nec2c runner and the save dialog of the simulation (tests).
    void setSimulationSeams(SimulationSeams seams);

    // The design choices as the controls hold them now.
    DesignChoices currentChoices() const;
    int elementIndex() const;

    const MainWindowControls &controls() const { return m_ui; }
    // The simulation window of the result shown, while it is open.
    SimulationWindow *simulationWindow() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildFrequencyStep();
    void BuildElementsStep();
    void BuildDipoleStep();
    void BuildResult();
    void BuildFooter();

    void FirstActivation();
    void entryModeChosen();
    void UpdateEntryMode();
    void channelChosen();
    void frequencyEdited();
    void elementCountChosen();
    void UpdateSpacingChoices(int index);
    void spacingChosen();
    void splitDipoleChosen();
    void foldedDipoleChosen();
    void calculateClicked();
    void constructionClicked();
    void printClicked();
    void simulateClicked();
    void downloadLinkClicked();
    void quitClicked();

    void WithdrawResult();
    void OpenConstructionToPutRight(const DesignChoices &choices);
    void OutdateSimulation();
    void SetPictureHeight(int height);
    // Runs work that may meet a number beyond what can be rounded; reports
    // it instead of letting it end the program, after beforeMessage has put
    // the window in order. Returns false if it did.
    bool RunGuarded(const std::function<void()> &work,
                    const std::function<void()> &beforeMessage = {});

    MainWindowControls m_ui;
    QPointer<SimulationWindow> m_simulation;
    DesignState &m_state;
    MessageSeam &m_messages;
    PrintSeam &m_printing;
    ConstructionWindow *m_construction = nullptr;
    std::function<bool(const QString &)> m_openInBrowser;
    bool m_activated = false;
    bool m_puttingConstructionRight = false;
    // The design of the last calculation that went through, which the
    // printout and a simulation read.
    std::optional<AntennaDesign> m_design;
    SimulationSeams m_simulationSeams = ProgramSimulationSeams();
};

} // namespace korvatin
