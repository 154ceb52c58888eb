// The compiled engine, simulation and command-line design reading. Every
// call takes the design as the command line's words and answers in JSON.
import KorvatinModule from './korvatin_web.js';

const module = await KorvatinModule();

export const engine = {
    channelItems: () => JSON.parse(module.channelItems()),
    frequencyEntry: (text) => JSON.parse(module.frequencyEntry(text)),
    spacingsOffered: (count) => JSON.parse(module.spacingsOffered(count)),
    designChoices: () => JSON.parse(module.designChoices()),
    designOptions: () => JSON.parse(module.designOptions()),
    calculate: (words) => JSON.parse(module.calculate(words)),
    necDeck: (words) => JSON.parse(module.necDeck(words)),
    pagePictures: () => JSON.parse(module.pagePictures()),
    antennaPage: (words, lines, pictureSizes, measure) =>
        JSON.parse(module.antennaPage(words, lines, pictureSizes, measure)),
    // finerText: nec2c's output for the deck's finer twin, whose distance
    // is the model's uncertainty; '' before it has run.
    simulation: (words, necText, finerText = '') =>
        JSON.parse(module.simulation(words, necText, finerText)),
    // What a measurement is compared with: the antenna shown, simulated or
    // corrected, as the compiled program keeps it; null before a simulation.
    measurementBasis: () => module.measurementBasis(),
    measuredAtChoices: () => JSON.parse(module.measuredAtChoices()),
    // Why a file the page could not read gives no measurement: kind is
    // 'unreadable' or 'too-slow' (after figure seconds).
    measurementRefusal: (fileName, kind, figure = 0) =>
        JSON.parse(module.measurementRefusal(fileName, kind, figure)),
    buildSheet: (words, necText, measure, finerText = '') =>
        JSON.parse(module.buildSheet(words, necText, finerText, measure)),
    // aim: 'fb' (front-to-back ratio and SWR) or 'gain' (gain and SWR)
    correction: (words, aim = 'fb') => new module.Correction(words, aim),
    aimChoices: () => JSON.parse(module.aimChoices()),
    runStatus: (kind, count = 0, seconds = 0, why = '') => module.runStatus(kind, count, seconds, why),
    pageTexts: () => JSON.parse(module.pageTexts()),
    tickText: (value) => module.tickText(value),
    curveValueText: (value) => module.curveValueText(value),
};

// The page's own parameters; every other one is a design option.
export const pageParameters = ['simulate'];

// The address's parameters as the command line's words: "channel=12C"
// becomes "--channel=12C".
export function wordsOf(params) {
    const words = [];
    for (const [name, value] of params)
        if (!pageParameters.includes(name))
            words.push(`--${name}=${value}`);
    return words;
}
