#include "ui/program.h"

#include <QApplication>
#include <QRadioButton>
#include <QTimer>

#include "resources/fonts.h"
#include "resources/pictures.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace korvatin {

Program::Program()
{
    QApplication::setApplicationName(QStringLiteral("Korvatin"));
    QApplication::setWindowIcon(ProgramIcon());
    RegisterFonts();
    m_form1 = std::make_unique<TForm1>(m_state, m_messages, m_printing);
}

Program::~Program() = default;

void Program::show()
{
    m_form1->show();
    // Runs once the event loop has painted the main window.
    QTimer::singleShot(0, m_form1.get(), [this] { createConstructionWindow(); });
}

void Program::createConstructionWindow()
{
    if (m_form2)
        return;
    m_form2 = std::make_unique<TForm2>(m_state, m_messages, m_form1.get());
    m_form2->setAlmdipolSource([this] { return m_form1->almdipol->isChecked(); });
    m_form1->setConstructionWindow(m_form2.get());
}

} // namespace korvatin
