#include "ui/simulation_text.h"

#include <algorithm>
#include <cmath>

#include "engine/channel_plan.h"
#include "engine/number_text.h"
#include "inputs/design_inputs.h"

namespace korvatin {

namespace {

QString Cm(double cm)
{
    return QString::fromStdString(RoundedNumberText(cm, 2)) + QStringLiteral(" cm");
}

QString Mhz(double mhz)
{
    return DecimalText(mhz, 2) + QStringLiteral(" MHz");
}

// The values of one figure, one per run.
template <typename Value>
FigureRow Row(const QString &label, const QList<SimulationRun> &runs, Value value)
{
    FigureRow row{label, {}};
    for (const SimulationRun &run : runs)
        row.values << value(run);
    return row;
}

} // namespace

QString DecimalText(double value, int decimals)
{
    if (!std::isfinite(value))
        return QStringLiteral("–");
    QString text = QString::number(value, 'f', decimals);
    // No "-0,0" for a value that rounds to nothing.
    if (text.startsWith(QLatin1Char('-')) &&
        text.count(QLatin1Char('0')) + text.count(QLatin1Char('.')) == text.size() - 1)
        text.remove(0, 1);
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString ImpedanceText(sim::Impedance z)
{
    const QString sign = z.x < 0 ? QStringLiteral(" - j") : QStringLiteral(" + j");
    return DecimalText(z.r, 1) + sign + DecimalText(std::abs(z.x), 1) + QStringLiteral(" Ω");
}

QString FeedText(DipoleKind dipole)
{
    return dipole == DipoleKind::Folded ? QStringLiteral("300 Ω (4:1 balun)")
                                        : QStringLiteral("75 Ω (1:1 balun)");
}

QList<FigureSection> FigureSections(const QList<SimulationRun> &runs)
{
    if (runs.isEmpty())
        return {};
    const sim::YagiModel &model = runs.first().model;
    // The lengths as the report prints them, hundredths of a cm.
    FigureSection lengths{QStringLiteral("Længder:"), {}};
    lengths.rows << Row(QStringLiteral("Reflektor"), runs,
                        [](const SimulationRun &run) { return Cm(run.model.reflectorCm); });
    lengths.rows << Row(model.dipole == DipoleKind::Folded ? QStringLiteral("Dipol (foldet)")
                                                           : QStringLiteral("Dipol"),
                        runs, [](const SimulationRun &run) { return Cm(run.model.dipoleCm); });
    lengths.rows << Row(QStringLiteral("Direktorer"), runs,
                        [](const SimulationRun &run) { return Cm(run.model.directorCm); });

    FigureSection centre{QStringLiteral("Ved centerfrekvensen %1:").arg(Mhz(model.centreMHz)), {}};
    centre.rows << Row(QStringLiteral("Forstærkning fremad"), runs, [](const SimulationRun &run) {
        return DecimalText(run.figures.centre.forwardDbi, 2) + QStringLiteral(" dBi = ") +
               DecimalText(run.figures.centreDbd, 2) + QStringLiteral(" dBd");
    });
    centre.rows << Row(
        QStringLiteral("Forstærkning ifølge tabellen"), runs, [](const SimulationRun &run) {
            // As the report writes it.
            return QStringLiteral("ca. ") +
                   QString::fromStdString(RoundedNumberText(run.model.tableGainDb, 2)) +
                   QStringLiteral(" dB");
        });
    centre.rows << Row(QStringLiteral("Front/bag-forhold"), runs, [](const SimulationRun &run) {
        const sim::FrequencyResult &c = run.figures.centre;
        return DecimalText(c.forwardDbi - c.backDbi, 1) + QStringLiteral(" dB");
    });
    centre.rows << Row(QStringLiteral("Fødeimpedans"), runs, [](const SimulationRun &run) {
        return ImpedanceText(run.figures.centre.z);
    });
    centre.rows << Row(
        QStringLiteral("SWR mod ") + FeedText(model.dipole), runs,
        [](const SimulationRun &run) { return DecimalText(run.figures.centreSwr, 2); });

    FigureSection band{QStringLiteral("I båndet %1 - %2:")
                           .arg(DecimalText(model.bandLowMHz, 2), Mhz(model.bandHighMHz)),
                       {}};
    band.rows << Row(QStringLiteral("Laveste forstærkning"), runs, [](const SimulationRun &run) {
        return DecimalText(run.figures.bandMinGainDbi, 2) + QStringLiteral(" dBi");
    });
    band.rows << Row(QStringLiteral("Laveste front/bag-forhold"), runs,
                     [](const SimulationRun &run) {
                         return DecimalText(run.figures.bandMinFbDb, 1) + QStringLiteral(" dB");
                     });
    band.rows << Row(QStringLiteral("Højeste SWR"), runs, [](const SimulationRun &run) {
        return DecimalText(run.figures.bandMaxSwr, 2);
    });

    FigureSection tuning{QStringLiteral("Afstemning:"), {}};
    tuning.rows << Row(
        QStringLiteral("Bedste forstærkning ved"), runs, [](const SimulationRun &run) {
            const double centreMHz = run.model.centreMHz;
            const double offset = (run.figures.bestGainMHz - centreMHz) / centreMHz * 100;
            return Mhz(run.figures.bestGainMHz) + QStringLiteral(" (") +
                   (offset > 0 ? QStringLiteral("+") : QString()) + DecimalText(offset, 1) +
                   QStringLiteral(" %)");
        });
    if (runs.size() > 1)
        return {lengths, centre, band, tuning};
    return {centre, band, tuning};
}

QString PrintedLengthsName()
{
    return QStringLiteral("Som i rapporten");
}

QString PrintedLengthsCurveName()
{
    return QStringLiteral("rapporten");
}

QString CorrectedLengthsCurveName()
{
    return QStringLiteral("tilpasset");
}

QString CorrectedLengthsName(double rodCm)
{
    return QStringLiteral("Tilpasset til %1 cm rør")
        .arg(QString::fromStdString(RoundedNumberText(rodCm, 2)));
}

QStringList CorrectionLines(const sim::CorrectionResult &result)
{
    const QString rod = QString::fromStdString(RoundedNumberText(result.model.rodDiameterCm, 2));
    QStringList lines;
    lines << QStringLiteral("Længderne i kolonnen \"%1\" er fundet med NEC-2 (nec2c) for rør på "
                            "%2 cm og gælder kun for dem. Rapporten og udskriften i hovedvinduet "
                            "er uændrede.")
                 .arg(CorrectedLengthsName(result.model.rodDiameterCm), rod);
    lines << QStringLiteral("Faktorer på rapportens længder: reflektor %1, dipol %2, "
                            "direktorer %3.")
                 .arg(DecimalText(result.factors.reflector, 4),
                      DecimalText(result.factors.dipole, 4),
                      DecimalText(result.factors.directors, 4));
    if (result.unreached.empty())
        lines << QStringLiteral("Begge mål holder i hele båndet, også med hvert element skåret "
                                "1 mm kortere eller længere: front/bag-forhold mindst %1 dB og "
                                "SWR højst %2.")
                     .arg(DecimalText(sim::kCorrectionFbGoalDb, 0),
                          DecimalText(sim::kCorrectionSwrGoal, 1));
    lines << QStringLiteral("Med hvert element skåret 1 mm kortere falder front/bag-forholdet "
                            "til %1 dB, og SWR når %2; 1 mm længere %3 dB og %4.")
                 .arg(DecimalText(result.shorter.minFbDb, 1), DecimalText(result.shorter.maxSwr, 2),
                      DecimalText(result.longer.minFbDb, 1), DecimalText(result.longer.maxSwr, 2));
    for (const std::string &sentence : result.unreached)
        lines << QString::fromStdString(sentence);
    return lines;
}

QStringList VerdictLines(const SimulationRun &run)
{
    QStringList lines;
    for (const std::string &sentence : run.figures.verdict)
        lines << QString::fromStdString(sentence);
    if (lines.isEmpty())
        lines << QStringLiteral("Simuleringen viser ingen tegn på, at antennen er fejlafstemt: "
                                "forstærkning, front/bag-forhold og SWR holder sig pænt i hele "
                                "båndet.");
    return lines;
}

QStringList VerdictLines(const QList<SimulationRun> &runs)
{
    if (runs.size() == 1)
        return VerdictLines(runs.first());
    QStringList lines;
    for (const SimulationRun &run : runs) {
        lines << run.name + QLatin1Char(':');
        lines << VerdictLines(run);
    }
    return lines;
}

PlotRun PlotRunOf(const SimulationRun &run)
{
    PlotRun plot;
    plot.name = run.curveName.isEmpty() ? run.name : run.curveName;
    const double feed = sim::FeedImpedanceOhm(run.model.dipole);
    for (const sim::FrequencyResult &point : run.output.sweep) {
        plot.gainDbi.append({point.mhz, point.forwardDbi});
        plot.frontToBackDb.append({point.mhz, point.forwardDbi - point.backDbi});
        plot.swr.append({point.mhz, sim::Swr(point.z, feed)});
    }
    for (const sim::PatternPoint &point : run.output.pattern)
        plot.pattern.append({point.phiDeg, point.dbi});
    return plot;
}

BuildEntry ReadBuildEntry(const QString &name, const QString &text)
{
    const TypedNumber typed = ReadTypedNumber(name.toStdString(), text.toStdString());
    return {typed.value, QString::fromStdString(typed.error)};
}

QString DesignLineWithRod(const sim::YagiModel &shown, double designRodCm)
{
    const QString line = QString::fromStdString(shown.designLine);
    if (shown.rodDiameterCm == designRodCm)
        return line;
    const QString rod = QStringLiteral(", rør ");
    const qsizetype at = line.lastIndexOf(rod);
    const QString changed = rod + Cm(shown.rodDiameterCm) + QStringLiteral(" (hovedvinduet: ") +
                            Cm(designRodCm) + QLatin1Char(')');
    return at < 0 ? line + changed : line.left(at) + changed;
}

QString OwnSpanEnd(const sim::YagiModel &design)
{
    const QString own = QString::fromStdString(design.channel);
    const std::vector<std::string> ends = SpanEnds();
    return std::find(ends.begin(), ends.end(), design.channel) != ends.end() ? own : QString();
}

QList<CutRow> CutRows(const sim::CutList &list)
{
    QList<CutRow> rows;
    for (const sim::CutPiece &piece : list.elements) {
        const bool parasitic = piece.part != "dipole";
        rows << CutRow{QString::fromStdString(piece.name), DecimalText(piece.positionCm, 2),
                       DecimalText(piece.lengthCm, 2),
                       parasitic ? DecimalText(piece.boomCorrectionCm, 2) : QString(),
                       DecimalText(piece.cutCm, 2)};
    }
    for (const sim::CutPiece &piece : list.balun)
        rows << CutRow{QString::fromStdString(piece.name), QString(),
                       DecimalText(piece.lengthCm, 2), QString(), DecimalText(piece.cutCm, 2)};
    return rows;
}

QStringList CutListNotes(const sim::CutList &list)
{
    auto cm = [](double value) { return DecimalText(value, 2) + QStringLiteral(" cm"); };
    QStringList notes;
    if (list.folded)
        notes << QStringLiteral("Dipolen bukkes af et lige rør på %1, med bukkemærker %2 fra "
                                "rørets midte; den er %3 fra spids til spids.")
                     .arg(cm(list.folded->straightRodCm), cm(list.folded->markOffsetCm),
                          cm(list.folded->tipToTipCm));
    if (list.split)
        notes << QStringLiteral("Dipolen er to stykker på hver %1 med %2 mellem dem; den er %3 "
                                "fra spids til spids.")
                     .arg(cm(list.split->pieceCm), cm(list.split->endGapCm),
                          cm(list.split->tipToTipCm));
    notes << QStringLiteral("Bommen: %1 fra reflektoren til sidste direktor, elementerne %2. "
                            "Balunkablet er skåret til forkortningsfaktor %3.")
                 .arg(cm(list.boomLengthCm),
                      QString::fromStdString(sim::MountingText(list.inputs.mounting)),
                      DecimalText(list.inputs.velocityFactor, 2));
    return notes;
}

QString CutListHeading(bool corrected, double rodCm)
{
    return corrected
               ? QStringLiteral("Skæreliste i cm – længderne tilpasset til %1 rør:").arg(Cm(rodCm))
               : QStringLiteral("Skæreliste i cm – rapportens længder:");
}

QString DeckLengthsComment(bool corrected, double rodCm)
{
    // The deck's comments are in English, as the rest of its cards.
    return corrected ? QStringLiteral("Lengths corrected by Korvatin for %1 cm rods, "
                                      "not the report's")
                           .arg(QString::number(rodCm, 'g', 6))
                     : QStringLiteral("Lengths as printed in the report");
}

QString DeckWithComment(const QString &deck, const QString &comment)
{
    const QString card = QStringLiteral("CM ") + comment + QLatin1Char('\n');
    // Before the card that ends the comments.
    qsizetype end =
        deck.startsWith(QStringLiteral("CE")) ? 0 : deck.indexOf(QStringLiteral("\nCE"));
    if (end < 0)
        return card + deck;
    if (end > 0)
        ++end; // past the line's end
    return deck.left(end) + card + deck.mid(end);
}

} // namespace korvatin
