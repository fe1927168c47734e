// Small 3D models for the page's tests, written in the cache's format: a
// binary glTF file (one mesh per product, one node per part with the part id
// in the node's extras) and its JSON sidecar.
//
//   node make_fixture.mjs OUT_DIR            the standard test model
//   node make_fixture.mjs OUT_DIR --grid N   N parts in a grid (speed tests)
//
// Products are built from boxes in CAD millimetres (Z up); the files hold
// them in the glTF frame (Y up, metres): CAD (x, y, z) becomes (x, z, -y).

import fs from 'node:fs';
import path from 'node:path';

// ------------------------------------------------------------ geometry

function boxMesh(boxes) {
  // boxes: [[x0, y0, z0, x1, y1, z1], ...] in CAD millimetres
  const verts = [];
  const normals = [];
  const indices = [];
  const edges = [];
  for (const [x0, y0, z0, x1, y1, z1] of boxes) {
    const faces = [
      [[1, 0, 0], [[x1, y0, z0], [x1, y1, z0], [x1, y1, z1], [x1, y0, z1]]],
      [[-1, 0, 0], [[x0, y1, z0], [x0, y0, z0], [x0, y0, z1], [x0, y1, z1]]],
      [[0, 1, 0], [[x1, y1, z0], [x0, y1, z0], [x0, y1, z1], [x1, y1, z1]]],
      [[0, -1, 0], [[x0, y0, z0], [x1, y0, z0], [x1, y0, z1], [x0, y0, z1]]],
      [[0, 0, 1], [[x0, y0, z1], [x1, y0, z1], [x1, y1, z1], [x0, y1, z1]]],
      [[0, 0, -1], [[x0, y1, z0], [x1, y1, z0], [x1, y0, z0], [x0, y0, z0]]],
    ];
    for (const [n, quad] of faces) {
      const base = verts.length / 3;
      for (const p of quad) {
        verts.push(...p);
        normals.push(...n);
      }
      indices.push(base, base + 1, base + 2, base, base + 2, base + 3);
    }
    const c = [
      [x0, y0, z0], [x1, y0, z0], [x1, y1, z0], [x0, y1, z0],
      [x0, y0, z1], [x1, y0, z1], [x1, y1, z1], [x0, y1, z1],
    ];
    for (const [a, b] of [[0, 1], [1, 2], [2, 3], [3, 0], [4, 5], [5, 6], [6, 7], [7, 4], [0, 4], [1, 5], [2, 6], [3, 7]])
      edges.push(...c[a], ...c[b]);
  }
  return { verts, normals, indices, edges };
}

// CAD point or direction -> glTF frame
const toGltf = ([x, y, z]) => [x, z, -y];

function matMul(a, b) {
  const r = [[0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0]];
  for (let i = 0; i < 4; i++) for (let j = 0; j < 4; j++) for (let k = 0; k < 4; k++) r[i][j] += a[i][k] * b[k][j];
  return r;
}

const R4 = [[1, 0, 0, 0], [0, 0, 1, 0], [0, -1, 0, 0], [0, 0, 0, 1]];
const R4T = [[1, 0, 0, 0], [0, 0, -1, 0], [0, 1, 0, 0], [0, 0, 0, 1]];

// CAD placement (rotation rows, translation in mm) -> both matrices
function placement(rot, t) {
  const cad = [
    [rot[0][0], rot[0][1], rot[0][2], t[0]],
    [rot[1][0], rot[1][1], rot[1][2], t[1]],
    [rot[2][0], rot[2][1], rot[2][2], t[2]],
    [0, 0, 0, 1],
  ];
  const metres = cad.map((row) => [row[0], row[1], row[2], row[3] / 1000]);
  metres[3] = [0, 0, 0, 1];
  return { cad, gltf: matMul(matMul(R4, metres), R4T) };
}

function apply(m, p) {
  return [0, 1, 2].map((i) => m[i][0] * p[0] + m[i][1] * p[1] + m[i][2] * p[2] + m[i][3]);
}

const IDENTITY = [[1, 0, 0], [0, 1, 0], [0, 0, 1]];

// ------------------------------------------------------------ the model

// products: {key: {meno, boxes, edges: bool}}
// parts: [{id, meno, typ, produkt, rot, t, druh, profil, trieda, material, zostava, mark, riadok}]
export function buildModel({ products, parts, skrutky = [], offset = null }) {
  const meshes = {};
  for (const [key, p] of Object.entries(products)) meshes[key] = boxMesh(p.boxes);

  // world boxes in CAD mm before re-centring
  const world = parts.map((part) => {
    const m = placement(part.rot ?? IDENTITY, part.t ?? [0, 0, 0]).cad;
    const v = meshes[part.produkt].verts;
    const min = [Infinity, Infinity, Infinity];
    const max = [-Infinity, -Infinity, -Infinity];
    for (let i = 0; i < v.length; i += 3) {
      const w = apply(m, [v[i], v[i + 1], v[i + 2]]);
      for (let k = 0; k < 3; k++) {
        min[k] = Math.min(min[k], w[k]);
        max[k] = Math.max(max[k], w[k]);
      }
    }
    return { min, max };
  });
  const all = { min: [Infinity, Infinity, Infinity], max: [-Infinity, -Infinity, -Infinity] };
  for (const b of world)
    for (let k = 0; k < 3; k++) {
      all.min[k] = Math.min(all.min[k], b.min[k]);
      all.max[k] = Math.max(all.max[k], b.max[k]);
    }
  const off = offset ?? [(all.min[0] + all.max[0]) / 2, (all.min[1] + all.max[1]) / 2, all.min[2]];

  // ---- GLB
  const chunks = [];
  let byteOffset = 0;
  const bufferViews = [];
  const accessors = [];
  const addView = (bytes, target) => {
    const idx = bufferViews.length;
    bufferViews.push({ buffer: 0, byteOffset, byteLength: bytes.length, target });
    const pad = (4 - (bytes.length % 4)) % 4;
    chunks.push(Buffer.from(bytes), Buffer.alloc(pad));
    byteOffset += bytes.length + pad;
    return idx;
  };
  const meshIndex = {};
  const gltfMeshes = [];
  for (const [key, p] of Object.entries(products)) {
    const m = meshes[key];
    const n = m.verts.length / 3;
    const pos = new Float32Array(m.verts.length);
    const nor = new Float32Array(m.normals.length);
    for (let i = 0; i < n; i++) {
      const g = toGltf([m.verts[3 * i], m.verts[3 * i + 1], m.verts[3 * i + 2]]).map((x) => x / 1000);
      pos.set(g, 3 * i);
      nor.set(toGltf([m.normals[3 * i], m.normals[3 * i + 1], m.normals[3 * i + 2]]), 3 * i);
    }
    const min = [Infinity, Infinity, Infinity];
    const max = [-Infinity, -Infinity, -Infinity];
    for (let i = 0; i < pos.length; i++) {
      min[i % 3] = Math.min(min[i % 3], pos[i]);
      max[i % 3] = Math.max(max[i % 3], pos[i]);
    }
    const wide = n > 65535;
    const idx = wide ? new Uint32Array(m.indices) : new Uint16Array(m.indices);
    const a = accessors.length;
    const vPos = addView(new Uint8Array(pos.buffer), 34962);
    const vNor = addView(new Uint8Array(nor.buffer), 34962);
    const vIdx = addView(new Uint8Array(idx.buffer), 34963);
    accessors.push({ bufferView: vPos, componentType: 5126, count: n, type: 'VEC3', min, max });
    accessors.push({ bufferView: vNor, componentType: 5126, count: n, type: 'VEC3' });
    accessors.push({ bufferView: vIdx, componentType: wide ? 5125 : 5123, count: m.indices.length, type: 'SCALAR' });
    const primitives = [{ attributes: { POSITION: a, NORMAL: a + 1 }, indices: a + 2, material: 1, mode: 4 }];
    if (p.edges !== false && m.edges.length) {
      const e = new Float32Array(m.edges.length);
      for (let i = 0; i < m.edges.length; i += 3)
        e.set(toGltf([m.edges[i], m.edges[i + 1], m.edges[i + 2]]).map((x) => x / 1000), i);
      const vE = addView(new Uint8Array(e.buffer), 34962);
      accessors.push({ bufferView: vE, componentType: 5126, count: m.edges.length / 3, type: 'VEC3' });
      primitives.push({ attributes: { POSITION: accessors.length - 1 }, material: 0, mode: 1 });
    }
    meshIndex[key] = gltfMeshes.length;
    gltfMeshes.push({ name: p.meno ?? key, primitives });
  }

  const lin = (c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
  const nodes = [];
  const instancie = [];
  const diely = [];
  const riadky = [];
  const podlaId = {};
  const rowKeys = new Map();
  parts.forEach((part, i) => {
    const t = (part.t ?? [0, 0, 0]).map((x, k) => x - off[k]);
    const pl = placement(part.rot ?? IDENTITY, t);
    const node = {
      name: part.id,
      mesh: meshIndex[part.produkt],
      extras: { id: part.id, meno: part.meno ?? part.id, typ: part.typ ?? 'IfcBeam', produkt: part.produkt },
    };
    const isIdentity = pl.gltf.every((row, r) => row.every((v, c) => Math.abs(v - (r === c ? 1 : 0)) <= 1e-9));
    if (!isIdentity) {
      const cm = [];
      for (let c = 0; c < 4; c++) for (let r = 0; r < 4; r++) cm.push(pl.gltf[r][c]);
      node.matrix = cm;
    }
    nodes.push(node);
    instancie.push({
      id: part.id,
      meno: part.meno ?? part.id,
      typ: part.typ ?? 'IfcBeam',
      druh: part.druh ?? 'profil',
      produkt: part.produkt,
      matrix: pl.gltf,
      cad_matrix: pl.cad,
    });
    const b = world[i];
    diely.push({
      id: part.id,
      meno: part.meno ?? part.id,
      typ: part.typ ?? 'IfcBeam',
      rodic: null,
      mark: part.mark ?? part.id,
      trieda: part.trieda ?? null,
      profil: part.profil ?? '',
      profil_rodina: part.profil_rodina ?? 'iné',
      material: part.material ?? '',
      druh: part.druh ?? 'profil',
      zostava: part.zostava ?? null,
      bez_zostavy: part.zostava == null,
      bbox_min_mm: b.min.map((x, k) => x - off[k]),
      bbox_max_mm: b.max.map((x, k) => x - off[k]),
      trojuholniky: meshes[part.produkt].indices.length / 3,
      produkt: part.produkt,
      kruhy: [],
    });
    if (part.riadok) {
      const k = JSON.stringify(part.riadok);
      if (!rowKeys.has(k)) {
        rowKeys.set(k, riadky.length);
        riadky.push(part.riadok);
      }
      podlaId[part.id] = rowKeys.get(k);
    }
  });

  const doc = {
    asset: { version: '2.0', generator: 'Velbrant model3d', extras: { offset_mm: off, verzia: 'test' } },
    scene: 0,
    scenes: [{ nodes: nodes.map((_, i) => i) }],
    nodes,
    meshes: gltfMeshes,
    materials: [
      { name: 'vlb3d_hrany', pbrMetallicRoughness: { baseColorFactor: [0, 0, 0, 1], metallicFactor: 0, roughnessFactor: 1 } },
      {
        name: 'vlb3d_diel',
        pbrMetallicRoughness: {
          baseColorFactor: [lin(0.72), lin(0.75), lin(0.78), 1],
          metallicFactor: 0.15,
          roughnessFactor: 0.55,
        },
      },
    ],
    accessors,
    bufferViews,
    buffers: [{ byteLength: byteOffset }],
  };
  let json = Buffer.from(JSON.stringify(doc), 'utf8');
  const jpad = (4 - (json.length % 4)) % 4;
  json = Buffer.concat([json, Buffer.alloc(jpad, 0x20)]);
  const bin = Buffer.concat(chunks);
  const header = Buffer.alloc(12);
  header.write('glTF', 0, 'ascii');
  header.writeUInt32LE(2, 4);
  header.writeUInt32LE(28 + json.length + bin.length, 8);
  const jh = Buffer.alloc(8);
  jh.writeUInt32LE(json.length, 0);
  jh.write('JSON', 4, 'ascii');
  const bh = Buffer.alloc(8);
  bh.writeUInt32LE(bin.length, 0);
  bh.write('BIN\0', 4, 'binary');
  const glb = Buffer.concat([header, jh, json, bh, bin]);

  // ---- sidecar
  const zostavy = {};
  for (const d of diely) {
    const k = d.zostava || d.id;
    zostavy[k] ??= { id: k, mark: '', hmotnost: null, main_part: '', diely: [] };
    zostavy[k].diely.push(d.id);
  }
  const produkty = {};
  for (const [key, p] of Object.entries(products))
    produkty[key] = { meno: p.meno ?? key, kruhy: [], verts: meshes[key].verts, faces: meshes[key].indices };
  const sidecar = {
    verzia: 'test',
    zdroj: 'test.ifc',
    kvalita: 'hruba',
    zrusene: false,
    offset_mm: off,
    bbox_min_mm: all.min.map((x, k) => x - off[k]),
    bbox_max_mm: all.max.map((x, k) => x - off[k]),
    pocet_dielov: diely.length,
    pocet_trojuholnikov: diely.reduce((s, d) => s + d.trojuholniky, 0),
    diely,
    strom: { id: 'root', meno: 'Model', typ: 'root', deti: [] },
    zostavy,
    instancie,
    vlastnosti: { riadky, podla_id: podlaId },
    skrutky: skrutky.map((s) => ({ ...s, p0: s.p0.map((x, k) => x - off[k]), p1: s.p1.map((x, k) => x - off[k]) })),
    diery: {},
    produkty,
    casy: {},
  };
  return { glb, json: JSON.stringify(sidecar, null, 1), offset: off, sidecar };
}

// Rotations (rows) used below.
const PLATE_ON_X = [[0, 0, 1], [1, 0, 0], [0, 1, 0]]; // local z (thickness) along CAD x
const BOLT_ALONG_MINUS_X = [[0, 0, -1], [-1, 0, 0], [0, 1, 0]]; // local z (shank) along CAD -x

// The standard test model: an HEA200 beam with two end plates and one bolt
// (assembly "A1"), and a loose RHS column. Ids carry characters that three.js
// would change in node names.
export const IDS = {
  beam: 'Beam 1/A:x.y',
  plate1: '3kqX$plate[1]',
  plate2: '3kqX$plate[2]',
  bolt: '2O2Fr$t4X7#0',
  column: 'Column RHS',
};

export function standardModel() {
  const products = {
    P_HEA: { meno: 'HEA200', boxes: [[0, -100, 0, 2000, 100, 10], [0, -100, 180, 2000, 100, 190], [0, -3, 10, 2000, 3, 180]] },
    P_PL: { meno: 'PL10*250', boxes: [[0, 0, 0, 250, 200, 10]] },
    BOLT_16x60: { meno: 'M16x60', boxes: [[-12, -12, 0, 12, 12, 10], [-8, -8, 0, 8, 8, 60]], edges: false },
    P_RHS: { meno: 'RHS100x50x5', boxes: [[0, 0, 0, 100, 50, 1500]] },
  };
  const riadokBeam = { mark: 'B1', profil: 'HEA200', dlzka: 2000, profil_rozmery: { h: 190, b: 200, tw: 6.5, tf: 10, r: 18 } };
  const riadokPlate = { mark: 'P1', profil: 'PL10*250', dlzka: 250 };
  const riadokCol = { mark: 'C1', profil: 'RHS100x50x5', dlzka: 1500, profil_rozmery: { h: 100, b: 50, t: 5 } };
  const parts = [
    { id: IDS.beam, produkt: 'P_HEA', t: [0, 0, 0], typ: 'IfcBeam', druh: 'profil', profil: 'HEA200', profil_rodina: 'HEA', trieda: '2', material: 'S355', zostava: 'A1', mark: 'B1', riadok: riadokBeam },
    { id: IDS.plate1, produkt: 'P_PL', rot: PLATE_ON_X, t: [-10, -125, -5], typ: 'IfcPlate', druh: 'plech', profil: 'PL10*250', profil_rodina: 'PL', trieda: '3', material: 'S235', zostava: 'A1', mark: 'P1', riadok: riadokPlate },
    { id: IDS.plate2, produkt: 'P_PL', rot: PLATE_ON_X, t: [2000, -125, -5], typ: 'IfcPlate', druh: 'plech', profil: 'PL10*250', profil_rodina: 'PL', trieda: '3', material: 'S235', zostava: 'A1', mark: 'P1', riadok: riadokPlate },
    { id: IDS.bolt, produkt: 'BOLT_16x60', rot: BOLT_ALONG_MINUS_X, t: [2040, 60, 100], typ: 'IfcMechanicalFastener', druh: 'skrutka', profil: 'M16', trieda: '8.8', zostava: 'A1', mark: 'M16' },
    { id: IDS.column, produkt: 'P_RHS', t: [1000, 900, -5], typ: 'IfcColumn', druh: 'profil', profil: 'RHS100x50x5', profil_rodina: 'SHS/RHS', trieda: '1', material: 'S355', mark: 'C1', riadok: riadokCol },
  ];
  const skrutky = [{ id: IDS.bolt, d_mm: 16, L_mm: 60, pset_hole: 18, p0: [2040, 60, 100], p1: [1980, 60, 100] }];
  return buildModel({ products, parts, skrutky });
}

// N parts in a square grid: mostly unique I-sections and plates, every
// fourth part a bolt sharing one product, in assemblies of ten.
export function gridModel(n) {
  const products = { BOLT_20x80: { meno: 'M20x80', boxes: [[-15, -15, 0, 15, 15, 12], [-10, -10, 0, 10, 10, 80]], edges: false } };
  const parts = [];
  const side = Math.ceil(Math.sqrt(n));
  const profiles = ['HEA200', 'IPE300', 'PL10', 'RHS100x50x5', 'L50x5', 'U100', 'HEB300'];
  for (let i = 0; i < n; i++) {
    const gx = (i % side) * 1500;
    const gy = Math.floor(i / side) * 1500;
    const id = `P${i}`;
    if (i % 4 === 3) {
      parts.push({ id, produkt: 'BOLT_20x80', t: [gx + 400, gy + 400, 300], typ: 'IfcMechanicalFastener', druh: 'skrutka', profil: 'M20', zostava: `A${Math.floor(i / 10)}` });
      continue;
    }
    const key = `G${i}`;
    const len = 600 + (i % 13) * 50;
    products[key] = { meno: key, boxes: [[0, -100, 0, len, 100, 12], [0, -100, 188, len, 100, 200], [0, -4, 12, len, 4, 188]] };
    const profil = profiles[i % profiles.length];
    parts.push({ id, produkt: key, t: [gx, gy, 0], druh: profil.startsWith('PL') ? 'plech' : 'profil', profil, trieda: String(i % 5), material: i % 2 ? 'S355' : 'S235', zostava: `A${Math.floor(i / 10)}` });
  }
  return buildModel({ products, parts });
}

export function writeModel(dir, model, name = 'model') {
  fs.mkdirSync(dir, { recursive: true });
  fs.writeFileSync(path.join(dir, `${name}.glb`), model.glb);
  fs.writeFileSync(path.join(dir, `${name}.json`), model.json);
}

if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname)) {
  const [dir, flag, count] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: make_fixture.mjs OUT_DIR [--grid N]');
    process.exit(2);
  }
  writeModel(dir, flag === '--grid' ? gridModel(Number(count)) : standardModel());
}
