// Hole markers: one short cylinder per hole record, from its entry to its
// exit point, drawn in one instanced mesh. Each marker follows its part:
// hidden, isolated away or exploded with it.

import * as THREE from 'three';

const FARBA = 0xff2d6f;
// Markers stand out of the surface by this much on both sides (metres).
const PRESAH = 0.002;

// CAD millimetres (after the model offset) -> glTF metres.
function doGltf(p) {
  return new THREE.Vector3(Number(p[0]) / 1000, Number(p[2]) / 1000, -Number(p[1]) / 1000);
}

function jeBod(p) {
  return Array.isArray(p) && p.length >= 3 && p.slice(0, 3).every((x) => Number.isFinite(Number(x)));
}

// Hole diameter in mm: the record's "d", which the program decided; a
// record without one gets no marker.
export function priemerDiery(h) {
  const d = h.d == null ? NaN : Number(h.d);
  return Number.isFinite(d) && d > 0 ? d : 0;
}

export class Diery {
  constructor(stranka) {
    this.stranka = stranka;
    this.skupina = new THREE.Group();
    this.geometria = new THREE.CylinderGeometry(0.5, 0.5, 1, 20, 1, false);
    this.material = new THREE.MeshStandardMaterial({
      color: FARBA,
      roughness: 0.5,
      metalness: 0.0,
      clippingPlanes: stranka.rovinyRezu,
    });
    this.znacky = [];
    this.siet = null;
  }

  vymaz() {
    if (this.siet) {
      this.skupina.remove(this.siet);
      this.siet.dispose();
      this.siet = null;
    }
    this.znacky = [];
  }

  nastav(mapa) {
    this.vymaz();
    const model = this.stranka.model;
    if (!model) return;
    for (const [id, zoznam] of Object.entries(mapa)) {
      const d = model.podlaId.get(String(id));
      if (!d || !Array.isArray(zoznam)) continue;
      for (const h of zoznam) {
        if (!h || typeof h !== 'object') continue;
        const priemer = priemerDiery(h) / 1000;
        let a;
        let b;
        if (jeBod(h.c0) && jeBod(h.c1)) {
          a = doGltf(h.c0);
          b = doGltf(h.c1);
        } else if (jeBod(h.c)) {
          const n = jeBod(h.n) ? doGltf(h.n).normalize() : new THREE.Vector3(0, 1, 0);
          const c = doGltf(h.c);
          a = c.clone().addScaledVector(n, -Math.max(priemer, 0.01) / 2);
          b = c.clone().addScaledVector(n, Math.max(priemer, 0.01) / 2);
        } else continue;
        if (!(priemer > 0) || a.distanceTo(b) < 1e-9) continue;
        this.znacky.push({ d, a, b, priemer });
      }
    }
    if (!this.znacky.length) return;
    this.siet = new THREE.InstancedMesh(this.geometria, this.material, this.znacky.length);
    this.siet.frustumCulled = false;
    this.skupina.add(this.siet);
    this.obnov();
  }

  // Places every marker by its part's offset and visibility.
  obnov() {
    if (!this.siet) return;
    const model = this.stranka.model;
    const m = new THREE.Matrix4();
    const q = new THREE.Quaternion();
    const hore = new THREE.Vector3(0, 1, 0);
    const s = new THREE.Vector3();
    const stred = new THREE.Vector3();
    const nula = new THREE.Matrix4().makeScale(0, 0, 0);
    this.znacky.forEach((z, k) => {
      if (model.stav.alfa(z.d.i) <= 0) {
        this.siet.setMatrixAt(k, nula);
        return;
      }
      const [ox, oy, oz] = model.stav.posun(z.d.i);
      const smer = z.b.clone().sub(z.a);
      const dlzka = smer.length();
      q.setFromUnitVectors(hore, smer.normalize());
      stred.copy(z.a).add(z.b).multiplyScalar(0.5).add(new THREE.Vector3(ox, oy, oz));
      s.set(z.priemer, dlzka + 2 * PRESAH, z.priemer);
      m.compose(stred, q, s);
      this.siet.setMatrixAt(k, m);
    });
    this.siet.instanceMatrix.needsUpdate = true;
  }

  pocet() {
    return this.znacky.length;
  }

  // World positions of the shown markers' centres (for tests).
  polohy() {
    if (!this.siet) return [];
    const model = this.stranka.model;
    return this.znacky
      .filter((z) => model.stav.alfa(z.d.i) > 0)
      .map((z) => {
        const [ox, oy, oz] = model.stav.posun(z.d.i);
        return [(z.a.x + z.b.x) / 2 + ox, (z.a.y + z.b.y) / 2 + oy, (z.a.z + z.b.z) / 2 + oz];
      });
  }
}
