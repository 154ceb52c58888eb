// Puts the site together: node web/bundle.mjs OUT WORK
// The page's modules are bundled with esbuild; the compiled engine and
// nec2c, the icons and the faces (cut down by build_site.sh) are copied
// beside them; the service worker learns every file and a version that
// changes with any of them.
import { build } from 'esbuild';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { guideHtml } from './guide.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const root = path.resolve(here, '..');
const [out, work] = process.argv.slice(2).map((p) => path.resolve(root, p));

fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(path.join(out, 'icons'), { recursive: true });
fs.mkdirSync(path.join(out, 'fonts'), { recursive: true });

// The PDF library carries the metrics of the fourteen standard PDF faces;
// the page embeds its own face and never draws in one of them, so their
// tables are left out (the encodings' table stays: the library reads it).
const standardFaces = {
    name: 'standard-faces',
    setup(build) {
        build.onLoad({ filter: /standard-fonts[\\/]es[\\/](Courier|Helvetica|Times|Symbol|ZapfDingbats)[^\\/]*\.compressed\.json$/ },
                     () => ({ contents: 'export default "";', loader: 'js' }));
    },
};

const bundled = await build({
    entryPoints: [path.join(here, 'src/main.js')],
    bundle: true, format: 'esm', target: 'es2022', minify: true,
    external: ['./korvatin_web.js'],
    splitting: true, outdir: out, entryNames: 'app', chunkNames: '[name]-[hash]',
    logLevel: 'warning', metafile: true, plugins: [standardFaces],
});

const copy = (from, to = path.basename(from)) => fs.copyFileSync(from, path.join(out, to));
for (const file of ['style.css', 'manifest.webmanifest', 'nec_worker.js', 'measurement_worker.js'])
    copy(path.join(here, 'src', file));

// The page asks for every module the report needs at once, rather than
// learning of the script's shared pieces only once the script has come.
const app = Object.entries(bundled.metafile.outputs).find(([, o]) => o.entryPoint)[1];
const preloads = app.imports.filter((i) => i.kind === 'import-statement' && !i.external)
    .map((i) => `<link rel="modulepreload" href="${path.basename(i.path)}">\n`).join('');
fs.writeFileSync(path.join(out, 'index.html'), fs.readFileSync(path.join(here, 'src/index.html'), 'utf8')
    .replace('<script type="module" src="app.js"></script>\n', (script) => preloads + script));
// The builder's guide, written once in docs/, as a page the site links to.
fs.writeFileSync(path.join(out, 'vejledning.html'),
                 guideHtml(fs.readFileSync(path.join(root, 'docs/vejledning.md'), 'utf8')));
copy(path.join(here, 'node_modules/uplot/dist/uPlot.min.css'));
copy(path.join(work, 'wasm/korvatin_web.js'));
copy(path.join(work, 'wasm/korvatin_web.wasm'));
copy(path.join(work, 'nec2c.js'));
copy(path.join(work, 'nec2c.wasm'));
for (const icon of fs.readdirSync(path.join(root, 'resources/icons')))
    copy(path.join(root, 'resources/icons', icon), `icons/${icon}`);
// The memo's face, to measure with, and the printout's two, cut down.
for (const font of ['DejaVuSans.ttf', 'LiberationSans-Regular.ttf', 'LiberationSans-Bold.ttf'])
    copy(path.join(work, 'fonts', font), `fonts/${font}`);
for (const license of ['LICENSE-DejaVu.txt', 'LICENSE-Liberation.txt'])
    copy(path.join(root, 'resources/fonts', license), `fonts/${license}`);
// The printed page's pictures, in the size the program prints them.
fs.mkdirSync(path.join(out, 'pictures'));
for (const picture of fs.readdirSync(path.join(root, 'resources/pictures')).filter((f) => f.endsWith('@2x.png')))
    copy(path.join(root, 'resources/pictures', picture), `pictures/${picture}`);

const files = [];
const walk = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
        const full = path.join(dir, entry.name);
        if (entry.isDirectory())
            walk(full);
        else
            files.push(path.relative(out, full));
    }
};
walk(out);
files.sort();
const hash = crypto.createHash('sha256');
for (const file of files)
    hash.update(file).update(fs.readFileSync(path.join(out, file)));
const worker = fs.readFileSync(path.join(here, 'src/sw.js'), 'utf8')
    .replace('__VERSION__', hash.digest('hex').slice(0, 12))
    .replace('__FILES__', JSON.stringify(['./', ...files]));
fs.writeFileSync(path.join(out, 'sw.js'), worker);
