#pragma once

// The main window: the four design steps on the left, the result on the right.
//
// Step 1 writes the frequency into the design state through the engine's
// channel and frequency operations; steps 2 and 3 stay in their controls.
// "Beregn antennen" runs the engine's calculation with the controls' states
// and puts the report into the memo `text`, then shows the result panel
// `Panel2` and enables printing. Every change of an input withdraws the
// result again, so whatever is shown or printed belongs to the current inputs.

#include <QPointer>
#include <QTextEdit>
#include <QWidget>
#include <functional>

#include "engine/calculation.h"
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
class TForm2;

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

class TForm1 : public QWidget
{
public:
    TForm1(DesignState &state, MessageSeam &messages, PrintSeam &printing,
           QWidget *parent = nullptr);

    // The construction window performs the geometry step once it exists.
    void setConstructionWindow(TForm2 *form2);
    // Replaces the browser launch (tests).
    void setBrowserOpener(std::function<bool(const QString &)> open);
    // Replaces the nec2c runner and the save dialog of the simulation (tests).
    void setSimulationSeams(SimulationSeams seams);

    void FormActivate();
    void kannrSClick();
    void freqSClick();
    void UpdateFrequencyMode();
    void kanalChange();
    void freqChange();
    void elmselClick();
    void UpdateSpacingChoices(int index);
    void b015Click();
    void b020Click();
    void b025Click();
    void b030Click();
    void almdipolClick();
    void foldipolClick();
    void beregnknClick();
    void Button2Click();
    void udskrivClick();
    void simulerClick();
    void Label4Click();
    void Button1Click();

    // The design choices as the controls hold them now.
    DesignChoices currentChoices() const;
    int elementIndex() const;

    // Step 1
    QFrame *Panel4 = nullptr;
    QLabel *Label15 = nullptr;
    QRadioButton *kannrS = nullptr;
    QComboBox *kanal = nullptr;
    QRadioButton *freqS = nullptr;
    QLineEdit *freq = nullptr;
    QLabel *mhztext = nullptr;
    // Step 2
    QFrame *Panel3 = nullptr;
    QGroupBox *elmsel = nullptr;
    QRadioButton *elmselItems[5] = {};
    QFrame *space = nullptr;
    QRadioButton *b015 = nullptr;
    QRadioButton *b020 = nullptr;
    QRadioButton *b025 = nullptr;
    QRadioButton *b030 = nullptr;
    // Step 3
    QFrame *Panel1 = nullptr;
    QRadioButton *almdipol = nullptr;
    QRadioButton *foldipol = nullptr;
    // Step 4
    QPushButton *beregnkn = nullptr;
    // Result
    QLabel *Label5 = nullptr;
    QFrame *Panel2 = nullptr;
    PictureBox *fig1 = nullptr;
    PictureBox *fig2 = nullptr;
    QLabel *elm[7] = {};
    QLabel *Label14 = nullptr;
    ReportMemo *text = nullptr;
    QPushButton *Button2 = nullptr;
    // Footer
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *udskriv = nullptr;
    QPushButton *simuler = nullptr;
    QPushButton *Button1 = nullptr;
    // The simulation window of the result shown, while it is open.
    QPointer<SimulationWindow> simulation;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildStep1();
    void BuildStep2();
    void BuildStep3();
    void BuildResult();
    void BuildFooter();
    void WithdrawResult();
    void OpenConstructionToPutRight(const DesignChoices &choices);
    void OutdateSimulation();
    void SetPictureHeight(int height);
    // Runs work that may meet a number beyond what can be rounded; reports
    // it instead of letting it end the program, after beforeMessage has put
    // the window in order. Returns false if it did.
    bool RunGuarded(const std::function<void()> &work,
                    const std::function<void()> &beforeMessage = {});

    DesignState &m_state;
    MessageSeam &m_messages;
    PrintSeam &m_printing;
    TForm2 *m_form2 = nullptr;
    std::function<bool(const QString &)> m_openInBrowser;
    bool m_activated = false;
    bool m_puttingConstructionRight = false;
    // The choices of the last calculation, which a simulation models.
    DesignChoices m_calculatedChoices;
    SimulationSeams m_simulationSeams = ProgramSimulationSeams();
};

} // namespace korvatin
