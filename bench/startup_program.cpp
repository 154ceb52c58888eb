// The program's own start, up to the main window on screen.
#include <QApplication>

#include "bench/startup_probe.h"
#include "ui/main_window.h"
#include "ui/program.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    korvatin::Program program;
    program.show();
    return korvatin::RunStartupProbe(app, program.mainWindow());
}
