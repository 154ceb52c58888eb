#include "sample_printout.h"

#include <QFont>
#include <QFontMetrics>

#include <string>

#include "engine/calculation.h"
#include "engine/channel_plan.h"
#include "engine/design_state.h"
#include "engine/geometry.h"

#include "resources/fonts.h"
#include "resources/pictures.h"

namespace korvatin::test {

namespace {

// The report memo: 232 pixels wide, 11 pixel text.
constexpr int kBoxWidth = 232;
constexpr int kBoxFontPixels = 11;

QString BoxFamily()
{
    return QString::fromUtf8(kReferenceSansFamily);
}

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
    return {LoadPicture(Picture::Image1),    LoadPicture(Picture::Image2),
            LoadPicture(Picture::Image4),    LoadPicture(Picture::balun11),
            LoadPicture(Picture::balun41),   LoadPicture(Picture::reflektor),
            LoadPicture(Picture::ligedipol), LoadPicture(Picture::foldetdipol),
            LoadPicture(Picture::director)};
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
