#include "ui/program.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QRadioButton>
#include <QTimer>
#include <QTranslator>
#include <QWindow>
#include <functional>

#include "presentation/window_text.h"
#include "resources/fonts.h"
#include "resources/pictures.h"
#include "ui/construction_window.h"
#include "ui/main_window.h"

namespace korvatin {

namespace {

// Calls back once, right after the window's first frame is on screen.
class FirstFrameWatch : public QObject
{
public:
    FirstFrameWatch(QWindow *window, std::function<void()> then)
        : QObject(window), m_window(window), m_then(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed()) {
            m_window->removeEventFilter(this);
            // Posted, so the frame is painted before the work starts.
            QTimer::singleShot(0, this, [this] {
                m_then();
                deleteLater();
            });
        }
        return false;
    }

private:
    QWindow *m_window;
    std::function<void()> m_then;
};

// Qt's Danish catalogue, with the few texts of the print dialog's options tab
// that the catalogue leaves in English.
class QtDanishTexts : public QTranslator
{
public:
    QString translate(const char *context, const char *sourceText,
                      const char *disambiguation = nullptr, int n = -1) const override
    {
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        if (!text.isEmpty())
            return text;
        for (const present::QtMissingText &missing : present::kQtMissingTexts) {
            if (qstrcmp(context, missing.context) == 0 && qstrcmp(sourceText, missing.source) == 0)
                return QString::fromUtf8(missing.danish);
        }
        return text;
    }
};

} // namespace

std::unique_ptr<QTranslator> InstallQtTranslation(const QString &folder)
{
    auto translator = std::make_unique<QtDanishTexts>();
    if (!translator->load(QStringLiteral("qtbase_da"), folder))
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

Program::Program()
    : m_qtTexts(InstallQtTranslation(QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
{
    QApplication::setApplicationName(QStringLiteral("Korvatin"));
    // A desktop's own file dialog, such as the one behind the print dialog's
    // file button, would speak the system's language; Qt's own speaks Danish.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    RegisterFonts();
    m_mainWindow = std::make_unique<MainWindow>(m_state, m_messages, m_printing);
}

Program::~Program() = default;

void Program::show()
{
    m_mainWindow->winId(); // the platform window, so its first frame can be watched
    new FirstFrameWatch(m_mainWindow->windowHandle(), [this] {
        QApplication::setWindowIcon(ProgramIcon());
        createConstructionWindow();
    });
    m_mainWindow->show();
}

void Program::createConstructionWindow()
{
    if (m_constructionWindow)
        return;
    m_constructionWindow =
        std::make_unique<ConstructionWindow>(m_state, m_messages, m_mainWindow.get());
    m_constructionWindow->setSplitDipoleSource(
        [this] { return m_mainWindow->controls().splitDipoleButton->isChecked(); });
    m_mainWindow->setConstructionWindow(m_constructionWindow.get());
}

} // namespace korvatin
