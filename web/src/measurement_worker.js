// Reads a measurement file and compares it with the simulation away from
// the page, so that a large file never holds the page up: no more of the
// file is read than the reader takes, and a file the browser cannot read,
// or one longer than the reader takes, is refused in the compiled
// program's words.
import KorvatinModule from './korvatin_web.js';

const loaded = KorvatinModule();

// basis: what the file is compared with, as the page's engine hands it
// (measurementBasis).
self.onmessage = async ({ data: { file, basis, where } }) => {
    const module = await loaded;
    const limit = module.measurementLimit();
    let answer;
    if (file.size > limit) {
        answer = module.measurementRefusal(file.name, 'too-large', file.size);
    } else {
        let bytes = null;
        try {
            bytes = new Uint8Array(await file.slice(0, limit + 1).arrayBuffer());
        } catch {
            answer = module.measurementRefusal(file.name, 'unreadable', 0);
        }
        if (bytes)
            answer = module.compareMeasurement(basis.words, basis.antenna, bytes, where, file.name);
    }
    self.postMessage(answer);
};
