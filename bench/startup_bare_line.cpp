// The reference for the command line's start: a program that links the same
// Qt libraries as korvatin, starts no application object and prints one line.
// What it pays is loading and relocating those libraries; whatever korvatin
// --report takes beyond that is its own.
#include <QApplication>
#include <QPrinter>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Never taken: it only keeps the linker from dropping the libraries.
    if (argc > 1000) {
        QApplication app(argc, argv);
        QPrinter printer;
        return app.exec();
    }
    std::puts("Kanal nummer: 12C DAB1 (Nationalt)");
    return 0;
}
