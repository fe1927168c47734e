// Turns the parts of a model (glb.js) into few draw calls. Products used by
// many parts (bolts, repeated members) become instanced meshes; all other
// triangles are merged, already placed, into large buffers, and all edge
// lines into line buffers (after the first frame). Every vertex or instance carries its part's index
// (see material.js).

import * as THREE from 'three';

import { StavDielov, materialDielov, materialHran, materialVyberu } from './material.js';

// A product placed at least this often is drawn instanced.
export const MIN_INSTANCII = 8;
// Vertices per merged buffer.
const MAX_VRCHOLOV = 1 << 21;

// A primitive's bounds in its own frame, from the file or from its points.
function hraniceGeometrie(g) {
  if (!g.min || !g.max) {
    const min = [Infinity, Infinity, Infinity];
    const max = [-Infinity, -Infinity, -Infinity];
    const p = g.pos;
    for (let k = 0; k < p.length; k += 3)
      for (let j = 0; j < 3; j++) {
        const v = p[k + j];
        if (v < min[j]) min[j] = v;
        if (v > max[j]) max[j] = v;
      }
    g.min = min;
    g.max = max;
  }
  if (!g.box) g.box = new THREE.Box3(new THREE.Vector3(...g.min), new THREE.Vector3(...g.max));
  return g.box;
}

// Writes the placed points of `pos` (x, y, z …) to `out` from element `o` on;
// returns the bounds of what was written grown into `box` ([6]: min, max).
function umiestni(pos, m, out, o, box) {
  const e = m.elements;
  const afinna = e[3] === 0 && e[7] === 0 && e[11] === 0 && e[15] === 1;
  let [x0, y0, z0, x1, y1, z1] = box;
  for (let k = 0; k < pos.length; k += 3) {
    const x = pos[k];
    const y = pos[k + 1];
    const z = pos[k + 2];
    let px = e[0] * x + e[4] * y + e[8] * z + e[12];
    let py = e[1] * x + e[5] * y + e[9] * z + e[13];
    let pz = e[2] * x + e[6] * y + e[10] * z + e[14];
    if (!afinna) {
      const w = 1 / (e[3] * x + e[7] * y + e[11] * z + e[15]);
      px *= w;
      py *= w;
      pz *= w;
    }
    out[o + k] = px;
    out[o + k + 1] = py;
    out[o + k + 2] = pz;
    if (px < x0) x0 = px;
    if (px > x1) x1 = px;
    if (py < y0) y0 = py;
    if (py > y1) y1 = py;
    if (pz < z0) z0 = pz;
    if (pz > z1) z1 = pz;
  }
  box[0] = x0;
  box[1] = y0;
  box[2] = z0;
  box[3] = x1;
  box[4] = y1;
  box[5] = z1;
}

const normalova = new THREE.Matrix3();

// Writes the turned unit normals of `nor` to `out` from element `o` on.
function otoc(nor, m, out, o) {
  const n = normalova.getNormalMatrix(m).elements;
  for (let k = 0; k < nor.length; k += 3) {
    const x = nor[k];
    const y = nor[k + 1];
    const z = nor[k + 2];
    const nx = n[0] * x + n[3] * y + n[6] * z;
    const ny = n[1] * x + n[4] * y + n[7] * z;
    const nz = n[2] * x + n[5] * y + n[8] * z;
    const d = Math.sqrt(nx * nx + ny * ny + nz * nz) || 1;
    out[o + k] = nx / d;
    out[o + k + 1] = ny / d;
    out[o + k + 2] = nz / d;
  }
}

// Merges placed primitives into buffers of at most MAX_VRCHOLOV vertices
// (one primitive larger than that gets a buffer of its own). Each piece is
// {g, matica, i} with i the part's index; with triangles, `miesto(piece,
// place)` learns where its triangles went: {kus, start, pocet}.
function zluc(kusy, sCiarami, miesto) {
  const davky = [];
  let davka = null;
  for (const k of kusy) {
    const n = k.g.pos.length / 3;
    if (!davka || (davka.vrcholov + n > MAX_VRCHOLOV && davka.vrcholov > 0)) {
      davka = { kusy: [], vrcholov: 0, indexov: 0 };
      davky.push(davka);
    }
    davka.kusy.push(k);
    davka.vrcholov += n;
    davka.indexov += k.g.idx ? k.g.idx.length : n;
  }
  return davky.map((d, cislo) => {
    const pos = new Float32Array(d.vrcholov * 3);
    const part = new Float32Array(d.vrcholov);
    const nor = sCiarami ? null : new Float32Array(d.vrcholov * 3);
    const idx = sCiarami ? null : new Uint32Array(d.indexov);
    const box = [Infinity, Infinity, Infinity, -Infinity, -Infinity, -Infinity];
    let v = 0;
    let ix = 0;
    for (const k of d.kusy) {
      const g = k.g;
      const n = g.pos.length / 3;
      umiestni(g.pos, k.matica, pos, 3 * v, box);
      part.fill(k.i, v, v + n);
      if (!sCiarami) {
        if (g.nor) otoc(g.nor, k.matica, nor, 3 * v);
        const start = ix;
        if (g.idx) {
          const src = g.idx;
          for (let j = 0; j < src.length; j++) idx[ix + j] = src[j] + v;
          ix += src.length;
        } else {
          for (let j = 0; j < n; j++) idx[ix + j] = v + j;
          ix += n;
        }
        miesto(k, { kus: cislo, start, pocet: ix - start });
      }
      v += n;
    }
    const geo = new THREE.BufferGeometry();
    geo.setAttribute('position', new THREE.BufferAttribute(pos, 3));
    geo.setAttribute('partIndex', new THREE.BufferAttribute(part, 1));
    if (!sCiarami) {
      geo.setAttribute('normal', new THREE.BufferAttribute(nor, 3));
      geo.setIndex(new THREE.BufferAttribute(idx, 1));
      // Primitives without normals get them from their merged triangles.
      if (d.kusy.some((k) => !k.g.nor)) geo.computeVertexNormals();
    }
    geo.boundingBox = new THREE.Box3(new THREE.Vector3(box[0], box[1], box[2]), new THREE.Vector3(box[3], box[4], box[5]));
    geo.boundingSphere = geo.boundingBox.getBoundingSphere(new THREE.Sphere());
    return geo;
  });
}

// A primitive drawn instanced: its own geometry, once.
function geometriaPrimitivy(g) {
  const geo = new THREE.BufferGeometry();
  geo.setAttribute('position', new THREE.BufferAttribute(g.pos, 3));
  if (g.nor) geo.setAttribute('normal', new THREE.BufferAttribute(g.nor, 3));
  if (g.idx) geo.setIndex(new THREE.BufferAttribute(g.idx, 1));
  if (!g.nor) geo.computeVertexNormals();
  geo.boundingBox = hraniceGeometrie(g).clone();
  geo.boundingSphere = geo.boundingBox.getBoundingSphere(new THREE.Sphere());
  return geo;
}

// The drawable model: batches, per-part data and the state textures.
export class Model {
  // zdroj: the parts and their primitives (glb.js).
  constructor(zdroj, sidecar, rovinyRezu) {
    this.skupina = new THREE.Group();
    this.skupinaVyberu = new THREE.Group();
    this.rovinyRezu = rovinyRezu;
    const zdroje = zdroj.diely;
    this.pocet = zdroje.length;
    this.stav = new StavDielov(this.pocet);
    this.materialy = {
      plne: materialDielov(this.stav, false, this.rovinyRezu),
      priehladne: materialDielov(this.stav, true, this.rovinyRezu),
      hrany: materialHran(this.stav, this.rovinyRezu),
      vyber: materialVyberu(this.stav, this.rovinyRezu),
    };

    const zaznamy = new Map();
    for (const d of sidecar?.diely ?? []) if (d && d.id != null) zaznamy.set(String(d.id), d);
    this.offsetMm = Array.isArray(sidecar?.offset_mm) ? sidecar.offset_mm : zdroj.offsetMm ?? [0, 0, 0];
    this.vlastnosti = sidecar?.vlastnosti ?? {};

    this.diely = zdroje.map((z, i) => {
      const zaznam = z.zaznam ?? zaznamy.get(z.id) ?? {};
      const druh = zaznam.druh ?? '';
      // The part's own frame, for its fabrication position.
      const prvy = z.trojuholniky[0];
      return {
        i,
        id: z.id,
        zaznam,
        skrutka: druh === 'skrutka' || z.typ === 'IfcMechanicalFastener' || zaznam.typ === 'IfcMechanicalFastener',
        box: new THREE.Box3(),
        miesta: [],
        instancie: [],
        lokalnyBox: prvy ? hraniceGeometrie(prvy.g).clone() : null,
        matica: prvy ? prvy.matica.clone() : null,
      };
    });
    this.podlaId = new Map(this.diely.map((d) => [d.id, d]));

    // Group the triangle primitives to find repeated products.
    const podlaGeometrie = new Map();
    zdroje.forEach((z, i) => {
      for (const { g, matica } of z.trojuholniky) {
        let vyskyty = podlaGeometrie.get(g);
        if (!vyskyty) podlaGeometrie.set(g, (vyskyty = []));
        vyskyty.push({ g, i, matica });
      }
    });
    this.instancovane = [];
    const zlucit = [];
    const box = new THREE.Box3();
    for (const [g, vyskyty] of podlaGeometrie) {
      const vlastny = hraniceGeometrie(g);
      for (const { i, matica } of vyskyty) this.diely[i].box.union(box.copy(vlastny).applyMatrix4(matica));
      if (vyskyty.length >= MIN_INSTANCII) this.instancovane.push({ g: geometriaPrimitivy(g), vyskyty });
      else for (const v of vyskyty) zlucit.push(v);
    }
    this.zlucene = zluc(zlucit, false, (k, miesto) => this.diely[k.i].miesta.push(miesto));

    this.plne = [];
    this.priehladne = [];
    const pridajSiet = (g, instancie) => {
      let plna;
      let priehladna;
      let vyber;
      if (instancie) {
        plna = new THREE.InstancedMesh(g, this.materialy.plne, instancie.length);
        priehladna = new THREE.InstancedMesh(g, this.materialy.priehladne, instancie.length);
        vyber = new THREE.InstancedMesh(g, this.materialy.vyber, instancie.length);
        const indexy = new Float32Array(instancie.length);
        instancie.forEach(({ i, matica }, k) => {
          plna.setMatrixAt(k, matica);
          indexy[k] = i;
        });
        priehladna.instanceMatrix = plna.instanceMatrix;
        vyber.instanceMatrix = plna.instanceMatrix;
        // The product's geometry serves only these instances now.
        g.setAttribute('partIndex', new THREE.InstancedBufferAttribute(indexy, 1));
      } else {
        plna = new THREE.Mesh(g, this.materialy.plne);
        priehladna = new THREE.Mesh(g, this.materialy.priehladne);
        vyber = new THREE.Mesh(g, this.materialy.vyber);
      }
      // Exploded parts leave the batch's bounds; the batches are few, so
      // none is culled.
      for (const m of [plna, priehladna, vyber]) m.frustumCulled = false;
      priehladna.visible = false;
      priehladna.renderOrder = 1;
      this.plne.push(plna);
      this.priehladne.push(priehladna);
      this.skupina.add(plna, priehladna);
      this.skupinaVyberu.add(vyber);
      return plna;
    };
    for (const g of this.zlucene) pridajSiet(g, null);
    for (const inst of this.instancovane) {
      const siet = pridajSiet(inst.g, inst.vyskyty);
      inst.siet = siet;
      inst.vyskyty.forEach(({ i, matica }, k) => this.diely[i].instancie.push({ siet, k, matica }));
    }

    // Edge lines, all merged, are built by dorobHrany: the first frame is
    // drawn without them (they hold more points than the triangles do).
    this.ciary = [];
    zdroje.forEach((z, i) => {
      for (const { g, matica } of z.ciary) this.ciary.push({ g, i, matica });
    });
    this.hrany = [];
    this.hranyHotove = false;

    this.box = new THREE.Box3();
    for (const d of this.diely) if (!d.box.isEmpty()) this.box.union(d.box);
    if (this.box.isEmpty()) this.box.set(new THREE.Vector3(-1, 0, -1), new THREE.Vector3(1, 1, 1));
  }

  // Box of part d in the world, with its explode offset.
  boxDielu(d) {
    const [x, y, z] = this.stav.posun(d.i);
    return d.box.clone().translate(new THREE.Vector3(x, y, z));
  }

  // The part's triangles as placed in the world (without its offset), for
  // measuring: a list of [geometry, matrix or null, start, count].
  trojuholnikyDielu(d) {
    const out = [];
    for (const m of d.miesta) out.push([this.zlucene[m.kus], null, m.start, m.pocet]);
    for (const inst of d.instancie) {
      const g = inst.siet.geometry;
      out.push([g, inst.matica, 0, g.index ? g.index.count : g.getAttribute('position').count]);
    }
    return out;
  }

  // Builds the edge lines once, shown or hidden; true when it built them now.
  dorobHrany(viditelne) {
    if (this.hranyHotove) return false;
    this.hranyHotove = true;
    this.hrany = zluc(this.ciary, true).map((g) => {
      const l = new THREE.LineSegments(g, this.materialy.hrany);
      l.frustumCulled = false;
      l.visible = viditelne;
      this.skupina.add(l);
      return l;
    });
    this.ciary = null;
    return true;
  }

  pocetVolani() {
    return this.plne.length + this.hrany.length;
  }

  dispose() {
    for (const g of this.zlucene) g.dispose();
    for (const l of this.hrany) l.geometry.dispose();
    for (const inst of this.instancovane) inst.g.dispose();
    for (const m of Object.values(this.materialy)) m.dispose();
    this.stav.dispose();
  }
}
