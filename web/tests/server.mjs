// A static file server on 127.0.0.1 for the page tests: "/" serves the page
// folder, "/_model/" the folder of test models, with the byte ranges
// "?od=A&po=B" the program's scheme serves; "/_cele/" the same models as
// whole files only (a query is ignored), as a plain server would.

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
    const adresa = new URL(req.url, 'http://x');
    const cesta = decodeURIComponent(adresa.pathname);
    const cele = cesta.startsWith('/_cele/');
    const [zaklad, rel] = cesta.startsWith('/_model/')
      ? [modely, cesta.slice(8)]
      : cele
        ? [modely, cesta.slice(7)]
        : [stranka, cesta.slice(1)];
    const full = path.resolve(zaklad, rel);
    if (!full.startsWith(path.resolve(zaklad) + path.sep) || !fs.existsSync(full) || !fs.statSync(full).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    const typ = TYPY[path.extname(full)] ?? 'application/octet-stream';
    if (!cele && adresa.search) {
      const od = Number(adresa.searchParams.get('od'));
      const po = Number(adresa.searchParams.get('po'));
      const velkost = fs.statSync(full).size;
      if (!Number.isInteger(od) || !Number.isInteger(po) || od < 0 || od > po || po > velkost) {
        res.writeHead(404);
        res.end();
        return;
      }
      res.writeHead(200, { 'Content-Type': typ });
      if (po === od) res.end();
      else fs.createReadStream(full, { start: od, end: po - 1 }).pipe(res);
      return;
    }
    res.writeHead(200, { 'Content-Type': typ });
    fs.createReadStream(full).pipe(res);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}` }));
  });
}
