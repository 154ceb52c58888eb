#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>

#include <cmath>
#include <functional>

#include "print/simulation_printout.h"
#include "recording_page.h"

using namespace korvatin;
using korvatin::test::PageOp;
using korvatin::test::RecordingPage;

namespace {

// One nominal centimetre is 100 units both ways; a 10 point line is 50
// units tall (em 42); every character is 10 units wide, 12 in bold.
constexpr int kWidth = 2100;
constexpr int kHeight = 2970;
constexpr int kDpi = 300;

// The sizes in points the page asked its plots to be drawn for, in order.
struct AskedSizes
{
    QList<QSizeF> sizes;
};

// A plot that notes the size it is asked for and draws a plain image of
// it at 300 dots to the inch.
std::function<QImage(const QSizeF &)> Plot(AskedSizes &asked, Qt::GlobalColor colour)
{
    return [&asked, colour](const QSizeF &points) {
        asked.sizes << points;
        QImage image((points * 300.0 / 72.0).toSize(), QImage::Format_RGB888);
        image.fill(colour);
        return image;
    };
}

SimulationPrintout Sample(int sentences, int designs, AskedSizes &asked)
{
    SimulationPrintout page;
    page.designLine = QStringLiteral("5 elementer, afstand 0,20 x bølgelængden, foldet dipol, "
                                     "kanal 12C DAB1 (Nationalt), rørdiameter 0,8 cm");
    page.note = QStringLiteral("Designet i hovedvinduet er ændret.");
    for (int d = 0; d < designs && designs > 1; ++d)
        page.columnNames << QStringLiteral("Design %1").arg(d + 1);
    for (const char *heading : {"Ved centerfrekvensen 227,36 MHz:", "I båndet:"}) {
        FigureSection section{QString::fromUtf8(heading), {}};
        for (int row = 0; row < 4; ++row) {
            FigureRow figure{QStringLiteral("Figur %1").arg(row), {}};
            for (int d = 0; d < designs; ++d)
                figure.values << QStringLiteral("%1,%2 dB").arg(row).arg(d);
            section.rows << figure;
        }
        page.sections << section;
    }
    for (int i = 0; i < sentences; ++i)
        page.verdict << QStringLiteral("Sætning %1 om antennen, lang nok til at den ikke kan stå "
                                       "på én linje i tekstspalten, så den må brydes ved et "
                                       "mellemrum og fortsætte på næste linje, hvor den slutter "
                                       "med en bemærkning om rørene.")
                            .arg(i);
    page.gainPlot = Plot(asked, Qt::red);
    page.swrPlot = Plot(asked, Qt::green);
    page.patternPlot = Plot(asked, Qt::blue);
    return page;
}

double Points(int units)
{
    return units * 72.0 / kDpi;
}

enum class Room {
    Full,      // every plot at its largest
    Shrunk,    // the plots share what the text leaves, each at least its least
    SmallText, // the text is set smaller so that the plots keep their least
};

struct LayoutCase
{
    const char *name;
    int sentences;
    int designs;
    Room room;
};

class SimulationPrintoutTest : public ::testing::TestWithParam<LayoutCase>
{
};

} // namespace

TEST_P(SimulationPrintoutTest, TextThenPlotsWithinTheSheetAndNoLetteringUnderSevenPoints)
{
    const LayoutCase &c = GetParam();
    AskedSizes asked;
    const SimulationPrintout input = Sample(c.sentences, c.designs, asked);
    RecordingPage page(kWidth, kHeight, kDpi);
    PrintSimulationPage(page, input);

    int textBottom = 0;
    QList<QRect> plots;
    QStringList verdictLines;
    bool inVerdict = false;
    double bodyPoints = 0;
    for (const PageOp &op : page.ops) {
        if (!op.isText) {
            plots << op.target;
            continue;
        }
        EXPECT_TRUE(plots.isEmpty()) << "text after the plots: " << op.text.toStdString();
        EXPECT_GE(Points(op.emHeight), 7) << op.text.toStdString();
        textBottom = std::max(textBottom, op.target.y() + op.emHeight);
        EXPECT_GE(op.target.x(), 0) << op.text.toStdString();
        EXPECT_LE(op.target.x() + page.textWidth(op.text, op.emHeight, op.bold), 1900)
            << "beyond the text column: " << op.text.toStdString();
        if (op.text == "Vurdering:") {
            inVerdict = true;
            bodyPoints = Points(op.emHeight);
        } else if (inVerdict) {
            verdictLines << op.text;
        }
    }
    // The verdict is wrapped, not cut.
    EXPECT_EQ(verdictLines.join(' '), input.verdict.join(' '));
    EXPECT_GT(verdictLines.size(), input.verdict.size());
    EXPECT_EQ(bodyPoints < 10, c.room == Room::SmallText) << bodyPoints;

    ASSERT_EQ(plots.size(), 3);
    ASSERT_EQ(asked.sizes.size(), 3);
    for (int i = 0; i < plots.size(); ++i) {
        const QRect &plot = plots[i];
        // Drawn for exactly its room, so its lettering keeps the size it was drawn with.
        EXPECT_NEAR(asked.sizes[i].width(), Points(plot.width()), 0.5) << i;
        EXPECT_NEAR(asked.sizes[i].height(), Points(plot.height()), 0.5) << i;
        EXPECT_GT(plot.top(), textBottom);
        EXPECT_LE(plot.bottom(), 2870) << "above the bottom margin";
        EXPECT_GE(plot.left(), 200);
        EXPECT_LE(plot.right(), 1900);
    }
    EXPECT_FALSE(plots[0].intersects(plots[1]) || plots[0].intersects(plots[2]) ||
                 plots[1].intersects(plots[2]));
    EXPECT_EQ(plots[0].width(), 1700) << "the gain plot across the column";
    EXPECT_EQ(plots[1].top(), plots[2].top()) << "SWR and pattern side by side";
    EXPECT_EQ(plots[1].size(), plots[2].size());
    EXPECT_GT(plots[1].width(), 800);
    // Nominal cm: 4,5 to 6,5 for the gain plot, 5,5 to 8,3 for the two below;
    // under 5,5 and 6,5 only once the text is as small as it may be.
    EXPECT_GE(plots[0].height(), 450);
    EXPECT_GE(plots[1].height(), 550);
    if (plots[0].height() < 550 || plots[1].height() < 650) {
        EXPECT_EQ(std::lround(bodyPoints), kSmallestPrintedPoints);
    }
    EXPECT_EQ(plots[0].height() == 650 && plots[1].height() == 830, c.room == Room::Full)
        << plots[0].height() << " " << plots[1].height();
}

INSTANTIATE_TEST_SUITE_P(
    Pages, SimulationPrintoutTest,
    ::testing::Values(LayoutCase{"one design", 1, 1, Room::Full},
                      LayoutCase{"a second design beside", 1, 2, Room::Full},
                      LayoutCase{"a long verdict", 5, 1, Room::Shrunk},
                      LayoutCase{"a very long verdict", 9, 2, Room::SmallText}),
    [](const auto &info) {
        std::string name = info.param.name;
        for (char &ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

TEST(SimulationPrintout, ValuesStandInOneColumnPerDesign)
{
    RecordingPage page(kWidth, kHeight, kDpi);
    AskedSizes asked;
    PrintSimulationPage(page, Sample(1, 2, asked));
    QList<int> nameColumns, valueColumns;
    for (const PageOp &op : page.ops) {
        if (op.text.startsWith("Design "))
            nameColumns << op.target.x();
        if (op.text == "2,0 dB" || op.text == "2,1 dB")
            valueColumns << op.target.x();
    }
    EXPECT_EQ(nameColumns, (QList<int>{950, 1350}));
    EXPECT_EQ(valueColumns, (QList<int>{950, 1350, 950, 1350}));
}

// With the vertical plane's pattern as well, the row below the gain plot
// holds three plots of one size side by side, SWR first, within the column.
TEST(SimulationPrintoutPlanes, BothPatternPlanesSitBesideTheSwrPlot)
{
    AskedSizes asked;
    SimulationPrintout input = Sample(2, 1, asked);
    input.elevationPlot = Plot(asked, Qt::yellow);
    RecordingPage page(kWidth, kHeight, kDpi);
    PrintSimulationPage(page, input);
    QList<QRect> plots;
    for (const PageOp &op : page.ops)
        if (!op.isText)
            plots << op.target;
    ASSERT_EQ(plots.size(), 4);
    ASSERT_EQ(asked.sizes.size(), 4);
    EXPECT_EQ(plots[0].width(), 1700) << "the gain plot across the column";
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(plots[i].top(), plots[1].top()) << i;
        EXPECT_EQ(plots[i].size(), plots[1].size()) << i;
        EXPECT_GT(plots[i].left(), plots[i - 1].right()) << i;
        EXPECT_NEAR(asked.sizes[i].width(), Points(plots[i].width()), 0.5) << i;
    }
    EXPECT_EQ(plots[1].left(), 200);
    EXPECT_LE(plots[3].right(), 1900);
    EXPECT_GE(plots[3].right(), 1895) << "the row fills the column";
    EXPECT_GT(plots[1].top(), plots[0].bottom());
}
