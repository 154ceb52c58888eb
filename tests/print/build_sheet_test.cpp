// The build sheet's layout on a recording page whose text widths are those of
// the program's own face: everything fits the sheet, nothing is too small to
// read in a workshop, no text covers another, and the boom is drawn to the
// scale the sheet states.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include "print/build_sheet_printer.h"
#include "print/painter_page.h"
#include "presentation/tolerance_text.h"
#include "print/print_primitives.h"
#include "recording_page.h"
#include "simulation/design_fixture.h"

using namespace korvatin;
using korvatin::test::PageOp;
using korvatin::test::RecordingPage;

namespace {

// A4 at 300 dpi.
constexpr int kWidth = 2480;
constexpr int kHeight = 3508;
constexpr int kDpi = 300;

struct SheetCase
{
    const char *name;
    sim::testing::Design design;
    sim::BuildInputs inputs;
    bool corrected;
    bool plusMinusMillimetre; // the figures 1 mm shorter and longer are known
    bool finer = false;       // the finer model has run: the figures as cut carry ±
};

void PrintTo(const SheetCase &c, std::ostream *out)
{
    *out << c.name;
}

using sim::testing::ModelOf;

// A sweep whose SWR is good at the centre and climbs far beyond the plot's
// range towards both ends, so that the curve must be cut at the frame.
sim::NecOutput Sweep(const sim::YagiModel &model)
{
    sim::NecOutput output;
    const double z0 = sim::FeedImpedanceOhm(model.dipole);
    for (int i = 0; i <= 40; ++i) {
        const double mhz = model.centreMHz * (0.88 + 0.006 * i);
        const double off = (mhz - model.centreMHz) / (0.04 * model.centreMHz);
        output.sweep.push_back({mhz, {z0 * (1.1 + off * off), 10 * off}, 7, -10});
    }
    return output;
}

BuildSheet SheetOf(const SheetCase &c)
{
    const sim::YagiModel model = ModelOf(c.design);
    BuildSheetSource source = SourceOfPrinted(model, Sweep(model), c.inputs);
    source.corrected = c.corrected;
    if (c.plusMinusMillimetre) {
        source.shorter = sim::BandFigures{5.1, 12.3, 1.8};
        source.longer = sim::BandFigures{4.9, 9.7, 2.2};
        // A corrected sheet also says the worst mix of ±1 mm, each element its own way.
        if (c.corrected)
            source.mixed = sim::BandFigures{4.8, 9.1, 2.4};
    }
    if (c.finer) {
        source.finer = source.figures;
        source.finer->bandMinGainDbi -= 0.123;
        source.finer->bandMinFbDb += 3.3;
        source.finer->bandMaxSwr += 0.37;
    }
    return BuildSheetOf(source);
}

// Text widths of the face the printer uses.
int FaceWidth(const QString &text, int emHeight, bool bold)
{
    QFont font(PrintFontFamily());
    font.setPixelSize(emHeight);
    font.setBold(bold);
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

QRect TextCell(const RecordingPage &page, const PageOp &op)
{
    return QRect(op.target.topLeft(),
                 QSize(page.textWidth(op.text, op.emHeight, op.bold), Round(op.emHeight * 1.1L)));
}

class BuildSheetLayoutTest : public ::testing::TestWithParam<SheetCase>
{
};

} // namespace

TEST_P(BuildSheetLayoutTest, EverythingFitsTheSheetLegiblyAndApart)
{
    const BuildSheet sheet = SheetOf(GetParam());
    bool labelled = false;
    int pageNumber = 0;
    for (const auto lay : kBuildSheetPages) {
        SCOPED_TRACE(++pageNumber);
        RecordingPage page(kWidth, kHeight, kDpi);
        page.widthRule = FaceWidth;
        lay(page, sheet);
        ASSERT_FALSE(page.ops.isEmpty());

        const QRect sheetArea(0, 0, kWidth, kHeight);
        QList<QRect> cells;
        for (const PageOp &op : page.ops) {
            if (!op.isText) {
                EXPECT_TRUE(sheetArea.contains(op.target)) << "a drawing leaves the sheet";
                continue;
            }
            EXPECT_GE(op.emHeight, EmHeight(page, 7))
                << "smaller than 7 points: " << op.text.toStdString();
            const QRect cell = TextCell(page, op);
            EXPECT_TRUE(sheetArea.adjusted(0, 0, 0, -CmToPageY(page, 1)).contains(cell))
                << "off the sheet or in its bottom margin: " << op.text.toStdString();
            for (const QRect &other : cells)
                EXPECT_FALSE(other.intersects(cell))
                    << "covers other text: " << op.text.toStdString();
            cells << cell;
            labelled = labelled || op.text.contains(QString::fromStdString(sheet.lengthsLabel));
        }
    }
    EXPECT_TRUE(labelled) << "the sheet says which lengths it holds";
    const bool mixed = GetParam().corrected && GetParam().plusMinusMillimetre;
    EXPECT_EQ(std::count(sheet.figureNotes.begin(), sheet.figureNotes.end(),
                         present::MixedCutLine(sim::BandFigures{4.8, 9.1, 2.4})),
              mixed ? 1 : 0);
    EXPECT_EQ(sheet.lengthsLabel, GetParam().corrected ? present::kCorrectedLengthsLabel
                                                       : present::kPrintedLengthsLabel);
}

// The template page is drawn at 1:1 whatever the page's resolution: its
// ruler is 10 cm long on paper, 283,46 points in a PDF, and the folded
// dipole's rod is as wide across its bends as the cut list says.
TEST_P(BuildSheetLayoutTest, TheTemplateIsLifeSize)
{
    const BuildSheet sheet = SheetOf(GetParam());
    for (const int dpi : {300, 600, 1200}) {
        SCOPED_TRACE(dpi);
        // A4 inside margins of about 7 mm, as a printer leaves them.
        const int margin = Round(dpi * 0.28L);
        RecordingPage page(Round(dpi * 21 / 2.54L) - 2 * margin,
                           Round(dpi * 29.7L / 2.54L) - 2 * margin, dpi);
        page.widthRule = FaceWidth;
        LayBuildSheetTemplate(page, sheet);

        const auto label = std::find_if(page.ops.begin(), page.ops.end(), [&](const PageOp &op) {
            return op.isText && op.text == QString::fromStdString(sheet.rulerLabel);
        });
        ASSERT_NE(label, page.ops.end()) << "the ruler is labelled";
        const auto ruler =
            std::find_if(label, page.ops.end(), [](const PageOp &op) { return op.isPath; });
        ASSERT_NE(ruler, page.ops.end());
        EXPECT_NEAR(ruler->path.boundingRect().width() * 72.0 / dpi, 10 / 2.54 * 72, 0.1)
            << "the ruler measures 10 cm";

        if (sheet.folded) {
            // The rod is the widest drawing after the ruler.
            QRectF rod;
            for (auto op = ruler + 1; op != page.ops.end(); ++op)
                if (op->isPath && op->path.boundingRect().width() > rod.width())
                    rod = op->path.boundingRect();
            EXPECT_NEAR(rod.height(), sheet.folded->foldWidthCm * dpi / 2.54, 1.0)
                << "the bend is as wide as the cut list's fold";
        }
    }
}

// The template's straight lines, and where a jagged break across a side
// begins, read back from the paths the page was given.
struct TemplateLines
{
    struct Segment
    {
        QPointF from, to;
    };
    QList<Segment> horizontal, vertical;
    QList<QPointF> breaks; // the top end of each break, over its side by one rod diameter
};

TemplateLines LinesOf(const QList<PageOp> &ops)
{
    TemplateLines lines;
    for (const PageOp &op : ops) {
        if (!op.isPath)
            continue;
        for (int i = 1; i < op.path.elementCount(); ++i) {
            const QPainterPath::Element e = op.path.elementAt(i);
            if (e.type != QPainterPath::LineToElement)
                continue;
            const QPainterPath::Element p = op.path.elementAt(i - 1);
            const QPointF from(p.x, p.y), to(e.x, e.y);
            if (std::abs(from.y() - to.y()) < 0.01)
                lines.horizontal.append({from, to});
            else if (std::abs(from.x() - to.x()) < 0.01)
                lines.vertical.append({from, to});
            else if (p.type == QPainterPath::MoveToElement)
                lines.breaks.append(from);
        }
    }
    return lines;
}

// The second page draws the folded dipole at 1:1 as far as the page holds
// it: the middle's mark where the builder lays the rod's middle, as far
// from the tip as half the dipole (less what a break leaves out and says
// it leaves out), and both edges of the rod running right up to every
// break drawn across it.
TEST(BuildSheetTemplate, TheMiddleIsMarkedAndTheRodReachesItsBreaks)
{
    struct Case
    {
        const char *name;
        sim::testing::Design design;
        int breaks; // jagged lines across a side: two for each place the rod is broken
    };
    const Case cases[] = {
        {"WholeAboveUhf", {5, Spacing::b020, "950 MHz", DipoleKind::Folded, 0.4}, 0},
        {"RightHalfAtUhf", {7, Spacing::b020, "37", DipoleKind::Folded, 1.2}, 2},
        {"MiddleAndEndAtDab", {5, Spacing::b020, "12C DAB1 (Nationalt)", DipoleKind::Folded, 0.8},
         6},
        {"MiddleAndEndInBandOne", {7, Spacing::b030, "03", DipoleKind::Folded, 1.2}, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const sim::YagiModel model = ModelOf(c.design);
        const BuildSheet sheet = BuildSheetOf(SourceOfPrinted(model, Sweep(model), {}));
        ASSERT_TRUE(sheet.folded);
        const sim::FoldedDipoleCut &folded = *sheet.folded;
        for (const int dpi : {300, 1200}) {
            SCOPED_TRACE(dpi);
            const double u = dpi / 2.54;
            RecordingPage page(Round(dpi * 19.5L / 2.54L), Round(dpi * 28.2L / 2.54L), dpi);
            page.widthRule = FaceWidth;
            LayBuildSheetTemplate(page, sheet);
            // The drawing: from its heading to the balun's wiring under it.
            const auto from = std::find_if(page.ops.begin(), page.ops.end(), [](const PageOp &op) {
                return op.isText && op.text.contains(QStringLiteral("målestok 1:1"));
            });
            const auto to = std::find_if(from, page.ops.end(), [&](const PageOp &op) {
                return op.isText && op.text == QString::fromStdString(sheet.wiringHeading);
            });
            ASSERT_NE(to, page.ops.end());
            const QList<PageOp> drawing(from, to);
            const TemplateLines lines = LinesOf(drawing);

            double middle = -1, leftOutCm = 0;
            for (const PageOp &op : drawing) {
                if (!op.isText)
                    continue;
                if (op.text == QString::fromStdString(sheet.centreLabel))
                    middle = op.target.x() + page.textWidth(op.text, op.emHeight, op.bold) / 2.0;
                const QRegularExpressionMatch leftOut =
                    QRegularExpression(QStringLiteral("^([0-9]+,[0-9]) mm ikke tegnet$"))
                        .match(op.text);
                if (leftOut.hasMatch())
                    leftOutCm += leftOut.captured(1).replace(',', '.').toDouble() / 10;
            }
            ASSERT_GE(middle, 0) << "the middle is labelled";

            // The rod's edges: the lowest two are the whole side's.
            QList<double> edges;
            for (const TemplateLines::Segment &s : lines.horizontal)
                if (std::abs(s.to.x() - s.from.x()) > 0.5 * u && !edges.contains(s.from.y()))
                    edges << s.from.y();
            std::sort(edges.begin(), edges.end());
            ASSERT_EQ(edges.size(), 4) << "two sides, two edges each";
            EXPECT_NEAR(edges[3] - edges[2], folded.rodDiameterCm * u, 1.0);
            const auto across = [&](const TemplateLines::Segment &s, double x) {
                return std::abs(s.from.x() - x) < 1.5 &&
                       std::min(s.from.y(), s.to.y()) < edges[2] &&
                       std::max(s.from.y(), s.to.y()) > edges[3];
            };
            EXPECT_TRUE(std::any_of(lines.vertical.begin(), lines.vertical.end(),
                                    [&](const auto &s) { return across(s, middle); }))
                << "a mark across the whole side at the middle";

            // The tip's line is the rightmost across the rod.
            double tip = 0;
            for (const TemplateLines::Segment &s : lines.vertical)
                if (across(s, s.from.x()))
                    tip = std::max(tip, s.from.x());
            // Between the middle and the tip: the rod drawn, the space between
            // the two sides of a break, and what the break leaves out.
            QList<double> broken;
            for (const QPointF &at : lines.breaks)
                if (at.x() > middle && !broken.contains(at.x()))
                    broken << at.x();
            std::sort(broken.begin(), broken.end());
            ASSERT_EQ(broken.size() % 2, 0) << "a break has two sides";
            double drawn = tip - middle;
            for (int i = 0; i < broken.size(); i += 2)
                drawn -= broken[i + 1] - broken[i];
            EXPECT_NEAR(drawn + leftOutCm * u, folded.tipToTipCm / 2 * u, 0.006 * u + 1.5)
                << "the middle's mark is half the dipole from its tip";

            EXPECT_EQ(int(lines.breaks.size()), c.breaks);
            const double d = folded.rodDiameterCm * u;
            for (const QPointF &at : lines.breaks) {
                const double side = at.y() + d;
                for (const double edge : {side - d / 2, side + d / 2}) {
                    const bool reaches = std::any_of(
                        lines.horizontal.begin(), lines.horizontal.end(), [&](const auto &s) {
                            return std::abs(s.from.y() - edge) < 1.0 &&
                                   (std::abs(s.from.x() - at.x()) < 1.0 ||
                                    std::abs(s.to.x() - at.x()) < 1.0);
                        });
                    EXPECT_TRUE(reaches) << "the edge at " << edge << " reaches the break at "
                                         << at.x();
                }
            }
        }
    }
}

// A goal the correction could not hold stands in a box of its own at the
// top of the sheet, where the builder sees it before cutting anything.
TEST(BuildSheetMissedGoals, AreToldInABox)
{
    const sim::YagiModel model = ModelOf({5, Spacing::b020, "37", DipoleKind::Split, 1.0});
    BuildSheetSource source = SourceOfPrinted(model, Sweep(model), {});
    source.unreached = {"Målet for SWR er ikke nået."};
    RecordingPage page(kWidth, kHeight, kDpi);
    page.widthRule = FaceWidth;
    PrintBuildSheetPage(page, BuildSheetOf(source));

    const auto told = std::find_if(page.ops.begin(), page.ops.end(), [&](const PageOp &op) {
        return op.isText && op.text == QString::fromStdString(source.unreached.front());
    });
    ASSERT_NE(told, page.ops.end());
    const QRect cell = TextCell(page, *told);
    const bool boxed = std::any_of(page.ops.begin(), page.ops.end(), [&](const PageOp &op) {
        return op.isPath && op.path.boundingRect().contains(QRectF(cell)) &&
               op.path.boundingRect().height() < CmToPageY(page, 3);
    });
    EXPECT_TRUE(boxed) << "the missed goal stands in a box";
    EXPECT_LT(cell.top(), CmToPageY(page, 8)) << "near the top";
}

// What the workshop will not do as the sheet says stands in a box at the top
// of the template page, over the ruler and the template it concerns.
TEST(BuildSheetWorkshop, WarningsAreToldInABoxOverTheTemplate)
{
    // 12 mm rods round the usual template, their holes through a 20 mm boom.
    const sim::YagiModel model = ModelOf({7, Spacing::b030, "03", DipoleKind::Folded, 1.2});
    const BuildSheet sheet = BuildSheetOf(SourceOfPrinted(
        model, Sweep(model), {2.0, sim::BoomMounting::Through, sim::kFoamVelocityFactor}));
    ASSERT_EQ(sheet.workshop.size(), 2u);
    RecordingPage page(kWidth, kHeight, kDpi);
    page.widthRule = FaceWidth;
    LayBuildSheetTemplate(page, sheet);

    const auto ruler = std::find_if(page.ops.begin(), page.ops.end(), [&](const PageOp &op) {
        return op.isText && op.text == QString::fromStdString(sheet.rulerLabel);
    });
    ASSERT_NE(ruler, page.ops.end());
    for (const std::string &warning : sheet.workshop) {
        // Its first line, as the column wraps it.
        const auto told = std::find_if(page.ops.begin(), ruler, [&](const PageOp &op) {
            return op.isText && !op.text.isEmpty() &&
                   QString::fromStdString(warning).startsWith(op.text);
        });
        ASSERT_NE(told, ruler) << "over the ruler: " << warning;
        const QRect cell = TextCell(page, *told);
        EXPECT_TRUE(std::any_of(page.ops.begin(), page.ops.end(), [&](const PageOp &op) {
            return op.isPath && op.path.boundingRect().contains(QRectF(cell)) &&
                   op.path.boundingRect().height() < CmToPageY(page, 6);
        })) << "in a box: "
            << warning;
    }
}

// The elements stand where the cut list puts them and are as long as they are
// cut, at the scale the sheet states, measured on paper.
TEST_P(BuildSheetLayoutTest, TheBoomIsDrawnToTheStatedScale)
{
    const BuildSheet sheet = SheetOf(GetParam());
    RecordingPage page(kWidth, kHeight, kDpi);
    page.widthRule = FaceWidth;
    PrintBuildSheetPage(page, sheet);

    double scale = 0;
    for (const PageOp &op : page.ops) {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("målestok 1:([0-9,]+)")).match(op.text);
        if (op.isText && match.hasMatch())
            scale = match.captured(1).replace(',', '.').toDouble();
    }
    ASSERT_GT(scale, 0) << "the drawing states its scale";
    const double unitsPerCm = kDpi / 2.54 / scale;

    // The elements are the thickest lines, drawn one after the other.
    int thickest = 0;
    for (const PageOp &op : page.ops)
        thickest = std::max(thickest, op.isPath ? op.penWidth : 0);
    QList<QRectF> elements;
    for (const PageOp &op : page.ops)
        if (op.isPath && op.penWidth == thickest &&
            std::size_t(elements.size()) < sheet.elements.size())
            elements << op.path.boundingRect();
    ASSERT_EQ(std::size_t(elements.size()), sheet.elements.size());
    for (int i = 0; i < elements.size(); ++i) {
        const SheetElement &element = sheet.elements[std::size_t(i)];
        EXPECT_NEAR(elements[i].height(), element.lengthCm * unitsPerCm, 1.0)
            << "element " << i + 1;
        EXPECT_NEAR(elements[i].center().x() - elements[0].center().x(),
                    (element.positionCm - sheet.elements[0].positionCm) * unitsPerCm, 1.0)
            << "element " << i + 1;
    }
}

// The SWR curve stays inside the plot's frame, cut where it leaves the range.
TEST_P(BuildSheetLayoutTest, TheCurveStaysInsideThePlot)
{
    const BuildSheet sheet = SheetOf(GetParam());
    RecordingPage page(kWidth, kHeight, kDpi);
    page.widthRule = FaceWidth;
    PrintBuildSheetPage(page, sheet);

    const auto shade =
        std::find_if(page.ops.begin(), page.ops.end(), [](const PageOp &op) { return op.isShade; });
    ASSERT_NE(shade, page.ops.end()) << "the judged band is shaded";
    const PageOp &curve = page.ops.last();
    ASSERT_TRUE(curve.isPath);
    const QRectF bounds = curve.path.boundingRect();
    EXPECT_GE(bounds.top(), shade->target.top() - 1);
    EXPECT_LE(bounds.bottom(), shade->target.bottom() + 1);
    EXPECT_LT(bounds.left(), shade->target.left()) << "the sweep runs beyond the band";
    EXPECT_GT(bounds.right(), shade->target.right());
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, BuildSheetLayoutTest,
    ::testing::Values(SheetCase{"Folded12CCorrected",
                                {5, Spacing::b020, "12C DAB1 (Nationalt)", DipoleKind::Folded, 0.8},
                                {},
                                true,
                                false},
                      SheetCase{"SplitUhfSevenOnAMetalBoom",
                                {7, Spacing::b020, "37", DipoleKind::Split, 1.0},
                                {2.0, sim::BoomMounting::Through, sim::kSolidPeVelocityFactor},
                                true,
                                true,
                                true},
                      SheetCase{"FoldedBandOneInsulated",
                                {7, Spacing::b030, "03", DipoleKind::Folded, 1.2},
                                {3.0, sim::BoomMounting::Insulated, sim::kFoamVelocityFactor},
                                false,
                                true},
                      SheetCase{"SplitThreePrinted",
                                {3, Spacing::b025, "12C DAB1 (Nationalt)", DipoleKind::Split, 0.8},
                                {},
                                false,
                                false,
                                true}),
    [](const ::testing::TestParamInfo<SheetCase> &info) { return std::string(info.param.name); });

// The figures as cut carry the finer model's distance as ±, rounded to its
// place, with the front-to-rear ratio beside the front-to-back ratio; the
// figures 1 mm off stay as they were simulated.
TEST(BuildSheetFigures, AsCutWithTheirUncertaintyAndTheFrontToRearRatio)
{
    const sim::YagiModel model =
        ModelOf({5, Spacing::b020, "12C DAB1 (Nationalt)", DipoleKind::Folded, 0.8});
    BuildSheetSource source = SourceOfPrinted(model, Sweep(model), {});
    source.figures.bandMinGainDbi = 9.87;
    source.figures.bandMinFbDb = 14.04;
    source.figures.bandMinFrDb = 12.25;
    source.figures.bandMaxSwr = 2.414;
    source.shorter = sim::BandFigures{5.1, 12.3, 1.8, 11.1};
    source.longer = sim::BandFigures{4.9, 9.7, 2.2, 8.66};
    const std::vector<std::vector<std::string>> alone = {
        {"Laveste forstærkning (dBi)", "5,1", "9,9", "4,9"},
        {"Laveste front/bag-forhold (dB)", "12,3", "14,0", "9,7"},
        {"Laveste forhold til lap bagud (dB)", "11,1", "12,3", "8,7"},
        {"Højeste SWR mod 300 Ω", "1,80", "2,41", "2,20"},
    };
    EXPECT_EQ(BuildSheetOf(source).figures.rows, alone);

    source.finer = source.figures;
    source.finer->bandMinGainDbi += 0.05;
    source.finer->bandMinFbDb -= 2.2;
    source.finer->bandMinFrDb -= 0.03;
    source.finer->bandMaxSwr += 0.15;
    const std::vector<std::vector<std::string>> within = {
        {"Laveste forstærkning (dBi)", "5,1", "9,9 ± 0,1", "4,9"},
        {"Laveste front/bag-forhold (dB)", "12,3", "14 ± 3", "9,7"},
        {"Laveste forhold til lap bagud (dB)", "11,1", "12,3 ± 0,1", "8,7"},
        {"Højeste SWR mod 300 Ω", "1,80", "2,4 ± 0,2", "2,20"},
    };
    EXPECT_EQ(BuildSheetOf(source).figures.rows, within);
}
