#pragma once

// The comparison of a measurement with the simulation, in the words the
// person reads: where the analyser was, the curves' names, the Smith chart's
// captions and the advice on the trim. The simulation window, the page, the
// printout and the command line's "# " lines render these strings as they
// are.

#include <string>
#include <vector>

#include "analysis/compared_antenna.h"
#include "analysis/measurement_compare.h"
#include "analysis/measurement_file.h"

namespace korvatin::present {

// The choice of where the analyser was: its label, and each place's name.
std::string MeasuredAtLabel();
std::string MeasuredAtName(sim::MeasuredAt at);

// The reference the curves are judged against: "75 Ω".
std::string ReferenceText(const sim::Comparison &comparison);

// The curves of the comparison: "Simuleret SWR ved kablet (75 Ω)" and
// "Målt SWR (fil.s1p)".
std::string ComparedSimulatedName(const sim::Comparison &comparison);
std::string ComparedMeasuredName(const std::string &fileName);

// A measurement file that cannot be used: "Målingen i «fil» kan ikke læses. "
// and the reason; fileName is the file's name as the person gave it.
std::string UnreadableMeasurement(const std::string &fileName, const std::string &reason);
// The reason when the file cannot be opened at all.
std::string UnopenedFileReason(bool exists);
// The reason when the file was not read within its time limit.
std::string MeasurementTooSlowReason(int seconds);
// The reason when the name is a named pipe, a device or a socket.
std::string NotAFileReason();
// Why the reader gave no measurement: its own sentence, or the words for the
// refusal it gives in figures.
std::string TouchstoneReason(const sim::TouchstoneRead &read);
// What the person should know of a measurement read: |S11| a little above 1
// in some points, held at 1. Empty when there is nothing to say.
std::vector<std::string> MeasurementNotes(const sim::Measurement &measurement);
// The comment lines of a simulated sweep's Touchstone file: the design, the
// model, where S11 is taken and the columns.
std::vector<std::string> TouchstoneComments(const sim::YagiModel &model);
// The simulated sweep as the Touchstone file --s1p writes, with those comments.
std::string SimulatedTouchstone(const sim::YagiModel &model, const sim::NecOutput &output);
// Why a measurement file gave no measurement, naming the file.
std::string UnreadableMeasurement(const sim::MeasurementFile &file);

// Why a measurement cannot be compared with the simulation: a file without
// points, one that does not cover the judged band, or a simulation of too
// few frequencies. Empty for no refusal.
std::string ComparisonRefusalText(const sim::ComparisonRefusal &refusal);

// The Smith chart: its title, the names of its two curves, the judged band's mark.
std::string SmithChartTitle(const sim::Comparison &comparison);
std::string SmithChartTitle(double referenceOhm);
std::string SmithSimulatedName();
std::string SmithMeasuredName();
std::string SmithBandName(double lowMHz, double highMHz);

// The advice: how far the measurement lies from the simulation in
// frequency, what that means for the elements, and each element's trim.
std::vector<std::string> TrimAdvice(const sim::Comparison &comparison,
                                    const std::vector<sim::ElementTrim> &trims);

// Which lengths the measurement was compared with: the report's, or those
// the correction found, with the dipole's place where it moved it.
std::string ComparedLengthsText(const sim::ComparedAntenna &antenna);

// All that is said beside a comparison, one sentence a line: the lengths
// compared with, what the file's points hold (MeasurementNotes), then the
// trim's advice.
std::vector<std::string> ComparisonAdvice(const sim::ComparedAntenna &antenna,
                                          const sim::Measurement &measurement,
                                          const sim::Comparison &comparison,
                                          const std::vector<sim::ElementTrim> &trims);

} // namespace korvatin::present
