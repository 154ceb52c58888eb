// One nec2c per worker: the module is compiled once, and every deck gets a
// fresh instance, since nec2c keeps its state in globals.
import Nec2cModule from './nec2c.js';

const compiled = WebAssembly.compileStreaming(fetch(new URL('nec2c.wasm', import.meta.url)));

async function runNec2c(deck) {
    const wasm = await compiled;
    const errors = [];
    const nec2c = await Nec2cModule({
        instantiateWasm(imports, receive) {
            WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance));
            return {};
        },
        print() {},
        printErr(line) { errors.push(line); },
    });
    nec2c.FS.writeFile('/deck.nec', deck);
    nec2c.callMain(['-i', '/deck.nec', '-o', '/out.txt']);
    try {
        return nec2c.FS.readFile('/out.txt', { encoding: 'utf8' });
    } catch {
        throw new Error(errors.join('\n'));
    }
}

self.onmessage = async ({ data }) => {
    try {
        self.postMessage({ id: data.id, text: await runNec2c(data.deck) });
    } catch (error) {
        self.postMessage({ id: data.id, error: String(error && error.message || error) });
    }
};
