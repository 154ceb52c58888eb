#include "print/printout.h"

#include <QString>

#include "engine/calculation.h"
#include "engine/geometry.h"
#include "engine/number_text.h"
#include "print/print_page.h"
#include "print/print_primitives.h"
#include "resources/pictures.h"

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

QString Dimension(double value)
{
    return QString::fromStdString(RoundedNumberText(value, 2));
}

QString CableLength(double value)
{
    return QString::fromStdString(NumberText(value));
}

// The text column and the fixed points of the page that every section uses.
class Layout
{
public:
    Layout(PrintPage &page, const PrintoutInput &input)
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
        line(QStringLiteral("Konstruktion af Balun:"), FontStyle::Bold);
        if (m_input.almdipol)
            balun11();
        else
            balun41();
        elementColumn();
    }

private:
    int X(double cm) const { return CmToPageX(m_page, cm); }
    int Y(double cm) const { return CmToPageY(m_page, cm); }

    // One line of the text column at the left margin; y moves below it.
    void line(const QString &text, FontStyle style = FontStyle::Plain)
    {
        m_y = PrintTextLine(m_page, m_margin, m_y, text, kTextSize, style, AlignLeft);
    }

    // A dimension label placed on a drawing; the text column stays where it is.
    void label(const QString &text, int x, int top, PrintAlign align)
    {
        PrintTextLine(m_page, x, top, text, kTextSize, FontStyle::Plain, align);
    }

    void heading()
    {
        m_y = PrintTextLine(m_page, m_centre, m_y, QStringLiteral("Korvatin"), kTitleSize,
                            FontStyle::Bold, AlignCenter);
        m_y = PrintTextLine(m_page, m_centre, m_y,
                            QStringLiteral("Antenne specifikation for %1-element antenne.")
                                .arg(m_input.elementCount),
                            kSubtitleSize, FontStyle::Plain, AlignCenter);
        line(QStringLiteral(" "));
        line(QStringLiteral("Specifikationer:"), FontStyle::Bold);
    }

    void reportLines()
    {
        QStringList lines = m_input.lines;
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        const QString spacingLine =
            QString::fromUtf8(kSpacingLinePrefix.data(), qsizetype(kSpacingLinePrefix.size()));
        for (const QString &text : lines) {
            // Only the displayed line that starts the spacing report line:
            // its wrapped continuations do not start with the word.
            if (text.startsWith(spacingLine, Qt::CaseSensitive))
                line(QStringLiteral("Dimentioner og materialeforbrug:"), FontStyle::Bold);
            line(text);
        }
    }

    void dipoleHeading()
    {
        line(QStringLiteral(" "));
        line(QStringLiteral("Konstruktion af Dipol:"), FontStyle::Bold);
    }

    void ordinaryDipole()
    {
        const QString half = Dimension(m_input.design.halfDipoleLength);
        const QString gap = Dimension(m_input.design.endGap);
        line(QStringLiteral("Dipolen fremstilles af to stykker aluminiumsstænger, som hver har "
                            "en længde på ") +
             half + QStringLiteral("cm."));
        line(QStringLiteral("Afstanden mellem stykkerne er ") + gap + QStringLiteral("cm."));
        line(QStringLiteral(" "));
        line(QStringLiteral(" "));
        m_y = PrintPicture(m_page, m_input.pictures.image4, m_centre, m_y, 50, AlignCenter);
        // The feed points are named under the drawing; the gap and the two rod
        // lengths are then written onto it, measured up from that caption.
        m_y = PrintTextLine(m_page, m_centre, m_y - Y(0.4), QStringLiteral("Tilslutningspunkter"),
                            kTextSize, FontStyle::Plain, AlignCenter);
        label(gap + QStringLiteral("cm."), m_centre + X(1.25), m_y - Y(1.65), AlignLeft);
        label(half + QStringLiteral("cm."), m_centre + X(2.1), m_y - Y(2.7), AlignLeft);
        label(half + QStringLiteral("cm."), m_centre - X(2.1), m_y - Y(2.7), AlignRight);
        line(QStringLiteral(" "));
    }

    void foldedDipole()
    {
        const QString offset = Dimension(m_input.design.markOffset);
        line(QStringLiteral("Dipolen fremstilles af en alunimiumsstang med længden ") +
             Dimension(m_input.design.unfoldedLength) +
             QStringLiteral("cm. Marker centrum at stangen."));
        line(QStringLiteral("Mål ") + offset +
             QStringLiteral("cm ud fra centrum af stangen og lav en markering."));
        line(QStringLiteral("Bøj aluminiumsstangens korte ende ned over foldnings skabelonen "
                            "(som kan bestå af et rør) i begge ender."));
        line(QStringLiteral("Anvend markeringerne som startpunkt for dette buk (180 grader). "
                            "Vær omhyggelig med at lade"));
        line(QStringLiteral("aluminiumsstangen følge skabelonen. Kontroller at afstanden mellem "
                            "enderne på den foldede dipol"));
        line(QStringLiteral("er ca. ") + Dimension(m_input.design.endGap) + QStringLiteral("cm."));
        // The marked rod ends at the centre, the bend over the template starts
        // right of it; the text goes on below the bend, the taller of the two.
        PrintPicture(m_page, m_input.pictures.image2, m_centre, m_y + Y(0.75), 40, AlignRight);
        m_y = PrintPicture(m_page, m_input.pictures.image1, m_centre + X(1.75), m_y, 20, AlignLeft);
        const QString mark = QStringLiteral("Markering");
        label(mark, m_centre + X(4.5), m_y - Y(3.5), AlignLeft);
        label(QStringLiteral("Skabelon"), m_centre + X(5.3), m_y - Y(2.2), AlignLeft);
        label(mark, m_centre - X(7.3), m_y - Y(3), AlignLeft);
        label(mark, m_centre - X(2.85), m_y - Y(3), AlignLeft);
        label(QStringLiteral("Centrum"), m_centre - X(5), m_y - Y(3), AlignLeft);
        label(offset + QStringLiteral("cm"), m_centre - X(3.2), m_y - Y(1.3), AlignCenter);
        label(offset + QStringLiteral("cm"), m_centre - X(5.35), m_y - Y(1.3), AlignCenter);
    }

    void balunIntroduction()
    {
        line(QStringLiteral("Balun betyder \"BALanced to UNbalanced\". Det er en konstruktion "
                            "man er nød til at montere mellem"));
        line(QStringLiteral("enderne på antennens dipol og modtager apperatet for at opnå en "
                            "optimal signal-modtagelse."));
    }

    void balunMounting()
    {
        line(QStringLiteral("Balunens venstre side monteres på modtager apperatet og højre side "
                            "monteres på antennens dipol."));
    }

    void balun11()
    {
        const BalunLengths cable = ComputeBalunLengths(m_input.design.wavelength);
        const QString piece = CableLength(cable.balun11PieceLength);
        const QString loop = CableLength(cable.balun11LoopLength);
        balunIntroduction();
        line(QStringLiteral("Billedet viser en BALUN (impedance tilpasning) 1:1 fremstillet af "
                            "75 ohm antennekabel."));
        balunMounting();
        line(QStringLiteral("På midten deles antennekablet ud i to, det korte stykke skal have "
                            "længden ") +
             piece + QStringLiteral("cm og det lange"));
        line(QStringLiteral("stykke skal have længden ") + loop + QStringLiteral("cm."));
        m_y = PrintPicture(m_page, m_input.pictures.balun11, m_centre, m_y, 50, AlignCenter);
        // The quarter wave over the straight top cable, the three quarters
        // inside the loop.
        label(piece + QStringLiteral("cm."), m_centre + X(0.3), m_y - Y(5.75), AlignLeft);
        label(loop + QStringLiteral("cm."), m_centre + X(0.3), m_y - Y(3.45), AlignLeft);
    }

    void balun41()
    {
        const BalunLengths cable = ComputeBalunLengths(m_input.design.wavelength);
        balunIntroduction();
        line(QStringLiteral("Billedet viser en BALUN (impedance tilpasning) 4:1 fremstillet af "
                            "75 ohm antennekabel."));
        balunMounting();
        m_y = PrintPicture(m_page, m_input.pictures.balun41, m_centre, m_y, 50, AlignCenter);
        // The half wave inside the loop, the loop's caption ending left of it.
        label(CableLength(cable.balun41LoopLength) + QStringLiteral("cm."), m_centre - X(0.8),
              m_y - Y(2.9), AlignCenter);
        label(QStringLiteral("Sløjfe af 75 ohm antennekabel"), m_centre - X(3.5), m_y - Y(2),
              AlignRight);
    }

    // One element of the column: its name, then its picture below.
    int element(int top, const QString &caption, const QImage &picture)
    {
        const int x = X(kElementColumnCm);
        const int below =
            PrintTextLine(m_page, x, top, caption, kTextSize, FontStyle::Plain, AlignCenter);
        return PrintPicture(m_page, picture, x, below, kElementPercent, AlignCenter);
    }

    // Printed last and independent of the text column, over whatever the
    // text column left in its place.
    void elementColumn()
    {
        const PrintoutPictures &pictures = m_input.pictures;
        int e = element(Y(kElementColumnTopCm), QStringLiteral("Reflektor"), pictures.reflektor);
        e = m_input.almdipol ? element(e + Y(kCaptionGapCm), QStringLiteral("Almindelig Dipol"),
                                       pictures.ligedipol)
                             : element(e + Y(kCaptionGapCm), QStringLiteral("Foldet Dipol"),
                                       pictures.foldetdipol);
        for (int k = 1; k <= m_input.elementCount - 2; ++k)
            e = element(e + Y(kCaptionGapCm), QStringLiteral("Director%1").arg(k),
                        pictures.director);
    }

    PrintPage &m_page;
    const PrintoutInput &m_input;
    const int m_centre;
    const int m_margin;
    int m_y; // top of the next line of the text column
};

} // namespace

void PrintAntennaPage(PrintPage &page, const PrintoutInput &input)
{
    Layout(page, input).print();
}

PrintoutPictures ProgramPrintoutPictures()
{
    // The twins of twice the screen size: the same proportions, so the same
    // places on the page, and twice the sharpness on paper.
    constexpr int kPrintScale = 2;
    return {LoadPicture(Picture::Image1, kPrintScale),
            LoadPicture(Picture::Image2, kPrintScale),
            LoadPicture(Picture::Image4, kPrintScale),
            LoadPicture(Picture::balun11, kPrintScale),
            LoadPicture(Picture::balun41, kPrintScale),
            LoadPicture(Picture::reflektor, kPrintScale),
            LoadPicture(Picture::ligedipol, kPrintScale),
            LoadPicture(Picture::foldetdipol, kPrintScale),
            LoadPicture(Picture::director, kPrintScale)};
}

} // namespace korvatin
