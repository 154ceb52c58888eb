/*
 * Checks that the texts of Qt's own dialogs are Danish while a Program object lives and English
 * without one. Each table row names a function that builds a dialog and collects its texts, along
 * with one English and one Danish text to look for. The tests run that function under three
 * conditions: inside the life of a Program, after an install from an empty folder, and after a
 * Program has gone. A dialog is built anew at each call, so it takes its texts from the
 * translators installed at that moment.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTranslator>

#include "ui/program.h"

using namespace korvatin;

namespace {

// What the person reads on a dialog: its title, buttons, boxes and labels.
QStringList VisibleTexts(const QWidget &dialog)
{
    QStringList texts{dialog.windowTitle()};
    for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        texts << button->text();
    for (const QGroupBox *box : dialog.findChildren<QGroupBox *>())
        texts << box->title();
    for (const QLabel *label : dialog.findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

QStringList PrintDialogTexts()
{
    QPrinter printer;
    QPrintDialog dialog(&printer);
    return VisibleTexts(dialog);
}

QStringList MessageBoxTexts()
{
    // The standard buttons get their captions from Qt, whereas the title and the text stay as
    // given here.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Fejl"), QStringLiteral("x"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    return VisibleTexts(box);
}

QStringList SaveDialogTexts()
{
    QFileDialog dialog;
    // A native dialog would not offer its buttons and labels as Qt child widgets for
    // VisibleTexts() to find.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return VisibleTexts(dialog);
}

struct QtText
{
    const char *name;
    // Kept as a function so that the dialog is built inside the test, after the translators have
    // been set up.
    QStringList (*texts)();
    const char *english;
    const char *danish;
};

class QtTextTest : public ::testing::TestWithParam<QtText>
{
};

TEST_P(QtTextTest, IsDanishOnceTheProgramHasStarted)
{
    const QtText &row = GetParam();
    // Stays alive until the test ends, so the dialog below is built with its translator installed.
    Program program;
    EXPECT_TRUE(row.texts().contains(QString::fromUtf8(row.danish)))
        << row.texts().join(QLatin1Char('|')).toStdString()
        << "\nQt's Danish texts come from qtbase_da.qm in "
        << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();
}

TEST_P(QtTextTest, StaysEnglishWhenQtsCatalogueIsMissing)
{
    const QtText &row = GetParam();
    QTemporaryDir emptyFolder;
    ASSERT_TRUE(emptyFolder.isValid());
    // Without a catalogue in the folder no translator comes back.
    EXPECT_EQ(InstallQtTranslation(emptyFolder.path()), nullptr);
    EXPECT_TRUE(row.texts().contains(QString::fromUtf8(row.english)))
        << row.texts().join(QLatin1Char('|')).toStdString();
}

// The program's own translator goes with it, so Qt is English again afterwards.
TEST_P(QtTextTest, LeavesWithTheProgram)
{
    const QtText &row = GetParam();
    {
        // Destroyed at the closing brace, before the dialog is built.
        Program program;
    }
    EXPECT_TRUE(row.texts().contains(QString::fromUtf8(row.english)))
        << row.texts().join(QLatin1Char('|')).toStdString();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Dialogs, QtTextTest,
    ::testing::Values(QtText{"PrintDialogTitle",      PrintDialogTexts, "Print",         "Udskriv"},
                      QtText{"PrintDialogOptions",    PrintDialogTexts, "&Options >>",   "&Valgmuligheder >>"},
                      QtText{"PrintDialogOutputFile", PrintDialogTexts, "Output &file:", "Output&fil:"},
                      // Two that Qt's own catalogue lacks.
                      QtText{"PrintDialogDoubleSided", PrintDialogTexts, "Double Sided Printing", "Dobbeltsidet udskrift"},
                      QtText{"PrintDialogLongSide",    PrintDialogTexts, "Long side binding",     "Indbinding på den lange side"},
                      QtText{"MessageBoxCancel",   MessageBoxTexts, "Cancel",      "Annuller"},
                      QtText{"MessageBoxYes",      MessageBoxTexts, "&Yes",        "&Ja"},
                      QtText{"SaveDialogTitle",    SaveDialogTexts, "Save As",     "Gem som"},
                      QtText{"SaveDialogFileName", SaveDialogTexts, "File &name:", "&Filnavn:"}),
    [](const auto &info) { return std::string(info.param.name); });
// clang-format on

} // namespace
