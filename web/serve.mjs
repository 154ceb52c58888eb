// Serves the built site on the loopback only: node web/serve.mjs DIR [PORT]
// Port 0 takes a free port; the address is printed on the first line.
// A request it cannot read gets 400 and the server goes on; nothing outside
// the site's folder is served, through a link or otherwise. A folder that is
// missing or no folder, or a port that is no port, is refused in Danish
// before the server starts. Connections are held to a number the process's
// descriptors allow, and a connection that says nothing is closed in time,
// so that a new visitor is served however many are held open.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.json': 'application/json',
    '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.ttf': 'font/ttf',
    '.txt': 'text/plain; charset=utf-8',
};

function answer(response, status, type, data) {
    response.writeHead(status, { 'content-type': type, 'content-length': data.length, 'cache-control': 'no-cache' })
        .end(data);
}

const plain = (response, status, text) => answer(response, status, 'text/plain; charset=utf-8', Buffer.from(text));

// The site's path a request names, or null when the request cannot be read:
// a target that is no address, an escape that decodes to no text, a NUL.
function requested(target) {
    let name;
    try {
        name = decodeURIComponent(new URL(target, 'http://127.0.0.1').pathname);
    } catch {
        return null;
    }
    return name.includes('\0') ? null : name;
}

// The file a site's path names, with every link followed, or null when it
// is missing or lies outside the site.
async function inside(base, name) {
    try {
        const file = await fs.promises.realpath(path.join(base, name.endsWith('/') ? `${name}index.html` : name));
        return file.startsWith(base + path.sep) ? file : null;
    } catch {
        return null;
    }
}

// The most connections held open at once: well below the process's
// descriptors (ulimit -n), leaving room for the files being read.
function connectionLimit() {
    let descriptors = 1024;
    try {
        const line = fs.readFileSync('/proc/self/limits', 'utf8').match(/^Max open files\s+(\d+)/m);
        if (line)
            descriptors = Number(line[1]);
    } catch {
        // No such table on this system: the usual default.
    }
    return Math.max(4, Math.min(512, Math.floor(descriptors / 2) - 16));
}

// A refusal to start, in the person's words.
export class Refusal extends Error {}

// The port a command line names: a whole number from 0 to 65535.
export function portOf(text) {
    if (!/^\d{1,5}$/.test(text) || Number(text) > 65535)
        throw new Refusal(`Porten "${text}" kan ikke bruges; angiv et tal fra 0 til 65535 (0 tager en ledig port).`);
    return Number(text);
}

async function siteFolder(root) {
    let base;
    try {
        base = await fs.promises.realpath(root);
    } catch {
        throw new Refusal(`Mappen "${root}" med siden findes ikke; byg siden først (./build.sh web).`);
    }
    if (!(await fs.promises.stat(base)).isDirectory())
        throw new Refusal(`"${root}" er ingen mappe; angiv mappen med den byggede side.`);
    return base;
}

// Keeps the open connections within limit: a new one pushes out the oldest
// that is not being answered (one held open without a request, or idle
// between requests); when every one is being answered, the new one is told
// 503 and closed.
function holdConnections(server, limit) {
    const open = new Set();
    server.on('connection', (socket) => {
        socket.answering = 0;
        if (open.size >= limit) {
            const oldest = [...open].find((held) => held.answering === 0);
            if (oldest) {
                oldest.destroy();
            } else {
                const busy = Buffer.from('Serveren er optaget');
                socket.end(Buffer.concat([Buffer.from('HTTP/1.1 503 Service Unavailable\r\n' +
                    `Content-Type: text/plain; charset=utf-8\r\nContent-Length: ${busy.length}\r\n` +
                    'Connection: close\r\n\r\n'), busy]));
                return;
            }
        }
        open.add(socket);
        socket.once('close', () => open.delete(socket));
    });
    server.on('request', (request, response) => {
        const socket = request.socket;
        socket.answering++;
        response.once('close', () => { socket.answering--; });
    });
}

export async function serve(root, port = 0, limit = connectionLimit()) {
    const base = await siteFolder(root);
    const server = http.createServer({
        // A request's head must come within 10 s, and the whole request
        // within 30 s; an idle kept-alive connection is closed after 5 s.
        headersTimeout: 10000, requestTimeout: 30000, keepAliveTimeout: 5000,
        connectionsCheckingInterval: 1000,
    }, async (request, response) => {
        try {
            const name = requested(request.url);
            if (name === null) {
                plain(response, 400, 'Forkert forespørgsel');
                return;
            }
            const file = await inside(base, name);
            const data = file && await fs.promises.readFile(file).catch(() => null);
            if (!data) {
                plain(response, 404, 'Ikke fundet');
                return;
            }
            answer(response, 200, types[path.extname(file)] || 'application/octet-stream', data);
        } catch {
            if (response.headersSent)
                response.destroy();
            else
                plain(response, 500, 'Fejl i serveren');
        }
    });
    holdConnections(server, limit);
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', () => resolve(server));
    });
}

if (import.meta.url === `file://${process.argv[1]}`) {
    const portText = process.argv[3] ?? '8080';
    try {
        const server = await serve(process.argv[2] || 'build/web', portOf(portText));
        console.log(`Korvatin i browseren: http://127.0.0.1:${server.address().port}/`);
    } catch (error) {
        console.error(error instanceof Refusal ? error.message
            : error.code === 'EADDRINUSE'
            ? `Port ${portText} er optaget; er siden allerede startet? Stop den anden server og kør igen.`
            : error.code === 'EACCES'
            ? `Port ${portText} må ikke bruges af denne bruger; vælg en port over 1023.`
            : `Siden kunne ikke startes (${error.code ?? error.name}).`);
        process.exit(1);
    }
}
