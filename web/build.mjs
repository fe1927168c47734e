// Builds the 3D page folder: index.html, style.css and one classic script
// (all modules, three.js and the web channel client bundled together).
//   node build.mjs OUT_DIR
// The engine is Chromium 102 (Qt 6.4 WebEngine), hence the target.

import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as esbuild from 'esbuild';

const tu = path.dirname(fileURLToPath(import.meta.url));
const out = process.argv[2];
if (!out) {
  console.error('usage: build.mjs OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(out, { recursive: true });
await esbuild.build({
  entryPoints: [path.join(tu, 'src', 'main.js')],
  bundle: true,
  format: 'iife',
  target: 'chrome102',
  minify: true,
  sourcemap: false,
  legalComments: 'eof',
  logLevel: 'warning',
  outfile: path.join(out, 'viewer3d.js'),
});
for (const f of ['index.html', 'style.css']) fs.copyFileSync(path.join(tu, 'src', f), path.join(out, f));
