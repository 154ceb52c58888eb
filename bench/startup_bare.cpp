// A bare window of the main window's size, started the same way: what any
// Qt Widgets program pays before it shows its first window.
#include <QApplication>
#include <QWidget>

#include "bench/startup_probe.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(944, 667);
    return korvatin::RunStartupProbe(app, window);
}
