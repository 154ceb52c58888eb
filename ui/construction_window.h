#pragma once

// The construction window: how to build the driven element and its balun.
//
// How the data flows: the main window chooses the panel for its dipole kind
// (ShowPanelFor) and shows the window. On showing, FormActivate fills the
// edits from the construction inputs of the DesignState and writes the
// dimension texts; the folded dipole panel fdip has edits for the rod, the
// template and the gap, the split dipole panel adip for the gap alone. While
// the user changes an edit, the change handlers check the entry and move the
// panel between in step, changed and rejected (update button and red
// warning). opdat1Click writes the inputs back into the DesignState and has
// UpdateConstructionDrawing work out the geometry and rewrite the texts of
// both panels. The calculation run of the main window calls
// UpdateConstructionDrawing too, so the texts always follow the last run.

#include <QDialog>

#include <functional>

class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;

namespace korvatin {

struct DesignState;
class MessageSeam;
class PictureBox;

class TForm2 : public QDialog
{
    Q_OBJECT

public:
    TForm2(DesignState &state, MessageSeam &messages, QWidget *parent = nullptr);

    // Where opdat1Click learns whether the main window's "Almindelig dipol" is
    // selected. Without one, the panel on show decides.
    void setAlmdipolSource(std::function<bool()> almdipolSelected);

    // Computes the dipole geometry and rewrites every dimension text of both
    // panels. A RoundingOverflow (absurd input) leaves the texts from the
    // failing one on as they were and propagates to the caller.
    void UpdateConstructionDrawing();

    // adip for the split dipole, fdip for the folded one.
    void ShowPanelFor(bool almdipol);

    // The next showing keeps quiet about a value too large to draw: the
    // person has just been told so by the main window.
    void QuietOverflowOnNextShowing() { m_overflowTold = true; }

    // Every showing places the window in the middle of the desktop.
    void setVisible(bool visible) override;

    // Handlers, named after the control and the event.
    void FormActivate();
    void Edit1Change();
    void Edit2Change();
    void Edit3Change(); // Edit3 and Edit4
    void opdat1Click(); // opdat1 and opdat2

    QPushButton *luk = nullptr;
    QFrame *adip = nullptr;
    QFrame *fdip = nullptr;

    // Folded dipole: the input column.
    QFrame *Bevel1 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *Edit3 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *warn1 = nullptr;
    QPushButton *opdat1 = nullptr;

    // Folded dipole: the drawing sheet.
    QWidget *Shape2 = nullptr;
    PictureBox *Image2 = nullptr;
    PictureBox *Image1 = nullptr;
    PictureBox *Image3 = nullptr;
    PictureBox *balun41 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label13 = nullptr;
    QLabel *Label21 = nullptr;
    QLabel *Label14 = nullptr;
    QLabel *mark1 = nullptr;
    QLabel *mark2 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label12 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label19 = nullptr;
    QLabel *Label20 = nullptr;
    QLabel *Label16 = nullptr;
    QLabel *Label18 = nullptr;
    QLabel *Label17 = nullptr;
    QLabel *Label15 = nullptr;
    QLabel *Label35 = nullptr;

    // Split dipole: the input column.
    QFrame *Bevel2 = nullptr;
    QLabel *Label26 = nullptr;
    QLineEdit *Edit4 = nullptr;
    QLabel *Label27 = nullptr;
    QLabel *warn2 = nullptr;
    QPushButton *opdat2 = nullptr;

    // Split dipole: the drawing sheet.
    QWidget *Shape1 = nullptr;
    PictureBox *Image4 = nullptr;
    PictureBox *balun11 = nullptr;
    QLabel *Label32 = nullptr;
    QLabel *Label28 = nullptr;
    QLabel *Label29 = nullptr;
    QLabel *Label30 = nullptr;
    QLabel *Label31 = nullptr;
    QLabel *Label24 = nullptr;
    QLabel *Label25 = nullptr;
    QLabel *Label36 = nullptr;
    QLabel *Label22 = nullptr;
    QLabel *Label33 = nullptr;
    QLabel *Label34 = nullptr;
    QLabel *Label23 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void BuildFoldedPanel();
    void BuildSplitPanel();
    void EditChange(const QLineEdit *own);
    void SetFoldedPanel(bool updateEnabled, bool warningShown);
    void SetSplitPanel(bool updateEnabled, bool warningShown);
    void FillForShowing();
    bool AlmdipolSelected() const;

    DesignState &m_state;
    MessageSeam &m_messages;
    std::function<bool()> m_almdipolSelected;
    // True while FormActivate refills the edits: the change handlers still run,
    // but a complaint about a text that is being replaced would only confuse.
    bool m_filling = false;
    bool m_overflowTold = false;
};

} // namespace korvatin
