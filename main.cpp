#include <QApplication>

#include "cli/command_line.h"
#include "ui/program.h"

int main(int argc, char *argv[])
{
    // Any argument asks for the command line; none starts the windows.
    if (argc > 1)
        return korvatin::cli::RunCommandLine(argc, argv);
    QApplication app(argc, argv);
    korvatin::Program program;
    program.show();
    return app.exec();
}
