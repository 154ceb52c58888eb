/*
 * Prints the whole antenna page onto a RecordingPage and compares the recorded draws, by their
 * index in the list, with what the layout has to give. A fixture input goes through Printed, and
 * the list that comes back is matched against tables of rows or read from a known index or from
 * its end. The order of drawing therefore counts as much as the coordinates: heading and report
 * lines, dipole, balun, and the element column last. Within a column the expected tops follow a
 * running y, so a changed advance shifts the rows after it.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QStringList>

#include <map>
#include <string>
#include <vector>

#include "print/printout.h"
#include "recording_page.h"

using namespace korvatin;
using korvatin::test::PageOp;
using korvatin::test::RecordingPage;

namespace {

// A page on which one nominal centimetre is 100 units both ways and a 10
// point line at 300 dpi advances 50 (em 42): X(2) = 200, C = 1050, Y(1) = 100.
// Texts are 10 units a character wide, 12 in bold.
constexpr int kWidth = 2100;
constexpr int kHeight = 2970;
constexpr int kDpi = 300;

// Every picture at its own pixel size and in its own colour, so that the
// recorded drawing tells which one was placed.
const std::map<std::string, QColor> &PictureColours()
{
    // Built at the first call and kept for the whole run, so the returned reference stays valid.
    static const std::map<std::string, QColor> colours = {
        {"image1", QColor(250, 0, 0)},     {"image2", QColor(0, 250, 0)},
        {"image4", QColor(0, 0, 250)},     {"balun11", QColor(250, 250, 0)},
        {"balun41", QColor(0, 250, 250)},  {"reflektor", QColor(250, 0, 250)},
        {"ligedipol", QColor(120, 60, 0)}, {"foldetdipol", QColor(0, 120, 60)},
        {"director", QColor(60, 0, 120)},
    };
    return colours;
}

QImage Filled(int width, int height, const char *name)
{
    QImage image(width, height, QImage::Format_RGB888);
    // at throws for a name that has no colour, so a new picture needs its entry in PictureColours
    // first.
    image.fill(PictureColours().at(name));
    return image;
}

// The report lines are the same whatever the arguments. elementCount shows in the subtitle and in
// the length of the element column, almdipol in the dipole section, the balun and the second
// caption.
PrintoutInput FixtureInput(int elementCount, bool almdipol)
{
    PrintoutInput input;
    // One empty line stands inside and one at the end, because they are treated differently: the
    // inner one is printed as a row of its own, at 380 in CommonTop, and the last one is dropped.
    input.lines = {QStringLiteral("Kanal nummer: 05"),
                   QString(),
                   QStringLiteral("Afstanden mellem alle elementerne er"),
                   QStringLiteral("42,25cm. Hvilket betyder, at"),
                   QStringLiteral("Reflektor længde = 82,14cm"),
                   QString()};
    input.elementCount = elementCount;
    input.almdipol = almdipol;
    // The lengths carry more decimals than are printed, so that the rounding shows: 38.826 appears
    // as 38,83 and 28.597 as 28,6, without the trailing zero.
    input.design.geometry.halfDipoleLength = 38.826;
    input.design.endGapCm = 0.6;
    input.design.geometry.unfoldedLength = 122.854;
    input.design.geometry.markOffset = 28.597;
    // The balun of the ordinary dipole takes a quarter and three quarters of this, that of the
    // folded dipole a half.
    input.design.wavelengthCm = 50; // cable lengths 12,5, 37,5 and 25
    PrintoutPictures &p = input.pictures;
    p.image1 = Filled(253, 173, "image1");
    p.image2 = Filled(391, 84, "image2");
    p.image4 = Filled(398, 76, "image4");
    // Both baluns have the same size, so only the colour check in ExpectRows can tell which one
    // was placed.
    p.balun11 = Filled(525, 245, "balun11");
    p.balun41 = Filled(525, 245, "balun41");
    p.reflektor = Filled(293, 7, "reflektor");
    p.ligedipol = Filled(275, 6, "ligedipol");
    p.foldetdipol = Filled(275, 30, "foldetdipol");
    p.director = Filled(262, 7, "director");
    return input;
}

QList<PageOp> Printed(const PrintoutInput &input)
{
    // The page lives only for this call, so the list of draws is returned by value.
    RecordingPage page(kWidth, kHeight, kDpi);
    PrintAntennaPage(page, input);
    return page.ops;
}

// One expected drawing: a text with its em height, weight and the top-left
// of its cell, or a picture with its rectangle.
struct Row
{
    const char *text; // UTF-8; nullptr for a picture
    int em;
    bool bold;
    // Of a text only the top-left corner is compared and the size stays 0; of a picture the whole
    // rectangle is compared.
    QRect place;
    // The key into PictureColours; nullptr for a text.
    const char *picture;
};

Row Text(const char *text, int em, bool bold, int x, int top)
{
    return Row{text, em, bold, QRect(x, top, 0, 0), nullptr};
}
Row Line(const char *text, int top)
{
    return Text(text, 42, false, 200, top);
}
Row Bold(const char *text, int top)
{
    return Text(text, 42, true, 200, top);
}
// x is the left edge after alignment, so the tables take the text's width into account themselves:
// "38,83cm." is 8 * 10 = 80 wide and, to end at 840, starts at 760.
Row Label(const char *text, int x, int top)
{
    return Text(text, 42, false, x, top);
}
Row Picture(const char *name, QRect place)
{
    return Row{nullptr, 0, false, place, name};
}

// Compares the rows with as many draws, beginning at index first. Draws after the last row go
// unnoticed, so a caller that expects the list to end there must check its size. A failed ASSERT
// leaves this function but not the test that called it, which goes on with its next check.
void ExpectRows(const QList<PageOp> &ops, qsizetype first, const std::vector<Row> &rows)
{
    ASSERT_GE(ops.size(), first + qsizetype(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row &row = rows[i];
        const PageOp &op = ops[first + qsizetype(i)];
        SCOPED_TRACE("row " + std::to_string(i) + ": " + (row.text ? row.text : row.picture));
        if (row.text) {
            ASSERT_TRUE(op.isText);
            EXPECT_EQ(op.text, QString::fromUtf8(row.text));
            EXPECT_EQ(op.emHeight, row.em);
            EXPECT_EQ(op.bold, row.bold);
            EXPECT_EQ(op.target.topLeft(), row.place.topLeft());
        } else {
            ASSERT_FALSE(op.isText);
            EXPECT_EQ(op.target, row.place);
            // Each fixture picture is filled with one colour, so a single pixel identifies it.
            EXPECT_EQ(op.image.pixelColor(0, 0), PictureColours().at(row.picture));
        }
    }
}

// Sections A, B and C are the same for both dipoles.
const std::vector<Row> &CommonTop()
{
    // The title has 18 points, em 75, and advances 90, from 100 to 190. The subtitle has 8 points
    // and advances 40, to 230; from there each row stands 50 below the last. The subtitle's 44
    // characters are 440 wide, so it starts at 1050 - 220 = 830.
    static const std::vector<Row> rows = {
        Text("Korvatin", 75, true, 1002, 100), // 96 wide, centred on 1050
        Text("Antenne specifikation for 4-element antenne.", 33, false, 830, 190),
        Line(" ", 230),
        Bold("Specifikationer:", 280),
        Line("Kanal nummer: 05", 330),
        Line("", 380),
        Bold("Dimentioner og materialeforbrug:", 430),
        Line("Afstanden mellem alle elementerne er", 480),
        Line("42,25cm. Hvilket betyder, at", 530),
        Line("Reflektor længde = 82,14cm", 580), // the box's last, empty line is left out
        Line(" ", 630),
        Bold("Konstruktion af Dipol:", 680),
    };
    return rows;
}

struct DipoleCase
{
    const char *name;
    bool almdipol;
    std::vector<Row> rows; // from the dipole section to the end of the column
};

class PrintoutSectionsTest : public ::testing::TestWithParam<DipoleCase>
{
};

TEST_P(PrintoutSectionsTest, PrintsEveryRowInPlace)
{
    const DipoleCase &c = GetParam();
    const QList<PageOp> ops = Printed(FixtureInput(4, c.almdipol));
    ExpectRows(ops, 0, CommonTop());
    ExpectRows(ops, qsizetype(CommonTop().size()), c.rows);
    // Closes what ExpectRows leaves open: no draw may follow the last row.
    EXPECT_EQ(ops.size(), qsizetype(CommonTop().size() + c.rows.size()));
}

// The dipole picture ends its advance at 1170. The first label is measured from there, the other
// three from 1180, where the text goes on. In the element column a caption takes 50, then the
// picture 1.2 times its height: the reflector is 20 high, so 350 + 24 = 374, and the next caption
// stands 90 below that.
const DipoleCase kOrdinary{
    "ordinary_dipole",
    true,
    {
        Line("Dipolen fremstilles af to stykker aluminiumsstænger, som hver har en længde på "
             "38,83cm.",
             730),
        Line("Afstanden mellem stykkerne er 0,6cm.", 780),
        Line(" ", 830),
        Line(" ", 880),
        // 1050 wide, full height 401, half 200.5 to 200; next y 930 + 240.
        Picture("image4", QRect(525, 930, 1050, 200)),
        Label("Tilslutningspunkter", 955, 1170 - 40),
        Label("0,6cm.", 1050 + 125, 1180 - 165),
        Label("38,83cm.", 1050 + 210, 1180 - 270),
        Label("38,83cm.", 1050 - 210 - 80, 1180 - 270), // ends at C - X(2.1)
        Line(" ", 1180),
        Bold("Konstruktion af Balun:", 1230),
        Line("Balun betyder \"BALanced to UNbalanced\". Det er en konstruktion man er nød til at "
             "montere mellem",
             1280),
        Line("enderne på antennens dipol og modtager apperatet for at opnå en optimal "
             "signal-modtagelse.",
             1330),
        Line("Billedet viser en BALUN (impedance tilpasning) 1:1 fremstillet af 75 ohm "
             "antennekabel.",
             1380),
        Line("Balunens venstre side monteres på modtager apperatet og højre side monteres på "
             "antennens dipol.",
             1430),
        Line("På midten deles antennekablet ud i to, det korte stykke skal have længden 12,5cm og "
             "det lange",
             1480),
        Line("stykke skal have længden 37,5cm.", 1530),
        // 1050 x 490; next y 1580 + 588.
        Picture("balun11", QRect(525, 1580, 1050, 490)),
        Label("12,5cm.", 1080, 2168 - 575),
        Label("37,5cm.", 1080, 2168 - 345),
        // The element column: centred on X(14.25) = 1425, 840 wide pictures.
        Label("Reflektor", 1380, 300),
        Picture("reflektor", QRect(1005, 350, 840, 20)),
        Label("Almindelig Dipol", 1345, 374 + 90),
        Picture("ligedipol", QRect(1005, 514, 840, 18)),
        Label("Director1", 1380, 536 + 90),
        Picture("director", QRect(1005, 676, 840, 22)),
        Label("Director2", 1380, 702 + 90),
        Picture("director", QRect(1005, 842, 840, 22)),
    }};

// Six lines of text put the drawing at 1030. image1 is a fifth of the page wide: its full height
// of 173 * 2100 / 253 = 1436 shrinks to 287, which advances 344, to 1374, and the seven labels are
// measured back from there. The balun text has four lines instead of six, so its picture starts at
// 1624 and its labels count back from 1624 + 588 = 2212. The loop caption is 290 wide and ends at
// 700.
const DipoleCase kFolded{
    "folded_dipole",
    false,
    {
        Line("Dipolen fremstilles af en alunimiumsstang med længden 122,85cm. Marker centrum at "
             "stangen.",
             730),
        Line("Mål 28,6cm ud fra centrum af stangen og lav en markering.", 780),
        Line("Bøj aluminiumsstangens korte ende ned over foldnings skabelonen (som kan bestå af et "
             "rør) i begge ender.",
             830),
        Line("Anvend markeringerne som startpunkt for dette buk (180 grader). Vær omhyggelig med "
             "at lade",
             880),
        Line("aluminiumsstangen følge skabelonen. Kontroller at afstanden mellem enderne på den "
             "foldede dipol",
             930),
        Line("er ca. 0,6cm.", 980),
        // The marked rod ends at the centre, 0.75 cm lower; the bend starts
        // 1.75 cm right of the centre and sets the next y: 1030 + 344.
        Picture("image2", QRect(1050 - 840, 1030 + 75, 840, 180)),
        Picture("image1", QRect(1050 + 175, 1030, 420, 287)),
        Label("Markering", 1050 + 450, 1374 - 350),
        Label("Skabelon", 1050 + 530, 1374 - 220),
        Label("Markering", 1050 - 730, 1374 - 300),
        Label("Markering", 1050 - 285, 1374 - 300),
        Label("Centrum", 1050 - 500, 1374 - 300),
        Label("28,6cm", 1050 - 320 - 30, 1374 - 130),
        Label("28,6cm", 1050 - 535 - 30, 1374 - 130),
        Bold("Konstruktion af Balun:", 1374), // no blank line after the folded dipole
        Line("Balun betyder \"BALanced to UNbalanced\". Det er en konstruktion man er nød til at "
             "montere mellem",
             1424),
        Line("enderne på antennens dipol og modtager apperatet for at opnå en optimal "
             "signal-modtagelse.",
             1474),
        Line("Billedet viser en BALUN (impedance tilpasning) 4:1 fremstillet af 75 ohm "
             "antennekabel.",
             1524),
        Line("Balunens venstre side monteres på modtager apperatet og højre side monteres på "
             "antennens dipol.",
             1574),
        Picture("balun41", QRect(525, 1624, 1050, 490)),
        Label("25cm.", 1050 - 80 - 25, 2212 - 290),
        Label("Sløjfe af 75 ohm antennekabel", 1050 - 350 - 290, 2212 - 200),
        Label("Reflektor", 1380, 300),
        Picture("reflektor", QRect(1005, 350, 840, 20)),
        Label("Foldet Dipol", 1365, 374 + 90),
        Picture("foldetdipol", QRect(1005, 514, 840, 92)), // next: 514 + Round(110.4)
        Label("Director1", 1380, 624 + 90),
        Picture("director", QRect(1005, 764, 840, 22)),
        Label("Director2", 1380, 790 + 90),
        Picture("director", QRect(1005, 930, 840, 22)),
    }};

INSTANTIATE_TEST_SUITE_P(Dipoles, PrintoutSectionsTest, ::testing::Values(kOrdinary, kFolded),
                         [](const ::testing::TestParamInfo<DipoleCase> &info) {
                             // googletest wants each name once, made of letters, digits and
                             // underscores.
                             return info.param.name;
                         });

// The element column holds one caption and one picture per element, from the
// reflector down, each caption 0.9 cm below the picture above it.
class ElementColumnTest : public ::testing::TestWithParam<int>
{
};

TEST_P(ElementColumnTest, NamesEveryElement)
{
    const int count = GetParam();
    const QList<PageOp> ops = Printed(FixtureInput(count, true));
    QStringList expected = {QStringLiteral("Reflektor"), QStringLiteral("Almindelig Dipol")};
    // Reflector and dipole are two of the count, so the directors run from 1 to count - 2: with 5
    // elements, up to Director3.
    for (int k = 1; k <= count - 2; ++k)
        expected << QStringLiteral("Director") + QString::number(k);

    // Each element makes two draws, a caption and a picture, at the very end of the list. Counting
    // from the back finds the column however many rows the sections before it have.
    const qsizetype first = ops.size() - 2 * expected.size();
    ASSERT_GE(first, 0);
    int e = 300; // Y(3)
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const PageOp &caption = ops[first + 2 * i];
        const PageOp &picture = ops[first + 2 * i + 1];
        SCOPED_TRACE(expected[i].toStdString());
        ASSERT_TRUE(caption.isText);
        ASSERT_FALSE(picture.isText);
        EXPECT_EQ(caption.text, expected[i]);
        // The first caption stands at Y(3) itself; the gap of 90 comes only between elements.
        const int top = i == 0 ? e : e + 90;
        // Half the text's width, at 10 units a character, goes to the left of X(14.25) = 1425.
        EXPECT_EQ(caption.target.topLeft(), QPoint(1425 - 5 * int(expected[i].size()), top));
        EXPECT_EQ(picture.target.top(), top + 50);
        EXPECT_EQ(picture.target.left(), 1005);
        // The advances are 1.2 times the picture heights 20, 18 and 22, rounded. For the dipole:
        // caption at 374 + 90 = 464, picture at 514, next y 536.
        e = top + 50 + (i == 0 ? 24 : i == 1 ? 22 : 26);
    }
    // This is the last label of the ordinary dipole's balun, so the check depends on almdipol
    // being true above; the folded dipole ends on another label.
    EXPECT_EQ(ops[first - 1].text, QStringLiteral("37,5cm.")) << "the column comes last";
}

INSTANTIATE_TEST_SUITE_P(Counts, ElementColumnTest, ::testing::Values(3, 5, 7));

TEST(PrintoutHeadingTest, SubtitleCarriesTheElementCount)
{
    const QList<PageOp> ops = Printed(FixtureInput(5, false));
    ASSERT_GE(ops.size(), 2);
    // The subtitle is the second draw, right after the title. A count other than the 4 in
    // CommonTop shows that the number comes from the input.
    EXPECT_EQ(ops[1].text, QStringLiteral("Antenne specifikation for 5-element antenne."));
}

// The heading "Dimentioner og materialeforbrug:" stands before the displayed
// line that begins with "Afstanden", and before no other.
struct HeadingCase
{
    const char *name;
    QStringList lines;
    QStringList printed; // section B as printed, "#" standing for the heading
};

class SpacingHeadingTest : public ::testing::TestWithParam<HeadingCase>
{
};

TEST_P(SpacingHeadingTest, StandsOnlyBeforeTheSpacingLine)
{
    const HeadingCase &c = GetParam();
    PrintoutInput input = FixtureInput(3, true);
    // Only the report lines are replaced; the rest of the fixture stays, so section B still starts
    // at the same index and height.
    input.lines = c.lines;
    const QList<PageOp> ops = Printed(input);

    // Section B runs from after "Specifikationer:" to the blank before the
    // dipole heading.
    QStringList printed;
    // One line below "Specifikationer:", which stands at 280.
    int top = 330;
    // Draws 0 to 3 are the title, the subtitle, a blank and "Specifikationer:". The closing blank
    // is a single space, while an empty report line is recorded as empty text, so empty lines do
    // not end the loop. A case must not hold a line of just one space, as that would.
    for (qsizetype i = 4; i < ops.size() && ops[i].text != QStringLiteral(" "); ++i) {
        const bool heading = ops[i].text == QStringLiteral("Dimentioner og materialeforbrug:");
        EXPECT_EQ(ops[i].bold, heading);
        EXPECT_EQ(ops[i].target.topLeft(), QPoint(200, top)) << ops[i].text.toStdString();
        // The heading and empty lines take the same 50 as any other row.
        top += 50;
        printed << (heading ? QStringLiteral("#") : ops[i].text);
    }
    EXPECT_EQ(printed, c.printed);
}

// The match is on the start of the line and on exact case. It asks for no word end, so
// "Afstanden-lignende" gets a heading too, and a second one is printed even though the section
// already has one. "Afstand mellem" lacks the last letters and gets none. Without any lines the
// closing blank is already draw 4, so the loop ends at once and printed stays empty.
INSTANTIATE_TEST_SUITE_P(
    Lines, SpacingHeadingTest,
    ::testing::Values(
        HeadingCase{
            "wrapped_spacing_line",
            {"Bølgelængde: 169,01cm", "", "Afstanden mellem alle", "elementerne er 42,25cm.",
             "Afstanden-lignende tekst er ikke", "Reflektor længde = 82,14cm"},
            {"Bølgelængde: 169,01cm", "", "#", "Afstanden mellem alle", "elementerne er 42,25cm.",
             "#", "Afstanden-lignende tekst er ikke", "Reflektor længde = 82,14cm"}},
        HeadingCase{"word_later_in_the_line",
                    {"Her er Afstanden ikke først", "Dipol længde = 78,25cm"},
                    {"Her er Afstanden ikke først", "Dipol længde = 78,25cm"}},
        HeadingCase{"case_and_leading_blank",
                    {"afstanden mellem", " Afstanden mellem", "Afstand mellem"},
                    {"afstanden mellem", " Afstanden mellem", "Afstand mellem"}},
        HeadingCase{"spacing_line_first_and_empty_lines_kept",
                    {"Afstanden mellem", "", "", "Lyd: 180,75 MHz"},
                    {"#", "Afstanden mellem", "", "", "Lyd: 180,75 MHz"}},
        HeadingCase{"only_the_last_empty_line_is_left_out",
                    {"Kanal nummer: 21", "", ""},
                    {"Kanal nummer: 21", ""}},
        HeadingCase{"no_lines", {}, {}}),
    [](const ::testing::TestParamInfo<HeadingCase> &info) { return info.param.name; });

} // namespace
