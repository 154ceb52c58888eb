// The page writes no Danish of its own: its sentences come from the compiled
// program. What stands in the page's files is only what the browser shows
// before the module has loaded; anything else with æ, ø or å is a sentence
// written twice.
//   node web/tests/own_words.test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';

const src = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../src');

// Each kept line, by a piece of it.
const kept = {
    'index.html': ['kræver JavaScript'], // the page without JavaScript
    'surface.js': ['with the face embedded so that æ, ø and å'], // a comment
};

test('no Danish letters in the page\'s own files but the lines kept', () => {
    const files = fs.readdirSync(src).filter((name) => /\.(js|html)$/.test(name));
    assert.ok(files.includes('index.html') && files.includes('plots.js'));
    const found = [];
    for (const name of files)
        fs.readFileSync(path.join(src, name), 'utf8').split('\n').forEach((line, i) => {
            if (/[æøåÆØÅ]/.test(line) && !(kept[name] ?? []).some((piece) => line.includes(piece)))
                found.push(`${name}:${i + 1}: ${line.trim()}`);
        });
    assert.deepEqual(found, []);
});
