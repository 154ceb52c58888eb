/*
 * Shows the built-in Markdown guide in one window per parent, built on the first call and later
 * found again by its object name.
 */
#include "ui/guide_window.h"

#include <QFile>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>

namespace korvatin {

namespace {

QString GuideMarkdown()
{
    QFile file(QStringLiteral(":/vejledning.md"));
    // Failure here yields an empty text, hence a blank guide without a title.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The guide's own first heading names its window.
QString GuideTitle(const QString &markdown)
{
    const QString first = markdown.section(QLatin1Char('\n'), 0, 0);
    return first.startsWith(QLatin1String("# ")) ? first.mid(2).trimmed() : QString();
}

} // namespace

void ShowGuide(QWidget *parent)
{
    const QString name = QStringLiteral("guide");
    auto *guide = parent->findChild<QTextBrowser *>(name, Qt::FindDirectChildrenOnly);
    if (!guide) {
        guide = new QTextBrowser(parent);
        guide->setObjectName(name);
        // A child widget would otherwise be drawn inside its parent; as a window it stands alone,
        // yet the parent still deletes it.
        guide->setWindowFlag(Qt::Window);
        const QString markdown = GuideMarkdown();
        guide->setMarkdown(markdown);
        guide->setWindowTitle(GuideTitle(markdown));
        guide->resize(640, 720);
    }
    // Closing merely hides the guide, so this also brings back one closed earlier.
    guide->show();
    guide->raise();
    guide->activateWindow();
}

void OfferGuideOnF1(QWidget *window)
{
    auto *shortcut = new QShortcut(QKeySequence::HelpContents, window);
    QObject::connect(shortcut, &QShortcut::activated, window, [window] { ShowGuide(window); });
}

} // namespace korvatin
