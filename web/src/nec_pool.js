// nec2c in Web Workers, the browser's counterpart of the desktop's runner:
// a deck goes in, nec2c's output text comes back. Runs wait for a free
// worker; cancel() stops every run at once.
//
// Two workers at most: a correction's batches hold two to five runs, and on
// a machine of two cores a third and fourth worker only share the same
// cores. WebKit reports four cores for any machine of fewer than eight, so
// its number cannot be taken as the machine's.
const cores = Math.max(1, Math.min(2, (navigator.hardwareConcurrency || 2)));

// nec2c is compiled once, here, and handed to each worker as it starts: an
// engine that compiles in tiers (WebKit) then tiers it up once, rather than
// once in each worker, where the first runs of every worker go slowly while
// the others' compiles take the cores. A worker that gets no module (the
// compile failed here) compiles its own, and tells its own failure.
let compiled = null;
function nec2c() {
    compiled ??= WebAssembly.compileStreaming(fetch(new URL('nec2c.wasm', import.meta.url)))
        .catch(() => { compiled = null; return null; });
    return compiled;
}

export class NecPool {
    // failed(why) words a run of nec2c that failed.
    constructor(size = cores, failed = (why) => why) {
        this.size = size;
        this.failed = failed;
        this.idle = [];
        this.queue = [];
        this.running = new Map();
        this.nextId = 1;
        this.count = 0;
        this.module = null;
        this.warming = null;
        this.warmed = false;
    }

    worker() {
        if (this.idle.length)
            return this.idle.pop();
        if (this.count >= this.size)
            return null;
        this.count++;
        const worker = new Worker(new URL('nec_worker.js', import.meta.url), { type: 'module' });
        worker.onmessage = ({ data }) => this.finished(worker, data);
        worker.onerror = (event) => this.finished(worker, { id: worker.runId, error: event.message });
        if (this.module)
            worker.postMessage({ module: this.module });
        return worker;
    }

    // Compiles nec2c and starts one worker ahead of the first run, so that
    // both are ready while the person reads the report; runs asked for
    // meanwhile wait in the queue, where cancel() finds them.
    warm() {
        this.warming ??= nec2c().then((module) => {
            this.module = module;
            this.warmed = true;
            if (this.count === 0)
                this.idle.push(this.worker());
            this.pump();
        });
    }

    run(deck) {
        return new Promise((resolve, reject) => {
            this.queue.push({ deck, resolve, reject });
            this.pump();
        });
    }

    pump() {
        if (!this.warmed) {
            this.warm();
            return;
        }
        while (this.queue.length) {
            const worker = this.worker();
            if (!worker)
                return;
            const job = this.queue.shift();
            job.id = this.nextId++;
            worker.runId = job.id;
            this.running.set(job.id, { job, worker });
            worker.postMessage({ id: job.id, deck: job.deck });
        }
    }

    finished(worker, data) {
        const entry = this.running.get(data.id);
        if (!entry)
            return;
        this.running.delete(data.id);
        this.idle.push(worker);
        if (data.error !== undefined)
            entry.job.reject(new Error(this.failed(data.error)));
        else
            entry.job.resolve(data.text);
        this.pump();
    }

    cancel() {
        const stopped = new Error('Afbrudt.');
        for (const { job, worker } of this.running.values()) {
            worker.terminate();
            this.count--;
            job.reject(stopped);
        }
        this.running.clear();
        for (const job of this.queue)
            job.reject(stopped);
        this.queue = [];
    }
}
