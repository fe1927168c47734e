// Turns a parsed glTF model into few draw calls. Products used by many parts
// (bolts, repeated members) become instanced meshes; all other triangles are
// merged, already placed, into large buffers, and all edge lines into line
// buffers. Every vertex or instance carries its part's index (see material.js).

import * as THREE from 'three';

import { StavDielov, materialDielov, materialHran, materialVyberu } from './material.js';

// A product placed at least this often is drawn instanced.
const MIN_INSTANCII = 8;
// Vertices per merged buffer.
const MAX_VRCHOLOV = 1 << 21;

// Part ids come from the node extras (three.js rewrites node names).
function idUzla(obj) {
  const id = obj.userData?.id;
  if (typeof id === 'string' && id) return id;
  if (typeof id === 'number') return String(id);
  return null;
}

// The part nodes of a scene, in file order, each with its triangle and line
// primitives.
export function zozbierajDiely(scene) {
  scene.updateMatrixWorld(true);
  const diely = [];
  const videne = new Set();
  const navstiv = (obj) => {
    const id = idUzla(obj);
    if (id !== null && !videne.has(id)) {
      videne.add(id);
      const diel = { id, uzol: obj, trojuholniky: [], ciary: [], typ: obj.userData?.typ ?? '' };
      obj.traverse((o) => {
        if (o.isMesh && o.geometry) diel.trojuholniky.push(o);
        else if ((o.isLineSegments || o.isLine) && o.geometry) diel.ciary.push(o);
      });
      diely.push(diel);
      return;
    }
    for (const child of obj.children) navstiv(child);
  };
  navstiv(scene);
  return diely;
}

class Zlucovac {
  constructor(sCiarami) {
    this.sCiarami = sCiarami;
    this.kusy = [];
    this.novy();
  }

  novy() {
    this.pos = [];
    this.nor = [];
    this.idx = [];
    this.part = [];
    this.pocetVrcholov = 0;
    this.pocetIndexov = 0;
  }

  // Appends one placed geometry of part i; returns where its triangles are.
  pridaj(geometria, matica, i) {
    const p = geometria.getAttribute('position');
    if (!p) return null;
    if (!geometria.getAttribute('normal')) geometria.computeVertexNormals();
    const n = geometria.getAttribute('normal');
    const index = geometria.getIndex();
    if (this.pocetVrcholov + p.count > MAX_VRCHOLOV && this.pocetVrcholov > 0) this.uzavri();
    const zaklad = this.pocetVrcholov;
    const pos = new Float32Array(p.count * 3);
    const nor = new Float32Array(p.count * 3);
    const v = new THREE.Vector3();
    const normalova = new THREE.Matrix3().getNormalMatrix(matica);
    for (let k = 0; k < p.count; k++) {
      v.fromBufferAttribute(p, k).applyMatrix4(matica);
      pos[3 * k] = v.x;
      pos[3 * k + 1] = v.y;
      pos[3 * k + 2] = v.z;
      if (n) {
        v.fromBufferAttribute(n, k).applyMatrix3(normalova).normalize();
        nor[3 * k] = v.x;
        nor[3 * k + 1] = v.y;
        nor[3 * k + 2] = v.z;
      }
    }
    let idx;
    if (index) {
      idx = new Uint32Array(index.count);
      for (let k = 0; k < index.count; k++) idx[k] = index.getX(k) + zaklad;
    } else {
      idx = new Uint32Array(p.count);
      for (let k = 0; k < p.count; k++) idx[k] = k + zaklad;
    }
    const part = new Float32Array(p.count).fill(i);
    this.pos.push(pos);
    this.nor.push(nor);
    this.idx.push(idx);
    this.part.push(part);
    const miesto = { kus: this.kusy.length, start: this.pocetIndexov, pocet: idx.length };
    this.pocetVrcholov += p.count;
    this.pocetIndexov += idx.length;
    return miesto;
  }

  // Appends one placed line geometry (pairs of points) of part i.
  pridajCiary(geometria, matica, i) {
    const p = geometria.getAttribute('position');
    if (!p) return;
    if (this.pocetVrcholov + p.count > MAX_VRCHOLOV && this.pocetVrcholov > 0) this.uzavri();
    const v = new THREE.Vector3();
    const index = geometria.getIndex();
    const pocet = index ? index.count : p.count;
    const out = new Float32Array(pocet * 3);
    for (let k = 0; k < pocet; k++) {
      v.fromBufferAttribute(p, index ? index.getX(k) : k).applyMatrix4(matica);
      out[3 * k] = v.x;
      out[3 * k + 1] = v.y;
      out[3 * k + 2] = v.z;
    }
    this.pos.push(out);
    this.part.push(new Float32Array(pocet).fill(i));
    this.pocetVrcholov += pocet;
  }

  uzavri() {
    if (this.pocetVrcholov === 0) return;
    const g = new THREE.BufferGeometry();
    const spoj = (kusy, Typ, dlzka) => {
      const out = new Typ(dlzka);
      let o = 0;
      for (const k of kusy) {
        out.set(k, o);
        o += k.length;
      }
      return out;
    };
    g.setAttribute('position', new THREE.BufferAttribute(spoj(this.pos, Float32Array, this.pocetVrcholov * 3), 3));
    g.setAttribute('partIndex', new THREE.BufferAttribute(spoj(this.part, Float32Array, this.pocetVrcholov), 1));
    if (!this.sCiarami) {
      g.setAttribute('normal', new THREE.BufferAttribute(spoj(this.nor, Float32Array, this.pocetVrcholov * 3), 3));
      g.setIndex(new THREE.BufferAttribute(spoj(this.idx, Uint32Array, this.pocetIndexov), 1));
    }
    g.computeBoundingBox();
    g.computeBoundingSphere();
    this.kusy.push(g);
    this.novy();
  }
}

// The drawable model: batches, per-part data and the state textures.
export class Model {
  constructor(gltf, sidecar, rovinyRezu) {
    this.skupina = new THREE.Group();
    this.skupinaVyberu = new THREE.Group();
    this.rovinyRezu = rovinyRezu;
    const zdroje = zozbierajDiely(gltf.scene);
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
    this.offsetMm = Array.isArray(sidecar?.offset_mm) ? sidecar.offset_mm : [0, 0, 0];
    this.vlastnosti = sidecar?.vlastnosti ?? {};

    this.diely = zdroje.map((z, i) => {
      const zaznam = zaznamy.get(z.id) ?? {};
      const druh = zaznam.druh ?? '';
      // The part's own frame, for its fabrication position.
      const prvy = z.trojuholniky[0];
      let lokalnyBox = null;
      let matica = null;
      if (prvy) {
        if (!prvy.geometry.boundingBox) prvy.geometry.computeBoundingBox();
        lokalnyBox = prvy.geometry.boundingBox.clone();
        matica = prvy.matrixWorld.clone();
      }
      return {
        i,
        id: z.id,
        zaznam,
        skrutka: druh === 'skrutka' || z.typ === 'IfcMechanicalFastener' || zaznam.typ === 'IfcMechanicalFastener',
        box: new THREE.Box3(),
        miesta: [],
        instancie: [],
        lokalnyBox,
        matica,
      };
    });
    this.podlaId = new Map(this.diely.map((d) => [d.id, d]));

    // Group the triangle primitives by geometry to find repeated products.
    const podlaGeometrie = new Map();
    zdroje.forEach((z, i) => {
      for (const mesh of z.trojuholniky) {
        const g = mesh.geometry;
        if (!podlaGeometrie.has(g)) podlaGeometrie.set(g, []);
        podlaGeometrie.get(g).push({ i, matica: mesh.matrixWorld.clone() });
      }
    });
    const zlucovac = new Zlucovac(false);
    this.instancovane = [];
    const box = new THREE.Box3();
    for (const [g, vyskyty] of podlaGeometrie) {
      if (!g.boundingBox) g.computeBoundingBox();
      for (const { i, matica } of vyskyty) this.diely[i].box.union(box.copy(g.boundingBox).applyMatrix4(matica));
      if (vyskyty.length >= MIN_INSTANCII) {
        this.instancovane.push({ g, vyskyty });
      } else {
        for (const { i, matica } of vyskyty) {
          const miesto = zlucovac.pridaj(g, matica, i);
          if (miesto) this.diely[i].miesta.push(miesto);
        }
      }
    }
    zlucovac.uzavri();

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
    this.zlucene = zlucovac.kusy;
    for (const g of this.zlucene) pridajSiet(g, null);
    for (const inst of this.instancovane) {
      const siet = pridajSiet(inst.g, inst.vyskyty);
      inst.siet = siet;
      inst.vyskyty.forEach(({ i, matica }, k) => this.diely[i].instancie.push({ siet, k, matica }));
    }

    // Edge lines, all merged.
    const hrany = new Zlucovac(true);
    zdroje.forEach((z, i) => {
      for (const l of z.ciary) hrany.pridajCiary(l.geometry, l.matrixWorld, i);
    });
    hrany.uzavri();
    this.hrany = hrany.kusy.map((g) => {
      const l = new THREE.LineSegments(g, this.materialy.hrany);
      l.frustumCulled = false;
      this.skupina.add(l);
      return l;
    });

    this.box = new THREE.Box3();
    for (const d of this.diely) if (!d.box.isEmpty()) this.box.union(d.box);
    if (this.box.isEmpty()) this.box.set(new THREE.Vector3(-1, 0, -1), new THREE.Vector3(1, 1, 1));

    // The glTF objects are no longer needed; their geometries are, where
    // they are drawn instanced.
    const drzane = new Set(this.instancovane.map((x) => x.g));
    gltf.scene.traverse((o) => {
      if (o.geometry && !drzane.has(o.geometry)) o.geometry.dispose();
    });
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
