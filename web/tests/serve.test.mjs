// The local server, run as `node web/serve.mjs DIR 0`: a request it cannot
// read must not stop it, and nothing outside the site's folder is served.
//   node web/tests/serve.test.mjs
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

const here = path.dirname(new URL(import.meta.url).pathname);
let folder, server, port;

// A site with a page, a script in a folder, a link that stays inside it and
// links that lead out of it, beside a file that must never be served.
before(async () => {
    folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvatin-serve-'));
    const site = path.join(folder, 'site');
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

    server = spawn(process.execPath, [path.join(here, '..', 'serve.mjs'), site, '0'],
                   { stdio: ['ignore', 'pipe', 'inherit'] });
    const first = await new Promise((resolve, reject) => {
        let text = '';
        server.stdout.on('data', (chunk) => {
            text += chunk;
            if (text.includes('\n'))
                resolve(text);
        });
        server.once('exit', (code) => reject(new Error(`the server ended with ${code}`)));
    });
    port = Number(first.match(/127\.0\.0\.1:(\d+)/)[1]);
});

after(() => {
    server?.kill();
    fs.rmSync(folder, { recursive: true, force: true });
});

// Sends a request target as it is, where an HTTP client would mend it, and
// gives the status and the body; status 0 when no answer came.
function raw(target) {
    return new Promise((resolve) => {
        const socket = net.connect(port, '127.0.0.1');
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
