// nec2c in Web Workers, the browser's counterpart of the desktop's runner:
// a deck goes in, nec2c's output text comes back. Runs wait for a free
// worker; cancel() stops every run at once.
const cores = Math.max(1, Math.min(4, (navigator.hardwareConcurrency || 2)));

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
        return worker;
    }

    // Starts one worker ahead of the first run, so that nec2c is fetched and
    // compiled while the person reads the report.
    warm() {
        if (this.count === 0)
            this.idle.push(this.worker());
    }

    run(deck) {
        return new Promise((resolve, reject) => {
            this.queue.push({ deck, resolve, reject });
            this.pump();
        });
    }

    pump() {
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
