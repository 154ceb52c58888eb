#pragma once

// The construction window: how to build the driven element and its balun.
//
// How the data flows: the main window chooses the panel for its dipole kind
// (showPanelFor) and shows the window. On showing, prepareForShowing fills
// the edits from the construction inputs of the design's inputs (DesignState)
// and writes the dimension texts; the folded dipole's panel has edits for the
// rod, the template and the gap, the split dipole's panel for the gap alone.
// While the user changes an edit, the change handlers check the entry and
// move the panel between in step, changed and rejected (update button and
// red warning). applyInputs writes the inputs back into the design's inputs
// and has updateConstructionDrawing make the design of them anew and rewrite
// the texts of both panels. The calculation run of the main window tells
// the window its choices and hands it the design it made (drawDesign), so
// the texts always follow the last run.

#include <QDialog>

#include <functional>

#include "engine/calculation.h"

class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace korvatin {

struct AntennaDesign;
struct DesignState;
class MessageSeam;
class PictureBox;

// The window's controls that change while it is open, for the window itself
// and for tests that drive it; its fixed captions and pictures stand alone.
struct ConstructionWindowControls
{
    QPushButton *closeButton = nullptr;
    QFrame *splitPanel = nullptr;
    QFrame *foldedPanel = nullptr;

    // Folded dipole: the inputs.
    QLineEdit *rodEdit = nullptr;
    QLineEdit *templateEdit = nullptr;
    QLineEdit *foldedGapEdit = nullptr;
    QLabel *foldedWarning = nullptr;
    QPushButton *foldedApplyButton = nullptr;
    // Folded dipole: the drawing sheet and its dimension texts.
    QWidget *foldedSheet = nullptr;
    QLabel *rodCutText = nullptr;
    QLabel *leftMarkText = nullptr;
    QLabel *rightMarkText = nullptr;
    QLabel *gapCheckText = nullptr;
    QLabel *foldedGapText = nullptr;
    QLabel *balun41LoopText = nullptr;
    QLabel *cableFootnote = nullptr;

    // Split dipole: the input.
    QLineEdit *splitGapEdit = nullptr;
    QLabel *splitWarning = nullptr;
    QPushButton *splitApplyButton = nullptr;
    // Split dipole: the dimension texts.
    QLabel *halvesText = nullptr;
    QLabel *leftHalfText = nullptr;
    QLabel *rightHalfText = nullptr;
    QLabel *splitGapText = nullptr;
    QLabel *balun11PieceText = nullptr;
    QLabel *balun11LoopText = nullptr;
};

class ConstructionWindow : public QDialog
{
    Q_OBJECT

public:
    ConstructionWindow(DesignState &state, MessageSeam &messages, QWidget *parent = nullptr);

    // Where applyInputs learns whether the main window's "Almindelig dipol" is
    // selected. Without one, the panel on show decides.
    void setSplitDipoleSource(std::function<bool()> splitDipoleSelected);

    // The choices of the main window's calculation run, with which a change
    // of the construction inputs here is drawn again. Until the first run,
    // those of a fresh DesignChoices.
    void setCalculatedChoices(const DesignChoices &choices);

    // Rewrites every dimension text of both panels from the design's dipole
    // and its wavelength. A RoundingOverflow (absurd input) leaves the texts
    // from the failing one on as they were and propagates to the caller.
    void drawDesign(const AntennaDesign &design);

    // Makes the design of the inputs as they stand, with the calculated
    // choices, and draws it (drawDesign).
    void updateConstructionDrawing();

    // The split dipole's panel, or the folded one's.
    void showPanelFor(bool splitDipole);

    // The next showing keeps quiet about a value too large to draw: the
    // person has just been told so by the main window.
    void quietOverflowOnNextShowing() { m_overflowTold = true; }

    // Every showing places the window in the middle of the desktop.
    void setVisible(bool visible) override;

    // What a showing does: fills the edits and the texts, in step.
    void prepareForShowing();
    // What either panel's update button does: reads the inputs into the
    // design and redraws.
    void applyInputs();

    const ConstructionWindowControls &controls() const { return m_ui; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void BuildFoldedPanel();
    void BuildSplitPanel();
    void rodEdited();
    void templateEdited();
    void gapEdited(); // either panel's gap
    void FoldedEditChanged(const QLineEdit *own);
    void SetFoldedPanel(bool updateEnabled, bool warningShown);
    void SetSplitPanel(bool updateEnabled, bool warningShown);
    void FillForShowing();
    bool SplitDipoleSelected() const;

    ConstructionWindowControls m_ui;
    DesignState &m_state;
    DesignChoices m_choices;
    MessageSeam &m_messages;
    std::function<bool()> m_splitDipoleSelected;
    // True while prepareForShowing refills the edits: the change handlers still
    // run, but a complaint about a text that is being replaced would only confuse.
    bool m_filling = false;
    bool m_overflowTold = false;
};

} // namespace korvatin
