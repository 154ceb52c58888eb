// A new version of the site, put on the server while a page of the old one
// is open: the open page must still load every piece it asks for later, a
// reload gets the new version, and the old version's files then go.
//   KORVATIN_SITE=build/web node web/tests/update.test.mjs
// Exits with 77 (skipped) when the site has not been built.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from '../serve.mjs';

const site = process.env.KORVATIN_SITE;
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
    console.log('Siden er ikke bygget (./build.sh web); testen springes over.');
    process.exit(77);
}

let folder, served, server, browser;

// The scripts' pieces that the build names by their contents, e.g.
// build_sheet-ZFFVG3O7.js.
const pieces = (dir) => fs.readdirSync(dir).filter((name) => /^[\w]+-[A-Z0-9]{8}\.js$/.test(name));

// A second version of the site: the same files, with every piece under
// another name and another version stamp, as a change to the sources gives.
function nextVersion(from, to) {
    fs.cpSync(from, to, { recursive: true });
    const renames = pieces(to).map((name) => [name, name.replace(/-([A-Z0-9]{8})\.js$/,
        (_, hash) => `-${[...hash].reverse().join('')}.js`)]);
    const stamp = fs.readFileSync(path.join(to, 'sw.js'), 'utf8').match(/korvatin-([0-9a-f]{12})/)[1];
    renames.push([stamp, [...stamp].reverse().join('')]);
    for (const name of fs.readdirSync(to).filter((n) => /\.(js|html)$/.test(n))) {
        const file = path.join(to, name);
        let text = fs.readFileSync(file, 'utf8');
        for (const [old, renamed] of renames)
            text = text.replaceAll(old, renamed);
        fs.writeFileSync(file, text);
    }
    for (const [old, renamed] of renames.slice(0, -1))
        fs.renameSync(path.join(to, old), path.join(to, renamed));
    return renames;
}

before(async () => {
    folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvatin-update-'));
    served = path.join(folder, 'site');
    fs.cpSync(site, served, { recursive: true });
    server = await serve(served, 0);
    browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        userDataDir: path.join(folder, 'profile'),
        args: ['--no-sandbox', '--headless', '--disable-gpu', '--disable-background-networking',
               '--disable-component-update', '--disable-sync', '--no-first-run'],
    });
});

after(async () => {
    await browser?.close();
    server?.close();
    fs.rmSync(folder, { recursive: true, force: true });
});

async function downloadedPdf(page) {
    const into = path.join(folder, 'download');
    fs.mkdirSync(into, { recursive: true });
    const session = await page.createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: into });
    await page.click('#download-pdf');
    const file = path.join(into, 'korvatin.pdf');
    for (let waited = 0; !fs.existsSync(file); waited += 100) {
        if (waited > 60000)
            return `no PDF; the page says: ${await page.$eval('#design-error', (e) => e.textContent)}`;
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
    return fs.readFileSync(file, 'latin1').slice(0, 5);
}

test('a page open across an update loads its later pieces; a reload gets the new version', async () => {
    const old = pieces(served);
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(`http://127.0.0.1:${server.address().port}/index.html?channel=12C&elements=5&spacing=0,20&dipole=folded`);
    await page.waitForSelector('body[data-ready]');
    await page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 60000 });

    // The new version is put on the server, and its worker takes over.
    const renames = nextVersion(site, path.join(folder, 'next'));
    fs.renameSync(served, path.join(folder, 'previous'));
    fs.renameSync(path.join(folder, 'next'), served);
    const script = await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        const changed = new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
        await registration.update();
        await changed;
        const worker = registration.active;
        await new Promise((resolve) => {
            if (worker.state === 'activated')
                resolve();
            worker.addEventListener('statechange', () => worker.state === 'activated' && resolve());
        });
        return navigator.serviceWorker.controller.scriptURL;
    });
    assert.ok(script.endsWith('/sw.js'), script);
    // The browser stops an idle worker whenever it likes; what it knows of
    // the open pages must outlast that.
    const session = await page.createCDPSession();
    const running = new Map();
    session.on('ServiceWorker.workerVersionUpdated', ({ versions }) => {
        for (const version of versions)
            running.set(version.versionId, version.runningStatus);
    });
    await session.send('ServiceWorker.enable');
    for (let waited = 0; !running.size || [...running.values()].some((status) => status !== 'stopped'); waited += 100) {
        for (const [versionId, status] of running)
            if (status === 'running')
                await session.send('ServiceWorker.stopWorker', { versionId });
        assert.ok(waited < 10000, 'the worker stops');
        await new Promise((resolve) => setTimeout(resolve, 100));
    }

    // The open page simulates, and shows the build sheet from its own pieces.
    await page.click('#simulate');
    // The buttons are free once the figures stand; the sheet follows. A page
    // that never shows it is told by the status below.
    await page.waitForSelector('body[data-sheet] #cancel[hidden]', { timeout: 120000 }).catch(() => {});
    const { sheet, status } = await page.evaluate(() => ({
        sheet: document.body.dataset.sheet, status: document.getElementById('simulation-status').textContent }));
    assert.equal(sheet, '1', `the open page showed its build sheet; it says: ${status}`);
    assert.equal(await page.$eval('#sheet-preview', (c) => c.hidden || c.width === 0), false);
    // And prints its page with the PDF library and the faces it knows.
    assert.equal(await downloadedPdf(page), '%PDF-');
    assert.deepEqual(errors, []);

    // A reload gets the new version, and no page is left of the old one.
    await page.reload();
    await page.waitForSelector('body[data-ready]');
    const preloads = await page.$$eval('link[rel=modulepreload]', (links) => links.map((l) => l.getAttribute('href')));
    const named = renames.slice(0, -1).map(([, renamed]) => renamed);
    assert.ok(preloads.some((href) => named.includes(href)) && !preloads.some((href) => old.includes(href)),
              `the new version's pieces: ${preloads}`);
    for (let waited = 0; ; waited += 200) {
        const left = await page.evaluate(async (names) => {
            const found = [];
            for (const name of names) {
                if (await caches.match(name, { ignoreSearch: true }))
                    found.push(name);
            }
            return found;
        }, old);
        if (!left.length)
            break;
        assert.ok(waited < 20000, `the old version's pieces are still kept: ${left}`);
        await new Promise((resolve) => setTimeout(resolve, 200));
    }
    assert.deepEqual(errors, []);
    await page.close();
});
