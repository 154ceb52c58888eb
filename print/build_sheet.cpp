/*
 * Gathers what is known of one antenna into a BuildSheetSource and turns that into the sheet's
 * texts and drawing numbers. SourceOfCorrection or SourceOfPrinted runs first, and both make the
 * cut list from the very antenna they store. BuildSheetOf then reads the source alone, so antenna,
 * cutList and output must belong together or the drawing and the plot would show different
 * antennas.
 */
#include "print/build_sheet.h"

#include "presentation/build_sheet_text.h"
#include "presentation/simulation_text.h"
#include "presentation/tolerance_text.h"

namespace korvatin {

BuildSheet BuildSheetOf(const BuildSheetSource &source)
{
    const sim::YagiModel &antenna = source.antenna;
    const sim::CutList &list = source.cutList;
    BuildSheet sheet;
    // Replaces the whole text part of the sheet, so it must come before anything is added to
    // figureNotes.
    static_cast<present::SheetTexts &>(sheet) = present::SheetTextsOf(
        antenna, source.corrected, list, source.figures, source.shorter, source.longer,
        source.unreached, source.finer ? &*source.finer : nullptr);
    sheet.folded = list.folded;
    sheet.split = list.split;
    if (source.mixed)
        sheet.figureNotes.push_back(present::MixedCutLine(*source.mixed));

    for (std::size_t i = 0; i < list.elements.size(); ++i) {
        const sim::CutPiece &piece = list.elements[i];
        const bool dipole = piece.part == "dipole";
        SheetElement element;
        element.number = int(i) + 1;
        element.positionCm = piece.positionCm;
        // The drawing needs the dipole tip to tip, which the model holds; the other elements use
        // their cut length.
        element.lengthCm = dipole ? antenna.dipoleCm : piece.cutCm;
        if (dipole && list.folded) {
            element.shape = SheetElement::Shape::FoldedDipole;
            element.widthCm = list.folded->foldWidthCm;
        } else if (dipole) {
            element.shape = SheetElement::Shape::SplitDipole;
            element.widthCm = list.split ? list.split->endGapCm : 0;
        }
        sheet.elements.push_back(element);
    }
    // The overhang counts at both ends: 200 cm with 5 cm overhang gives 210 cm.
    sheet.boomLengthCm = list.boomLengthCm + 2 * list.overhangCm;
    sheet.boomDiameterCm = list.inputs.boomDiameterCm;
    sheet.overhangCm = list.overhangCm;

    // The SWR is taken against the feed impedance of this antenna's own kind of dipole.
    const double z0 = sim::FeedImpedanceOhm(antenna.dipole);
    for (const sim::FrequencyResult &point : source.output.sweep)
        sheet.plot.points.push_back({point.mhz, sim::Swr(point.z, z0)});
    sheet.plot.bandLowMHz = antenna.bandLowMHz;
    sheet.plot.bandHighMHz = antenna.bandHighMHz;
    sheet.plot.goal = sim::kCorrectionSwrGoal;
    return sheet;
}

BuildSheetSource SourceOfCorrection(const sim::CorrectionResult &result,
                                    const sim::BuildInputs &inputs)
{
    BuildSheetSource source;
    source.antenna = result.model;
    source.corrected = true;
    // Cut from the corrected model, so the list has the lengths that were simulated.
    source.cutList = sim::MakeCutList(result.model, inputs);
    source.output = result.output;
    source.figures = result.figures;
    source.shorter = result.shorter;
    source.longer = result.longer;
    source.unreached = present::UnreachedLines(result);
    source.mixed = result.mixed;
    return source;
}

BuildSheetSource SourceOfPrinted(const sim::YagiModel &antenna, const sim::NecOutput &output,
                                 const sim::BuildInputs &inputs)
{
    // corrected stays false and the optional figures stay empty.
    BuildSheetSource source;
    source.antenna = antenna;
    source.cutList = sim::MakeCutList(antenna, inputs);
    source.output = output;
    source.figures = sim::Analyse(antenna, output);
    return source;
}

} // namespace korvatin
