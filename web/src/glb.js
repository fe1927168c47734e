// The parts of a model as the scene builder (model.js) takes them: for each
// part its id, its type, its triangle and line primitives with their world
// matrices. Each primitive's data are plain typed arrays, shared by every
// part that places the same primitive:
//   { pos: Float32Array (x, y, z …), nor: Float32Array or null, idx: indices
//     or null, min: [x, y, z], max: [x, y, z] }
//
// zCache reads the binary glTF of the model cache directly: its nodes are a
// flat list of placed parts (id in the node's extras, an optional matrix, one
// mesh of triangles plus edge lines), its accessors tightly packed in the one
// binary chunk. That skips building a three.js object per node only to merge
// them away again, which is most of the time a large model takes to show.
// Any other file (node hierarchies, other primitive modes or component
// types, extensions …) gives null, and zoSceny takes the scene that three.js's
// GLTFLoader made of it instead.

import * as THREE from 'three';

const TYPY_INDEXOV = { 5121: Uint8Array, 5123: Uint16Array, 5125: Uint32Array };
const TROJUHOLNIKY = 4;
const CIARY = 1;

// The part record a node carries in its extras (the members the page draws
// by), or null; a stand-in's node names it by its index `z` in the file's
// table of records (`tabulka`, asset.extras.zaznamy).
export function zaznamUzla(extras, tabulka = null) {
  let z = extras?.zaznam;
  if (z === undefined && Number.isInteger(extras?.z) && Array.isArray(tabulka)) z = tabulka[extras.z];
  return z && typeof z === 'object' && !Array.isArray(z) ? z : null;
}

// The model offset the writer puts in the asset's extras, or null.
export function offsetSuboru(asset) {
  const o = asset?.extras?.offset_mm;
  return Array.isArray(o) && o.length === 3 && o.every(Number.isFinite) ? o : null;
}

// Part ids come from the node extras (three.js rewrites node names).
export function idUzla(extras) {
  const id = extras?.id;
  if (typeof id === 'string' && id) return id;
  if (typeof id === 'number') return String(id);
  return null;
}

function kusyGlb(buffer) {
  if (!(buffer instanceof ArrayBuffer) || buffer.byteLength < 20) return null;
  const dv = new DataView(buffer);
  if (dv.getUint32(0, true) !== 0x46546c67 || dv.getUint32(4, true) !== 2) return null;
  const dlzka = Math.min(dv.getUint32(8, true), buffer.byteLength);
  let json = null;
  let bin = null;
  for (let o = 12; o + 8 <= dlzka; ) {
    const n = dv.getUint32(o, true);
    const typ = dv.getUint32(o + 4, true);
    if (o + 8 + n > dlzka) return null;
    if (typ === 0x4e4f534a && !json) json = new Uint8Array(buffer, o + 8, n);
    else if (typ === 0x004e4942 && !bin) bin = { od: o + 8, dlzka: n };
    o += 8 + n + ((4 - (n % 4)) % 4);
  }
  return json ? { json, bin } : null;
}

// The node's matrix, or null when it has none (identity); undefined when the
// node places itself some other way.
function maticaUzla(uzol) {
  if (uzol.translation || uzol.rotation || uzol.scale) return undefined;
  if (uzol.matrix === undefined) return null;
  if (!Array.isArray(uzol.matrix) || uzol.matrix.length !== 16 || !uzol.matrix.every(Number.isFinite)) return undefined;
  return new THREE.Matrix4().fromArray(uzol.matrix);
}

export function zCache(buffer) {
  const kusy = kusyGlb(buffer);
  if (!kusy) return null;
  const doc = dokumentGlb(kusy.json);
  return doc ? zDokumentu(doc, buffer, kusy.bin) : null;
}

// The GLB's JSON chunk (bytes) read, or null when it is no document the
// cache's own layout can have.
export function dokumentGlb(json) {
  let doc;
  try {
    doc = JSON.parse(new TextDecoder().decode(json));
  } catch (e) {
    return null;
  }
  if (!doc || typeof doc !== 'object' || doc.extensionsRequired?.length || doc.extensionsUsed?.length) return null;
  return doc;
}

// A GLB fetched in two parts at once (its JSON chunk, then its binary chunk
// with the chunk's header): the header's chunk lengths, or null when
// `hlava` (the first 20 bytes) is no GLB of that kind.
export function hlavaGlb(hlava) {
  if (!(hlava instanceof ArrayBuffer) || hlava.byteLength !== 20) return null;
  const dv = new DataView(hlava);
  if (dv.getUint32(0, true) !== 0x46546c67 || dv.getUint32(4, true) !== 2) return null;
  const dlzka = dv.getUint32(8, true);
  const json = dv.getUint32(12, true);
  if (dv.getUint32(16, true) !== 0x4e4f534a || 20 + json > dlzka) return null;
  return { dlzka, json };
}

// The binary chunk of such a part: its data's place in `buffer` (after the
// chunk's own header), or null.
export function binarnyKus(buffer) {
  if (!(buffer instanceof ArrayBuffer) || buffer.byteLength < 8) return null;
  const dv = new DataView(buffer);
  const n = dv.getUint32(0, true);
  if (dv.getUint32(4, true) !== 0x004e4942 || 8 + n > buffer.byteLength) return null;
  return { od: 8, dlzka: n };
}

// The parts of a read document whose binary chunk lies in `buffer` at
// `bin` ({od, dlzka}; null without one).
export function zDokumentu(doc, buffer, bin) {
  const { accessors = [], bufferViews = [], meshes = [], nodes = [], buffers = [] } = doc;
  if (buffers.length > 1 || (buffers.length === 1 && buffers[0].uri !== undefined)) return null;

  // One accessor as a typed array over the binary chunk, or null when it is
  // not plain: a bufferView of buffer 0, no stride, no sparse part, aligned.
  const pole = (i, Typ, zlozky) => {
    const a = accessors[i];
    if (!a || a.sparse || a.normalized || !bin || !Number.isInteger(a.count) || a.count < 0) return null;
    const v = bufferViews[a.bufferView];
    if (!v || (v.buffer ?? 0) !== 0 || (v.byteStride !== undefined && v.byteStride !== zlozky * Typ.BYTES_PER_ELEMENT))
      return null;
    const od = (v.byteOffset ?? 0) + (a.byteOffset ?? 0);
    const n = a.count * zlozky;
    if (od % Typ.BYTES_PER_ELEMENT || od + n * Typ.BYTES_PER_ELEMENT > (v.byteOffset ?? 0) + v.byteLength) return null;
    if (od + n * Typ.BYTES_PER_ELEMENT > bin.dlzka) return null;
    return new Typ(buffer, bin.od + od, n);
  };
  const vec3 = (i) => {
    const a = accessors[i];
    return a && a.type === 'VEC3' && a.componentType === 5126 ? pole(i, Float32Array, 3) : null;
  };

  // Primitives by their accessors, as the loader shares them.
  const primitivy = new Map();
  const primitiva = (p) => {
    const atr = p.attributes ?? {};
    const kluc = `${p.mode ?? TROJUHOLNIKY}:${p.indices}:${atr.POSITION}:${atr.NORMAL}`;
    if (primitivy.has(kluc)) return primitivy.get(kluc);
    let g = null;
    const pos = vec3(atr.POSITION);
    if (pos && pos.length) {
      g = { pos, nor: null, idx: null, min: null, max: null };
      if (atr.NORMAL !== undefined) {
        g.nor = vec3(atr.NORMAL);
        if (!g.nor || g.nor.length !== pos.length) g = null;
      }
      if (g && p.indices !== undefined) {
        const a = accessors[p.indices];
        const Typ = a && a.type === 'SCALAR' ? TYPY_INDEXOV[a.componentType] : undefined;
        g.idx = Typ ? pole(p.indices, Typ, 1) : null;
        if (!g.idx) g = null;
        else for (let k = 0; k < g.idx.length; k++) if (g.idx[k] * 3 >= pos.length) return null;
      }
      if (g) {
        const a = accessors[atr.POSITION];
        const ok = (b) => Array.isArray(b) && b.length === 3 && b.every(Number.isFinite);
        if (ok(a.min) && ok(a.max)) {
          g.min = a.min;
          g.max = a.max;
        }
      }
    }
    primitivy.set(kluc, g);
    return g;
  };

  const scena = doc.scenes?.[doc.scene ?? 0];
  const poradie = scena ? scena.nodes ?? [] : nodes.map((_, i) => i);
  const tabulka = doc.asset?.extras?.zaznamy ?? null;
  const diely = [];
  const videne = new Set();
  for (const n of poradie) {
    const uzol = nodes[n];
    if (!uzol || (uzol.children && uzol.children.length) || uzol.skin !== undefined) return null;
    const id = idUzla(uzol.extras);
    const matica = maticaUzla(uzol);
    if (matica === undefined) return null;
    // A node without an id or with one seen before is no part of its own.
    if (id === null || videne.has(id)) continue;
    videne.add(id);
    const zaznam = zaznamUzla(uzol.extras, tabulka);
    const diel = { id, typ: uzol.extras?.typ ?? zaznam?.typ ?? '', zaznam, trojuholniky: [], ciary: [] };
    if (uzol.mesh !== undefined) {
      const mesh = meshes[uzol.mesh];
      if (!mesh) return null;
      const m = matica ?? new THREE.Matrix4();
      for (const p of mesh.primitives ?? []) {
        const mode = p.mode ?? TROJUHOLNIKY;
        if (p.targets || (mode !== TROJUHOLNIKY && mode !== CIARY)) return null;
        const g = primitiva(p);
        if (!g || (mode === CIARY && g.idx)) return null;
        (mode === CIARY ? diel.ciary : diel.trojuholniky).push({ g, matica: m });
      }
    }
    diely.push(diel);
  }
  return { diely, offsetMm: offsetSuboru(doc.asset) };
}

// The same from a scene of three.js objects (GLTFLoader's result): the part
// nodes in file order, each with the primitives below it.
export function zoSceny(scene) {
  scene.updateMatrixWorld(true);
  const geometrie = new Map();
  const plocha = (geometria, ciary) => {
    let g = geometrie.get(geometria);
    if (g) return g;
    const p = geometria.getAttribute('position');
    if (!p) return null;
    const ako = (attr) => {
      if (!attr.isInterleavedBufferAttribute && !attr.normalized && attr.array instanceof Float32Array && attr.itemSize === 3)
        return attr.array.subarray(0, attr.count * 3);
      const out = new Float32Array(attr.count * 3);
      for (let k = 0; k < attr.count; k++) {
        out[3 * k] = attr.getX(k);
        out[3 * k + 1] = attr.getY(k);
        out[3 * k + 2] = attr.getZ(k);
      }
      return out;
    };
    const index = geometria.getIndex();
    if (ciary) {
      // Line pairs without an index.
      let pos = ako(p);
      if (index) {
        const out = new Float32Array(index.count * 3);
        for (let k = 0; k < index.count; k++) out.set(pos.subarray(3 * index.getX(k), 3 * index.getX(k) + 3), 3 * k);
        pos = out;
      }
      g = { pos, nor: null, idx: null, min: null, max: null };
    } else {
      if (!geometria.getAttribute('normal')) geometria.computeVertexNormals();
      if (!geometria.boundingBox) geometria.computeBoundingBox();
      const b = geometria.boundingBox;
      g = {
        pos: ako(p),
        nor: ako(geometria.getAttribute('normal')),
        idx: index ? Uint32Array.from({ length: index.count }, (_, k) => index.getX(k)) : null,
        min: [b.min.x, b.min.y, b.min.z],
        max: [b.max.x, b.max.y, b.max.z],
      };
    }
    geometrie.set(geometria, g);
    return g;
  };
  const diely = [];
  const videne = new Set();
  const navstiv = (obj) => {
    const id = idUzla(obj.userData);
    if (id !== null && !videne.has(id)) {
      videne.add(id);
      const diel = { id, typ: obj.userData?.typ ?? '', zaznam: zaznamUzla(obj.userData), trojuholniky: [], ciary: [] };
      obj.traverse((o) => {
        if (!o.geometry) return;
        const ciary = !o.isMesh && (o.isLineSegments || o.isLine);
        if (!o.isMesh && !ciary) return;
        const g = plocha(o.geometry, ciary);
        if (g) (ciary ? diel.ciary : diel.trojuholniky).push({ g, matica: o.matrixWorld.clone() });
      });
      diely.push(diel);
      return;
    }
    for (const child of obj.children) navstiv(child);
  };
  navstiv(scene);
  for (const g of geometrie.keys()) g.dispose();
  return { diely };
}
