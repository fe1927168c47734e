// A static file server on 127.0.0.1 for the page tests: "/" serves the page
// folder, "/_model/" the folder of test models.

import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const TYPY = {
  '.html': 'text/html',
  '.js': 'application/javascript',
  '.css': 'text/css',
  '.json': 'application/json',
  '.glb': 'model/gltf-binary',
};

export function spustiServer(stranka, modely) {
  const server = http.createServer((req, res) => {
    const cesta = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const [zaklad, rel] = cesta.startsWith('/_model/') ? [modely, cesta.slice(8)] : [stranka, cesta.slice(1)];
    const full = path.resolve(zaklad, rel);
    if (!full.startsWith(path.resolve(zaklad) + path.sep) || !fs.existsSync(full) || !fs.statSync(full).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPY[path.extname(full)] ?? 'application/octet-stream' });
    fs.createReadStream(full).pipe(res);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}` }));
  });
}
