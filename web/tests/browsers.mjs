// The three browser engines the page must run in, behind one small page
// interface, so that a test's steps read the same in each:
//   goto(address)            load the page and wait for it
//   evaluate(fn, ...args)    run fn in the page and return its answer (as JSON
//                            carries it: WebDriver makes undefined null)
//   waitFor(fn, ...args)     until fn answers true in the page
//   click(selector), type(selector, text), select(selector, value)
//   upload(selector, file)   choose a file on disk in a file field
//   text(selector)           the element's text, or null when it is hidden
//   errors()                 the page's uncaught errors so far
// Chromium and Firefox ESR are driven by puppeteer-core; WebKit, as WebKitGTK's
// MiniBrowser, by WebKitWebDriver's W3C WebDriver protocol under Xvfb.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// How long a step may take before it counts as never done; the polling's
// pace only spares the machine.
export const patience = 600000;

// Steps shared by every engine, made of evaluate() and the engine's own
// input.
class Page {
    async waitFor(fn, ...args) {
        for (const until = Date.now() + patience; ;) {
            if (await this.evaluate(fn, ...args))
                return;
            if (Date.now() > until)
                throw new Error(`waited in vain for ${fn}(${args.join(', ')})`);
            await sleep(100);
        }
    }

    waitForSelector(selector) {
        return this.waitFor((s) => document.querySelector(s) !== null, selector);
    }

    text(selector) {
        return this.evaluate((s) => {
            const e = document.querySelector(s);
            return e.hidden ? null : e.textContent;
        }, selector);
    }

    url() {
        return this.evaluate(() => location.href);
    }

    // A list is chosen from as a person chooses: the value, then its events.
    select(selector, value) {
        return this.evaluate((s, v) => {
            const list = document.querySelector(s);
            list.value = v;
            list.dispatchEvent(new Event('input', { bubbles: true }));
            list.dispatchEvent(new Event('change', { bubbles: true }));
        }, selector, value);
    }
}

// --- Chromium and Firefox, through puppeteer-core ------------------------

class PuppeteerPage extends Page {
    constructor(page) {
        super();
        this.page = page;
        this.uncaught = [];
        page.on('pageerror', (error) => this.uncaught.push(error.message));
    }

    async goto(address) {
        await this.page.goto(address);
    }

    evaluate(fn, ...args) {
        return this.page.evaluate(fn, ...args);
    }

    click(selector) {
        return this.page.click(selector);
    }

    async type(selector, text) {
        await this.evaluate((s) => { document.querySelector(s).value = ''; }, selector);
        await this.page.type(selector, text);
    }

    async upload(selector, file) {
        await (await this.page.$(selector)).uploadFile(file);
    }

    errors() {
        return this.uncaught;
    }

    close() {
        return this.page.close();
    }
}

async function puppeteerEngine(name, options) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), `korvatin-${name}-`));
    let browser;
    try {
        browser = await puppeteer.launch({ ...options, userDataDir: profile });
    } catch (error) {
        fs.rmSync(profile, { recursive: true, force: true });
        throw error;
    }
    return {
        name,
        browser,
        newPage: async () => new PuppeteerPage(await browser.newPage()),
        close: async () => {
            try {
                await browser.close();
            } finally {
                fs.rmSync(profile, { recursive: true, force: true });
            }
        },
    };
}

export function chromium() {
    return puppeteerEngine('chromium', {
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        args: ['--no-sandbox', '--headless', '--disable-gpu', '--disable-background-networking',
               '--disable-component-update', '--disable-sync', '--no-first-run'],
    });
}

export function firefox() {
    return puppeteerEngine('firefox', {
        browser: 'firefox',
        executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
        headless: true,
    });
}

// --- WebKit, through WebKitWebDriver -------------------------------------

// WebKitGTK's MiniBrowser, where Debian's package puts it.
function miniBrowser() {
    if (process.env.WEBKIT_MINIBROWSER)
        return process.env.WEBKIT_MINIBROWSER;
    const listed = execFileSync('dpkg', ['-L', 'libwebkit2gtk-4.1-0'], { encoding: 'utf8', timeout: 30000 });
    const found = listed.split('\n').find((file) => file.endsWith('/MiniBrowser'));
    if (!found)
        throw new Error('MiniBrowser is not in libwebkit2gtk-4.1-0');
    return found;
}

function freePort() {
    return new Promise((resolve, reject) => {
        const probe = net.createServer();
        probe.on('error', reject);
        probe.listen(0, '127.0.0.1', () => {
            const { port } = probe.address();
            probe.close(() => resolve(port));
        });
    });
}

// A script for /execute: fn's source called with the arguments passed.
const script = (fn) => `return (${fn}).apply(null, arguments);`;

class WebDriverPage extends Page {
    constructor(driver) {
        super();
        this.driver = driver;
    }

    // The page's uncaught errors are gathered from the load on; those of
    // the load itself stop the page short of its ready mark, which every
    // test waits for.
    async goto(address) {
        await this.driver.command('POST', 'url', { url: address });
        await this.evaluate(() => {
            window.korvatinErrors = [];
            addEventListener('error', (event) => window.korvatinErrors.push(event.message));
            addEventListener('unhandledrejection', (event) => window.korvatinErrors.push(String(event.reason)));
        });
    }

    evaluate(fn, ...args) {
        return this.driver.command('POST', 'execute/async', {
            script: `const done = arguments[arguments.length - 1];
                     Promise.resolve().then(() => (${fn}).apply(null, [...arguments].slice(0, -1)))
                         .then((value) => done({ value }), (error) => done({ error: String(error) }));`,
            args,
        }).then(({ value, error }) => {
            if (error !== undefined)
                throw new Error(error);
            return value;
        });
    }

    async element(selector) {
        const found = await this.driver.command('POST', 'element', { using: 'css selector', value: selector });
        return Object.values(found)[0];
    }

    async click(selector) {
        await this.driver.command('POST', `element/${await this.element(selector)}/click`, {});
    }

    async type(selector, text) {
        await this.evaluate((s) => { document.querySelector(s).value = ''; }, selector);
        await this.driver.command('POST', `element/${await this.element(selector)}/value`, { text });
    }

    async upload(selector, file) {
        await this.driver.command('POST', `element/${await this.element(selector)}/value`, { text: file });
    }

    errors() {
        return this.evaluate(() => window.korvatinErrors ?? []);
    }

    // One window serves every page in turn; a closed page leaves it blank,
    // its workers ended.
    async close() {
        await this.driver.command('POST', 'url', { url: 'about:blank' });
    }
}

export async function webkit() {
    const binary = miniBrowser();
    const port = await freePort();
    // In a process group of its own, so that Xvfb, the driver and the
    // browser it starts all end together.
    // Under Debian's C.UTF-8 locale, pinned here, WebKitGTK reports the
    // language "C", which is no language tag; the page must bear that too.
    const server = spawn('xvfb-run', ['-a', 'WebKitWebDriver', `--port=${port}`], {
        detached: true, stdio: 'ignore',
        env: { ...process.env, LC_ALL: 'C.UTF-8', LANG: 'C.UTF-8', LANGUAGE: '' },
    });
    const ended = new Promise((resolve) => server.once('exit', resolve));
    // At once, as the test process goes: the whole group.
    const end = () => {
        try {
            process.kill(-server.pid, 'SIGKILL');
        } catch {
            // already ended
        }
    };
    // In good order: the driver alone, so that xvfb-run ends Xvfb and clears
    // its files; the whole group if that takes long.
    const stop = async () => {
        try {
            const children = fs.readFileSync(`/proc/${server.pid}/task/${server.pid}/children`, 'utf8');
            for (const child of children.split(' ').filter(Boolean))
                process.kill(Number(child), 'SIGTERM');
        } catch {
            // the group is ended below
        }
        const waited = setTimeout(end, 10000);
        await ended;
        clearTimeout(waited);
        end();
    };
    const interrupted = (signal) => { end(); process.exit(128 + os.constants.signals[signal]); };
    process.on('exit', end);
    process.once('SIGINT', interrupted);
    process.once('SIGTERM', interrupted);
    const root = `http://127.0.0.1:${port}`;
    let session = null;
    const command = async (method, endpoint, body) => {
        const response = await fetch(session ? `${root}/session/${session}${endpoint && `/${endpoint}`}` : `${root}/${endpoint}`, {
            method,
            headers: { 'Content-Type': 'application/json' },
            body: body === undefined ? undefined : JSON.stringify(body),
            signal: AbortSignal.timeout(patience),
        });
        const { value } = await response.json();
        if (!response.ok)
            throw new Error(`WebDriver ${endpoint}: ${value.error}: ${value.message}`);
        return value;
    };
    try {
        for (const until = Date.now() + 60000; ;) {
            const ready = await command('GET', 'status').then((v) => v.ready, () => false);
            if (ready)
                break;
            if (server.exitCode !== null || Date.now() > until)
                throw new Error('WebKitWebDriver did not start');
            await sleep(100);
        }
        const created = await command('POST', 'session', {
            capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: ['--automation'] } } },
        });
        session = created.sessionId;
        await command('POST', 'timeouts', { script: patience, pageLoad: patience });
    } catch (error) {
        end();
        throw error;
    }
    const driver = { command };
    return {
        name: 'webkit',
        newPage: async () => new WebDriverPage(driver),
        close: async () => {
            try {
                await command('DELETE', '').catch(() => {});
            } finally {
                await stop();
                process.off('exit', end);
                process.off('SIGINT', interrupted);
                process.off('SIGTERM', interrupted);
            }
        },
    };
}

export const engines = { chromium, firefox, webkit };
