// Keeps the whole site for use without a network: every file is cached at
// install, and the page's address is served whatever design it names.
// A new version takes over at once, but a page that was opened under an
// older version goes on getting that version's files: the pieces it loads
// later (the plots, the build sheet, the PDF library) carry that build's
// names, and the new version has others. The older version's files are
// dropped once no page or worker of that version is left.
const CACHE = 'korvatin-__VERSION__';
const FILES = __FILES__;
// Which version each open page was opened under, kept beside the versions
// so that it outlives this worker's being stopped and started again.
const OPEN = 'korvatin-open';
const OPEN_KEY = 'open.json';

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

// Changes to the record run one after another.
let queue = Promise.resolve();
function inTurn(work) {
    queue = queue.then(work, work);
    return queue;
}

let open = null; // { version, pages: { client id: cache } }

async function record() {
    if (!open) {
        const kept = await (await caches.open(OPEN)).match(OPEN_KEY);
        open = kept ? await kept.json() : { version: null, pages: {} };
    }
    return open;
}

async function keep() {
    await (await caches.open(OPEN)).put(OPEN_KEY, new Response(JSON.stringify(open),
        { headers: { 'content-type': 'application/json' } }));
}

// Forgets the pages that are gone, and drops every version no page uses.
function prune() {
    return inTurn(async () => {
        const { pages } = await record();
        for (const id of Object.keys(pages)) {
            if (!await self.clients.get(id))
                delete pages[id];
        }
        await keep();
        const used = new Set([CACHE, OPEN, ...Object.values(pages)]);
        for (const name of await caches.keys()) {
            if (!used.has(name))
                await caches.delete(name);
        }
    });
}

self.addEventListener('activate', (event) => {
    event.waitUntil(inTurn(async () => {
        const known = await record();
        // The version the pages open now were served: the one active until
        // now, or for a worker that kept no record the one cache it left.
        const older = (await caches.keys()).filter((name) => name !== CACHE && name !== OPEN);
        const previous = known.version ? (known.version !== CACHE ? known.version : null) : older.at(-1);
        if (previous && older.includes(previous)) {
            for (const client of await self.clients.matchAll({ includeUncontrolled: true, type: 'all' }))
                known.pages[client.id] ??= previous;
        }
        known.version = CACHE;
        await keep();
    }).then(prune).then(() => self.clients.claim()));
});

let pruning = null;

async function answer(event) {
    const { pages } = await inTurn(record);
    // A page opened, or opened again, gets this version; the page that
    // asked for it may be of an older one.
    const navigation = event.request.mode === 'navigate';
    const own = navigation ? undefined : pages[event.clientId];
    // A worker started by a page of an older version belongs to that version.
    if (own && event.resultingClientId && !pages[event.resultingClientId]) {
        pages[event.resultingClientId] = own;
        event.waitUntil(inTurn(keep));
    }
    // A page of this version (never the navigation itself, while the page
    // it replaces is still there) looks whether older versions can go.
    if (!own && !navigation && Object.keys(pages).length && !pruning) {
        pruning = prune().finally(() => { pruning = null; });
        event.waitUntil(pruning);
    }
    const names = own ? [own, CACHE] : [CACHE, ...new Set(Object.values(pages))];
    for (const cacheName of names) {
        const hit = await caches.match(event.request, { cacheName, ignoreSearch: true });
        if (hit)
            return hit;
    }
    return fetch(event.request);
}

self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET' || new URL(event.request.url).origin !== location.origin)
        return;
    event.respondWith(answer(event));
});
