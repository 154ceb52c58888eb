// The page: maps its controls to the compiled calls and the results back.
// The address is the design: the controls write it, and the design is
// always read from it by the command line's own rules.
import { engine, wordsOf, pageParameters } from './engine.js';
import { NecPool } from './nec_pool.js';
import { drawAntenna, drawConstruction } from './drawing.js';

const $ = (id) => document.getElementById(id);
const form = $('design');
const pool = new NecPool(undefined, (why) => texts['nec-failed'] + why);
const options = engine.designOptions();
const defaults = Object.fromEntries(options.map((o) => [o.name, o.default]));
// The construction's fields and lists, written to the address only when
// they differ from the command line's defaults.
const built = ['rod', 'template', 'gap', 'boom', 'mounting', 'velocity-factor'];
const controlled = ['channel', 'frequency', 'elements', 'spacing', 'dipole', 'span', 'polarisation', ...built];
let shown = null; // { params, words, result }
let busy = null;  // the running simulation or correction, with its cancel
let simulated = null; // the simulation shown, for its Touchstone file

// --- Controls and the address ------------------------------------------

// Every list and button of the design comes from the compiled choices, with
// the word the command line takes for it as its value.
const choices = engine.designChoices();
for (const item of engine.channelItems())
    for (const list of ['channel', 'span-from', 'span-to'])
        $(list).add(new Option(item.text, item.value));
for (const choice of choices.elements)
    $('elements').add(new Option(choice.text, choice.value));
$('elements').value = $('elements').dataset.start;
for (const [list, key] of [['mounting', 'mountings'], ['velocity-factor', 'cables'], ['polarisation', 'polarisations']])
    for (const choice of choices[key])
        $(list).add(new Option(choice.text, choice.value));
for (const [container, name, key] of [['spacings', 'spacing', 'spacings'], ['dipoles', 'dipole', 'dipoles']]) {
    for (const choice of choices[key]) {
        const label = document.createElement('label');
        const input = document.createElement('input');
        input.type = 'radio';
        input.name = name;
        input.value = choice.value;
        input.checked = choice.value === defaults[name];
        label.append(input, ` ${choice.text}`);
        $(container).append(label);
    }
}
for (const name of built)
    $(name).value = defaults[name];
// Each field is labelled as the program's refusals name it.
for (const option of options)
    for (const label of document.querySelectorAll(`[data-option="${option.name}"]`))
        label.textContent = option.label;
// The page's headings, hints and buttons, in the compiled program's words.
const texts = engine.pageTexts();
for (const element of document.querySelectorAll('[data-text]'))
    element.textContent = texts[element.dataset.text];
for (const element of document.querySelectorAll('[data-label]'))
    element.setAttribute('aria-label', texts[element.dataset.label]);

// Picks the item of a list that an address names, by the value the command
// line takes or by the item's text; a value the list lacks joins it, so that
// the controls show what the address says (and the program judges it).
function choose(list, wanted) {
    const option = [...list.options].find((o) => o.value === wanted || o.text === wanted);
    if (option)
        list.value = option.value;
    else
        list.value = list.appendChild(new Option(wanted, wanted)).value;
}

// The span's two ends: one end alone is a span of that one channel.
function spanOfControls() {
    const [from, to] = [$('span-from').value, $('span-to').value];
    return from === to ? from : `${from}-${to}`;
}

function spanChanged(target) {
    const other = $(target.id === 'span-from' ? 'span-to' : 'span-from');
    if (!target.value || !other.value)
        other.value = target.value;
}

function radio(name) {
    return form.querySelector(`input[name=${name}]:checked`);
}

function setRadio(name, value) {
    const input = [...form.querySelectorAll(`input[name=${name}]`)].find((i) => i.value === value);
    if (input)
        input.checked = true;
}

function showMode() {
    const channel = radio('mode').value === 'channel';
    $('channel-field').hidden = !channel;
    $('frequency-field').hidden = channel;
}

// The window offers only the spacings the element table holds a design for.
function offerSpacings() {
    const offered = engine.spacingsOffered(Number($('elements').value));
    const inputs = [...form.querySelectorAll('input[name=spacing]')];
    inputs.forEach((input, i) => { input.disabled = !offered[i]; });
    if (radio('spacing')?.disabled || !radio('spacing'))
        (inputs.find((i) => i.value === defaults.spacing && !i.disabled) ||
         inputs.find((i) => !i.disabled)).checked = true;
}

function paramsOfControls() {
    const params = new URLSearchParams();
    if (radio('mode').value === 'channel')
        params.set('channel', $('channel').value);
    else
        params.set('frequency', $('frequency').value);
    params.set('elements', $('elements').value);
    params.set('spacing', radio('spacing').value);
    params.set('dipole', radio('dipole').value);
    for (const name of built)
        if ($(name).value !== defaults[name])
            params.set(name, $(name).value);
    if (spanOfControls())
        params.set('span', spanOfControls());
    // The mounting goes into the address only once the person has chosen
    // it; until then the list shows the design's own (vertical for DAB).
    if ($('polarisation').dataset.chosen)
        params.set('polarisation', $('polarisation').value);
    // Options the page has no control for yet stay as the address gave them.
    for (const [name, value] of new URLSearchParams(location.search))
        if (!controlled.includes(name) && !pageParameters.includes(name))
            params.set(name, value);
    return params;
}

function controlsOfParams(params) {
    if (params.has('frequency')) {
        setRadio('mode', 'frequency');
        $('frequency').value = params.get('frequency');
    } else if (params.has('channel')) {
        setRadio('mode', 'channel');
        // The channel list keeps exactly the window's items.
        const wanted = params.get('channel');
        const option = [...$('channel').options].find((o) => o.value === wanted || o.text === wanted);
        if (option)
            $('channel').value = option.value;
    }
    if ([...$('elements').options].some((o) => o.value === params.get('elements')))
        $('elements').value = params.get('elements');
    offerSpacings();
    if (params.has('spacing'))
        setRadio('spacing', params.get('spacing'));
    if (params.has('dipole'))
        setRadio('dipole', params.get('dipole'));
    for (const name of built) {
        const value = params.get(name) ?? defaults[name];
        if ($(name).tagName === 'SELECT')
            choose($(name), value);
        else
            $(name).value = value;
    }
    const span = params.get('span')?.split('-') ?? [''];
    choose($('span-from'), span[0].trim());
    choose($('span-to'), (span[1] ?? span[0]).trim());
    $('polarisation').dataset.chosen = params.has('polarisation') ? 'yes' : '';
    if (params.has('polarisation'))
        choose($('polarisation'), params.get('polarisation'));
    showMode();
}

function follow(params) {
    const search = params.toString().replace(/%2C/g, ',');
    history.replaceState(null, '', search ? `?${search}` : location.pathname);
}

// --- The report --------------------------------------------------------

function showError(message) {
    $('design-error').textContent = message;
    $('design-error').hidden = !message;
}

function clearResults() {
    stopBusy();
    shown = null;
    tableLengths(null);
    $('result').hidden = true;
    $('simulation').hidden = true;
}

function calculate(params) {
    clearResults();
    const words = wordsOf(params);
    const result = engine.calculate(words);
    // A refused design, or a run stopped by a number too large: no report.
    if (!result.report?.length) {
        showError(result.error);
        return false;
    }
    showError(result.error || '');
    shown = { params, words, result };
    $('report').textContent = result.report.join('\n');
    $('result').hidden = false;
    $('simulate').disabled = $('correct').disabled = $('download-deck').disabled = !result.model;
    drawReport();
    return true;
}

// The drawings of the antenna and its construction with the report's lengths.
function drawReport() {
    const { params, result } = shown;
    if (result.model)
        drawAntenna($('antenna'), result.model);
    if (result.model && !$('polarisation').dataset.chosen)
        $('polarisation').value = result.model.polarisation;
    $('antenna').hidden = !result.model;
    const folded = params.get('dipole') === 'folded';
    $('construction-title').textContent = texts[folded ? 'construction-folded' : 'construction-plain'];
    if (result.construction && result.model)
        drawConstruction($('construction'), result.model, result.construction);
    $('construction').hidden = !(result.construction && result.model);
}

function changed(event) {
    if (event.target.name === 'mode')
        showMode();
    if (event.target.id === 'elements')
        offerSpacings();
    if (event.target.id.startsWith('span-'))
        spanChanged(event.target);
    if (event.target.id === 'polarisation')
        $('polarisation').dataset.chosen = 'yes';
    const params = paramsOfControls();
    follow(params);
    // The frequency edit's own check comes first, with the window's message.
    if (radio('mode').value === 'frequency') {
        const entry = engine.frequencyEntry($('frequency').value);
        $('frequency-message').textContent = entry.message;
        $('frequency-message').hidden = !entry.message;
        if (!entry.accepted) {
            clearResults();
            showError('');
            return;
        }
    } else {
        $('frequency-message').hidden = true;
    }
    calculate(params);
}

// Typing recalculates at every key, a list or a button when it is changed.
const typed = (event) => event.target.inputMode === 'decimal';
form.addEventListener('input', (event) => { if (typed(event)) changed(event); });
form.addEventListener('change', (event) => { if (!typed(event)) changed(event); });

// --- Simulation and correction ----------------------------------------

const printoutText = $('download-pdf').textContent;

// Once the report's lengths are simulated, they are named the table's, with
// the warning when they do not suit the rods; the printout is of them.
function tableLengths(simulated) {
    $('table-lengths').textContent = simulated?.tableNote ?? '';
    $('table-lengths').hidden = !simulated;
    $('table-warning').textContent = simulated?.tableWarning ?? '';
    $('table-warning').hidden = !simulated?.tableWarning;
    $('download-pdf').textContent = simulated ? `${printoutText} (${simulated.tableTag})` : printoutText;
}

// The buttons that start a run wait while one runs.
function runButtons(enabled) {
    for (const id of ['simulate', 'correct'])
        $(id).disabled = !enabled || !shown?.result.model;
}

function stopBusy() {
    if (busy) {
        busy.cancelled = true;
        pool.cancel();
        busy = null;
    }
    $('cancel').hidden = true;
    $('progress').hidden = true;
    runButtons(true);
}

function status(text) {
    $('simulation-status').textContent = text;
}

function figures(sections) {
    const table = document.createElement('table');
    for (const section of sections) {
        const head = table.insertRow();
        const th = document.createElement('th');
        th.colSpan = 2;
        th.textContent = section.heading;
        head.appendChild(th);
        for (const [label, value] of section.rows) {
            const row = table.insertRow();
            row.insertCell().textContent = label;
            row.insertCell().textContent = value;
        }
    }
    $('figures').replaceChildren(table);
}

// The cut list as the simulation window shows it: its heading, the table
// of the pieces and their lengths, and the notes under it.
function cutList(list) {
    if (list.error) {
        const error = document.createElement('p');
        error.className = 'error';
        error.textContent = list.error;
        $('cut-list').replaceChildren(error);
        return;
    }
    const heading = document.createElement('p');
    heading.textContent = list.heading;
    const table = document.createElement('table');
    const head = table.createTHead().insertRow();
    for (const column of list.columns)
        head.appendChild(document.createElement('th')).textContent = column;
    const body = table.createTBody();
    for (const cells of list.rows) {
        const row = body.insertRow();
        for (const cell of cells)
            row.insertCell().textContent = cell;
    }
    const notes = list.notes.map((note) => {
        const p = document.createElement('p');
        p.textContent = note;
        return p;
    });
    $('cut-list').replaceChildren(heading, table, ...notes);
}

// The figures and the verdict; again once the finer model has run, with
// the model's uncertainty.
function showFigures(simulation) {
    figures(simulation.sections);
    $('verdict').replaceChildren(...simulation.verdict.map((line) => {
        const li = document.createElement('li');
        li.textContent = line;
        return li;
    }));
}

// Once a run's result is on screen, what it still does (the build sheet, the
// finer model) goes on out of sight: the buttons are free at once, and new
// work ends it.
function outOfSight(run) {
    if (run.cancelled)
        return;
    $('cancel').hidden = true;
    $('progress').hidden = true;
    runButtons(true);
}

// The finer deck, run after the figures are on screen: the run stays busy
// (so that new work ends it) without holding up the person, and a finer
// model that cannot be run leaves the figures as they are.
async function runFiner(run, deck, shown) {
    if (!deck || run.cancelled)
        return;
    outOfSight(run);
    let output;
    try {
        output = await pool.run(deck);
    } catch {
        return;
    }
    if (run.cancelled)
        return;
    await shown(output);
    // For the tests: the figures and the sheet carry the uncertainty.
    document.body.dataset.uncertain = '1';
}

async function showSimulation(simulation, model) {
    simulated = simulation;
    $('figures-caption').textContent = simulation.caption;
    $('band-lines').replaceChildren(...simulation.bandLines.map((line) => {
        const li = document.createElement('li');
        li.textContent = line;
        return li;
    }));
    showFigures(simulation);
    $('sweep-table').textContent = simulation.table;
    $('simulation-result').hidden = false;
    // The plot library is fetched with the first simulation.
    await (await import('./plots.js')).showPlots(simulation.curves, model);
}

function begin(text) {
    stopBusy();
    delete document.body.dataset.uncertain;
    busy = { cancelled: false };
    $('simulation').hidden = false;
    $('simulation-result').hidden = true;
    $('correction-result').hidden = true;
    hideSheet();
    $('cancel').hidden = false;
    $('progress').hidden = false;
    $('progress').removeAttribute('value');
    status(text);
    runButtons(false);
    // The run is told where the person is looking, not screens further down.
    $('run-bar').scrollIntoView({ block: 'nearest' });
    return busy;
}

function end(run) {
    // A newer run (begun while this one's finer model still ran) keeps its
    // controls.
    if (busy && busy !== run)
        return;
    busy = null;
    $('cancel').hidden = true;
    $('progress').hidden = true;
    runButtons(true);
}

// The deck for nec2c, or the program's Danish reason there is none.
function deckOf(words) {
    const deck = engine.necDeck(words);
    if (deck.error)
        throw new Error(deck.error);
    return deck.deck;
}

async function simulate() {
    if (!shown?.result.model)
        return;
    const { words, result } = shown;
    // From the press to the figures on screen, for the benchmark.
    performance.mark('korvatin-simulate');
    drawReport();
    const run = begin(engine.runStatus('simulating'));
    run.kind = 'simulation';
    try {
        const started = performance.now();
        const output = await pool.run(deckOf(words));
        const simulation = engine.simulation(words, output);
        if (run.cancelled)
            return;
        if (simulation.error)
            throw new Error(simulation.error);
        await showSimulation(simulation, result.model);
        tableLengths(simulation);
        status(engine.runStatus('simulated', 0, (performance.now() - started) / 1000));
        performance.measure('korvatin-simulated', 'korvatin-simulate');
        document.body.dataset.simulated = '1';
        // A measurement already chosen is laid beside the antenna now shown.
        compareMeasurement();
        outOfSight(run);
        await showSheet((measure) => engine.buildSheet(words, output, measure));
        await runFiner(run, engine.necDeck(words).finer, async (finer) => {
            showFigures(engine.simulation(words, output, finer));
            await showSheet((measure) => engine.buildSheet(words, output, measure, finer));
        });
    } catch (error) {
        if (!run.cancelled)
            status(error.message);
    } finally {
        end(run);
    }
}

async function correct() {
    if (!shown?.result.model)
        return;
    const { words } = shown;
    performance.mark('korvatin-correct');
    drawReport();
    const run = begin(engine.runStatus('correcting', 0));
    run.kind = 'correction';
    const search = engine.correction(words, $('correct-aim').value);
    try {
        const started = performance.now();
        const progress = JSON.parse(search.progress());
        $('progress').max = progress.maxRuns;
        // Each batch's runs are independent: they go to the workers side by
        // side, and the search hears them in batch order.
        for (let batch = JSON.parse(search.nextRuns()); batch.length;
             batch = JSON.parse(search.nextRuns())) {
            const outputs = await Promise.all(batch.map((run) => pool.run(run.deck)));
            if (run.cancelled)
                return;
            outputs.forEach((output, index) => search.tell(index, output));
            const now = JSON.parse(search.progress());
            $('progress').max = now.maxRuns;
            $('progress').value = now.runs;
            status(now.status);
        }
        const result = JSON.parse(search.result());
        if (result.error)
            throw new Error(result.error);
        await showSimulation(result.simulation, result.model);
        $('correction-lines').replaceChildren(...result.lines.map((line) => {
            const li = document.createElement('li');
            li.textContent = line;
            return li;
        }));
        cutList(result.cutList);
        tableLengths(result);
        // The drawings and the construction are of the lengths to cut now.
        drawAntenna($('antenna'), result.model);
        if (result.construction)
            drawConstruction($('construction'), result.model, result.construction);
        $('correction-result').hidden = false;
        status(engine.runStatus('corrected', result.runs, (performance.now() - started) / 1000));
        performance.measure('korvatin-corrected', 'korvatin-correct');
        document.body.dataset.corrected = '1';
        compareMeasurement();
        outOfSight(run);
        await showSheet((measure) => JSON.parse(search.buildSheet(measure)));
        await runFiner(run, search.finerDeck(), async (finer) => {
            search.tellFiner(finer);
            showFigures(JSON.parse(search.result()).simulation);
            await showSheet((measure) => JSON.parse(search.buildSheet(measure)));
        });
    } catch (error) {
        if (!run.cancelled)
            status(engine.runStatus('correction-failed', 0, 0, error.message));
    } finally {
        search.delete();
        end(run);
    }
}

$('simulate').addEventListener('click', () => {
    const params = new URLSearchParams(location.search);
    params.set('simulate', '1');
    follow(params);
    simulate();
});
$('correct').addEventListener('click', correct);
$('cancel').addEventListener('click', () => {
    if (measuring?.ownsBar) {
        stopMeasuring();
        return;
    }
    const kind = busy?.kind;
    stopBusy();
    status(engine.runStatus(kind === 'correction' ? 'correction-cancelled' : 'simulation-cancelled'));
});

// --- The build sheet ---------------------------------------------------

let sheet = null;  // the layout of the build sheet shown
let sheetTurn = 0; // a sheet still being laid out for an older run is dropped

function hideSheet() {
    ++sheetTurn;
    sheet = null;
    $('sheet').hidden = true;
    delete document.body.dataset.sheet;
}

// Shows the sheet that lay(measure) lays out, as a preview of the page.
async function showSheet(lay) {
    const turn = ++sheetTurn;
    const { sheetLayout, previewSheet } = await import('./build_sheet.js');
    const layout = await sheetLayout(lay);
    if (turn !== sheetTurn)
        return;
    sheet = layout.error ? null : layout;
    $('sheet-error').textContent = layout.error ?? '';
    $('sheet-error').hidden = !layout.error;
    $('sheet-preview').hidden = $('download-sheet').hidden = !sheet;
    $('sheet').hidden = false;
    if (sheet)
        await previewSheet($('sheet-preview'), sheet, Math.min($('sheet').clientWidth, 800));
    document.body.dataset.sheet = '1';
}

// --- Downloads ---------------------------------------------------------

function download(name, type, data) {
    const url = URL.createObjectURL(new Blob([data], { type }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    a.click();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
}

$('download-deck').addEventListener('click', () => {
    if (!shown)
        return;
    const deck = engine.necDeck(shown.words);
    if (deck.error)
        showError(deck.error);
    else
        download('korvatin.nec', 'text/plain', deck.deck);
});
// The sweep shown, simulated or corrected, as --s1p writes it.
$('download-s1p').addEventListener('click', () => {
    if (simulated)
        download('korvatin.s1p', 'text/plain', simulated.touchstone);
});
// The printed page, as the desktop prints it.
$('download-pdf').addEventListener('click', async () => {
    if (!shown)
        return;
    const words = shown.words, report = shown.result.report;
    try {
        // The PDF library is fetched the first time it is needed.
        const { printedPagePdf } = await import('./pdf.js');
        download('korvatin.pdf', 'application/pdf', await printedPagePdf(words, report));
    } catch (error) {
        showError(texts['print-failed'] + error.message);
    }
});
// The build sheet shown, as the desktop prints it.
$('download-sheet').addEventListener('click', async () => {
    if (!sheet)
        return;
    const { sheetPdf } = await import('./build_sheet.js');
    download('byggeark.pdf', 'application/pdf', await sheetPdf(sheet, texts['sheet-title']));
});
$('share').addEventListener('click', () => navigator.clipboard?.writeText(location.href));

// --- Start ---------------------------------------------------------------

const start = new URLSearchParams(location.search);
if ([...start.keys()].some((name) => !pageParameters.includes(name))) {
    controlsOfParams(start);
    if (calculate(start) && start.get('simulate') === '1')
        simulate();
} else {
    offerSpacings();
    showMode();
    const params = paramsOfControls();
    follow(params);
    calculate(params);
}
document.body.dataset.ready = '1';
// The frame that shows the first report, for the load's timing.
requestAnimationFrame(() => performance.mark('korvatin-shown'));
// Once the report stands, nec2c and the plots are made ready for the first
// simulation.
(window.requestIdleCallback ?? ((work) => setTimeout(work, 200)))(() => {
    pool.warm();
    import('./plots.js').catch(() => {});
});

if ('serviceWorker' in navigator)
    navigator.serviceWorker.register('sw.js').catch(() => {});

// --- A measurement beside the simulation ---------------------------------

{
    const aims = engine.aimChoices();
    $('correct-aim-label').textContent = aims.label;
    for (const aim of aims.aims)
        $('correct-aim').add(new Option(aim.text, aim.value));
}

{
    const places = engine.measuredAtChoices();
    $('measured-at-label').textContent = places.label;
    for (const place of places.places)
        $('measured-at').add(new Option(place.text, place.value));
}

// The measurement being read, in a worker of its own that stays for the
// next file: a new file or a new place ends a reading still going, and so
// do the cancel button and the time limit, which end the worker with it.
let reader = null;
let measuring = null;
const measuringSeconds = 120;

// Ends the reading with its answer, or, without one, stops it and its
// worker. The run bar's cancel button stops the reading when no run holds
// the bar.
function stopMeasuring(answer = null, endWorker = !answer) {
    if (!measuring)
        return;
    const { timer, resolve, ownsBar } = measuring;
    measuring = null;
    if (endWorker) {
        reader.terminate();
        reader = null;
    }
    clearTimeout(timer);
    delete document.body.dataset.measuring;
    if (ownsBar) {
        $('cancel').hidden = true;
        $('progress').hidden = true;
    }
    resolve(answer);
}

// The comparison of the file with the simulation as the compiled program
// answers it, or null when the reading was stopped.
function readMeasurement(file, basis, where) {
    stopMeasuring();
    if (!reader) {
        reader = new Worker(new URL('measurement_worker.js', import.meta.url), { type: 'module' });
        reader.onmessage = ({ data }) => stopMeasuring(JSON.parse(data));
        reader.onerror = () => stopMeasuring(engine.measurementRefusal(measuring?.name ?? '', 'unreadable'));
    }
    return new Promise((resolve) => {
        const timer = setTimeout(() => stopMeasuring(engine.measurementRefusal(file.name, 'too-slow', measuringSeconds), true),
                                 measuringSeconds * 1000);
        measuring = { name: file.name, timer, resolve, ownsBar: $('cancel').hidden };
        reader.postMessage({ file, basis, where });
        document.body.dataset.measuring = '1';
        if (measuring.ownsBar) {
            $('cancel').hidden = false;
            $('progress').removeAttribute('value');
            $('progress').hidden = false;
        }
    });
}

async function compareMeasurement() {
    const file = $('measurement-file').files[0];
    const basis = engine.measurementBasis();
    if (!file || !basis)
        return;
    const comparison = await readMeasurement(file, basis, $('measured-at').value);
    if (!comparison)
        return;
    $('measurement-error').hidden = !comparison.error;
    $('measurement-error').textContent = comparison.error || '';
    $('comparison').hidden = Boolean(comparison.error);
    if (comparison.error)
        return;
    $('measurement-advice').replaceChildren(...comparison.advice.map((line) => {
        const li = document.createElement('li');
        li.textContent = line;
        return li;
    }));
    $('comparison-caption').textContent = comparison.simulatedName;
    (await import('./smith.js')).drawSmith($('plot-smith'), comparison);
    await (await import('./plots.js')).showComparison(comparison);
    document.body.dataset.compared = comparison.trimPercent === null ? 'none' : String(comparison.trimPercent);
}

$('measurement-file').addEventListener('change', compareMeasurement);
$('measured-at').addEventListener('change', compareMeasurement);
