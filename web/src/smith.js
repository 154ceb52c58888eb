// The Smith chart of the simulated feed impedance and of a measurement, as
// SVG: the reflections and captions are the compiled comparison's; nothing is
// computed here but the positions on screen and the grid's circles.

const NS = 'http://www.w3.org/2000/svg';

function element(name, attributes, parent) {
    const node = document.createElementNS(NS, name);
    for (const [key, value] of Object.entries(attributes))
        node.setAttribute(key, value);
    parent?.appendChild(node);
    return node;
}

// The comparison's points are [MHz, SWR, Re Γ, Im Γ, ...].
function path(points, at, inBand) {
    let d = '';
    let drawing = false;
    for (const p of points) {
        if (inBand && !inBand(p[0])) {
            drawing = false;
            continue;
        }
        const [x, y] = at(p[2], p[3]);
        d += `${drawing ? 'L' : 'M'}${x.toFixed(1)},${y.toFixed(1)} `;
        drawing = true;
    }
    return d.trim();
}

export function drawSmith(container, comparison) {
    const size = 300, c = size / 2, r = c - 10;
    const at = (re, im) => [c + re * r, c - im * r];
    const root = element('svg', { viewBox: `0 0 ${size} ${size + 70}`, role: 'img', 'aria-label': comparison.smithTitle });
    const grid = { fill: 'none', stroke: '#c9d3dd' };
    element('circle', { cx: c, cy: c, r, ...grid }, root);
    element('line', { x1: c - r, y1: c, x2: c + r, y2: c, ...grid }, root);
    for (const v of [0.2, 0.5, 1, 2, 5]) {
        // Constant resistance: a circle through the right-hand end.
        element('circle', { cx: c + (v / (1 + v)) * r, cy: c, r: r / (1 + v), ...grid }, root);
        // Constant reactance: arcs of radius 1/v about (1, ±1/v), inside the chart.
        for (const sign of [1, -1]) {
            const end = at((v * v - 1) / (v * v + 1), sign * (2 * v) / (v * v + 1));
            element('path', { d: `M${c + r},${c} A${r / v},${r / v} 0 0,${sign > 0 ? 1 : 0} ${end[0].toFixed(1)},${end[1].toFixed(1)}`, ...grid }, root);
        }
    }
    const inBand = (mhz) => mhz >= comparison.bandLowMHz && mhz <= comparison.bandHighMHz;
    const curves = [
        [comparison.simulated, '#1f4e79', ''],
        [comparison.measured, '#c0392b', '5,3'],
    ];
    for (const [points, colour, dash] of curves) {
        element('path', { d: path(points, at), fill: 'none', stroke: colour, 'stroke-width': 1.5, 'stroke-dasharray': dash }, root);
        element('path', { d: path(points, at, inBand), fill: 'none', stroke: colour, 'stroke-width': 4, 'stroke-dasharray': dash }, root);
    }
    const legend = [
        [comparison.smithSimulated, '#1f4e79', '', 1.5],
        [comparison.smithMeasured, '#c0392b', '5,3', 1.5],
        [comparison.smithBand, '#555', '', 4],
    ];
    legend.forEach(([name, colour, dash, width], i) => {
        const y = size + 14 + i * 18;
        element('line', { x1: 4, y1: y, x2: 34, y2: y, stroke: colour, 'stroke-width': width, 'stroke-dasharray': dash }, root);
        element('text', { x: 40, y: y + 4, 'font-size': 12 }, root).textContent = name;
    });
    container.replaceChildren(root);
}
