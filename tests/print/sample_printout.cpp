/*
 * Builds print input for tests by running the calculation on a chosen channel and turning its
 * report into memo lines, then bundling those lines with the design they came from and the loaded
 * pictures.
 */
#include "sample_printout.h"

#include <string>

#include "engine/calculation.h"
#include "engine/channel_plan.h"
#include "engine/design_state.h"
#include "engine/geometry.h"
#include "presentation/report_text.h"
#include "print/memo_lines.h"
#include "resources/pictures.h"

namespace korvatin::test {

PrintoutPictures SamplePictures()
{
    // The pictures are matched by position, not by name, so their order here must follow what
    // PrintoutPictures expects.
    return {LoadPicture(Picture::Image1),    LoadPicture(Picture::Image2),
            LoadPicture(Picture::Image4),    LoadPicture(Picture::balun11),
            LoadPicture(Picture::balun41),   LoadPicture(Picture::reflektor),
            LoadPicture(Picture::ligedipol), LoadPicture(Picture::foldetdipol),
            LoadPicture(Picture::director)};
}

// The channel must not be null, since a string_view is built from it.
PrintoutInput SamplePrintout(const char *channel, int elementCount, bool almdipol)
{
    // The element index counts from three elements, so an elementCount of 5 gives index 2 and
    // anything under 3 goes negative.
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
    const AntennaDesign design = MakeDesign(state, choices);
    QStringList report;
    for (const std::string &line : present::ReportOf(design).lines)
        report << QString::fromStdString(line);

    PrintoutInput input;
    input.lines = MemoDisplayedLines(report);
    input.elementCount = elementCount;
    input.almdipol = almdipol;
    input.design = design;
    input.pictures = SamplePictures();
    return input;
}

} // namespace korvatin::test
