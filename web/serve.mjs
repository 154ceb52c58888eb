// Serves the built site on the loopback only: node web/serve.mjs DIR [PORT]
// Port 0 takes a free port; the address is printed on the first line.
// A request it cannot read gets 400 and the server goes on; nothing outside
// the site's folder is served, through a link or otherwise.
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

export async function serve(root, port = 0) {
    const base = await fs.promises.realpath(root);
    const server = http.createServer(async (request, response) => {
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
    return new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', () => resolve(server));
    });
}

if (import.meta.url === `file://${process.argv[1]}`) {
    const port = Number(process.argv[3] ?? 8080);
    try {
        const server = await serve(process.argv[2] || 'build/web', port);
        console.log(`Korvatin i browseren: http://127.0.0.1:${server.address().port}/`);
    } catch (error) {
        console.error(error.code === 'EADDRINUSE'
            ? `Port ${port} er optaget; er siden allerede startet? Stop den anden server og kør igen.`
            : `Siden kunne ikke startes: ${error.message}`);
        process.exit(1);
    }
}
