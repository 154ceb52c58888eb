// The program's start, as main.cpp does it, up to the main window on screen.
#include <QApplication>
#include <QRadioButton>

#include "bench/startup_probe.h"
#include "engine/design_state.h"
#include "resources/fonts.h"
#include "resources/pictures.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/message_seam.h"
#include "ui/print_seam.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvatin"));
    QApplication::setWindowIcon(korvatin::ProgramIcon());
    korvatin::RegisterFonts();

    korvatin::DesignState state;
    korvatin::DialogMessageSeam messages;
    korvatin::DialogPrintSeam printing;

    korvatin::TForm1 form1(state, messages, printing);
    korvatin::TForm2 form2(state, messages, &form1);
    form1.setConstructionWindow(&form2);
    form2.setAlmdipolSource([&form1] { return form1.almdipol->isChecked(); });

    return korvatin::RunStartupProbe(app, form1);
}
