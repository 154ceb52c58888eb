// Korvatin in the browser against the program: the first load to a shown
// report, a 7-element simulation, and the correction, timed in a driven
// browser engine (real time, never virtual time) on the loopback.
//   node bench/web_bench.mjs [KORVATIN] [SITE] [chromium|firefox|webkit]
// (./build.sh web first). WebKit's driver cannot empty the cache, so there
// the first load is not timed.
import { execFileSync } from 'node:child_process';
import path from 'node:path';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..');
const { serve } = await import(path.join(root, 'web/serve.mjs'));
const { engines } = await import(path.join(root, 'web/tests/browsers.mjs'));
const program = path.resolve(process.argv[2] || path.join(root, 'build/ci/korvatin'));
const site = path.resolve(process.argv[3] || path.join(root, 'build/web'));
const engineName = process.argv[4] || 'chromium';

const simulated = 'channel=43&elements=7&spacing=0,20&dipole=split';
const corrected = 'channel=12C&elements=5&spacing=0,20&dipole=folded&rod=1,2';
const words = (query) => [...new URLSearchParams(query)].map(([n, v]) => `--${n}=${v}`);

function native(...args) {
    const started = process.hrtime.bigint();
    execFileSync(program, args, { stdio: ['ignore', 'ignore', 'ignore'] });
    return Number(process.hrtime.bigint() - started) / 1e6;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${Math.round(value).toLocaleString('da-DK')} ms`;

const server = await serve(site, 0);
const base = `http://127.0.0.1:${server.address().port}/index.html`;
const engine = await engines[engineName]();

try {
    // First load: a fresh page each time, no cache, the report on screen.
    const loads = [];
    for (let i = 0; engine.browser && i < 5; i++) {
        const context = await engine.browser.createBrowserContext();
        const page = await context.newPage();
        await page.setCacheEnabled(false);
        await page.goto(`${base}?${simulated}`);
        // From the start of the navigation to the frame that paints the report,
        // as the page marks it; the driver's own polling is not counted.
        await page.waitForFunction(() => performance.getEntriesByName('korvatin-shown').length);
        loads.push(await page.evaluate(() => performance.getEntriesByName('korvatin-shown')[0].startTime));
        await context.close();
    }

    // The simulation: the first run compiles nec2c in its worker; the next
    // ones reuse it, as a person's later runs do.
    const page = await engine.newPage();
    await page.goto(`${base}?${simulated}`);
    await page.waitForSelector('body[data-ready]');
    // From the press to the result on screen, as the page measures it; the
    // driver's click and polling are not counted.
    const pageRun = async (button, done) => {
        await page.evaluate((d) => { delete document.body.dataset[d]; }, done);
        await page.click(button);
        await page.waitForSelector(`body[data-${done}]`);
        return page.evaluate((d) => performance.getEntriesByName(`korvatin-${d}`).at(-1).duration, done);
    };
    const firstSimulation = await pageRun('#simulate', 'simulated');
    const simulations = [];
    for (let i = 0; i < 3; i++)
        simulations.push(await pageRun('#simulate', 'simulated'));
    const nativeSimulations = [];
    for (let i = 0; i < 3; i++)
        nativeSimulations.push(native('--simulate', ...words(simulated)));

    await page.goto(`${base}?${corrected}`);
    await page.waitForSelector('body[data-ready]');
    const correction = await pageRun('#correct', 'corrected');
    const nativeCorrection = native('--simulate', '--correct', ...words(corrected));

    const s = median(simulations) / median(nativeSimulations);
    const c = correction / nativeCorrection;
    console.log(`Motor: ${engineName}`);
    if (loads.length)
        console.log(`Første indlæsning til vist rapport (median af 5): ${ms(median(loads))}`);
    console.log(`Simulering, 7 elementer (${simulated}): siden ${ms(median(simulations))} ` +
                `(første ${ms(firstSimulation)}), programmet ${ms(median(nativeSimulations))}, ` +
                `${s.toFixed(2).replace('.', ',')}×`);
    console.log(`Tilpasning (${corrected}): siden ${ms(correction)}, programmet ` +
                `${ms(nativeCorrection)}, ${c.toFixed(2).replace('.', ',')}×`);
} finally {
    await engine.close();
    server.close();
}
