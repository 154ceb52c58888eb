#pragma once

// How the program starts: Qt's own texts in Danish, the fonts, then the main
// window, then the hidden construction window. The construction window is built as soon as the main
// window is on screen, so the person sees the program without waiting for it.

#include <memory>

#include "engine/design_state.h"
#include "ui/message_seam.h"
#include "ui/print_seam.h"

class QString;
class QTranslator;

namespace korvatin {

// Qt's own texts (the buttons of message boxes, the print and file dialogs)
// speak Danish whatever the system's language: this loads Qt's Danish
// catalogue from `folder`, adds the few texts it lacks, and installs it in the
// application. Returns it, or nothing when the catalogue is not there; Qt then
// keeps its English texts.
std::unique_ptr<QTranslator> InstallQtTranslation(const QString &folder);

class MainWindow;
class ConstructionWindow;

class Program
{
public:
    Program();
    ~Program();

    // Shows the main window, centred on the desktop.
    void show();
    MainWindow &mainWindow() { return *m_mainWindow; }

private:
    void createConstructionWindow();

    std::unique_ptr<QTranslator> m_qtTexts; // outlives the windows
    DesignState m_state;
    DialogMessageSeam m_messages;
    DialogPrintSeam m_printing;
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<ConstructionWindow>
        m_constructionWindow; // a child of the main window; goes first
};

} // namespace korvatin
