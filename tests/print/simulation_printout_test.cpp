#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>

#include <cmath>
#include <functional>

#include "presentation/simulation_text.h"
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

namespace {

// Two antennas of a band III design, as the window prints them once the
// finer model of each has run: the corrected one's finer model moves its
// SWR far.
std::vector<present::ShownRun> RunsWithTheirUncertainty()
{
    sim::YagiModel model;
    model.centreMHz = 227.36;
    model.bandLowMHz = 226.592;
    model.bandHighMHz = 228.128;
    model.dipole = DipoleKind::Folded;
    sim::SimulationFigures f;
    f.centre = {227.36, {280.4, 31.2}, 11.456, -8.2};
    f.centreDbd = 11.456 - sim::kDipoleGainDbi;
    f.centreSwr = 1.134;
    f.centreFrDb = 12.34;
    f.bandMinGainDbi = 11.2;
    f.bandMinFbDb = 15.06;
    f.bandMinFrDb = 13.5;
    f.bandMaxSwr = 1.6;
    f.bestGainMHz = 229.6;
    sim::SimulationFigures finer = f;
    finer.centre.forwardDbi += 0.04;
    finer.bandMaxSwr += 0.31;
    return {{"Som i rapporten", model, f, f}, {"Tilpasset til 0,8 cm rør", model, f, finer}};
}

SimulationPrintout PrintoutOf(const std::vector<present::ShownRun> &runs)
{
    SimulationPrintout page;
    for (const present::ShownRun &run : runs)
        page.columnNames << QString::fromStdString(run.name);
    for (const present::FigureSection &section : present::FigureSections(runs)) {
        FigureSection printed{QString::fromStdString(section.heading), {}};
        for (const present::FigureRow &row : section.rows) {
            FigureRow figure{QString::fromStdString(row.label), {}};
            for (const std::string &value : row.values)
                figure.values << QString::fromStdString(value);
            printed.rows << figure;
        }
        page.sections << printed;
    }
    for (const std::string &line : present::VerdictLines(runs))
        page.verdict << QString::fromStdString(line);
    return page;
}

const PageOp *TextOp(const RecordingPage &page, const QString &text)
{
    for (const PageOp &op : page.ops)
        if (op.isText && op.text == text)
            return &op;
    return nullptr;
}

} // namespace

// The figures with the finer model's ± and the front-to-rear ratio stand
// on their names' lines, each column clear of the widest value before it
// and the last inside the text column, in a face as wide as a real one (the
// text is set smaller where the columns need it); the verdict tells the
// uncertain SWR.
TEST(SimulationPrintout, FiguresWithTheirUncertaintyKeepTheirColumnsApart)
{
    RecordingPage page(kWidth, kHeight, kDpi);
    // About half an em a character, as the program's sans-serif face.
    page.widthRule = [](const QString &text, int em, bool bold) {
        return int(text.size()) * em * (bold ? 55 : 50) / 100;
    };
    PrintSimulationPage(page, PrintoutOf(RunsWithTheirUncertainty()));

    struct Shown
    {
        const char *label, *printed, *corrected;
    };
    const Shown shown[] = {
        {"Forstærkning fremad", "11,46 ± 0,01 dBi = 9,31 dBd", "11,46 ± 0,04 dBi = 9,31 dBd"},
        {"Forhold til lap bagud", "12,3 ± 0,1 dB", "12,3 ± 0,1 dB"},
        {"Laveste forhold til lap bagud", "13,5 ± 0,1 dB", "13,5 ± 0,1 dB"},
        {"Højeste SWR", "1,60 ± 0,01", "1,6 ± 0,4"},
    };
    int widest = 0;
    for (const PageOp &op : page.ops)
        if (op.isText && op.text.contains(QStringLiteral(" dBd")) && op.target.x() < 1300)
            widest = std::max(widest, op.target.x() + page.textWidth(op.text, op.emHeight, false));
    for (const Shown &figure : shown) {
        const PageOp *label = TextOp(page, QString::fromUtf8(figure.label));
        ASSERT_NE(label, nullptr) << figure.label;
        for (const char *value : {figure.printed, figure.corrected}) {
            const bool first = value == figure.printed;
            // Both columns may hold the same text: the first on the line is the printed one.
            const PageOp *at = nullptr;
            for (const PageOp &op : page.ops)
                if (!at && op.isText && op.text == QString::fromUtf8(value) &&
                    op.target.y() == label->target.y() && (first || op.target.x() > 950))
                    at = &op;
            ASSERT_NE(at, nullptr) << figure.label << ": " << value;
            if (first)
                EXPECT_EQ(at->target.x(), 950) << figure.label;
            else
                EXPECT_GT(at->target.x(), widest) << figure.label;
            EXPECT_LE(at->target.x() + page.textWidth(at->text, at->emHeight, false), 1900)
                << "inside the text column, which ends at 19 cm: " << value;
        }
    }
    QString words;
    for (const PageOp &op : page.ops)
        if (op.isText)
            words += op.text + QLatin1Char(' ');
    EXPECT_TRUE(words.contains(QStringLiteral("den højeste SWR (± 0,4)")))
        << "the verdict names the uncertain SWR";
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
