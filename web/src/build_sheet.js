// The build sheet ("Byggeark") of the antenna shown, laid out by the
// program's own layout of the sheet: previewed on a canvas and downloaded
// as the A4 PDF the desktop prints.
import { drawSurface, measurer, pageFaces, surfacePdf } from './surface.js';

// lay(measure) is the compiled call that lays the sheet out; measure gives
// a text's width in the sheet's face.
export async function sheetLayout(lay) {
    return lay(measurer(await pageFaces()));
}

export function previewSheet(canvas, layout, cssWidth) {
    return drawSurface(canvas, layout, [], cssWidth);
}

export function sheetPdf(layout) {
    return surfacePdf([layout], [], 'Korvatin byggeark');
}
