#include "presentation/face_text.h"
#include "presentation/uncertainty_text.h"

#include <algorithm>
#include <cmath>

#include "engine/number_text.h"
#include "presentation/simulation_text.h"

namespace korvatin::present {

namespace {

// A band's edges as the report writes them: whole MHz without decimals.
std::string Band(double lowMHz, double highMHz)
{
    return TrimmedText(lowMHz, 2) + " - " + TrimmedText(highMHz, 2) + " MHz";
}

} // namespace

FaceControls WindowControls()
{
    return {std::string("Tryk på \"") + kCorrectButton + '"', "rørdiameteren i simuleringsvinduet"};
}

FaceControls PageControls(const std::string &rodFieldLabel)
{
    return {std::string("Tryk på \"") + kCorrectButton + '"',
            "feltet \"" + rodFieldLabel + "\" under Konstruktion"};
}

FaceControls CommandLineControls()
{
    return {"Kør igen med --correct", "--rod"};
}

std::vector<std::string> RemedyLines(const sim::ControlRemedies &remedies,
                                     const FaceControls &controls)
{
    std::vector<std::string> lines;
    if (remedies.correctLengths)
        lines.push_back(controls.correct + ": den finder længder til rør på " +
                        NumberText(remedies.rodCm) +
                        " cm, der holder front/bag-forholdet og SWR i hele båndet, så vidt " +
                        std::to_string(remedies.elementCount) + " elementer kan.");
    if (remedies.rods != sim::RodRemedy::None)
        lines.push_back(
            std::string(remedies.rods == sim::RodRemedy::Thinner ? "Tyndere" : "Tykkere") +
            " rør hjælper også (" + controls.rod + ").");
    return lines;
}

std::vector<std::string> VerdictLines(const sim::SimulationFigures &figures,
                                      const FaceControls &controls,
                                      const sim::SimulationFigures *finer)
{
    std::vector<std::string> lines;
    if (figures.verdict.empty()) {
        lines.push_back("Simuleringen viser ingen tegn på, at antennen er fejlafstemt: "
                        "forstærkning, front/bag-forhold og SWR holder sig pænt i hele båndet.");
    } else {
        lines = figures.verdict;
        const std::vector<std::string> remedies = RemedyLines(figures.remedies, controls);
        const std::size_t at = std::min(figures.remedies.at, lines.size());
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), remedies.begin(),
                     remedies.end());
    }
    if (finer)
        if (std::optional<std::string> uncertain = UncertaintySentence(figures, *finer))
            lines.push_back(*uncertain);
    return lines;
}

std::string TableLengthsNote(const sim::YagiModel &simulated)
{
    return "Rapportens længder er tabellens; de er simuleret med rør på " +
           CmText(simulated.rodDiameterCm) + ".";
}

std::optional<std::string> TableLengthsWarning(const sim::YagiModel &simulated,
                                               const sim::SimulationFigures &figures)
{
    if (figures.overall != sim::Grade::Poor)
        return std::nullopt;
    return "Tabellens længder passer ikke til " + CmText(simulated.rodDiameterCm) +
           " rør; byg efter de tilpassede.";
}

std::string TableLengthsTag()
{
    return "tabellens længder";
}

std::vector<std::string> BandLines(double reportLowMHz, double reportHighMHz,
                                   const sim::YagiModel &judged)
{
    std::vector<std::string> lines;
    const std::string judgedBand = Band(judged.bandLowMHz, judged.bandHighMHz);
    if (reportLowMHz <= 0 || reportHighMHz <= 0) {
        lines.push_back("Det bedømte bånd: " + judgedBand + " (" + judged.bandText +
                        "); simuleringen og tilpasningen holder antennen til det.");
        return lines;
    }
    const std::string reportBand = Band(reportLowMHz, reportHighMHz);
    lines.push_back("Rapportens bånd: " + reportBand + ".");
    lines.push_back("Det bedømte bånd: " + judgedBand + " (" + judged.bandText +
                    "); simuleringen og tilpasningen holder antennen til det.");
    if (std::abs(reportLowMHz - judged.bandLowMHz) < 1e-9 &&
        std::abs(reportHighMHz - judged.bandHighMHz) < 1e-9)
        return lines;
    if (judged.channel.empty())
        lines.push_back("De er forskellige, fordi antennen bedømmes over det valgte spænd, "
                        "ikke kun over sin egen kanal.");
    else
        lines.push_back("De er forskellige, fordi rapportens tabel regner hver kanal " +
                        TrimmedText(reportHighMHz - reportLowMHz, 2) +
                        " MHz bred, mens antennen bedømmes over hele kanalen, " + judgedBand + ".");
    return lines;
}

} // namespace korvatin::present
