// Two-point measuring on part surfaces. A click near a vertex (a few pixels)
// snaps to it. The distance is shown in millimetres together with its
// components along the model's CAD axes (Z up).

import * as THREE from 'three';
import { preloz } from './texty.js';

const PRICHYTENIE_PX = 8;

export class Meranie {
  constructor(stranka, info) {
    this.stranka = stranka;
    this.info = info;
    this.skupina = new THREE.Group();
    this.body = [];
    this.materialBodu = new THREE.MeshBasicMaterial({ color: 0xffa000, depthTest: false });
    this.materialCiary = new THREE.LineBasicMaterial({ color: 0xffa000, depthTest: false });
    this.gulicka = new THREE.SphereGeometry(1, 12, 8);
  }

  maBody() {
    return this.body.length > 0;
  }

  vymaz() {
    for (const o of [...this.skupina.children]) {
      this.skupina.remove(o);
      if (o.isLine) o.geometry.dispose();
    }
    this.body = [];
    this.info.hidden = true;
    this.info.textContent = '';
  }

  // The surface point under a canvas point, or null.
  bodPovrchu(x, y) {
    const s = this.stranka;
    const i = s.vyberNaBode(x, y);
    if (i < 0 || i >= s.model.pocet) return null;
    const d = s.model.diely[i];
    const [w, h] = s.velkost();
    const ndc = new THREE.Vector2((x / w) * 2 - 1, -(y / h) * 2 + 1);
    const ray = new THREE.Raycaster();
    ray.setFromCamera(ndc, s.kamera);
    const posun = new THREE.Vector3(...s.model.stav.posun(d.i));
    // Test against the part as placed, without its explode offset.
    const luc = new THREE.Ray(ray.ray.origin.clone().sub(posun), ray.ray.direction.clone());
    let najblizsi = null;
    const a = new THREE.Vector3();
    const b = new THREE.Vector3();
    const c = new THREE.Vector3();
    const bod = new THREE.Vector3();
    for (const [g, matica, start, pocet] of s.model.trojuholnikyDielu(d)) {
      const pos = g.getAttribute('position');
      const idx = g.getIndex();
      for (let k = start; k + 2 < start + pocet; k += 3) {
        const ia = idx ? idx.getX(k) : k;
        const ib = idx ? idx.getX(k + 1) : k + 1;
        const ic = idx ? idx.getX(k + 2) : k + 2;
        a.fromBufferAttribute(pos, ia);
        b.fromBufferAttribute(pos, ib);
        c.fromBufferAttribute(pos, ic);
        if (matica) {
          a.applyMatrix4(matica);
          b.applyMatrix4(matica);
          c.applyMatrix4(matica);
        }
        if (luc.intersectTriangle(a, b, c, false, bod)) {
          const t = bod.distanceTo(luc.origin);
          if (!najblizsi || t < najblizsi.t) najblizsi = { t, bod: bod.clone(), vrcholy: [a.clone(), b.clone(), c.clone()] };
        }
      }
    }
    if (!najblizsi) return null;
    // Snap to the nearest vertex of the hit triangle when it is close on screen.
    let vysledok = najblizsi.bod;
    let najmensia = PRICHYTENIE_PX;
    for (const v of najblizsi.vrcholy) {
      const p = v.clone().add(posun).project(s.kamera);
      const px = ((p.x + 1) / 2) * w;
      const py = ((1 - p.y) / 2) * h;
      const vzd = Math.hypot(px - x, py - y);
      if (vzd <= najmensia) {
        najmensia = vzd;
        vysledok = v;
      }
    }
    return vysledok.clone().add(posun);
  }

  klik(x, y) {
    const p = this.bodPovrchu(x, y);
    if (!p) return;
    if (this.body.length >= 2) this.vymaz();
    this.body.push(p);
    const r = this.stranka.model.box.getSize(new THREE.Vector3()).length() / 300;
    const g = new THREE.Mesh(this.gulicka, this.materialBodu);
    g.scale.setScalar(Math.max(r, 0.002));
    g.position.copy(p);
    g.renderOrder = 10;
    this.skupina.add(g);
    if (this.body.length === 2) {
      const [a, b] = this.body;
      const ciara = new THREE.Line(new THREE.BufferGeometry().setFromPoints([a, b]), this.materialCiary);
      ciara.renderOrder = 10;
      this.skupina.add(ciara);
      // glTF (x, y, z) is CAD (x, -z, y); metres to millimetres.
      const dx = (b.x - a.x) * 1000;
      const dy = -(b.z - a.z) * 1000;
      const dz = (b.y - a.y) * 1000;
      const f = (v) => (Math.round(v * 10) / 10).toFixed(1);
      this.info.textContent = `${preloz('Vzdialenosť')}: ${f(Math.hypot(dx, dy, dz))} mm\ndx: ${f(dx)} mm\ndy: ${f(dy)} mm\ndz: ${f(dz)} mm`;
      this.info.hidden = false;
    } else {
      this.info.textContent = preloz('Kliknite na druhý bod');
      this.info.hidden = false;
    }
    this.stranka.kresli();
  }
}
