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
