// Serves the built site on the loopback only: node web/serve.mjs DIR [PORT]
// Port 0 takes a free port; the address is printed on the first line.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.json': 'application/json',
    '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.ttf': 'font/ttf',
    '.txt': 'text/plain; charset=utf-8',
};

export function serve(root, port = 0) {
    const base = path.resolve(root);
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
        const file = path.join(base, name.endsWith('/') ? `${name}index.html` : name);
        if (!file.startsWith(base + path.sep)) {
            response.writeHead(403).end();
            return;
        }
        fs.readFile(file, (error, data) => {
            if (error) {
                response.writeHead(404, { 'content-type': 'text/plain; charset=utf-8' }).end('Ikke fundet');
                return;
            }
            response.writeHead(200, {
                'content-type': types[path.extname(file)] || 'application/octet-stream',
                'cache-control': 'no-cache',
            }).end(data);
        });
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
