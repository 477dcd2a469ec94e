// Serves one folder on 127.0.0.1 for the browser test: files only, nothing outside the folder.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import path from 'node:path';

const types = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.json': 'application/json',
    '.css': 'text/css',
    '.png': 'image/png',
    '.data': 'application/octet-stream',
};

export async function serveFolder(root) {
    const base = path.resolve(root);
    const server = createServer(async (request, response) => {
        const reply = (status, text) => {
            response.writeHead(status, { 'content-type': 'text/plain' });
            response.end(text);
        };
        if (request.method !== 'GET' && request.method !== 'HEAD') return reply(405, 'GET only');
        let name;
        try {
            name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
        } catch {
            return reply(400, 'bad address');
        }
        if (name.endsWith('/')) name += 'index.html';
        const file = path.resolve(base, '.' + name);
        if (file !== base && !file.startsWith(base + path.sep)) return reply(403, 'outside the page');
        try {
            const body = await readFile(file);
            response.writeHead(200, {
                'content-type': types[path.extname(file)] ?? 'application/octet-stream',
                'cache-control': 'no-store',
            });
            response.end(request.method === 'HEAD' ? undefined : body);
        } catch {
            reply(404, 'not found');
        }
    });
    await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(0, '127.0.0.1', resolve);
    });
    return { server, origin: `http://127.0.0.1:${server.address().port}` };
}
