// node webifc_tessellate.mjs FILE: opens and meshes FILE with web-ifc (the
// Node build installed under bench/) and prints one JSON line, timed like
// ifc_tessellate (reading, opening, meshing; not the start of the runtime).
import fs from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const WebIFC = require('web-ifc');

const file = process.argv[2];
const api = new WebIFC.IfcAPI();
await api.Init();
const t0 = performance.now();
const data = fs.readFileSync(file);
const id = api.OpenModel(new Uint8Array(data), { COORDINATE_TO_ORIGIN: false });
const t1 = performance.now();
let shapes = 0, triangles = 0;
api.StreamAllMeshes(id, (mesh) => {
    const n = mesh.geometries.size();
    for (let i = 0; i < n; i++) {
        const g = api.GetGeometry(id, mesh.geometries.get(i).geometryExpressID);
        api.GetVertexArray(g.GetVertexData(), g.GetVertexDataSize());
        triangles += api.GetIndexArray(g.GetIndexData(), g.GetIndexDataSize()).length / 3;
        g.delete();
    }
    shapes++;
});
const t2 = performance.now();
api.CloseModel(id);
console.log(JSON.stringify({ file, open_s: (t1 - t0) / 1000, total_s: (t2 - t0) / 1000, shapes, triangles }));
