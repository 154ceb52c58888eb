// The page in Chromium, Firefox ESR and WebKit, held to the command line: the
// same design must give the same report, the same simulation and the same
// refusals, in each engine.
//   KORVATIN=build/ci/korvatin KORVATIN_SITE=build/web node web/tests/page.test.mjs
// KORVATIN_BROWSERS=chromium,webkit runs some of the engines only. Exits with
// 77 (skipped) when the site has not been built.
import { test, describe, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve } from '../serve.mjs';
import { engines } from './browsers.mjs';

const site = process.env.KORVATIN_SITE;
const program = process.env.KORVATIN;
if (!site || !fs.existsSync(path.join(site, 'index.html')) || !program) {
    console.log('Siden er ikke bygget (./build.sh web); testen springes over.');
    process.exit(77);
}
const browsers = (process.env.KORVATIN_BROWSERS || Object.keys(engines).join(',')).split(',');

let server, base;

before(async () => {
    server = await serve(site, 0);
    base = `http://127.0.0.1:${server.address().port}/index.html`;
});

after(() => server?.close());

// The command line's words for an address's design.
function words(query) {
    return [...new URLSearchParams(query)].filter(([name]) => name !== 'simulate')
        .map(([name, value]) => `--${name}=${value}`);
}

// A trim as compared: two decimals, or 'none' where no trim is given (the
// page's data-compared, the command line's missing trim_percent line).
function trimText(value) {
    return value === 'none' ? 'none' : Number(value).toFixed(2);
}

function korvatin(...args) {
    return execFileSync(program, args, { encoding: 'utf8', timeout: 600000, stdio: ['ignore', 'pipe', 'pipe'] });
}

// The engine the tests below run in, started by each engine's suite.
let engine;

async function open(query, ready = 'body[data-ready]') {
    const page = await engine.newPage();
    await page.goto(`${base}?${query}`);
    await page.waitForSelector(ready);
    assert.deepEqual(await page.errors(), [], 'the page ran without errors');
    return page;
}

async function reload(page, query, ready = 'body[data-ready]') {
    await page.goto(`${base}?${query}`);
    await page.waitForSelector(ready);
}

const text = (page, selector) => page.text(selector);

// A simulation or correction pressed for has ended, with its result or with
// a message: the page takes its cancel button away.
const runOver = (page) => page.waitFor(() => document.getElementById('cancel').hidden);

// Sets the page's controls as a person does: a list is chosen from, a field
// is emptied and typed into.
async function setControls(page, controls) {
    for (const [id, value] of Object.entries(controls)) {
        if (await page.evaluate((i) => document.getElementById(i).tagName === 'SELECT', id))
            await page.select(`#${id}`, value);
        else
            await page.type(`#${id}`, value);
    }
}

// The command line's refusal as the page must show it: each option it names
// is named by the label of the page's field instead.
async function refusalOnPage(page, stderr) {
    const labels = await page.evaluate(() => Object.fromEntries(
        [...document.querySelectorAll('[data-option]')].map((e) => [e.dataset.option, e.textContent])));
    return stderr.split('\n')[0].replace(/^korvatin: /, '')
        .replace(/--([a-z-]+)/g, (option, name) => labels[name] ?? option);
}

// What a button downloads, as the browser saves it: a text, or the bytes
// when encoding is null. Chromium alone is told where to save.
async function downloaded(page, button, name, encoding = 'utf8') {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvatin-download-'));
    try {
        const session = await page.page.createCDPSession();
        await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
        await page.click(button);
        const file = path.join(folder, name);
        for (let waited = 0; !fs.existsSync(file); waited += 100) {
            assert.ok(waited < 30000, `${name} was downloaded`);
            await new Promise((resolve) => setTimeout(resolve, 100));
        }
        return fs.readFileSync(file, encoding);
    } finally {
        fs.rmSync(folder, { recursive: true, force: true });
    }
}
const downloads = (name) => name === 'chromium';

// The address's parameters, in a comparable order.
const addressOf = async (page) => [...new URL(await page.url()).searchParams].sort();
const sorted = (query) => [...new URLSearchParams(query)].sort();

// Designs across the bands, both dipoles, every element count.
const designs = [
    'channel=05&elements=3&spacing=0,25&dipole=split',
    'channel=12C&elements=5&spacing=0,20&dipole=folded',
    'channel=11C&elements=4&spacing=0,15&dipole=split',
    'channel=43&elements=7&spacing=0,20&dipole=folded&rod=1,2',
    'channel=69&elements=6&spacing=0,30&dipole=split&gap=1',
    'frequency=100,5&elements=5&spacing=0,25&dipole=folded&template=3',
];

// The words of a PDF page, each with its box in points, as pdftotext reads them.
function wordsOfPdf(pdf) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvatin-pdf-'));
    try {
        const file = path.join(folder, 'page.pdf');
        fs.writeFileSync(file, pdf);
        const html = execFileSync('pdftotext', ['-bbox', file, '-'], { encoding: 'utf8' });
        return [...html.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g)]
            .map(([, ...found]) => ({ word: found[4], box: found.slice(0, 4).map(Number) }));
    } finally {
        fs.rmSync(folder, { recursive: true, force: true });
    }
}

// The count of pages of a PDF, as pdfinfo reads it.
function pageCount(pdf) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvatin-pdf-'));
    try {
        const file = path.join(folder, 'page.pdf');
        fs.writeFileSync(file, pdf);
        return Number(/^Pages:\s+(\d+)/m.exec(execFileSync('pdfinfo', [file], { encoding: 'utf8' }))?.[1]);
    } finally {
        fs.rmSync(folder, { recursive: true, force: true });
    }
}

// The page's words are the desktop's, in its order, each in its place: the
// same face measured by another library, so a point (0,35 mm) of room.
function samePage(got, expected, what) {
    assert.deepEqual(got.map((w) => w.word), expected.map((w) => w.word), what);
    for (const [i, { word, box }] of got.entries())
        assert.ok(box.every((v, k) => Math.abs(v - expected[i].box[k]) <= 1),
                  `${what}: "${word}" at ${box}, the desktop's at ${expected[i].box}`);
}

// --- The build sheet ---------------------------------------------------

// The desktop's sheet of a simulated design that was not corrected, as the
// simulation window prints it (tests/web/printed_build_sheet.cpp).
const printedSheet = process.env.KORVATIN_PRINTED_SHEET;

// The build sheet the page shows, downloaded, holds the words of the
// desktop's sheet that write(file) makes, in the same places.
async function sheetIsTheDesktops(page, write, what) {
    assert.ok(await page.evaluate(() => {
        const c = document.getElementById('sheet-preview');
        return !c.hidden && c.width > 0 && c.height > c.width;
    }),
              `${what}: the sheet is shown as an upright page`);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvatin-sheet-'));
    try {
        const desktop = path.join(folder, 'desktop.pdf');
        write(desktop);
        const expected = wordsOfPdf(fs.readFileSync(desktop));
        const sheet = await downloaded(page, '#download-sheet', 'byggeark.pdf', null);
        assert.equal(pageCount(sheet), 2, `${what}: the sheet and its 1:1 template`);
        samePage(wordsOfPdf(sheet), expected, what);
    } finally {
        fs.rmSync(folder, { recursive: true, force: true });
    }
}


// The figures shown, label to value, and the heading of the first section.
const figuresOf = (page) => page.evaluate(() => ({
    heading: document.querySelector('#figures th').textContent,
    rows: Object.fromEntries([...document.querySelectorAll('#figures tr')]
        .filter((r) => r.cells.length === 2).map((r) => [r.cells[0].textContent, r.cells[1].textContent])),
}));

const listed = (page, selector) => page.evaluate((s) => [...document.querySelectorAll(s)].map((e) => e.textContent), selector);

for (const name of browsers) describe(name, () => {
    before(async () => { engine = await engines[name](); });
    after(() => engine?.close());

    test('the report lines are the command line\'s', async () => {
        const page = await open(designs[0]);
        // Beside the table, every third item of the channel list and some typed
        // frequencies, with the counts, spacings and dipoles taken in turn.
        const items = await page.evaluate(() => [...document.querySelectorAll('#channel option')].map((o) => o.value));
        const spacings = ['0,20', '0,25', '0,30'];
        const generated = [...items.filter((_, i) => i % 3 === 0).map((item) => `channel=${item}`),
                           ...['47', '88,1', '433,92', '1000', '0,5', '174,928'].map((f) => `frequency=${f}`)]
            .map((input, i) => `${input}&elements=${4 + (i % 4)}&spacing=${spacings[i % 3]}` +
                               `&dipole=${i % 2 ? 'folded' : 'split'}`);
        for (const query of [...designs, ...generated]) {
            await reload(page, query);
            const report = spawnSync(program, ['--report', ...words(query)], { encoding: 'utf8' });
            if (report.status === 0) {
                assert.equal(await text(page, '#report') + '\n', report.stdout, query);
                assert.equal(await text(page, '#design-error'), null, query);
            } else {
                // A spacing the count does not offer is refused by both.
                assert.equal(await text(page, '#design-error'), await refusalOnPage(page, report.stderr), query);
            }
        }
        await page.close();
    });

    test('every heading, hint and button of the page is written by the compiled program', async () => {
        const page = await open(designs[0]);
        const unwritten = await page.evaluate(() => [...document.querySelectorAll('[data-text], [data-label]')]
            .filter((e) => !(e.dataset.text ? e.textContent : e.getAttribute('aria-label'))?.trim()
                || /undefined/.test(e.textContent + e.getAttribute('aria-label')))
            .map((e) => e.dataset.text ?? e.dataset.label));
        assert.deepEqual(unwritten, []);
        assert.ok((await text(page, '#construction-title'))?.trim(), 'the construction is headed');
        // The drawings' words too, for either dipole.
        for (const dipole of ['folded', 'split']) {
            await reload(page, designs[0].replace(/dipole=\w+/, `dipole=${dipole}`));
            const words = await page.evaluate(() => [...document.querySelectorAll('#antenna svg, #construction svg')]
                .flatMap((svg) => [svg.getAttribute('aria-label'), ...[...svg.querySelectorAll('text')].map((t) => t.textContent)])
                .concat([...document.querySelectorAll('#construction p')].map((p) => p.textContent)));
            assert.ok(words.length > 10 && words.every((w) => w?.trim() && !/undefined/.test(w)), `${dipole}: ${words}`);
        }
        await page.close();
    });

    test('the simulation is the command line\'s, over the span the address or the lists give', async () => {
        // Each pattern is captioned with its plane and how the elements lie:
        // a DAB block upright unless the list says otherwise, a TV channel level.
        const upright = ['Vandret plan (elementerne lodrette)', 'Lodret plan (elementerne lodrette)'];
        const level = ['Vandret plan (elementerne vandrette)', 'Lodret plan (elementerne vandrette)'];
        for (const { address, controls = {}, query, span, polarisation, planes } of [
            { address: 'channel=12C&elements=5&spacing=0,20&dipole=folded&span=11C-13B',
              query: 'channel=12C&elements=5&spacing=0,20&dipole=folded&span=11C-13B', span: ['11C', '13B'],
              polarisation: 'vertical', planes: upright },
            // The span chosen in the two lists: the first end alone is a span
            // of one channel, the second widens it.
            { address: 'channel=43&elements=7&spacing=0,20&dipole=split',
              controls: { 'span-from': '44', 'span-to': '42' },
              query: 'channel=43&elements=7&spacing=0,20&dipole=split&span=44-42', span: ['44', '42'],
              polarisation: 'horizontal', planes: level },
            // The DAB antenna laid level in the list: the address and the run follow.
            { address: 'channel=12C&elements=5&spacing=0,20&dipole=split',
              controls: { polarisation: 'horizontal' },
              query: 'channel=12C&elements=5&spacing=0,20&dipole=split&polarisation=horizontal', span: ['', ''],
              polarisation: 'horizontal', planes: level },
        ]) {
            const page = await open(address);
            await setControls(page, controls);
            assert.deepEqual(await addressOf(page), sorted(query), 'the address follows the lists');
            assert.deepEqual(await page.evaluate(() => ['span-from', 'span-to'].map((id) => document.getElementById(id).value)), span);
            assert.equal(await page.evaluate(() => document.getElementById('polarisation').value), polarisation, query);
            await page.click('#simulate');
            await runOver(page);
            // The status tells the run's time, not a fault, and the plots are drawn.
            assert.match(await text(page, '#simulation-status'), /^Simuleringen er færdig \(\d+,\d s\)\.$/, query);
            await page.waitFor(() => document.querySelectorAll('#plot-gain canvas, #plot-swr canvas, #plot-pattern svg, #plot-elevation svg').length === 4);
            assert.deepEqual(await page.errors(), [], `${query}: no error in the page`);
            const captions = [await text(page, '#pattern-caption'), await text(page, '#elevation-caption')];
            captions.forEach((caption, i) => assert.match(caption, new RegExp(`^${planes[i].replace(/[()]/g, '\\$&')} ved [\\d,]+ MHz$`), query));
            // The plots' own words, the legends, the axes and the forward mark, are the program's.
            const plotWords = await page.evaluate(() => [
                ...document.querySelectorAll('#plot-gain .u-label, #plot-swr .u-label, #plot-pattern svg text, #plot-elevation svg text')]
                .map((e) => e.textContent));
            assert.ok(plotWords.length > 4 && plotWords.every((t) => t.trim() && !/undefined/.test(t)), `${query}: ${plotWords}`);
            const table = korvatin('--simulate', ...words(query));
            assert.equal(await text(page, '#sweep-table'), table, query);

            // The figures shown at the centre frequency, to their decimals, once
            // the finer model has followed: every figure of gain, the two ratios
            // and SWR then carries ±, and is rounded to its place.
            await page.waitForSelector('body[data-uncertain]');
            const { heading, rows: figures } = await figuresOf(page);
            const centre = heading.match(/([\d,]+) MHz/)[1];
            const row = table.split('\n').map((line) => line.split('\t'))
                .find((cells) => Number(cells[0]) === Number(centre.replace(',', '.')));
            assert.ok(row, `${query}: the centre ${centre} MHz is a row of the table`);
            const [, dbi, dbd, fb, , , swr] = row;
            const number = (t) => Number(t.replace(',', '.'));
            const unit = (t) => (t.includes(',') ? 10 ** -t.split(',')[1].length : 1);
            // A figure rounded to its shown place from the table's two decimals.
            const near = (shown, value, what) => assert.ok(
                Math.abs(number(shown) - Number(value)) <= unit(shown) / 2 + 0.0051, `${query}: ${what} ${shown} against ${value}`);
            const gain = figures['Forstærkning fremad'].match(/^(-?[\d,]+) ± [\d,]+ dBi = (-?[\d,]+) dBd$/);
            assert.ok(gain, `${query}: ${figures['Forstærkning fremad']}`);
            near(gain[1], dbi, 'dBi');
            near(gain[2], dbd, 'dBd');
            const shownSwr = Object.entries(figures).find(([label]) => label.startsWith('SWR mod'))[1].match(/^([\d,]+) ± [\d,]+$/);
            assert.ok(shownSwr, query);
            near(shownSwr[1], swr, 'SWR');
            const shownFb = figures['Front/bag-forhold'].match(/^(-?[\d,]+) ± [\d,]+ dB$/);
            assert.ok(shownFb, `${query}: ${figures['Front/bag-forhold']}`);
            near(shownFb[1], fb, 'F/B');

            // The front-to-rear ratio beside the front-to-back ratio, and the
            // band's figures to the place of --verdict's uncertainty.
            // In the page's order (a driver may hand an object's keys back in another).
            const labels = await page.evaluate(() => [...document.querySelectorAll('#figures tr')]
                .filter((r) => r.cells.length === 2).map((r) => r.cells[0].textContent));
            for (const [fbLabel, frLabel] of [['Front/bag-forhold', 'Forhold til lap bagud'],
                                              ['Laveste front/bag-forhold', 'Laveste forhold til lap bagud']])
                assert.equal(labels.indexOf(frLabel), labels.indexOf(fbLabel) + 1, `${query}: ${frLabel}`);
            const verdict = Object.fromEntries(korvatin('--verdict', ...words(query)).split('\n')
                .filter((line) => line && !line.startsWith('#')).slice(1)
                .map((line) => line.split('\t')).map(([figure, , value, uncertainty]) => [figure, [value, uncertainty]]));
            for (const [label, figure] of [['Laveste forstærkning', 'gain_dbi'], ['Laveste front/bag-forhold', 'front_back_db'],
                                           ['Laveste forhold til lap bagud', 'front_rear_db'], ['Højeste SWR', 'swr']]) {
                const shown = figures[label].match(/^(-?[\d,]+) ± ([\d,]+)( dBi| dB)?$/);
                assert.ok(shown, `${query}: ${label} ${figures[label]}`);
                const [value, uncertainty] = verdict[figure];
                near(shown[1], value, label);
                assert.ok(number(shown[2]) >= Number(uncertainty) - 0.0051 && number(shown[2]) >= unit(shown[1]) - 1e-9,
                          `${query}: ${label} ${figures[label]} against ± ${uncertainty}`);
            }

            // The sweep as a Touchstone file, against 300 Ω for the folded
            // dipole and 75 Ω for the split one, byte for byte --s1p's.
            if (downloads(name)) {
                const s1p = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'korvatin-s1p-')), 'design.s1p');
                korvatin('--s1p', s1p, ...words(query));
                assert.equal(await downloaded(page, '#download-s1p', 'korvatin.s1p'), fs.readFileSync(s1p, 'utf8'), query);
                fs.rmSync(path.dirname(s1p), { recursive: true, force: true });
            }
            await page.close();
        }
    });

    test('a measurement is compared as --compare compares it, where the VNA was', async () => {
        const query = 'channel=12C&elements=5&spacing=0,20&dipole=folded';
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvatin-compare-'));
        try {
            // The simulated sweep itself as the measurement, at 300 Ω.
            const s1p = path.join(folder, 'maaling.s1p');
            korvatin('--s1p', s1p, ...words(query));
            const page = await open(query);
            await page.click('#simulate');
            await runOver(page);
            for (const where of ['cable', 'dipole']) {
                const machine = korvatin('--compare', s1p, '--measured-at', where, ...words(query))
                    .split('\n').filter((line) => line.startsWith('# '));
                // The simulated feed declared as measured at the cable gives no trim, and says why.
                const trimLine = machine.find((line) => line.startsWith('# trim_percent\t'));
                assert.equal(trimLine === undefined, where === 'cable', where);
                const advice = machine.filter((line) => !line.startsWith('# trim_')).map((line) => line.slice(2));
                await page.evaluate((place, text) => {
                    const input = document.getElementById('measurement-file');
                    const files = new DataTransfer();
                    files.items.add(new File([text], 'maaling.s1p', { type: 'text/plain' }));
                    input.files = files.files;
                    document.getElementById('measured-at').value = place;
                    delete document.body.dataset.compared;
                    input.dispatchEvent(new Event('change'));
                }, where, fs.readFileSync(s1p, 'utf8'));
                await page.waitForSelector('body[data-compared]');
                assert.equal(trimText(await page.evaluate(() => document.body.dataset.compared)),
                             trimLine ? trimText(trimLine.split('\t')[1]) : 'none', where);
                assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#measurement-advice li')]
                    .map((li) => li.textContent)), advice, where);
                await page.waitFor(() => document.querySelectorAll('#plot-comparison canvas, #plot-smith svg').length === 2);
            }
            assert.deepEqual(await page.errors(), [], 'no error in the page');
            await page.close();
        } finally {
            fs.rmSync(folder, { recursive: true, force: true });
        }
    });

    // After "Tilpas" a measurement is laid beside the antenna cut to the
    // corrected lengths, with the dipole where the correction put it, as
    // --compare --correct lays it: here an antenna cut 2 % long from the
    // corrected list, measured at the dipole's terminals.
    test('after a correction a measurement is compared with the corrected antenna, as --compare --correct compares it', async () => {
        const query = 'channel=12C&elements=5&spacing=0,20&dipole=folded';
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvatin-compare-corrected-'));
        try {
            // MHz dBi dBd FB_dB R_ohm X_ohm SWR FR_dB of the corrected antenna,
            // its reflection against 300 Ω written 2 % lower in frequency.
            const rows = korvatin('--simulate', '--correct', ...words(query)).split('\n')
                .filter((line) => line && !line.startsWith('#')).slice(1)
                .map((line) => line.split('\t').map(Number));
            const points = rows.map(([mhz, , , , r, x]) => {
                const d = (r + 300) ** 2 + x ** 2;
                return `${(mhz * 0.98).toFixed(6)} ${(r * r - 300 * 300 + x * x) / d} ${(600 * x) / d}`;
            });
            const s1p = path.join(folder, 'lang.s1p');
            fs.writeFileSync(s1p, `# MHz S RI R 300\n${points.join('\n')}\n`);
            const compared = (...options) => {
                const lines = korvatin('--compare', s1p, '--measured-at', 'dipole', ...options, ...words(query))
                    .split('\n').filter((line) => line.startsWith('# '));
                const trimLine = lines.find((line) => line.startsWith('# trim_percent\t'));
                return { trim: trimLine ? trimText(trimLine.split('\t')[1]) : 'none',
                         advice: lines.filter((line) => !line.startsWith('# trim_')).map((line) => line.slice(2)) };
            };
            const printed = compared(), corrected = compared('--correct');
            assert.notEqual(printed.trim, corrected.trim, 'the two antennas ask for different trims');
            const shown = async () => {
                await page.waitForSelector('body[data-compared]');
                return { trim: trimText(await page.evaluate(() => document.body.dataset.compared)),
                         advice: await page.evaluate(() => [...document.querySelectorAll('#measurement-advice li')]
                             .map((li) => li.textContent)) };
            };

            const page = await open(query);
            await page.click('#simulate');
            await runOver(page);
            await page.evaluate((text) => {
                const input = document.getElementById('measurement-file');
                const files = new DataTransfer();
                files.items.add(new File([text], 'lang.s1p', { type: 'text/plain' }));
                input.files = files.files;
                document.getElementById('measured-at').value = 'dipole';
                delete document.body.dataset.compared;
                input.dispatchEvent(new Event('change'));
            }, fs.readFileSync(s1p, 'utf8'));
            assert.deepEqual(await shown(), printed, 'before the correction');
            // The measurement chosen is compared again once the corrected lengths are shown.
            await page.evaluate(() => { delete document.body.dataset.compared; });
            await page.click('#correct');
            await page.waitForSelector('body[data-corrected]');
            assert.deepEqual(await shown(), corrected, 'after the correction');
            await runOver(page);
            assert.deepEqual(await page.errors(), [], 'no error in the page');
            await page.close();
        } finally {
            fs.rmSync(folder, { recursive: true, force: true });
        }
    });

    // While a large measurement is read, the page answers at once: a timer
    // due every 20 ms is held up no more than 100 ms beyond its lateness on
    // this machine before, and the cancel button stops the reading. A file longer than the reader takes is refused
    // unread, one the browser cannot read in Danish, each as --compare does.
    test('a large measurement is read without holding the page up, and a file too large or unreadable is refused', async () => {
        const query = 'channel=12C&elements=5&spacing=0,20&dipole=folded';
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvatin-large-'));
        try {
            // 20 MB in 1,000,000 lines that the reader refuses at the last
            // (comments, which it passes quickly, so that the test does not
            // wait for the reader); 2 GB that are never written (sparse).
            const large = path.join(folder, 'stor.s1p');
            const lines = Array.from({ length: 1000000 }, (_, i) => `! punkt ${String(i).padStart(10, '0')}\n`);
            fs.writeFileSync(large, `# MHz S RI R 75\n${lines.join('')}174 0.1 0.1\n173 0.1 0.1\n`);
            const huge = path.join(folder, 'enorm.s1p');
            fs.closeSync(fs.openSync(huge, 'w'));
            fs.truncateSync(huge, 2 ** 31);
            const refusal = (file) => {
                const run = spawnSync(program, ['--compare', file, ...words(query)], { encoding: 'utf8', timeout: 600000 });
                return run.status === 0 ? null : run.stderr.split('\n')[0].replace(/^korvatin: /, '');
            };
            // Once the simulation, its finer model and its sheet are done.
            const page = await open(`${query}&simulate=1`, 'body[data-uncertain]');
            const read = async (file) => {
                await page.evaluate(() => {
                    delete document.body.dataset.compared;
                    document.getElementById('measurement-error').hidden = true;
                    // The same file again is a new choice.
                    document.getElementById('measurement-file').value = '';
                    // Counted from the file's choice on; the driver's own
                    // choosing of it is not the page's. Before it, the
                    // timer's lateness on this machine with nothing read.
                    window.korvatinLag = 0;
                    window.korvatinIdle = 0;
                    let chosen = false, last = performance.now();
                    document.getElementById('measurement-file').addEventListener('change', () => {
                        chosen = true;
                        last = performance.now();
                    }, { capture: true, once: true });
                    const tick = () => {
                        const now = performance.now();
                        if (chosen)
                            window.korvatinLag = Math.max(window.korvatinLag, now - last - 20);
                        else
                            window.korvatinIdle = Math.max(window.korvatinIdle, now - last - 20);
                        last = now;
                        window.korvatinTicks = setTimeout(tick, 20);
                    };
                    window.korvatinTicks = setTimeout(tick, 20);
                    return new Promise((resolve) => setTimeout(resolve, 1000));
                });
                await page.upload('#measurement-file', file);
            };
            // How late the timer was while the file was read, beyond how
            // late it is anyway on a busy machine: at most 100 ms.
            const heldUp = async (what) => {
                const [late, idle] = await page.evaluate(() => {
                    clearTimeout(window.korvatinTicks);
                    return [window.korvatinLag, window.korvatinIdle];
                });
                assert.ok(late - idle < 100, `${what}: the timer came ${Math.round(late)} ms late, ` +
                                             `${Math.round(idle)} ms before the file was chosen`);
            };
            const told = () => page.waitFor(() => !document.getElementById('measurement-error').hidden
                                                  || document.body.dataset.compared !== undefined);

            await read(large);
            await told();
            await heldUp('reading 20 MB');
            assert.equal(await text(page, '#measurement-error'), refusal(large), 'the 20 MB file');

            await read(large);
            assert.equal(await page.evaluate(() => document.body.dataset.measuring), '1', 'reading');
            await page.click('#cancel');
            assert.deepEqual(await page.evaluate(() => [document.body.dataset.measuring ?? null,
                                                       document.getElementById('cancel').hidden]), [null, true]);
            await heldUp('cancelling');

            await read(huge);
            await told();
            await heldUp('refusing 2 GB');
            assert.equal(await text(page, '#measurement-error'), refusal(huge), 'the 2 GB file');

            // A file changed on disk after it was chosen can no longer be read.
            if (name === 'chromium') {
                const changed = path.join(folder, 'aendret.s1p');
                fs.writeFileSync(changed, '# MHz S RI R 75\n174 0.1 0.1\n');
                await read(changed);
                await told();
                fs.writeFileSync(changed, '# MHz S RI R 75\n174 0.2 0.2\n175 0.2 0.2\n');
                await page.evaluate(() => {
                    document.getElementById('measurement-error').hidden = true;
                    document.getElementById('measured-at').dispatchEvent(new Event('change'));
                });
                await told();
                // Told as the command line tells a file it cannot open: the
                // file named, then the reason.
                fs.rmSync(changed);
                const missing = refusal(changed);
                const shown = await text(page, '#measurement-error');
                assert.ok(shown.startsWith(missing.slice(0, missing.indexOf('. ') + 2)) && shown !== missing,
                          `a file that cannot be read: ${shown}`);
            }
            assert.deepEqual(await page.errors(), [], 'no error in the page');
            await page.close();
        } finally {
            fs.rmSync(folder, { recursive: true, force: true });
        }
    });

    test('the printed page is the desktop\'s: the same words in the same places',
         { skip: !downloads(name) && 'kun Chromium får besked om, hvor filer gemmes' }, async () => {
        const page = await open(designs[0]);
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvatin-printout-'));
        try {
            for (const query of designs) {
                await reload(page, query);
                const desktop = path.join(folder, 'desktop.pdf');
                korvatin('--pdf', desktop, ...words(query));
                const expected = wordsOfPdf(fs.readFileSync(desktop));
                samePage(wordsOfPdf(await downloaded(page, '#download-pdf', 'korvatin.pdf', null)), expected, query);
            }
        } finally {
            fs.rmSync(folder, { recursive: true, force: true });
        }
        await page.close();
    });

    test('the build sheet of a simulation is the desktop\'s, with the report\'s lengths',
         { skip: (!printedSheet && 'printed_build_sheet er ikke bygget') ||
                 (!downloads(name) && 'kun Chromium får besked om, hvor filer gemmes') }, async () => {
        for (const query of ['channel=12C&elements=5&spacing=0,20&dipole=folded&rod=1,2&boom=2&mounting=through&velocity-factor=0,66',
                             'channel=43&elements=7&spacing=0,20&dipole=split&span=44-42&boom=1,5&mounting=insulated']) {
            const page = await open(`${query}&simulate=1`, 'body[data-uncertain]');
            await sheetIsTheDesktops(page, (file) => execFileSync(printedSheet, [file, ...words(query)],
                { timeout: 600000, stdio: 'ignore' }), query);
            await page.close();
        }
        // Build options that cannot build the antenna get the command line's
        // message in place of the sheet.
        const query = 'channel=60&elements=5&boom=4&mounting=through';
        const page = await open(`${query}&simulate=1`, 'body[data-sheet]');
        const refused = spawnSync(program, ['--build-sheet', '/dev/null', ...words(query)], { encoding: 'utf8' });
        assert.notEqual(refused.status, 0);
        assert.equal(await text(page, '#sheet-error'), await refusalOnPage(page, refused.stderr));
        assert.equal(await page.evaluate(() => document.getElementById('sheet-preview').hidden), true);
        await page.close();
    });

    test('a bad address, or one too large to calculate, gets the command line\'s refusal naming the page\'s fields, and no report', async () => {
        // Each with the command line's action that takes all its options.
        for (const [query, action = '--report'] of [['channel=12C&elements=9'],
                                                    ['channel=99&elements=5'],
                                                    ['frequency=22a&elements=5'],
                                                    ['channel=43&elements=6&spacing=0,15'],
                                                    ['channel=43&elements=5&dipole=round'],
                                                    ['channel=43&elements=5&rod=1.2'],
                                                    ['channel=43&elements=5&boom=x', '--cutlist'],
                                                    ['channel=43&elements=5&velocity-factor=1,5', '--cutlist'],
                                                    ['channel=43&elements=5&span=05-12', '--simulate'],
                                                    ['channel=43&frequency=600&elements=5'],
                                                    ['channel=43'],
                                                    ['frequency=0,00000000000000001&elements=5']]) {
            const page = await open(query);
            const refused = spawnSync(program, [action, ...words(query)], { encoding: 'utf8', timeout: 600000 });
            assert.notEqual(refused.status, 0, query);
            const message = await text(page, '#design-error');
            assert.equal(message, await refusalOnPage(page, refused.stderr), query);
            assert.doesNotMatch(message, /--/, query);
            assert.equal(await text(page, '#result'), null, query);
            await page.close();
        }
        // What the command line refuses as an option the page has no field
        // for is told by the parameter's own name.
        for (const [query, parameter] of [['channel=43&elements=5&colour=red', 'colour'],
                                          ['channel=43&elements=5&correct=1', 'correct'],
                                          ['channel=43&elements=5&report=', 'report'],
                                          ['channel=43&channel=44&elements=5', null]]) {
            const page = await open(query);
            const refused = spawnSync(program, ['--report', ...words(query)], { encoding: 'utf8' });
            assert.notEqual(refused.status, 0, query);
            const message = await text(page, '#design-error');
            assert.doesNotMatch(message, /--/, query);
            assert.ok(message.includes(parameter ? `"${parameter}"` : await refusalOnPage(page, '--channel')), `${query}: ${message}`);
            assert.equal(await text(page, '#result'), null, query);
            await page.close();
        }
        // A field's name of 5,000 characters is quoted cut, as the command
        // line quotes what it is given: its beginning and its end.
        const long = `b${'a'.repeat(4998)}e`;
        const page = await open(`channel=43&elements=5&${long}=1`);
        const message = await text(page, '#design-error');
        assert.match(message, /"ba+…a+e"/);
        assert.ok(message.length < 200, `${message.length} characters`);
        await page.close();
    });

    test('the frequency edit checks what is typed, as the window does', async () => {
        const page = await open('frequency=226,5&elements=5');
        for (const [typed, calculated] of [['22a', false], ['226,5', true], ['1,2,3', false], ['0', false], ['600', true]]) {
            await page.type('#frequency', typed);
            const refusal = spawnSync(program, ['--report', `--frequency=${typed}`, '--elements=5'], { encoding: 'utf8' });
            const message = await text(page, '#frequency-message');
            if (message)
                assert.ok(refusal.stderr.includes(message), `${typed}: ${message}`);
            assert.equal(message !== null, refusal.status === 2 && refusal.stderr.includes('Et tal må kun'), typed);
            assert.equal(await text(page, '#result') !== null, calculated, typed);
            if (calculated)
                assert.equal(await text(page, '#report') + '\n', korvatin('--report', `--frequency=${typed}`, '--elements=5'), typed);
            const address = await page.url();
            assert.ok(address.includes(`frequency=${encodeURIComponent(typed).replace(/%2C/g, ',')}`), `the address follows: ${address}`);
        }
        await page.close();
    });

    test('the correction finds the command line\'s lengths and cut list, and can be cancelled', async () => {
        // Judged over a span, as --cutlist --span judges it.
        const design = 'channel=12C&elements=5&spacing=0,20&dipole=folded&rod=1,2&span=11C-13B';
        const built = '&velocity-factor=0,66&boom=2&mounting=through';
        // The cable from the address, the boom and its mounting from the controls.
        const page = await open(design + '&velocity-factor=0,66');
        assert.equal(await page.evaluate(() => document.getElementById('velocity-factor').value), '0,66');
        await setControls(page, { boom: '2', mounting: 'through' });
        assert.deepEqual(await addressOf(page), sorted(design + built), 'the address follows the construction');
        await page.click('#correct');
        // Tilpas is free again as soon as the lengths are shown, while the
        // build sheet is still being laid out.
        await page.waitForSelector('body[data-corrected]');
        assert.equal(await page.evaluate(() => document.getElementById('correct').disabled), false);
        await runOver(page);
        assert.match(await text(page, '#simulation-status'), /^Længderne er tilpasset \(\d+ kørsler med nec2c, \d+,\d s\)\.$/);
        await page.waitForSelector('body[data-corrected]');
        assert.deepEqual(await page.errors(), [], 'no error in the page');
        assert.match(await text(page, '#figures-caption'), /^Antennen med længderne tilpasset rørene \(.+\); /);
        // The cut list is the window's Danish table of --cutlist's pieces and numbers.
        const machine = korvatin('--cutlist', ...words(design + built)).trim().split('\n').slice(1).map((line) => line.split('\t'));
        const shown = await page.evaluate(() => [...document.querySelectorAll('#cut-list tbody tr')].map((row) => [...row.cells].map((cell) => cell.textContent)));
        assert.deepEqual(shown.map(([, position, length, , cut]) => [position, length, cut]),
                         machine.map(([part, ...cells]) => cells.map((cell, i) => (i === 0 && part.startsWith('balun') ? '' : cell.replace('.', ',')))));
        assert.deepEqual(shown.slice(0, 3).map(([name]) => name), ['Reflektor', 'Dipol', 'Direktor 1']);
        // The build sheet now holds the corrected lengths, as --build-sheet
        // writes it, with the uncertainty once the finer model has run.
        await page.waitForSelector('body[data-uncertain]');
        if (downloads(name))
            await sheetIsTheDesktops(page, (file) => korvatin('--build-sheet', file, ...words(design + built)),
                                     'the corrected sheet');
        const corrected = spawnSync(program, ['--simulate', '--correct', ...words(design)], { encoding: 'utf8' });
        assert.equal(await text(page, '#sweep-table'), corrected.stdout.replace(/^#.*\n/gm, ''));
        // The corrected lengths are told, and each goal the search could not reach, as on standard error.
        const told = await listed(page, '#correction-lines li');
        const lengths = [...corrected.stdout.matchAll(/^# (reflector|dipole|directors)\t([^\t]+)\t([^\t]+)/gm)];
        assert.equal(lengths.length, 3, corrected.stdout);
        // The sentence writes a length as the report does, without trailing
        // zeros (64,5 cm where the machine lines say 64.50).
        for (const [, element, , cm] of lengths) {
            const danish = cm.replace('.', ',').replace(/0+$/, '').replace(/,$/, '');
            assert.ok(told[1].includes(` ${danish} cm`), `${element}: ${told[1]}`);
        }
        for (const sentence of corrected.stderr.split('\n').filter(Boolean))
            assert.ok(told.includes(sentence.replace(/^korvatin: /, '')), sentence);

        // A cancelled search leaves no result and the page ready for the next.
        await page.evaluate(() => { delete document.body.dataset.corrected; });
        await page.click('#correct');
        await page.waitForSelector('#cancel:not([hidden])');
        await page.click('#cancel');
        assert.equal(await text(page, '#simulation-status'), 'Tilpasningen blev afbrudt.');
        assert.equal(await text(page, '#correction-result'), null);
        await new Promise((resolve) => setTimeout(resolve, 1500));
        assert.equal(await page.evaluate(() => 'corrected' in document.body.dataset), false);
        // The next run takes workers anew and finishes.
        await page.click('#simulate');
        await runOver(page);
        assert.match(await text(page, '#simulation-status'), /^Simuleringen er færdig/);
        // A correction begun while the simulation's finer model still runs
        // keeps its progress and its cancel button when that run ends.
        await page.evaluate(() => { delete document.body.dataset.simulated; });
        await page.click('#simulate');
        await page.waitForSelector('body[data-simulated]');
        await page.click('#correct');
        await new Promise((resolve) => setTimeout(resolve, 1500));
        assert.equal(await page.evaluate(() => document.getElementById('cancel').hidden), false);
        await page.click('#cancel');
        assert.equal(await text(page, '#simulation-status'), 'Tilpasningen blev afbrudt.');
        await page.close();
    });

    test('a run is told where the person is looking, and no second run starts while it goes', async () => {
        const page = await open(designs[1]);
        await page.evaluate(() => window.scrollTo(0, 0));
        await page.click('#correct');
        await page.waitForSelector('#cancel:not([hidden])');
        const inView = (id) => page.evaluate((i) => {
            const box = document.getElementById(i).getBoundingClientRect();
            return box.height > 0 && box.top >= 0 && box.bottom <= innerHeight;
        }, id);
        assert.ok(await inView('progress'), 'the progress bar is in view');
        assert.ok(await inView('cancel'), 'Afbryd is in view');
        assert.deepEqual(await page.evaluate(() => ['simulate', 'correct'].map((id) => document.getElementById(id).disabled)),
                         [true, true], 'the buttons that start a run wait');
        await page.click('#cancel');
        assert.deepEqual(await page.evaluate(() => ['simulate', 'correct'].map((id) => document.getElementById(id).disabled)),
                         [false, false], 'and are ready once it is cancelled');
        await page.click('#simulate');
        await page.waitForSelector('#cancel:not([hidden])');
        assert.ok(await inView('cancel'), 'Afbryd is in view for a simulation too');
        await runOver(page);
        assert.equal(await page.evaluate(() => document.getElementById('simulate').disabled), false, 'ready after the run');
        await page.close();
    });

    test('after a correction a phone\'s page builds from the lengths to cut, and the table\'s are named and warned of', async () => {
        // The table's lengths do not suit rods of 1,2 cm at channel 37.
        const design = 'channel=37&elements=5&spacing=0,20&dipole=folded&rod=1,2';
        assert.match(korvatin('--verdict', ...words(design)), /^\w+\tpoor\t/m, 'the design is one the simulation grades poor');
        // The page in a frame as wide as a phone.
        const page = await open('colour=red');
        await page.evaluate((address) => {
            const frame = document.createElement('iframe');
            frame.style.cssText = 'width: 390px; height: 800px; border: 0';
            frame.src = address;
            document.body.replaceChildren(frame);
        }, `${base}?${design}&simulate=1`);
        const inFrame = (fn, ...args) => page.evaluate((source, given) =>
            (0, eval)(`(${source})`)(document.querySelector('iframe').contentDocument, ...given), String(fn), args);
        const waitInFrame = (selector) => page.waitFor((s) => document.querySelector('iframe')?.contentDocument?.querySelector(s) !== null, selector);
        const shown = (doc, id) => (doc.getElementById(id).hidden ? null : doc.getElementById(id).textContent);
        // The simulation has ended, its build sheet laid out.
        await waitInFrame('body[data-sheet] #cancel[hidden]');

        const warning = 'Tabellens længder passer ikke til 1,2 cm rør; byg efter de tilpassede.';
        assert.match(await inFrame(shown, 'table-lengths'), /^Rapportens længder er tabellens; de er simuleret med rør på 1,2 cm\.$/);
        assert.equal(await inFrame(shown, 'table-warning'), warning);
        assert.match(await inFrame((doc) => doc.getElementById('download-pdf').textContent), /^Hent udskriften som PDF \(tabellens længder\)$/);
        // The verdict sends the person to the page's own controls; the band lines tell the report's band from the judged.
        const verdictText = await inFrame((doc) => doc.getElementById('verdict').textContent);
        assert.doesNotMatch(verdictText, /simuleringsvinduet|--/);
        assert.match(verdictText, /Tryk på "Tilpas længderne til rørdiameteren": den finder/);
        const bands = await inFrame((doc) => [...doc.querySelectorAll('#band-lines li')].map((li) => li.textContent));
        assert.equal(bands[0], 'Rapportens bånd: 598 - 605 MHz.');
        assert.match(bands[1], /^Det bedømte bånd: 598 - 606 MHz \(kanal 37\)/);
        assert.match(bands[2], /7 MHz bred/);

        await inFrame((doc) => doc.getElementById('correct').click());
        await waitInFrame('body[data-corrected]');
        await waitInFrame('body[data-sheet]');
        assert.equal(await inFrame(shown, 'table-warning'), warning, 'the warning stays beside the corrected lengths');
        // The drawings and the construction are the cut list's: the dipole's
        // rod and the balun's cable as cut, with the cable's velocity factor.
        const cut = Object.fromEntries(korvatin('--cutlist', ...words(design)).trim().split('\n').slice(1)
            .map((line) => line.split('\t')).map(([part, , length, cutCm]) => [part, { length: length.replace('.', ','), cut: cutCm.replace('.', ',') }]));
        const construction = await inFrame((doc) => doc.getElementById('construction').textContent);
        assert.ok(construction.includes(`aluminiumsstang med længden ${cut.dipole.cut} cm`), construction);
        assert.ok(construction.includes(`skåret til ${cut.balun_loop.cut} cm (${cut.balun_loop.length} cm i fri luft, forkortningsfaktor 0,82)`), construction);
        assert.ok(construction.includes(`sløjfe ${cut.balun_loop.cut} cm`), construction);
        const antenna = await inFrame((doc) => doc.getElementById('antenna').textContent);
        assert.ok(antenna.includes(`Dipol ${cut.dipole.length} cm`), antenna);
        // Nothing is wider than the phone.
        const widths = await inFrame((doc) => [doc.documentElement.scrollWidth, doc.documentElement.clientWidth]);
        assert.ok(widths[1] <= 390 && widths[0] <= widths[1], `the page is ${widths[0]} px wide in ${widths[1]} px`);
        await page.close();
    });

    test('once loaded, the page calculates and simulates offline',
         { skip: name !== 'chromium' && 'servicearbejderen prøves i Chromium' }, async () => {
        // A server of its own, shut down once the page has been loaded.
        const own = await serve(site, 0);
        const address = `http://127.0.0.1:${own.address().port}/index.html`;
        const page = await engine.newPage();
        await page.goto(`${address}?${designs[0]}`);
        await page.waitForSelector('body[data-ready]');
        await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
        own.closeAllConnections();
        await new Promise((resolve) => own.close(resolve));

        const query = 'channel=22&elements=4&spacing=0,20&dipole=folded';
        await page.goto(`${address}?${query}&simulate=1`);
        await page.waitForSelector('body[data-simulated]');
        assert.equal(await text(page, '#report') + '\n', korvatin('--report', ...words(query)));
        assert.equal(await text(page, '#sweep-table'), korvatin('--simulate', ...words(query)));
        await page.close();
    });
});
