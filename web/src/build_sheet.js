// The build sheet ("Byggeark") of the antenna shown, laid out by the
// program's own layout of the sheet: previewed on a canvas and downloaded
// as the A4 PDF the desktop prints.
import { drawPages, measurer, pageFaces, surfacePdf } from './surface.js';

// lay(measure) is the compiled call that lays the sheet out, its pages and
// the 1:1 template after them; measure gives a text's width in the sheet's
// face.
export async function sheetLayout(lay) {
    return lay(measurer(await pageFaces()));
}

// The pages one under the other on the canvas.
export function previewSheet(canvas, layout, cssWidth) {
    return drawPages(canvas, layout.pages, [], cssWidth);
}

// title: the document's title, which a PDF reader shows.
export function sheetPdf(layout, title) {
    return surfacePdf(layout.pages, [], title);
}
