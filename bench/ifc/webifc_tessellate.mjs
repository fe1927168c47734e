// node webifc_tessellate.mjs FILE: opens and meshes FILE with web-ifc (the
// Node build installed under bench/) and prints one JSON line, timed like
// ifc_tessellate (reading, opening, meshing; not the start of the runtime).
// node webifc_tessellate.mjs --products FILE: the same line after one line
// per product as ifc_tessellate --products prints them: the volume and the
// world box in millimetres, computed from the triangles (Z up, as in the
// file), circles divided finely.
import fs from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const WebIFC = require('web-ifc');

const products = process.argv[2] === '--products';
const file = process.argv[products ? 3 : 2];
const api = new WebIFC.IfcAPI();
await api.Init();
// web-ifc writes its diagnostics to the console; the output here is JSON.
if (api.SetLogLevel) api.SetLogLevel(WebIFC.LogLevel ? WebIFC.LogLevel.LOG_LEVEL_OFF : 6);
const t0 = performance.now();
const data = fs.readFileSync(file);
// --products divides circles finely, as ifc_tessellate --products does.
const id = api.OpenModel(new Uint8Array(data), { COORDINATE_TO_ORIGIN: false, ...(products ? { CIRCLE_SEGMENTS: 64 } : {}) });
const t1 = performance.now();
// web-ifc turns the model Y up (x, z, -y) in every placement and may move it
// by its coordination matrix: both undone bring the triangles back into the
// file's frame.
const Y_UP_TO_Z_UP = [1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1];
const back = products ? multiply(Y_UP_TO_Z_UP, inverse(api.GetCoordinationMatrix(id))) : null;
let shapes = 0, triangles = 0;
// With --products the triangles are copied out (the arrays are views into
// web-ifc's memory) and measured after the clock has stopped.
const kept = [];
api.StreamAllMeshes(id, (mesh) => {
    const n = mesh.geometries.size();
    const parts = [];
    let count = 0;
    for (let i = 0; i < n; i++) {
        const placed = mesh.geometries.get(i);
        const g = api.GetGeometry(id, placed.geometryExpressID);
        const verts = api.GetVertexArray(g.GetVertexData(), g.GetVertexDataSize());
        const index = api.GetIndexArray(g.GetIndexData(), g.GetIndexDataSize());
        count += index.length / 3;
        if (products) parts.push({ m: Array.from(placed.flatTransformation), verts: verts.slice(), index: index.slice() });
        g.delete();
    }
    triangles += count;
    shapes++;
    if (products) kept.push({ expressID: mesh.expressID, parts, count });
});
const t2 = performance.now();
for (const k of kept) console.log(JSON.stringify(product(k)));
api.CloseModel(id);
console.log(JSON.stringify({ file, open_s: (t1 - t0) / 1000, total_s: (t2 - t0) / 1000, shapes, triangles }));

// Volume about the box's centre and box of a product's triangles.
function product({ expressID, parts, count }) {
    const world = [];  // [x, y, z] per vertex, millimetres
    const faces = [];
    for (const { m, verts, index } of parts) {
        const t = multiply(back, m);
        const base = world.length;
        for (let k = 0; k + 5 < verts.length; k += 6) world.push(apply(t, verts[k], verts[k + 1], verts[k + 2]));
        for (let k = 0; k < index.length; k++) faces.push(base + index[k]);
    }
    const lo = [Infinity, Infinity, Infinity], hi = [-Infinity, -Infinity, -Infinity];
    for (const p of world) for (let a = 0; a < 3; a++) { lo[a] = Math.min(lo[a], p[a]); hi[a] = Math.max(hi[a], p[a]); }
    const c = [0, 1, 2].map((a) => (lo[a] + hi[a]) / 2);
    let volume = 0;
    for (let t = 0; t + 2 < faces.length; t += 3) {
        const [a, b, d] = [faces[t], faces[t + 1], faces[t + 2]].map((k) => world[k].map((v, i) => v - c[i]));
        volume += (a[0] * (b[1] * d[2] - b[2] * d[1]) - a[1] * (b[0] * d[2] - b[2] * d[0]) + a[2] * (b[0] * d[1] - b[1] * d[0])) / 6;
    }
    let type = '', gid = '';
    try {
        type = api.GetNameFromTypeCode(api.GetLineType(id, expressID)) ?? '';
        gid = api.GetLine(id, expressID)?.GlobalId?.value ?? '';
    } catch { /* a product web-ifc cannot describe keeps empty names */ }
    return { id: expressID, type, gid, triangles: count, volume, bbox: [...lo, ...hi] };
}

// 4x4 matrices stored column by column, as web-ifc gives them.
function multiply(a, b) {
    const out = new Array(16).fill(0);
    for (let r = 0; r < 4; r++) for (let c = 0; c < 4; c++) for (let k = 0; k < 4; k++) out[c * 4 + r] += a[k * 4 + r] * b[c * 4 + k];
    return out;
}

// Metres (web-ifc's unit) to millimetres.
function apply(m, x, y, z) {
    return [0, 1, 2].map((r) => 1000 * (m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r]));
}

// A rigid motion's inverse: the rotation transposed, the shift turned back.
function inverse(m) {
    const out = new Array(16).fill(0);
    for (let r = 0; r < 3; r++) for (let c = 0; c < 3; c++) out[c * 4 + r] = m[r * 4 + c];
    for (let r = 0; r < 3; r++) out[12 + r] = -(out[r] * m[12] + out[4 + r] * m[13] + out[8 + r] * m[14]);
    out[15] = 1;
    return out;
}
