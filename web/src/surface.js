// A printed page as the compiled layout draws it (web/json_surface.h),
// replayed into a PDF or onto a canvas. The layout is the desktop's; this
// only turns its device units into points or pixels.
import { PDFDocument, rgb } from 'pdf-lib';
import fontkit from '@pdf-lib/fontkit';

// The printout's face, as the desktop prints it.
const faceFiles = { regular: 'LiberationSans-Regular.ttf', bold: 'LiberationSans-Bold.ttf' };

async function fetched(url) {
    const response = await fetch(url);
    if (!response.ok)
        throw new Error(`${url}: ${response.status}`);
    return new Uint8Array(await response.arrayBuffer());
}

const loaded = new Map();
function once(key, load) {
    if (!loaded.has(key))
        loaded.set(key, load());
    return loaded.get(key);
}

// A TrueType face: its file, and the face read from it to measure with.
export function face(file) {
    return once(`font:${file}`, async () => {
        const data = await fetched(`fonts/${file}`);
        return { data, font: fontkit.create(data) };
    });
}

export async function pageFaces() {
    const [regular, bold] = await Promise.all([face(faceFiles.regular), face(faceFiles.bold)]);
    return { regular, bold };
}

// The advance of a text in a face at an em of em units, kerning included.
export function advance(font, text, em) {
    let units = 0;
    for (const position of font.layout(text).positions)
        units += position.xAdvance;
    return units * em / font.unitsPerEm;
}

// A text cut where the face kerns, each piece with its offset from the
// text's start in em units: drawn piece by piece, the text keeps the kerning
// the layout measured it with, as the desktop's printer does.
function kernedPieces(font, text) {
    const { glyphs, positions } = font.layout(text);
    const pieces = [];
    let piece = '', start = 0, at = 0;
    glyphs.forEach((glyph, i) => {
        piece += String.fromCodePoint(...glyph.codePoints);
        at += positions[i].xAdvance;
        if (positions[i].xAdvance !== glyph.advanceWidth || i === glyphs.length - 1) {
            pieces.push({ text: piece, offset: start / font.unitsPerEm });
            piece = '';
            start = at;
        }
    });
    return pieces;
}

// The measure the layout asks for: a text's width in whole device units.
export function measurer(faces) {
    return (text, em, bold) => Math.round(advance((bold ? faces.bold : faces.regular).font, text, em));
}

// A picture of the program's, in the size it prints at.
export function picture(name) {
    return once(`picture:${name}`, () => fetched(`pictures/${name}@2x.png`));
}

// Width and height of a PNG, from its header.
export function pngSize(data) {
    const view = new DataView(data.buffer, data.byteOffset, data.byteLength);
    return [view.getUint32(16), view.getUint32(20)];
}

function svgPath(steps) {
    return steps.map(([kind, ...numbers]) => `${kind}${numbers.join(' ')}`).join(' ');
}

// The layout's pages as one PDF, with the face embedded so that æ, ø and å
// print everywhere. pictures holds the PNG data by the layout's keys.
export async function surfacePdf(pages, pictures, title) {
    const pdf = await PDFDocument.create();
    pdf.registerFontkit(fontkit);
    pdf.setTitle(title);
    pdf.setLanguage('da');
    pdf.setCreator('Korvatin');
    const faces = await pageFaces();
    const fonts = {
        regular: await pdf.embedFont(faces.regular.data, { subset: true }),
        bold: await pdf.embedFont(faces.bold.data, { subset: true }),
    };
    const images = new Map();
    for (const layout of pages) {
        const k = 72 / layout.dpi;
        const [sheetWidth, sheetHeight] = layout.sheet;
        const page = pdf.addPage([sheetWidth, sheetHeight]);
        // Device units hang from the printable area's top-left corner.
        const x = (units) => (layout.margin + units) * k;
        const y = (units) => sheetHeight - (layout.margin + units) * k;
        for (const op of layout.ops) {
            if (op.op === 'text') {
                const face = op.bold ? faces.bold.font : faces.regular.font;
                const ascent = face.ascent * op.em / face.unitsPerEm;
                const descent = -face.descent * op.em / face.unitsPerEm;
                // The cell is blanked first, so that a label on a picture stays readable.
                page.drawRectangle({
                    x: x(op.x), y: y(op.y + ascent + descent),
                    width: advance(face, op.text, op.em) * k, height: (ascent + descent) * k,
                    color: rgb(1, 1, 1),
                });
                for (const piece of kernedPieces(face, op.text))
                    page.drawText(piece.text, {
                        x: x(op.x + piece.offset * op.em), y: y(op.y + ascent), size: op.em * k,
                        font: op.bold ? fonts.bold : fonts.regular, color: rgb(0, 0, 0),
                    });
            } else if (op.op === 'picture') {
                if (!images.has(op.key))
                    images.set(op.key, await pdf.embedPng(pictures[op.key]));
                page.drawImage(images.get(op.key), {
                    x: x(op.x), y: y(op.y + op.height), width: op.width * k, height: op.height * k,
                });
            } else if (op.op === 'path') {
                page.drawSvgPath(svgPath(op.steps), {
                    x: x(0), y: y(0), scale: k, borderWidth: op.pen, borderColor: rgb(0, 0, 0),
                    borderDashArray: op.dashed ? [4 * op.pen, 2 * op.pen] : undefined,
                });
            } else if (op.op === 'shade') {
                page.drawRectangle({
                    x: x(op.x), y: y(op.y + op.height), width: op.width * k, height: op.height * k,
                    color: rgb(225 / 255, 225 / 255, 225 / 255),
                });
            }
        }
    }
    return pdf.save();
}

// The page drawn onto a canvas cssWidth pixels wide, as a preview of the
// sheet: the whole sheet white, the layout on it.
export function drawSurface(canvas, layout, pictures, cssWidth) {
    return drawPages(canvas, [layout], pictures, cssWidth);
}

// The pages of one size drawn one under the other, a grey gap between them.
export async function drawPages(canvas, layouts, pictures, cssWidth) {
    const faces = await pageFaces();
    for (const [family, file] of [['Korvatin Print', faceFiles.regular], ['Korvatin Print Bold', faceFiles.bold]]) {
        await once(`fontface:${family}`, async () => {
            const fontFace = new FontFace(family, (await face(file)).data);
            document.fonts.add(await fontFace.load());
        });
    }
    const [sheetWidth, sheetHeight] = layouts[0].sheet;
    const ratio = window.devicePixelRatio || 1;
    const gap = 12; // css pixels between the pages
    const pageHeight = cssWidth * sheetHeight / sheetWidth;
    const cssHeight = layouts.length * pageHeight + (layouts.length - 1) * gap;
    canvas.style.width = `${cssWidth}px`;
    canvas.style.height = `${cssHeight}px`;
    canvas.width = Math.round(cssWidth * ratio);
    canvas.height = Math.round(cssHeight * ratio);
    const context = canvas.getContext('2d');
    context.fillStyle = '#ccc';
    context.fillRect(0, 0, canvas.width, canvas.height);
    const bitmaps = new Map();
    for (const [index, layout] of layouts.entries()) {
        const top = index * (pageHeight + gap) * ratio;
        const scale = canvas.width / (sheetWidth * layout.dpi / 72);
        context.setTransform(1, 0, 0, 1, 0, 0);
        context.fillStyle = '#fff';
        context.fillRect(0, top, canvas.width, pageHeight * ratio);
        context.setTransform(scale, 0, 0, scale, layout.margin * scale, top + layout.margin * scale);
        for (const op of layout.ops) {
            if (op.op === 'text') {
                const face = (op.bold ? faces.bold : faces.regular).font;
                const ascent = face.ascent * op.em / face.unitsPerEm;
                const height = (face.ascent - face.descent) * op.em / face.unitsPerEm;
                context.fillStyle = '#fff';
                context.fillRect(op.x, op.y, advance(face, op.text, op.em), height);
                context.fillStyle = '#000';
                context.font = `${op.em}px "${op.bold ? 'Korvatin Print Bold' : 'Korvatin Print'}"`;
                context.fillText(op.text, op.x, op.y + ascent);
            } else if (op.op === 'picture') {
                if (!bitmaps.has(op.key))
                    bitmaps.set(op.key, await createImageBitmap(new Blob([pictures[op.key]], { type: 'image/png' })));
                context.drawImage(bitmaps.get(op.key), op.x, op.y, op.width, op.height);
            } else if (op.op === 'path') {
                context.lineWidth = op.pen;
                context.lineCap = 'butt';
                context.lineJoin = 'miter';
                context.strokeStyle = '#000';
                context.setLineDash(op.dashed ? [4 * op.pen, 2 * op.pen] : []);
                context.stroke(new Path2D(svgPath(op.steps)));
            } else if (op.op === 'shade') {
                context.fillStyle = 'rgb(225, 225, 225)';
                context.fillRect(op.x, op.y, op.width, op.height);
            }
        }
    }
}
