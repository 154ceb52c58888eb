// The antenna and the dipole drawn from the engine's numbers; every figure
// written on a drawing is the engine's own text.
const NS = 'http://www.w3.org/2000/svg';

function svg(width, height) {
    const root = document.createElementNS(NS, 'svg');
    root.setAttribute('viewBox', `0 0 ${width} ${height}`);
    root.setAttribute('role', 'img');
    return root;
}

function add(parent, name, attributes, text) {
    const node = document.createElementNS(NS, name);
    for (const [key, value] of Object.entries(attributes))
        node.setAttribute(key, value);
    if (text !== undefined)
        node.textContent = text;
    parent.appendChild(node);
    return node;
}

function dimension(parent, x1, y1, x2, y2, label, offset = 14) {
    add(parent, 'line', { x1, y1, x2, y2, class: 'dim', 'marker-start': 'url(#arrow)', 'marker-end': 'url(#arrow)' });
    const vertical = x1 === x2;
    add(parent, 'text', vertical
        ? { x: x1 + 6, y: (y1 + y2) / 2 + 4 }
        : { x: (x1 + x2) / 2, y: y1 - offset + 10, 'text-anchor': 'middle' }, label);
}

function arrowMarker(root) {
    const defs = add(root, 'defs', {});
    const marker = add(defs, 'marker', { id: 'arrow', viewBox: '0 0 10 10', refX: 5, refY: 5,
        markerWidth: 6, markerHeight: 6, orient: 'auto-start-reverse' });
    add(marker, 'path', { d: 'M0,1 L9,5 L0,9 z', fill: '#555' });
}

// Top view: the boom left to right from the reflector, each element across it.
export function drawAntenna(container, model) {
    const n = model.elementCount;
    const longest = Math.max(model.reflectorCm, model.dipoleCm, model.directorCm);
    const boomCm = model.spacingCm * (n - 1);
    const width = 760, height = 330, left = 60, top = 40;
    const scale = Math.min((width - 2 * left) / Math.max(boomCm, 1), (height - 2 * top - 30) / longest);
    const midY = top + longest * scale / 2;
    const root = svg(width, height);
    root.setAttribute('aria-label', model.topView.caption);
    arrowMarker(root);
    add(root, 'line', { x1: left - 15, y1: midY, x2: left + boomCm * scale + 15, y2: midY, class: 'rod', 'stroke-width': 6, stroke: '#9aa7b4' });
    for (let i = 0; i < n; i++) {
        const x = left + i * model.spacingCm * scale;
        const cm = i === 0 ? model.reflectorCm : i === 1 ? model.dipoleCm : model.directorCm;
        const half = cm * scale / 2;
        if (i === 1 && model.folded) {
            add(root, 'rect', { x: x - 4, y: midY - half, width: 8, height: 2 * half, rx: 4, class: 'rod', 'stroke-width': 3 });
        } else if (i === 1) {
            add(root, 'line', { x1: x, y1: midY - half, x2: x, y2: midY - 4, class: 'rod', 'stroke-width': 4 });
            add(root, 'line', { x1: x, y1: midY + 4, x2: x, y2: midY + half, class: 'rod', 'stroke-width': 4 });
        } else {
            add(root, 'line', { x1: x, y1: midY - half, x2: x, y2: midY + half, class: 'rod', 'stroke-width': 4 });
        }
        add(root, 'text', { x, y: midY + half + 16, 'text-anchor': 'middle' }, model.topView.names[i]);
    }
    const rowY = height - 22;
    add(root, 'text', { x: left, y: rowY }, model.topView.lengths);
    if (n > 1)
        dimension(root, left, top - 12, left + model.spacingCm * scale, top - 12, `${model.spacing} cm`);
    container.replaceChildren(root);
}

// The dipole as it is cut and bent, and the balun that feeds it: as the
// report gives them, or as the cut list cuts them, with its own sentences.
export function drawConstruction(container, model, c) {
    const width = 760, height = 300;
    const root = svg(width, height);
    arrowMarker(root);
    const text = document.createElement('div');
    root.setAttribute('aria-label', c.caption);
    if (model.folded) {
        const x1 = 40, x2 = width - 40, y = 70, centre = (x1 + x2) / 2;
        add(root, 'line', { x1, y1: y, x2, y2: y, class: 'rod', 'stroke-width': 6 });
        dimension(root, x1, y - 24, x2, y - 24, `${c.unfoldedLength} cm`);
        const markPx = (x2 - x1) * Math.min(0.45, Math.max(0.02, c.markOffsetCm / c.unfoldedLengthCm));
        for (const x of [centre - markPx, centre + markPx])
            add(root, 'line', { x1: x, y1: y - 10, x2: x, y2: y + 10, stroke: '#a4260b', 'stroke-width': 2 });
        add(root, 'line', { x1: centre, y1: y - 14, x2: centre, y2: y + 14, stroke: '#1f4e79', 'stroke-width': 2 });
        dimension(root, centre - markPx, y + 26, centre, y + 26, `${c.markOffset} cm`, -6);
        dimension(root, centre, y + 26, centre + markPx, y + 26, `${c.markOffset} cm`, -6);
        add(root, 'text', { x: centre, y: y + 72, 'text-anchor': 'middle' }, c.marksLabel);
        // The folded dipole from above, its ends meeting at the feed.
        const fy = 170, fh = 40;
        add(root, 'path', { d: `M ${centre - 6} ${fy + fh} H ${x1 + 20} A ${fh / 2} ${fh / 2} 0 0 1 ${x1 + 20} ${fy} H ${x2 - 20} A ${fh / 2} ${fh / 2} 0 0 1 ${x2 - 20} ${fy + fh} H ${centre + 6}`, class: 'rod', 'stroke-width': 5 });
        add(root, 'text', { x: centre + 14, y: fy + fh + 18 }, c.gapLabel);
        add(root, 'path', { d: `M ${centre - 6} ${fy + fh} v 30 h -60 v 20 h 120 v -20 h -60`, class: 'cable' });
        add(root, 'text', { x: centre, y: fy + fh + 86, 'text-anchor': 'middle' }, c.balunLabel);
    } else {
        const x1 = 40, x2 = width - 40, y = 80, centre = (x1 + x2) / 2, gap = 14;
        add(root, 'line', { x1, y1: y, x2: centre - gap / 2, y2: y, class: 'rod', 'stroke-width': 6 });
        add(root, 'line', { x1: centre + gap / 2, y1: y, x2, y2: y, class: 'rod', 'stroke-width': 6 });
        dimension(root, x1, y - 24, centre - gap / 2, y - 24, `${c.halfDipoleLength} cm`);
        dimension(root, centre + gap / 2, y - 24, x2, y - 24, `${c.halfDipoleLength} cm`);
        add(root, 'text', { x: centre, y: y + 24, 'text-anchor': 'middle' }, c.gapLabel);
        add(root, 'text', { x: centre, y: y + 44, 'text-anchor': 'middle' }, c.feedLabel);
        add(root, 'path', { d: `M ${centre - gap / 2} ${y} v 90 h -70`, class: 'cable' });
        add(root, 'path', { d: `M ${centre + gap / 2} ${y} v 60 a 30 30 0 1 1 -40 30`, class: 'cable' });
        add(root, 'text', { x: centre, y: y + 150, 'text-anchor': 'middle' }, c.balunLabel);
    }
    for (const line of c.lines) {
        const p = document.createElement('p');
        p.textContent = line;
        text.appendChild(p);
    }
    container.replaceChildren(root, text);
}
