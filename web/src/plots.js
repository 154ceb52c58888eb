// The simulation's curves: uPlot for the sweep, an SVG polar diagram for the
// pattern. The values are the compiled analysis's; nothing is computed here
// but the positions on screen.

// uPlot sets up a number format in the browser's language as it loads. A
// language that is no language tag (WebKitGTK under the C locale reports
// "C") would stop it loading, and a second import of a module that failed
// to load hands WebKit's caller a module whose variables were never set.
// The axes and legends take their numbers from the engine, so any tag will do.
try {
    new Intl.NumberFormat(navigator.language);
} catch {
    Object.defineProperty(navigator, 'language', { value: 'da-DK', configurable: true });
}
import { engine } from './engine.js';

const library = import('uplot').then((module) => module.default);

// uPlot's style sheet comes with the plots, so that the first report need
// not wait for it; the drawing waits for it, not the module's loading.
const styled = new Promise((resolve) => {
    const sheet = document.createElement('link');
    sheet.rel = 'stylesheet';
    sheet.href = new URL('uPlot.min.css', import.meta.url).href;
    sheet.onload = sheet.onerror = resolve;
    document.head.append(sheet);
});

// The plots drawn, destroyed before the next simulation's are drawn.
const plots = [];
let uPlot = null;

function width(container) {
    return Math.max(260, Math.min(560, container.clientWidth || 320));
}

function sweepPlot(container, axis, mhz, series, band) {
    const options = {
        width: width(container), height: 220,
        legend: { show: true },
        scales: { x: { time: false } },
        axes: [{ label: axis, values: (u, ticks) => ticks.map(engine.tickText) },
               { values: (u, ticks) => ticks.map(engine.tickText) }],
        series: [{ label: axis, value: (u, v) => v == null ? '' : engine.curveValueText(v) }, ...series.map((s) => ({
            label: s.label, stroke: s.colour, width: 2,
            value: (u, v) => v == null ? '–' : engine.curveValueText(v),
        }))],
        hooks: { drawClear: [(u) => {
            const ctx = u.ctx, x0 = u.valToPos(band[0], 'x', true), x1 = u.valToPos(band[1], 'x', true);
            ctx.save(); ctx.fillStyle = 'rgba(31,78,121,0.08)';
            ctx.fillRect(x0, u.bbox.top, x1 - x0, u.bbox.height); ctx.restore();
        }] },
    };
    const plot = new uPlot(options, [mhz, ...series.map((s) => s.values)], container);
    plots.push(plot);
}

function polar(container, phi, dbi, caption, forwardMark) {
    const NS = 'http://www.w3.org/2000/svg';
    const size = 300, c = size / 2, r = c - 24, floor = -30;
    const finite = dbi.filter((v) => v !== null && v > -999);
    const top = finite.length ? Math.max(...finite) : 0;
    const radius = (v) => Math.max(0, (v === null ? floor : v - top) - floor) / -floor * r;
    const root = document.createElementNS(NS, 'svg');
    root.setAttribute('viewBox', `0 0 ${size} ${size}`);
    root.setAttribute('role', 'img');
    root.setAttribute('aria-label', caption);
    for (const ring of [0, -10, -20]) {
        const circle = document.createElementNS(NS, 'circle');
        Object.entries({ cx: c, cy: c, r: radius(top + ring), fill: 'none', stroke: '#c9d3dd' })
            .forEach(([k, v]) => circle.setAttribute(k, v));
        root.appendChild(circle);
        const label = document.createElementNS(NS, 'text');
        Object.entries({ x: c + 3, y: c - radius(top + ring) + 12, 'font-size': 10, fill: '#555' })
            .forEach(([k, v]) => label.setAttribute(k, v));
        label.textContent = `${ring} dB`;
        root.appendChild(label);
    }
    const points = phi.map((p, i) => {
        const a = (p * Math.PI) / 180, q = radius(dbi[i]);
        return `${(c + q * Math.sin(a)).toFixed(1)},${(c - q * Math.cos(a)).toFixed(1)}`;
    });
    const path = document.createElementNS(NS, 'polygon');
    Object.entries({ points: points.join(' '), fill: 'rgba(31,78,121,0.15)', stroke: '#1f4e79', 'stroke-width': 2 })
        .forEach(([k, v]) => path.setAttribute(k, v));
    root.appendChild(path);
    const arrow = document.createElementNS(NS, 'text');
    Object.entries({ x: c, y: 12, 'text-anchor': 'middle', 'font-size': 11 }).forEach(([k, v]) => arrow.setAttribute(k, v));
    arrow.textContent = forwardMark;
    root.appendChild(arrow);
    container.replaceChildren(root);
}

export async function showPlots(curves, model) {
    uPlot = await library;
    await styled;
    for (const plot of plots.splice(0))
        plot.destroy();
    const band = [model.bandLowMHz, model.bandHighMHz];
    const gain = document.getElementById('plot-gain');
    const swr = document.getElementById('plot-swr');
    gain.replaceChildren();
    swr.replaceChildren();
    sweepPlot(gain, curves.frequencyAxis, curves.mhz, [
        { label: curves.gainName, values: curves.gainDbi, colour: '#1f4e79' },
        { label: curves.frontToBackName, values: curves.frontToBackDb, colour: '#c0392b' }], band);
    sweepPlot(swr, curves.frequencyAxis, curves.mhz, [
        { label: `SWR (${model.feedOhm} Ω)`, values: curves.swr.map((v) => v === null ? null : Math.min(v, 10)), colour: '#2e7d32' }], band);
    for (const [plane, angles, dbi, caption] of [
        ['pattern', curves.phiDeg, curves.patternDbi, curves.patternCaption],
        ['elevation', curves.elevationDeg, curves.elevationDbi, curves.elevationCaption]]) {
        document.getElementById(`${plane}-caption`).textContent = caption;
        polar(document.getElementById(`plot-${plane}`), angles, dbi, caption, curves.forwardMark);
    }
}

// A measurement beside the simulation, at the file's frequencies, as the
// receiver sees it where the VNA was.
export async function showComparison(comparison) {
    uPlot = await library;
    await styled;
    const container = document.getElementById('plot-comparison');
    container.replaceChildren();
    const capped = (v) => v === null ? null : Math.min(v, 10);
    const points = comparison.measured;
    sweepPlot(container, comparison.frequencyAxis, points.map((p) => p[0]), [
        { label: comparison.simulatedName, values: points.map((p) => capped(p[4])), colour: '#1f4e79' },
        { label: comparison.measuredName, values: points.map((p) => capped(p[1])), colour: '#c0392b' }],
    [comparison.bandLowMHz, comparison.bandHighMHz]);
}
