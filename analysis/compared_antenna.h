#pragma once

// The antenna a measurement is compared with: the one the person has before
// them. Until the correction has run, that is the antenna with the report's
// lengths as simulated; once the correction has found lengths for the rods,
// it is the antenna cut to them, with the dipole where the correction put
// it, for that is what the builder cuts and puts on the mast. The window, the
// command line and the page each keep a CompareBench and tell it what they
// show, so that all three compare with the same antenna.

#include <optional>
#include <string>
#include <string_view>

#include "nec/nec_output.h"
#include "nec/yagi_model.h"

namespace korvatin::sim {

struct CorrectionResult;

struct ComparedAntenna
{
    YagiModel model;
    NecOutput output; // its sweep
    bool corrected = false;
};

class CompareBench
{
public:
    // The report's lengths simulated: the antenna compared with, until a
    // correction is found.
    void simulated(const YagiModel &model, const NecOutput &output);
    // The correction's lengths found, and simulated: the antenna compared
    // with from now on. A failed correction changes nothing.
    void corrected(const CorrectionResult &result);
    // Another antenna, not yet simulated: nothing to compare with.
    void clear();
    // The antenna compared with; none before a simulation.
    const std::optional<ComparedAntenna> &antenna() const { return m_antenna; }

private:
    std::optional<ComparedAntenna> m_antenna;
};

// The antenna as text for a program apart from the one that simulated it
// (the page reads a measurement in a worker of its own): whether it is
// corrected, its lengths, and its sweep's frequencies and impedances, with
// decimal points and every digit the numbers hold.
std::string ComparedAntennaText(const ComparedAntenna &antenna);
// The antenna of such a text, its lengths and sweep laid onto the design's
// model; none when the text is not one ComparedAntennaText wrote.
std::optional<ComparedAntenna> ReadComparedAntenna(const YagiModel &design, std::string_view text);

} // namespace korvatin::sim
