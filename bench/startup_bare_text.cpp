// A window of the main window's size with one line of text: what any Qt
// Widgets program pays once it shows text (the font system starts).
#include <QApplication>
#include <QLabel>

#include "bench/startup_probe.h"
#include "presentation/window_text.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel window(QString::fromUtf8(korvatin::present::kDesignStepsHint));
    window.setFixedSize(944, 667);
    return korvatin::RunStartupProbe(app, window);
}
