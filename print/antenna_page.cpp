#include "print/antenna_page.h"

#include <string_view>

#include "engine/calculation.h"
#include "engine/geometry.h"
#include "engine/number_text.h"
#include "presentation/construction_text.h"
#include "presentation/report_text.h"
#include "print/page_surface.h"
#include "print/surface_primitives.h"

namespace korvatin {

namespace {

constexpr int kTitleSize = 18;
constexpr int kSubtitleSize = 8;
constexpr int kTextSize = 10;

// The element column is centred 14.25 nominal cm from the left edge and its
// captions stand 0.9 cm below the picture above them.
constexpr double kElementColumnCm = 14.25;
constexpr double kElementColumnTopCm = 3;
constexpr double kCaptionGapCm = 0.9;
constexpr int kElementPercent = 40;


// The text column and the fixed points of the page that every section uses.
class Layout
{
public:
    Layout(PageSurface &page, const AntennaPageInput &input)
        : m_page(page), m_input(input), m_centre(Round(page.width() / 2.0L)),
          m_margin(CmToPageX(page, 2)), m_y(CmToPageY(page, 1))
    {
    }

    void print()
    {
        heading();
        reportLines();
        dipoleHeading();
        if (m_input.almdipol)
            ordinaryDipole();
        else
            foldedDipole();
        line(present::kBalunHeading, FontStyle::Bold);
        if (m_input.almdipol)
            balun11();
        else
            balun41();
        elementColumn();
    }

private:
    int X(double cm) const { return CmToPageX(m_page, cm); }
    SurfacePicture Picture(PagePicture picture) const
    {
        const auto &size = m_input.pictureSizes[std::size_t(picture)];
        return {int(picture), size[0], size[1]};
    }
    int Y(double cm) const { return CmToPageY(m_page, cm); }

    // One line of the text column at the left margin; y moves below it.
    void line(std::string_view text, FontStyle style = FontStyle::Plain)
    {
        m_y = PrintTextLine(m_page, m_margin, m_y, text, kTextSize, style, AlignLeft);
    }

    void lines(const std::vector<std::string> &texts)
    {
        for (const std::string &text : texts)
            line(text);
    }

    // A dimension label placed on a drawing; the text column stays where it is.
    void label(std::string_view text, int x, int top, PrintAlign align)
    {
        PrintTextLine(m_page, x, top, text, kTextSize, FontStyle::Plain, align);
    }

    void heading()
    {
        m_y = PrintTextLine(m_page, m_centre, m_y, "Korvatin", kTitleSize, FontStyle::Bold,
                            AlignCenter);
        m_y = PrintTextLine(m_page, m_centre, m_y, present::PrintedSubtitle(m_input.elementCount),
                            kSubtitleSize, FontStyle::Plain, AlignCenter);
        line(" ");
        line(present::kAntennaFiguresHeading, FontStyle::Bold);
    }

    void reportLines()
    {
        std::vector<std::string> lines = m_input.lines;
        if (!lines.empty() && lines.back().empty())
            lines.pop_back();
        for (const std::string &text : lines) {
            // Only the displayed line that starts the spacing report line:
            // its wrapped continuations do not start with the word.
            if (text.starts_with(present::kSpacingLinePrefix))
                line(present::kDimensionsHeading, FontStyle::Bold);
            line(text);
        }
    }

    void dipoleHeading()
    {
        line(" ");
        line(present::kDipoleHeading, FontStyle::Bold);
    }

    void ordinaryDipole()
    {
        const std::string half = RoundedNumberText(m_input.design.geometry.halfDipoleLength, 2);
        const std::string gap = RoundedNumberText(m_input.design.endGapCm, 2);
        lines(present::SplitDipoleSentences(half, gap, present::kJoinedCm));
        line(" ");
        line(" ");
        m_y = PrintPicture(m_page, Picture(PagePicture::Image4), m_centre, m_y, 50, AlignCenter);
        // The feed points are named under the drawing; the gap and the two rod
        // lengths are then written onto it, measured up from that caption.
        m_y = PrintTextLine(m_page, m_centre, m_y - Y(0.4), "Tilslutningspunkter", kTextSize,
                            FontStyle::Plain, AlignCenter);
        label(gap + "cm.", m_centre + X(1.25), m_y - Y(1.65), AlignLeft);
        label(half + "cm.", m_centre + X(2.1), m_y - Y(2.7), AlignLeft);
        label(half + "cm.", m_centre - X(2.1), m_y - Y(2.7), AlignRight);
        line(" ");
    }

    void foldedDipole()
    {
        const std::string offset = RoundedNumberText(m_input.design.geometry.markOffset, 2);
        lines(present::PrintedFoldedDipoleLines(m_input.design.geometry.unfoldedLength,
                                                m_input.design.geometry.markOffset, m_input.design.endGapCm));
        // The marked rod ends at the centre, the bend over the template starts
        // right of it; the text goes on below the bend, the taller of the two.
        PrintPicture(m_page, Picture(PagePicture::Image2), m_centre, m_y + Y(0.75), 40, AlignRight);
        m_y = PrintPicture(m_page, Picture(PagePicture::Image1), m_centre + X(1.75), m_y, 20,
                           AlignLeft);
        const std::string mark = "Markering";
        label(mark, m_centre + X(4.5), m_y - Y(3.5), AlignLeft);
        label("Skabelon", m_centre + X(5.3), m_y - Y(2.2), AlignLeft);
        label(mark, m_centre - X(7.3), m_y - Y(3), AlignLeft);
        label(mark, m_centre - X(2.85), m_y - Y(3), AlignLeft);
        label("Centrum", m_centre - X(5), m_y - Y(3), AlignLeft);
        label(offset + "cm", m_centre - X(3.2), m_y - Y(1.3), AlignCenter);
        label(offset + "cm", m_centre - X(5.35), m_y - Y(1.3), AlignCenter);
    }

    void balun11()
    {
        const BalunLengths cable = ComputeBalunLengths(m_input.design.wavelengthCm);
        const std::string piece = NumberText(cable.balun11PieceLength);
        const std::string loop = NumberText(cable.balun11LoopLength);
        lines(present::PrintedBalunLines("1:1"));
        lines(present::PrintedBalun11CableLines(cable.balun11PieceLength, cable.balun11LoopLength));
        m_y = PrintPicture(m_page, Picture(PagePicture::Balun11), m_centre, m_y, 50, AlignCenter);
        // The quarter wave over the straight top cable, the three quarters
        // inside the loop.
        label(piece + "cm.", m_centre + X(0.3), m_y - Y(5.75), AlignLeft);
        label(loop + "cm.", m_centre + X(0.3), m_y - Y(3.45), AlignLeft);
    }

    void balun41()
    {
        const BalunLengths cable = ComputeBalunLengths(m_input.design.wavelengthCm);
        lines(present::PrintedBalunLines("4:1"));
        m_y = PrintPicture(m_page, Picture(PagePicture::Balun41), m_centre, m_y, 50, AlignCenter);
        // The half wave inside the loop, the loop's caption ending left of it.
        label(NumberText(cable.balun41LoopLength) + "cm.", m_centre - X(0.8), m_y - Y(2.9),
              AlignCenter);
        label(present::kPrintedLoopCaption, m_centre - X(3.5), m_y - Y(2), AlignRight);
    }

    // One element of the column: its name, then its picture below.
    int element(int top, std::string_view caption, PagePicture picture)
    {
        const int x = X(kElementColumnCm);
        const int below =
            PrintTextLine(m_page, x, top, caption, kTextSize, FontStyle::Plain, AlignCenter);
        return PrintPicture(m_page, Picture(picture), x, below, kElementPercent, AlignCenter);
    }

    // Printed last and independent of the text column, over whatever the
    // text column left in its place.
    void elementColumn()
    {
        int e = element(Y(kElementColumnTopCm), "Reflektor", PagePicture::Reflektor);
        e = m_input.almdipol
                ? element(e + Y(kCaptionGapCm), "Almindelig Dipol", PagePicture::Ligedipol)
                : element(e + Y(kCaptionGapCm), "Foldet Dipol", PagePicture::Foldetdipol);
        for (int k = 1; k <= m_input.elementCount - 2; ++k)
            e = element(e + Y(kCaptionGapCm), "Director" + std::to_string(k),
                        PagePicture::Director);
    }

    PageSurface &m_page;
    const AntennaPageInput &m_input;
    const int m_centre;
    const int m_margin;
    int m_y; // top of the next line of the text column
};

} // namespace

void LayAntennaPage(PageSurface &page, const AntennaPageInput &input)
{
    Layout(page, input).print();
}

} // namespace korvatin
