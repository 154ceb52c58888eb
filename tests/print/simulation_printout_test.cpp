#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>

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
constexpr int kLine = 50;

QImage Plot(int width, int height, Qt::GlobalColor colour)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(colour);
    return image;
}

SimulationPrintout Sample(int sentences, int designs)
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
    page.gainPlot = Plot(2160, 900, Qt::red);
    page.swrPlot = Plot(1200, 1080, Qt::green);
    page.patternPlot = Plot(1200, 1200, Qt::blue);
    return page;
}

struct LayoutCase
{
    const char *name;
    int sentences;
    int designs;
    bool shrunk; // the text leaves too little room for the plots at full size
};

class SimulationPrintoutTest : public ::testing::TestWithParam<LayoutCase>
{
};

} // namespace

TEST_P(SimulationPrintoutTest, TextThenPlotsWithinTheSheet)
{
    const LayoutCase &c = GetParam();
    const SimulationPrintout input = Sample(c.sentences, c.designs);
    RecordingPage page(kWidth, kHeight, kDpi);
    PrintSimulationPage(page, input);

    int textBottom = 0;
    QList<QRect> plots;
    QStringList verdictLines;
    bool inVerdict = false;
    for (const PageOp &op : page.ops) {
        if (!op.isText) {
            plots << op.target;
            // Drawn in the picture's own proportions.
            EXPECT_NEAR(double(op.target.height()) / op.target.width(),
                        double(op.image.height()) / op.image.width(), 0.01);
            continue;
        }
        EXPECT_TRUE(plots.isEmpty()) << "text after the plots: " << op.text.toStdString();
        textBottom = std::max(textBottom, op.target.y() + kLine);
        EXPECT_GE(op.target.x(), 0) << op.text.toStdString();
        EXPECT_LE(op.target.x() + page.textWidth(op.text, op.emHeight, op.bold), 1900)
            << "beyond the text column: " << op.text.toStdString();
        if (op.text == "Vurdering:")
            inVerdict = true;
        else if (inVerdict)
            verdictLines << op.text;
    }
    // The verdict is wrapped, not cut.
    EXPECT_EQ(verdictLines.join(' '), input.verdict.join(' '));
    EXPECT_GT(verdictLines.size(), input.verdict.size());

    ASSERT_EQ(plots.size(), 3);
    for (const QRect &plot : plots) {
        EXPECT_GT(plot.top(), textBottom);
        EXPECT_LE(plot.bottom(), 2870) << "above the bottom margin";
        EXPECT_GE(plot.left(), 200);
        EXPECT_LE(plot.right(), 1900);
    }
    EXPECT_FALSE(plots[0].intersects(plots[1]) || plots[0].intersects(plots[2]) ||
                 plots[1].intersects(plots[2]));
    EXPECT_EQ(plots[1].top(), plots[2].top()) << "SWR and pattern side by side";
    EXPECT_EQ(plots[0].width() == 1700, !c.shrunk) << plots[0].width();
}

INSTANTIATE_TEST_SUITE_P(
    Pages, SimulationPrintoutTest,
    ::testing::Values(LayoutCase{"one design", 1, 1, false},
                      LayoutCase{"a second design beside", 1, 2, false},
                      LayoutCase{"a long verdict", 8, 1, true}),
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
    PrintSimulationPage(page, Sample(1, 2));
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
