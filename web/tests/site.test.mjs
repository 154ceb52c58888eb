// The built site: what a first visit fetches, and the cut-down faces the
// page measures and prints with.
//   KORVATIN_SITE=build/web node web/tests/site.test.mjs
// Exits with 77 (skipped) when the site has not been built.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import fontkit from '@pdf-lib/fontkit';

const site = process.env.KORVATIN_SITE;
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
    console.log('Siden er ikke bygget (./build.sh web); testen springes over.');
    process.exit(77);
}
const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const read = (name) => fs.readFileSync(path.join(site, name));

// The first visit: every file the service worker caches when it is
// installed, the worker itself, and what the page names in its head
// (scripts, styles, preloads, icons, the manifest and the manifest's icons).
function firstVisit() {
    const worker = read('sw.js').toString();
    const cached = JSON.parse(worker.match(/const FILES = (\[.*?\]);/s)[1]);
    const named = [...read('index.html').toString().matchAll(/\b(?:href|src)="([^"#:]+)"/g)].map((m) => m[1]);
    const icons = JSON.parse(read('manifest.webmanifest')).icons.map((icon) => icon.src);
    return [...new Set(['sw.js', ...cached, ...named, ...icons])];
}

test('a first visit fetches at most 1,2 MB, each file compressed with gzip -9', (t) => {
    let total = 0;
    for (const url of firstVisit()) {
        const file = url === './' ? 'index.html' : url.replace(/^\.\//, '');
        assert.ok(fs.existsSync(path.join(site, file)), `${url} is in the site`);
        total += zlib.gzipSync(read(file), { level: 9 }).length;
    }
    t.diagnostic(`first visit: ${firstVisit().length} requests, ${total} bytes after gzip -9`);
    assert.ok(total <= 1200000, `the first visit weighs ${total} bytes`);
});

// The builder's guide: a page of the site made from docs/vejledning.md,
// linked from the page and kept by the service worker for use offline.
test('the builder\'s guide is a page of the site, linked and kept offline', () => {
    const markdown = fs.readFileSync(path.join(root, 'docs/vejledning.md'), 'utf8');
    const html = read('vejledning.html').toString();
    const headings = [...markdown.matchAll(/^(#+) (.*)$/gm)];
    assert.ok(headings.length > 1);
    for (const [, hashes, text] of headings)
        assert.ok(html.includes(`<h${hashes.length}>${text}</h${hashes.length}>`), text);
    assert.ok(html.includes(`<title>${headings[0][2]}</title>`));
    const items = markdown.match(/^(?:- |\d+\. )/gm).length;
    assert.equal(html.match(/<li>/g).length, items);
    assert.doesNotMatch(html, /\*\*/);
    assert.ok(firstVisit().includes('vejledning.html'));
    assert.match(read('index.html').toString(), /<a href="vejledning.html" data-text="guide-link">/);
});

// Every character the program's own sources hold (the engine's report, the
// printed pages' words, the page) and the whole of Latin-1.
function charactersWritten() {
    const found = new Set();
    for (let c = 0x20; c < 0x7f; ++c)
        found.add(c);
    for (let c = 0xa0; c <= 0xff; ++c)
        found.add(c);
    const walk = (dir) => {
        for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
            const full = path.join(dir, entry.name);
            if (entry.isDirectory() && !['node_modules', 'tests'].includes(entry.name))
                walk(full);
            else if (entry.isFile() && /\.(cpp|h|js|mjs|html|css|webmanifest)$/.test(entry.name))
                for (const character of fs.readFileSync(full, 'utf8'))
                    if (character.codePointAt(0) > 0x7e)
                        found.add(character.codePointAt(0));
        }
    };
    for (const dir of ['engine', 'inputs', 'nec', 'building', 'analysis', 'presentation', 'print', 'cli', 'web'])
        walk(path.join(root, dir));
    return [...found].sort((a, b) => a - b);
}

test('the cut-down faces hold every character the program writes, measured as the whole faces measure it', () => {
    const written = charactersWritten();
    for (const face of ['DejaVuSans.ttf', 'LiberationSans-Regular.ttf', 'LiberationSans-Bold.ttf']) {
        const whole = fontkit.create(fs.readFileSync(path.join(root, 'resources/fonts', face)));
        const cut = fontkit.create(read(`fonts/${face}`));
        const held = written.filter((c) => whole.hasGlyphForCodePoint(c));
        const missing = held.filter((c) => !cut.hasGlyphForCodePoint(c));
        assert.deepEqual(missing.map((c) => String.fromCodePoint(c)), [], `${face} lacks characters`);
        // Every pair side by side, so that kerning and ligatures count too.
        const text = held.flatMap((a) => held.map((b) => String.fromCodePoint(a, b))).join('');
        const placed = (font) => font.layout(text).positions.map((p) => [p.xAdvance, p.xOffset, p.yOffset].join());
        assert.deepEqual(placed(cut), placed(whole), `${face} places the glyphs as the whole face`);
        assert.equal(cut.unitsPerEm, whole.unitsPerEm);
        assert.deepEqual([cut.ascent, cut.descent], [whole.ascent, whole.descent]);
    }
});
