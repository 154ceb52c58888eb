// The printed page of the design as an A4 PDF, laid out by the program's
// own layout of the page: the report as the window's memo breaks it, the
// pictures and their dimensions, in the printout's face.
import { engine } from './engine.js';
import { advance, face, measurer, pageFaces, picture, pngSize, surfacePdf } from './surface.js';

// The window's memo: DejaVu Sans of 11 pixels, 232 pixels wide with a
// blank of 2 inside either edge.
const memo = { file: 'DejaVuSans.ttf', em: 11, width: 232 - 2 * 2 };

// Breaks a line where the memo breaks it: at the last blank that lets the
// line fit, or anywhere inside a word longer than the line. The blanks a
// line is broken at are not kept.
function broken(line, fits) {
    const lines = [];
    let rest = line;
    while (!fits(rest)) {
        let cut = -1;
        for (let at = rest.indexOf(' '); at > 0; at = rest.indexOf(' ', at + 1)) {
            if (!fits(rest.slice(0, at)))
                break;
            cut = at;
        }
        if (cut <= 0) {
            cut = 1;
            while (cut < rest.length && fits(rest.slice(0, cut + 1)))
                ++cut;
        }
        lines.push(rest.slice(0, cut).trimEnd());
        rest = rest.slice(cut).replace(/^ +/, '');
    }
    lines.push(rest);
    return lines;
}

export async function memoLines(report) {
    const { font } = await face(memo.file);
    const fits = (text) => advance(font, text, memo.em) <= memo.width;
    return report.flatMap((line) => broken(line, fits));
}

// The page's layout and its pictures, by their keys.
export async function printedPage(words, report) {
    const pictures = await Promise.all(engine.pagePictures().map(picture));
    const layout = engine.antennaPage(words, await memoLines(report), pictures.flatMap(pngSize),
                                      measurer(await pageFaces()));
    return { layout, pictures };
}

export async function printedPagePdf(words, report) {
    const { layout, pictures } = await printedPage(words, report);
    if (layout.error)
        throw new Error(layout.error);
    return surfacePdf([layout], pictures, 'Korvatin');
}
