// nec2c for one deck at a time. The page compiles nec2c once and hands the
// module to each worker; a worker not handed one compiles its own. Every
// deck gets a fresh instance, since nec2c keeps its state in globals.
import Nec2cModule from './nec2c.js';

let compiled = null;

async function runNec2c(deck) {
    compiled ??= WebAssembly.compileStreaming(fetch(new URL('nec2c.wasm', import.meta.url)));
    const wasm = await compiled.catch((error) => {
        compiled = null;
        throw error;
    });
    const errors = [];
    // An instance that cannot be made ends the run rather than leaving it
    // waiting for ever.
    let refused;
    const failed = new Promise((resolve, reject) => { refused = reject; });
    const nec2c = await Promise.race([failed, Nec2cModule({
        instantiateWasm(imports, receive) {
            WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance), refused);
            return {};
        },
        print() {},
        printErr(line) { errors.push(line); },
    })]);
    nec2c.FS.writeFile('/deck.nec', deck);
    nec2c.callMain(['-i', '/deck.nec', '-o', '/out.txt']);
    try {
        return nec2c.FS.readFile('/out.txt', { encoding: 'utf8' });
    } catch {
        throw new Error(errors.join('\n'));
    }
}

self.onmessage = async ({ data }) => {
    if (data.module) {
        compiled = Promise.resolve(data.module);
        return;
    }
    try {
        self.postMessage({ id: data.id, text: await runNec2c(data.deck) });
    } catch (error) {
        self.postMessage({ id: data.id, error: String(error && error.message || error) });
    }
};
