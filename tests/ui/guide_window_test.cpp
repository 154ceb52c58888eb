#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

#include "ui/guide_window.h"

using namespace korvatin;

namespace {

// The guide as it is written in docs/, beside the program's copy of it.
QString GuideSource()
{
    QFile file(QStringLiteral(KORVATIN_GUIDE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << KORVATIN_GUIDE;
    return QString::fromUtf8(file.readAll());
}

QStringList Headings(const QString &markdown)
{
    QStringList headings;
    static const QRegularExpression heading(QStringLiteral("^#+ (.*)$"),
                                            QRegularExpression::MultilineOption);
    for (auto match = heading.globalMatch(markdown); match.hasNext();)
        headings << match.next().captured(1);
    return headings;
}

QList<QTextBrowser *> Guides(const QWidget &window)
{
    return window.findChildren<QTextBrowser *>(QStringLiteral("guide"));
}

} // namespace

// The window shows the guide written in docs/, every section of it, under the
// guide's own title; asked again, it raises the same window.
TEST(GuideWindowTest, ShowsTheWholeGuideOnce)
{
    const QStringList headings = Headings(GuideSource());
    ASSERT_GT(headings.size(), 1);
    QWidget window;
    ShowGuide(&window);
    ShowGuide(&window);
    const QList<QTextBrowser *> guides = Guides(window);
    ASSERT_EQ(guides.size(), 1);
    QTextBrowser &guide = *guides.front();
    EXPECT_TRUE(guide.isWindow());
    EXPECT_TRUE(guide.isVisible());
    EXPECT_EQ(guide.windowTitle(), headings.front());
    const QString shown = guide.toPlainText();
    for (const QString &heading : headings)
        EXPECT_TRUE(shown.contains(heading)) << heading.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("**")));
}

TEST(GuideWindowTest, F1OpensTheGuide)
{
    QWidget window;
    OfferGuideOnF1(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(Guides(window).isEmpty());
    QTest::keyClick(&window, Qt::Key_F1);
    ASSERT_EQ(Guides(window).size(), 1);
    EXPECT_TRUE(Guides(window).front()->isVisible());
}
