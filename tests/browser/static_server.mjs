// Serves one folder on 127.0.0.1 for the browser test: files only, nothing outside the folder.
// A file's gzip copy (NAME.gz, made by the build) is sent in its place to a browser that takes it,
// as a real server would. Tests of failures can hide files, cut them short, or add pages:
//   serveFolder(root, { hide: ['dressup.js'], truncate: { 'dressup.wasm': 4096 }, extra: { '/frame.html': html } })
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
    '.webmanifest': 'application/manifest+json',
    '.ico': 'image/x-icon',
};

export async function serveFolder(root, { hide = [], truncate = {}, extra = {}, port = 0 } = {}) {
    const base = path.resolve(root);
    const served = [];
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
        served.push(name);
        const headers = { 'content-type': types[path.extname(name)] ?? 'application/octet-stream', 'cache-control': 'no-store' };
        if (extra[name] !== undefined) {
            response.writeHead(200, headers);
            return response.end(request.method === 'HEAD' ? undefined : extra[name]);
        }
        const file = path.resolve(base, '.' + name);
        if (file !== base && !file.startsWith(base + path.sep)) return reply(403, 'outside the page');
        const short = name.slice(1);
        if (hide.includes(short)) return reply(404, 'not found');
        try {
            let body;
            if (truncate[short] !== undefined) {
                body = (await readFile(file)).subarray(0, truncate[short]);
            } else if (/\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
                try {
                    body = await readFile(file + '.gz');
                    headers['content-encoding'] = 'gzip';
                    headers.vary = 'Accept-Encoding';
                } catch {
                    body = undefined;
                }
            }
            body ??= await readFile(file);
            headers['content-length'] = body.length;
            response.writeHead(200, headers);
            response.end(request.method === 'HEAD' ? undefined : body);
        } catch {
            reply(404, 'not found');
        }
    });
    await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', resolve);
    });
    return { server, origin: `http://127.0.0.1:${server.address().port}`, served };
}
