// The report as an A4 PDF, with the program's own font embedded so that
// æ, ø and å print everywhere.
import { PDFDocument, rgb } from 'pdf-lib';
import fontkit from '@pdf-lib/fontkit';

const mm = 72 / 25.4;

async function font(document, file) {
    const bytes = await (await fetch(`fonts/${file}`)).arrayBuffer();
    return document.embedFont(bytes, { subset: true });
}

export async function reportPdf(result) {
    const pdf = await PDFDocument.create();
    pdf.registerFontkit(fontkit);
    pdf.setTitle('Korvatin – antennerapport');
    pdf.setLanguage('da');
    const regular = await font(pdf, 'DejaVuSans.ttf');
    const bold = await font(pdf, 'DejaVuSans-Bold.ttf');
    const page = pdf.addPage([210 * mm, 297 * mm]);
    const left = 20 * mm, width = 170 * mm;
    let y = 297 * mm - 25 * mm;
    page.drawText('Korvatin', { x: left, y, size: 20, font: bold, color: rgb(0.12, 0.31, 0.47) });
    y -= 8 * mm;
    if (result.model) {
        page.drawText(result.model.designLine, { x: left, y, size: 10, font: regular });
        y -= 10 * mm;
    }
    const size = 11, leading = 16;
    for (const line of result.report) {
        // Long lines wrap at word boundaries inside the text width.
        let rest = line;
        do {
            let cut = rest.length;
            while (regular.widthOfTextAtSize(rest.slice(0, cut), size) > width)
                cut = rest.lastIndexOf(' ', cut - 1) > 0 ? rest.lastIndexOf(' ', cut - 1) : cut - 1;
            page.drawText(rest.slice(0, cut), { x: left, y, size, font: regular });
            rest = rest.slice(cut).trimStart();
            y -= leading;
        } while (rest);
    }
    return pdf.save();
}
