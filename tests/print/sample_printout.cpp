#include "sample_printout.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <string>

#include "engine/calculation.h"
#include "engine/channel_plan.h"
#include "engine/design_state.h"
#include "engine/geometry.h"

#ifdef KORVATIN_HAVE_RESOURCES
#include "resources/fonts.h"
#include "resources/pictures.h"
#endif

namespace korvatin::test {

namespace {

// The report memo: 232 pixels wide, 11 pixel text.
constexpr int kBoxWidth = 232;
constexpr int kBoxFontPixels = 11;

QString BoxFamily()
{
#ifdef KORVATIN_HAVE_RESOURCES
    return QString::fromUtf8(kReferenceSansFamily);
#else
    return QStringLiteral("DejaVu Sans");
#endif
}

// A stand-in drawn at the real picture's pixel size: a rod for the element
// pictures, a framed caption for the construction drawings.
QImage StandIn(int width, int height, const QString &caption)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (caption.isEmpty()) {
        painter.fillRect(QRect(1, 1, width - 2, height - 2), QColor(190, 190, 190));
    } else {
        painter.setPen(QColor(120, 120, 120));
        painter.drawRect(QRect(0, 0, width - 1, height - 1));
        painter.drawText(QRect(0, 0, width, height), Qt::AlignCenter, caption);
    }
    return image;
}

#ifdef KORVATIN_HAVE_RESOURCES
QImage Picked(Picture picture, QImage standIn)
{
    const QImage real = LoadPicture(picture);
    return real.isNull() ? standIn : real;
}
#endif

} // namespace

QStringList WrapLines(const QStringList &lines, const QString &family, int pixelSize, int width)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(font);
    QStringList wrapped;
    for (const QString &line : lines) {
        QString current;
        const QStringList words = line.split(QLatin1Char(' '));
        for (qsizetype i = 0; i < words.size(); ++i) {
            const QString candidate = i == 0 ? words[i] : current + QLatin1Char(' ') + words[i];
            if (i > 0 && !current.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
                wrapped << current;
                current = words[i];
            } else {
                current = candidate;
            }
        }
        wrapped << current;
    }
    return wrapped;
}

PrintoutPictures SamplePictures()
{
    PrintoutPictures p;
    p.image1 = StandIn(253, 173, QStringLiteral("Image1"));
    p.image2 = StandIn(391, 84, QStringLiteral("Image2"));
    p.image4 = StandIn(398, 76, QStringLiteral("Image4"));
    p.balun11 = StandIn(525, 245, QStringLiteral("balun11"));
    p.balun41 = StandIn(525, 245, QStringLiteral("balun41"));
    p.reflektor = StandIn(293, 7, QString());
    p.ligedipol = StandIn(275, 6, QString());
    p.foldetdipol = StandIn(275, 30, QStringLiteral("foldetdipol"));
    p.director = StandIn(262, 7, QString());
#ifdef KORVATIN_HAVE_RESOURCES
    p.image1 = Picked(Picture::Image1, p.image1);
    p.image2 = Picked(Picture::Image2, p.image2);
    p.image4 = Picked(Picture::Image4, p.image4);
    p.balun11 = Picked(Picture::balun11, p.balun11);
    p.balun41 = Picked(Picture::balun41, p.balun41);
    p.reflektor = Picked(Picture::reflektor, p.reflektor);
    p.ligedipol = Picked(Picture::ligedipol, p.ligedipol);
    p.foldetdipol = Picked(Picture::foldetdipol, p.foldetdipol);
    p.director = Picked(Picture::director, p.director);
#endif
    return p;
}

PrintoutInput SamplePrintout(const char *channel, int elementCount, bool almdipol)
{
    DesignState state;
    state.foldDiameter = kDefaultFoldDiameter;
    state.rodDiameter = kDefaultRodDiameter;
    state.endGap = kDefaultEndGap;
    state.bandwidthPct = almdipol ? kSplitDipoleBandwidthPct : kFoldedDipoleBandwidthPct;
    ApplyChannelSelection(state, std::string_view(channel));

    DesignChoices choices;
    choices.elementIndex = elementCount - 3;
    choices.spacing.b020 = true;
    choices.mode = EntryMode::Channel;
    choices.channelText = channel;
    choices.dipole = almdipol ? DipoleKind::Split : DipoleKind::Folded;
    QStringList report;
    CalculateAntenna(
        state, choices, [&state] { ComputeDipoleGeometry(state); },
        [&report](const std::string &line) { report << QString::fromStdString(line); });

    PrintoutInput input;
    input.lines = WrapLines(report, BoxFamily(), kBoxFontPixels, kBoxWidth);
    input.elementCount = elementCount;
    input.almdipol = almdipol;
    input.design = state;
    input.pictures = SamplePictures();
    return input;
}

} // namespace korvatin::test
