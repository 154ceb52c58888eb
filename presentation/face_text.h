#pragma once

// What differs by the face that shows it: the remedies of the verdict name
// the face's own controls (the window's button, the page's field, the
// command line's option), and once the report's lengths are simulated, the
// note that they are the table's, the warning when they do not suit the rods
// simulated, and which band is the report's and which is judged. Each
// sentence is written here once; the face gives the names of its controls.

#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/correction.h"
#include "nec/yagi_model.h"

namespace korvatin::present {

// How a face names the two controls a remedy sends the person to: the way
// to correct the lengths for the rods, and where the rods are changed.
struct FaceControls
{
    std::string correct; // 'Tryk på "Tilpas længderne til rørdiameteren"', "Kør igen med --correct"
    std::string rod;     // "rørdiameteren i simuleringsvinduet", "--rod"
    // How to correct for the gain instead: 'Vælg "Forstærkning og SWR" ...', "Kør igen med --goal gain"
    std::string keepGain;
};

// The button of the simulation window and of the page that corrects the lengths.
inline constexpr char kCorrectButton[] = "Tilpas længderne til rørdiameteren";
// The button of the main window and of the page that simulates the design.
inline constexpr char kSimulateButton[] = "Simulér antennen";
// The button that stops a run, in the simulation window and on the page.
inline constexpr char kCancelButton[] = "Afbryd";
// The choice beside the correction button, in the simulation window and on
// the page: what the correction holds the antenna to.
inline constexpr char kAimLabel[] = "Tilpas efter";
std::string AimChoiceText(sim::CorrectionAim aim);

// What holding the front-to-back ratio cost in gain, and how the face lets
// the person keep the gain instead; nothing where the cost is small
// (sim::GainTradeOf) or the correction kept the gain.
std::vector<std::string> GainTradeLines(const sim::CorrectionResult &result,
                                        const FaceControls &controls);

FaceControls WindowControls();
// The page's: its correction button and its field of the rods, by the field's label.
FaceControls PageControls(const std::string &rodFieldLabel);
FaceControls CommandLineControls();

// The remedies that name a control, in the verdict's order.
std::vector<std::string> RemedyLines(const sim::ControlRemedies &remedies,
                                     const FaceControls &controls);
// The verdict on a design with the remedies naming the face's controls; a
// calm sentence when the analysis has no complaint. With the finer model's
// figures, a sentence follows where the model's uncertainty is large.
std::vector<std::string> VerdictLines(const sim::SimulationFigures &figures,
                                      const FaceControls &controls,
                                      const sim::SimulationFigures *finer = nullptr);

// Once the report's lengths are simulated: they are the table's, simulated
// with rods of the model's diameter.
std::string TableLengthsNote(const sim::YagiModel &simulated);
// "Tabellens længder passer ikke til 1,2 cm rør; byg efter de tilpassede."
// when the simulation grades them poor, else nothing.
std::optional<std::string> TableLengthsWarning(const sim::YagiModel &simulated,
                                               const sim::SimulationFigures &figures);
// The short name of the report's lengths, for what is made of them (the
// printout): "tabellens længder".
std::string TableLengthsTag();

// The report's band and the band judged, each named, and why they differ
// when they do; reportLowMHz and reportHighMHz are the band the report
// states (not positive when it states none).
std::vector<std::string> BandLines(double reportLowMHz, double reportHighMHz,
                                   const sim::YagiModel &judged);

} // namespace korvatin::present
