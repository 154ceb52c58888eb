/*
 * Turns constant tables of choices into the lists, accepted words and Danish sentences that a
 * design's inputs need. Lookups return a reference into a table, with a fallback row for a value
 * that no row holds, and the refusals collect the tables' words and join them with Listed.
 * SpacingOffered alone reads the element table here, and the answers that depend on a count's
 * spacings go through it. Nothing is kept between calls.
 */
#include "inputs/design_inputs.h"

#include <algorithm>

#include "engine/channel_plan.h"
#include "engine/design_state.h"
#include "engine/number_text.h"

namespace korvatin {

std::vector<ChannelChoice> ChannelChoices()
{
    std::vector<ChannelChoice> choices;
    for (const char *item : ChannelListItems) {
        const std::string_view text(item);
        choices.push_back({text, IsDabItem(text) ? DabBlockOf(text) : text});
    }
    return choices;
}

std::vector<std::string> SpanEnds()
{
    std::vector<std::string> ends;
    // Items that share a word give one end, placed where the word first occurs, so the list's
    // order is kept.
    for (const ChannelChoice &choice : ChannelChoices())
        if (std::find(ends.begin(), ends.end(), choice.word) == ends.end())
            ends.emplace_back(choice.word);
    return ends;
}

std::string ElementCountText(int elementCount)
{
    return std::to_string(elementCount) + " Elementer";
}

// A table row marked Spacing::any answers to 0,25 and not to 0,15, 0,20 or 0,30, so a count with
// only such a row offers exactly one spacing. A count without rows offers none.
bool SpacingOffered(int elementCount, Spacing spacing)
{
    for (const ElementRow &row : ElementTable) {
        if (row.elementCount != elementCount)
            continue;
        if (row.spacing == spacing || (row.spacing == Spacing::any && spacing == Spacing::b025))
            return true;
    }
    return false;
}

// Walks kSpacingChoices, so offered runs from closest to widest. With 0,15 and 0,25 on offer, 0,20
// before becomes 0,25; with 0,15 and 0,20 on offer, 0,30 before falls back to 0,20. The comparison
// with before relies on the Spacing enumerators rising in the same order as the widths.
std::optional<Spacing> SpacingAfterCountChange(int elementCount, std::optional<Spacing> before)
{
    std::vector<Spacing> offered;
    for (const SpacingChoice &choice : kSpacingChoices)
        if (SpacingOffered(elementCount, choice.spacing))
            offered.push_back(choice.spacing);
    // Comes before the test of before, so a sole offer is chosen even when nothing was chosen
    // earlier.
    if (offered.size() == 1)
        return offered.front();
    if (!before || std::find(offered.begin(), offered.end(), *before) != offered.end())
        return before;
    // The choices run from the closest spacing to the widest.
    for (const Spacing spacing : offered)
        if (spacing > *before)
            return spacing;
    // Every offered spacing is closer than before here, so the last one is the nearest. With
    // nothing offered, before is handed back unchanged.
    return offered.empty() ? before : std::optional<Spacing>(offered.back());
}

const std::array<DipoleChoice, 2> kDipoleChoices = {{
    {DipoleKind::Split, "split", "Almindelig dipol", "almindelig dipol", kSplitDipoleBandwidthPct},
    {DipoleKind::Folded, "folded", "Foldet dipol", "foldet dipol", kFoldedDipoleBandwidthPct},
}};

const DipoleChoice &DipoleChoiceOf(DipoleKind kind)
{
    // Picks by position, so split must stay the first row of kDipoleChoices and folded the second.
    return kind == DipoleKind::Folded ? kDipoleChoices[1] : kDipoleChoices[0];
}

const std::array<MountingChoice, 3> kMountingChoices = {{
    {BoomMounting::Above, "above", "Isoleret over bommen / bom af plast"},
    {BoomMounting::Through, "through", "Gennem metalbom med metalkontakt"},
    {BoomMounting::Insulated, "insulated", "Gennem metalbom, isoleret"},
}};

const MountingChoice &MountingChoiceOf(BoomMounting mounting)
{
    for (const MountingChoice &choice : kMountingChoices)
        if (choice.mounting == mounting)
            return choice;
    // Reached only by a value that no row holds; the first row keeps the returned reference valid.
    return kMountingChoices.front();
}

std::string MountingName(BoomMounting mounting)
{
    // Works on a copy, so the table's text keeps its capital for the window's list.
    std::string name(MountingChoiceOf(mounting).text);
    // Every text starts with a plain letter.
    if (!name.empty() && name[0] >= 'A' && name[0] <= 'Z')
        name[0] = static_cast<char>(name[0] - 'A' + 'a');
    return name;
}

namespace {

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    // The search for the last character cannot fail once a first one is found. In "  0,82 " first
    // is 2 and the last is 5, so 4 characters are kept. The result is a view into the caller's
    // text and lives no longer than that.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::string CablesText()
{
    return std::string(kFoamCable.name) + " " + NumberText(kFoamCable.velocityFactor) + ", " +
           std::string(kSolidPeCable.name) + " " + NumberText(kSolidPeCable.velocityFactor);
}

// Fills either value or error, never both. The tests run from the plainest mistake to the rarest,
// so a blank field is told it is empty rather than that its characters are wrong.
TypedNumber ReadTypedNumber(std::string_view name, std::string_view text)
{
    const std::string_view entry = Trimmed(text);
    const std::string named(name);
    if (entry.empty())
        return {std::nullopt, named + " er ikke udfyldt med et tal."};
    if (!IsDecimalEntry(entry))
        return {std::nullopt,
                named + " skal skrives med cifrene 0 - 9 og højst ét komma, fx 0,82."};
    // An entry can have the right form and still give no usable number, hence a refusal of its
    // own.
    const std::optional<double> value = ReadDecimalEntry(entry);
    if (!value)
        return {std::nullopt, named + " er ikke et tal, der kan regnes med."};
    return {value, {}};
}

// The caller's last carries its own spaces. The items 0,15, 0,20 and 0,25 with " eller " give
// "0,15, 0,20 eller 0,25"; a single item stands alone, and no items give an empty text.
std::string Listed(const std::vector<std::string> &items, std::string_view last)
{
    std::string list;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            list += i + 1 == items.size() ? std::string(last) : ", ";
        list += items[i];
    }
    return list;
}

std::string ElementCountRefusal()
{
    std::vector<std::string> counts;
    for (int n = kFewestElements; n <= kMostElements; ++n)
        counts.push_back(std::to_string(n));
    // With the limits 3 and 7 this reads "antallet af elementer skal være 3, 4, 5, 6 eller 7."
    return "antallet af elementer skal være " + Listed(counts, " eller ") + ".";
}

std::string SpacingRefusal()
{
    std::vector<std::string> words;
    for (const SpacingChoice &choice : kSpacingChoices)
        words.emplace_back(choice.word);
    return "afstanden skal være " + Listed(words, " eller ") + " bølgelængder.";
}

std::string SpacingsOfferedRefusal(int elementCount)
{
    std::vector<std::string> offered;
    for (const SpacingChoice &choice : kSpacingChoices)
        if (SpacingOffered(elementCount, choice.spacing))
            offered.emplace_back(choice.word);
    const std::string count = "med " + std::to_string(elementCount) + " elementer kan afstanden ";
    if (offered.size() == 1)
        return count + "kun være " + offered.front() + ".";
    return count + "være " + Listed(offered, " eller ") + ".";
}

std::string DipoleRefusal()
{
    std::vector<std::string> kinds;
    for (const DipoleChoice &choice : kDipoleChoices)
        kinds.push_back(std::string(choice.word) + " (" + std::string(choice.name) + ")");
    return "dipolen skal være " + Listed(kinds, " eller ") + ".";
}

std::string MountingRefusal()
{
    std::vector<std::string> mountings;
    for (const MountingChoice &choice : kMountingChoices)
        mountings.push_back(std::string(choice.word) + " (" + MountingName(choice.mounting) + ")");
    return "monteringen skal være " + Listed(mountings, " eller ") + ".";
}

const std::array<PolarisationChoice, 2> kPolarisationChoices = {{
    {Polarisation::Horizontal, "horizontal", "Vandret (elementerne vandrette)",
     "elementerne vandrette"},
    {Polarisation::Vertical, "vertical", "Lodret (elementerne lodrette)", "elementerne lodrette"},
}};

const PolarisationChoice &PolarisationChoiceOf(Polarisation polarisation)
{
    // Picks by position as well: horizontal must stay first and vertical second.
    return polarisation == Polarisation::Vertical ? kPolarisationChoices[1]
                                                  : kPolarisationChoices[0];
}

Polarisation DefaultPolarisation(EntryMode mode, std::string_view channelText)
{
    // The text counts only in channel mode, so a DAB item passed along with a typed frequency does
    // not turn the antenna upright.
    return mode == EntryMode::Channel && IsDabItem(channelText) ? Polarisation::Vertical
                                                                : Polarisation::Horizontal;
}

std::string PolarisationDefaultText()
{
    return std::string(PolarisationChoiceOf(Polarisation::Vertical).word) + " for DAB-blokke, ellers " +
           std::string(PolarisationChoiceOf(Polarisation::Horizontal).word);
}

std::string PolarisationRefusal()
{
    std::vector<std::string> words;
    for (const PolarisationChoice &choice : kPolarisationChoices)
        words.push_back(std::string(choice.word) + " (" + std::string(choice.name) + ")");
    return "polarisationen skal være " + Listed(words, " eller ") + ".";
}

std::string CableExamples()
{
    return std::string(kFoamCable.name) + " har omkring " + NumberText(kFoamCable.velocityFactor) +
           ", " + std::string(kSolidPeCable.name) + " " + NumberText(kSolidPeCable.velocityFactor);
}

bool VelocityFactorUsable(double factor)
{
    // Both limits are themselves usable. NaN fails the comparisons and is refused.
    return factor >= kSlowestVelocityFactor && factor <= kFastestVelocityFactor;
}

std::string VelocityFactorRule()
{
    // The limits and cable factors are printed from the constants, so the sentence follows the
    // check when they change.
    return "skal ligge mellem " + NumberText(kSlowestVelocityFactor) + " og " +
           NumberText(kFastestVelocityFactor) + ", som for alle rigtige kabler: " +
           CableExamples() +
           ", og i intet kabel løber signalet under halvt så hurtigt som i luft. Se kablets "
           "datablad.";
}

std::string VelocityFactorRefusal()
{
    return "forkortningsfaktoren " + VelocityFactorRule();
}

} // namespace korvatin
