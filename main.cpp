#include <QApplication>

#include "ui/program.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    korvatin::Program program;
    program.show();
    return app.exec();
}
