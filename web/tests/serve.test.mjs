// The local server, run as `node web/serve.mjs DIR 0`: a request it cannot
// read must not stop it, nothing outside the site's folder is served, it
// starts on a folder and a port or refuses in Danish, and connections held
// open do not lock a new visitor out.
//   node web/tests/serve.test.mjs
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

const here = path.dirname(new URL(import.meta.url).pathname);
const serveScript = path.join(here, '..', 'serve.mjs');
let folder, site, server, port;

// Starts the server (as `command` with its arguments before node's, when
// given) and gives the process and its port once the address is printed.
async function start(command = []) {
    const [program, ...first] = [...command, process.execPath];
    const child = spawn(program, [...first, serveScript, site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    const line = await new Promise((resolve, reject) => {
        let text = '';
        child.stdout.on('data', (chunk) => {
            text += chunk;
            if (text.includes('\n'))
                resolve(text);
        });
        child.once('exit', (code) => reject(new Error(`the server ended with ${code}`)));
    });
    return { child, port: Number(line.match(/127\.0\.0\.1:(\d+)/)[1]) };
}

// A site with a page, a script in a folder, a link that stays inside it and
// links that lead out of it, beside a file that must never be served.
before(async () => {
    folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvatin-serve-'));
    site = path.join(folder, 'site');
    fs.mkdirSync(path.join(site, 'fonts'), { recursive: true });
    fs.writeFileSync(path.join(site, 'index.html'), '<!doctype html><title>Korvatin</title>');
    fs.writeFileSync(path.join(site, 'fonts', 'face.ttf'), 'face');
    fs.writeFileSync(path.join(folder, 'secret.txt'), 'secret');
    fs.mkdirSync(path.join(folder, 'outside'));
    fs.writeFileSync(path.join(folder, 'outside', 'secret.js'), 'secret');
    fs.symlinkSync(path.join(site, 'fonts', 'face.ttf'), path.join(site, 'same.ttf'));
    fs.symlinkSync(path.join(folder, 'secret.txt'), path.join(site, 'secret.txt'));
    fs.symlinkSync('../secret.txt', path.join(site, 'relative.txt'));
    fs.symlinkSync(path.join(folder, 'outside'), path.join(site, 'outside'));

    ({ child: server, port } = await start());
});

after(() => {
    server?.kill();
    fs.rmSync(folder, { recursive: true, force: true });
});

// Sends a request target as it is, where an HTTP client would mend it, and
// gives the status and the body; status 0 when no answer came.
function raw(target, at = port) {
    return new Promise((resolve) => {
        const socket = net.connect(at, '127.0.0.1');
        let answer = '';
        socket.setTimeout(5000, () => socket.destroy());
        socket.on('connect', () => socket.write(`GET ${target} HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n`));
        socket.on('data', (chunk) => { answer += chunk.toString('latin1'); });
        socket.on('error', () => {});
        socket.on('close', () => {
            const status = Number(answer.match(/^HTTP\/1\.[01] (\d{3})/)?.[1] ?? 0);
            resolve({ status, body: answer.slice(answer.indexOf('\r\n\r\n') + 4) });
        });
    });
}

test('a request the server cannot read gets 400, and the page is still served', async () => {
    for (const target of ['/%', '/%ff', '/%e2%82', '/a%00b.js', '//[/', 'http://[', '/fonts/%']) {
        const answer = await raw(target);
        assert.ok(answer.status === 400, `${target}: ${answer.status}`);
        assert.equal((await raw('/')).status, 200, `the page after ${target}`);
        assert.equal(server.exitCode, null, `the server runs after ${target}`);
    }
});

test('the site\'s files are served, through a link that stays inside it too', async () => {
    for (const [target, body] of [['/', '<!doctype html><title>Korvatin</title>'],
                                  ['/index.html?channel=12C', '<!doctype html><title>Korvatin</title>'],
                                  ['/fonts/face.ttf', 'face'], ['/same.ttf', 'face'], ['/fonts/../same.ttf', 'face']]) {
        const answer = await raw(target);
        assert.equal(answer.status, 200, target);
        assert.equal(answer.body, body, target);
    }
});

test('nothing outside the site is served, by a link or by a path', async () => {
    for (const target of ['/secret.txt', '/relative.txt', '/outside/secret.js', '/outside/',
                          '/../secret.txt', '/..%2fsecret.txt', '/%2e%2e/secret.txt', '/fonts/..%2f..%2fsecret.txt',
                          '/missing.js', '/fonts']) {
        const answer = await raw(target);
        assert.notEqual(answer.status, 200, target);
        assert.ok(!answer.body.includes('secret'), target);
    }
    assert.equal((await raw('/')).status, 200);
});

test('a folder that is missing or no folder, or a port that is no port, is refused in Danish', () => {
    for (const [folderName, portText, words] of [
        ['missing', '0', /^Mappen ".*missing" med siden findes ikke/],
        ['secret.txt', '0', /^".*secret\.txt" er ingen mappe/],
        ['site', '-1', /^Porten "-1" kan ikke bruges/],
        ['site', '65536', /^Porten "65536" kan ikke bruges/],
        ['site', 'otte', /^Porten "otte" kan ikke bruges/]]) {
        const run = spawnSync(process.execPath, [serveScript, path.join(folder, folderName), portText],
                              { encoding: 'utf8', timeout: 10000 });
        const what = `${folderName} ${portText}`;
        assert.notEqual(run.status, 0, what);
        assert.equal(run.stdout, '', `${what}: started`);
        assert.match(run.stderr, words, what);
    }
});

// Under a small descriptor limit, many more connections than descriptors
// are opened and held without a word; a new visitor is still served.
test('connections held open do not lock a new visitor out', async (t) => {
    const limited = await start(['prlimit', '--nofile=64']);
    t.after(() => limited.child.kill());
    const held = [];
    t.after(() => held.forEach((socket) => socket.destroy()));
    for (let i = 0; i < 200; i++) {
        const socket = net.connect(limited.port, '127.0.0.1');
        socket.on('error', () => {});
        held.push(socket);
        await new Promise((resolve) => { socket.once('connect', resolve); socket.once('close', resolve); });
    }
    for (let visitor = 0; visitor < 3; visitor++)
        assert.equal((await raw('/', limited.port)).status, 200, `visitor ${visitor}`);
    assert.equal(limited.child.exitCode, null);
});
