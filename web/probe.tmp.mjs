import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';
const server = await serve(process.argv[2], 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--headless', '--disable-gpu'] });
for (let i = 0; i < 3; i++) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setCacheEnabled(false);
  await page.evaluateOnNewDocument(() => {
    window.marks = [];
    const wrap = (name) => { const f = WebAssembly[name]; WebAssembly[name] = function (...a) { const s = performance.now(); const p = f.apply(this, a); p.then(() => marks.push([name, Math.round(s), Math.round(performance.now())])); return p; }; };
    wrap('instantiateStreaming'); wrap('instantiate'); wrap('compileStreaming');
    const obs = new MutationObserver(() => { if (document.body?.dataset.ready && !window.readyAt) { window.readyAt = performance.now(); } });
    document.addEventListener('DOMContentLoaded', () => { marks.push(['dcl', Math.round(performance.now())]); obs.observe(document.body, { attributes: true }); });
  });
  await page.goto(base + (process.argv[3] || 'probe.html'));
  await page.waitForFunction('window.times || document.body?.dataset.ready', { timeout: 60000 });
  console.log(JSON.stringify(await page.evaluate(() => performance.getEntriesByType('navigation').map(e => ['nav', Math.round(e.responseEnd), Math.round(e.domInteractive), Math.round(e.domContentLoadedEventEnd)]).concat(performance.getEntriesByType('resource').map(e => [e.name.split('/').pop().slice(0,20), Math.round(e.startTime), Math.round(e.responseEnd)])))));
  console.log(JSON.stringify(await page.evaluate(() => (window.times || []).map(([n, v]) => [n, Math.round(v)]).concat(window.marks||[]).concat([['ready', Math.round(window.readyAt||0)]]).concat([['now', Math.round(performance.now())]]))));
  await context.close();
}
await browser.close(); server.close();
