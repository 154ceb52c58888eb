#include "building/cut_list.h"

#include <charconv>
#include <cmath>

#include "engine/geometry.h"
#include "engine/number_text.h"
#include "nec/yagi_model.h"

namespace korvatin::sim {

namespace {

double Hundredths(long double value)
{
    return static_cast<double>(RoundedHundredths(value));
}

// The report's antenna length, or for a model put together by hand the
// printed spacing times the gaps.
double BoomLength(const YagiModel &antenna)
{
    if (std::isfinite(antenna.boomLengthCm) && antenna.boomLengthCm > 0)
        return antenna.boomLengthCm;
    return Hundredths(static_cast<long double>(antenna.spacingCm) * (antenna.elementCount - 1));
}

CutPiece Parasitic(std::string part, std::string name, double positionCm, double lengthCm,
                   double correctionCm)
{
    CutPiece piece{std::move(part), std::move(name), positionCm, lengthCm, 0, correctionCm};
    piece.cutCm = Hundredths(static_cast<long double>(lengthCm) + correctionCm);
    return piece;
}

CutPiece Cable(std::string part, std::string name, double freeSpaceCm, double velocityFactor)
{
    return {std::move(part),
            std::move(name),
            0,
            freeSpaceCm,
            Hundredths(static_cast<long double>(freeSpaceCm) * velocityFactor),
            0};
}

} // namespace

CutList MakeCutList(const YagiModel &antenna, const BuildInputs &inputs)
{
    CutList list;
    list.inputs = inputs;
    list.dipole = antenna.dipole;
    list.spacingCm = antenna.spacingCm;
    list.boomLengthCm = BoomLength(antenna);
    // The report's length runs from the reflector to the last director and
    // leaves the boom's ends to the builder.
    list.overhangCm = 0;
    list.centreMHz = antenna.centreMHz;

    // The fits are in boom diameter / wavelength at the frequency an element
    // is designed for. Every length of the element table is a fraction of the
    // centre wavelength, the reflector's and directors' included, so each
    // element is corrected at the centre frequency; that is also how a
    // free-space design is corrected when the builder adds C by hand.
    const double correction =
        Hundredths(BoomCorrectionCm(inputs.boomDiameterCm, antenna.centreMHz, inputs.mounting));

    const int n = antenna.elementCount;
    const auto position = [&](int index) {
        return index == 0
                   ? 0.0
                   : Hundredths(static_cast<long double>(list.boomLengthCm) * index / (n - 1));
    };

    list.elements.push_back(
        Parasitic("reflector", "Reflektor", position(0), antenna.reflectorCm, correction));

    // The dipole sits insulated in its box or holder and is cut as simulated.
    // The construction window's geometry for a dipole of this tip-to-tip
    // length, built from the antenna's rod, template and feed gap.
    const DipoleGeometry geometry = DipoleGeometryFor(antenna.dipoleCm, antenna.rodDiameterCm,
                                                      antenna.foldDiameterCm, antenna.endGapCm);
    // A dipole the correction moved to match the feed is drilled where it sits.
    CutPiece dipole{"dipole",
                    "Dipol",
                    Hundredths(static_cast<long double>(position(1)) + antenna.dipoleMoveCm),
                    antenna.dipoleCm,
                    0,
                    0};
    list.dipoleMoveCm = antenna.dipoleMoveCm;
    list.rodDiameterCm = antenna.rodDiameterCm;
    if (antenna.dipole == DipoleKind::Folded) {
        FoldedDipoleCut folded;
        folded.tipToTipCm = antenna.dipoleCm;
        folded.straightRodCm = Hundredths(geometry.unfoldedLength);
        folded.markOffsetCm = Hundredths(geometry.markOffset);
        const long double middle = geometry.unfoldedLength / 2.0L;
        folded.firstMarkCm = Hundredths(middle - geometry.markOffset);
        folded.secondMarkCm = Hundredths(middle + geometry.markOffset);
        folded.straightSideCm = Hundredths(geometry.straightLength);
        folded.bendLengthCm = Hundredths(geometry.bendLength);
        folded.foldWidthCm = Hundredths(geometry.foldWidth);
        folded.rodDiameterCm = antenna.rodDiameterCm;
        folded.foldDiameterCm = antenna.foldDiameterCm;
        folded.endGapCm = antenna.endGapCm;
        dipole.cutCm = folded.straightRodCm;
        list.folded = folded;
    } else {
        SplitDipoleCut split;
        split.tipToTipCm = antenna.dipoleCm;
        split.pieceCm = Hundredths(geometry.halfDipoleLength);
        split.endGapCm = antenna.endGapCm;
        split.rodDiameterCm = antenna.rodDiameterCm;
        dipole.cutCm = split.pieceCm;
        list.split = split;
    }
    list.elements.push_back(dipole);

    for (int k = 1; k <= n - 2; ++k)
        list.elements.push_back(Parasitic("director" + std::to_string(k),
                                          "Direktor " + std::to_string(k), position(k + 1),
                                          antenna.directorCm, correction));

    // The construction window's balun lengths, fractions of the report's
    // wavelength; the cable is that much shorter than free space.
    const BalunLengths &balun = antenna.balun;
    if (antenna.dipole == DipoleKind::Split) {
        list.balun.push_back(Cable("balun_piece", "Balun, kabelstykke (λ/4)",
                                   balun.balun11PieceLength, inputs.velocityFactor));
        list.balun.push_back(Cable("balun_loop", "Balun, kabelsløjfe (3λ/4)",
                                   balun.balun11LoopLength, inputs.velocityFactor));
    } else {
        list.balun.push_back(Cable("balun_loop", "Balun, kabelsløjfe (λ/2)",
                                   balun.balun41LoopLength, inputs.velocityFactor));
    }
    return list;
}

std::string CutListTable(const CutList &list)
{
    std::string table = "part\tposition_cm\tlength_cm\tcut_cm\n";
    const auto row = [&table](const CutPiece &piece) {
        table += piece.part + '\t' + MachineFixedText(piece.positionCm, 2) + '\t' +
                 MachineFixedText(piece.lengthCm, 2) + '\t' + MachineFixedText(piece.cutCm, 2) + '\n';
    };
    for (const CutPiece &piece : list.elements)
        row(piece);
    for (const CutPiece &piece : list.balun)
        row(piece);
    return table;
}

} // namespace korvatin::sim
