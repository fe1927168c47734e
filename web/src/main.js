// The 3D page: shows one cached model (binary glTF + JSON sidecar) and is
// driven by the program through the bridge object "most" (Qt WebChannel).
// Program to page: the bridge's signals; page to program: its slots
// vybrane, vybrane_shift, stav, chyba, izolovane.

import * as THREE from 'three';
import { OrbitControls } from 'three/examples/jsm/controls/OrbitControls.js';
import { QWebChannel } from 'qwebchannel';

import { MIN_INSTANCII, Model } from './model.js';
import { farbaDielu, farbaStavu } from './farby.js';
import { Legenda } from './legenda.js';
import { nastavTexty, preloz } from './texty.js';
import { Meranie } from './meranie.js';
import { Diery } from './diery.js';
import { CLENY_NESKOR, nacitajClenySidecaru, nacitajModel, nacitajNahlad, nahladKGlb } from './nacitanie.js';

const SIGNALY = [
  'nacitaj', 'vyber', 'zobraz', 'skry', 'izoluj', 'pribliz', 'priehladne_okolie', 'farby', 'farbit', 'skrutky',
  'rozloz', 'prisposob', 'prisposob_zostavu', 'zobraz_vsetko', 'rez', 'meranie', 'diery', 'orientuj', 'legenda',
  'pohlad', 'hrany', 'drot', 'tema', 'vyprazdni', 'nahlad',
];

const ALFA_OKOLIA = 0.15;
const FARBA_VYBERU = new THREE.Color('#19b8ff');
const TEMY = {
  light: { pozadie: 0xeef1f5, mriezka1: 0xb9c0ca, mriezka2: 0xd9dee5, hrany: 0x1f2227 },
  dark: { pozadie: 0x202327, mriezka1: 0x454b54, mriezka2: 0x30343a, hrany: 0x5c6470 },
};

// Texts for the program must not name the graphics interface unless the
// context really failed: the program reloads the page on such texts.
function bezNazvuGrafiky(text) {
  return String(text ?? '').replace(/webgl/gi, 'GL');
}

class Stranka {
  constructor(most) {
    this.most = most;
    this.model = null;
    this.nacitavanie = 0;
    this.renderer = null;
    this.prvyModel = true;
    // Modes and switches, kept across models.
    this.rezim = 'profil';
    this.skrutkyZap = true;
    this.hranyZap = true;
    this.drotZap = false;
    this.priehladneZap = false;
    this.rezZap = false;
    this.rezOtoceny = false;
    this.meranieZap = false;
    this.legendaZap = true;
    this.temaNazov = 'light';
    this.farbyStavov = new Map();
    // State of the shown model.
    this.vyber = [];
    this.skryte = new Set();
    this.izolacia = null;
    this.rovinyRezu = [];
    this.rovina = new THREE.Plane(new THREE.Vector3(0, -1, 0), 0);
    this.potrebaKreslit = true;
  }

  // ------------------------------------------------------------ start

  spoj() {
    // The page's texts in the window's language, before anything is shown.
    nastavTexty(this.most.texty);
    const popisRezu = document.querySelector('label[for="rez-vyska"]');
    if (popisRezu) popisRezu.textContent = preloz('Rez');
    const otocRez = document.getElementById('rez-otoc');
    if (otocRez) otocRez.title = preloz('Otočiť stranu rezu');
    for (const meno of SIGNALY) {
      const signal = this.most[meno];
      if (signal && typeof signal.connect === 'function')
        signal.connect((...args) => {
          // Without a drawing context there is nothing to show or change.
          if (!this.renderer) return;
          try {
            this['on_' + meno](...args);
          } catch (e) {
            this.chyba('Chyba príkazu ' + meno + ': ' + (e && e.message ? e.message : e));
          }
        });
    }
    this.most.stav('bridge');
  }

  chyba(text) {
    try {
      this.most.chyba(bezNazvuGrafiky(text));
    } catch (e) {
      console.warn(e);
    }
  }

  // Creates the drawing context; a machine without WebGL2 gets the message
  // that makes the program show its own label.
  spustiGrafiku() {
    this.platno = document.getElementById('platno');
    let gl = null;
    try {
      gl = this.platno.getContext('webgl2', { antialias: true, powerPreference: 'high-performance' });
    } catch (e) {
      gl = null;
    }
    if (!gl) {
      this.most.chyba('WebGL2 nie je dostupné');
      return false;
    }
    try {
      this.renderer = new THREE.WebGLRenderer({ canvas: this.platno, context: gl, antialias: true });
    } catch (e) {
      this.renderer = null;
      this.most.chyba('WebGL2 nie je dostupné');
      return false;
    }
    this.platno.addEventListener('webglcontextlost', (e) => {
      e.preventDefault();
      this.most.chyba('WebGL context lost');
    });
    const r = this.renderer;
    r.setPixelRatio(window.devicePixelRatio || 1);
    r.localClippingEnabled = true;
    this.scena = new THREE.Scene();
    this.scenaVyberu = new THREE.Scene();
    this.kamera = new THREE.PerspectiveCamera(45, 1, 0.01, 1000);
    this.kamera.position.set(10, 10, 10);
    this.scena.add(this.kamera);
    this.scena.add(new THREE.HemisphereLight(0xffffff, 0x8a9099, 1.6));
    const svetlo = new THREE.DirectionalLight(0xffffff, 1.7);
    // A light that moves with the camera, from above its right shoulder.
    svetlo.position.set(0.4, 0.8, 1.0);
    svetlo.target.position.set(0, 0, 0);
    this.kamera.add(svetlo, svetlo.target);
    this.nastavOvladanie(new THREE.Vector3(0, 1, 0));
    this.cielVyberu = new THREE.WebGLRenderTarget(1, 1);
    this.legenda = new Legenda(document.getElementById('legenda'));
    this.meranie = new Meranie(this, document.getElementById('meranie-info'));
    this.diery = new Diery(this);
    this.scena.add(this.diery.skupina, this.meranie.skupina);
    this.nastavRezPanel();
    this.nastavMys();
    window.addEventListener('resize', () => this.kresli());
    window.addEventListener('keydown', (e) => this.klaves(e));
    this.on_tema(this.temaNazov);
    this.predpripravShadery();
    const slucka = () => {
      if (this.potrebaKreslit) {
        this.potrebaKreslit = false;
        this.vykresli();
      }
      requestAnimationFrame(slucka);
    };
    requestAnimationFrame(slucka);
    return true;
  }

  // Compiles the shader programs of a model's materials (merged, instanced,
  // edges, transparent, picking) once at start, on a model of a few
  // triangles whose materials are kept: programs live as long as a material
  // uses them, so every later model finds them ready and its first frame
  // only uploads and draws.
  predpripravShadery() {
    // Far behind the camera's start, outside any view.
    const m = new THREE.Matrix4().makeTranslation(-1e4, -1e4, -1e4);
    const trojuholnik = () => ({
      pos: new Float32Array([0, 0, 0, 1, 0, 0, 0, 1, 0]),
      nor: new Float32Array([0, 0, 1, 0, 0, 1, 0, 0, 1]),
      idx: null,
      min: null,
      max: null,
    });
    const ciara = { pos: new Float32Array([0, 0, 0, 1, 0, 0]), nor: null, idx: null, min: null, max: null };
    const opakovany = trojuholnik();
    const diely = [{ id: 'a', typ: '', trojuholniky: [{ g: trojuholnik(), matica: m }], ciary: [{ g: ciara, matica: m }] }];
    for (let k = 0; k < MIN_INSTANCII; k++) diely.push({ id: 'b' + k, typ: '', trojuholniky: [{ g: opakovany, matica: m }], ciary: [] });
    try {
      const model = new Model({ diely }, null, this.rovinyRezu);
      model.dorobHrany(true);
      this.scena.add(model.skupina);
      this.scenaVyberu.add(model.skupinaVyberu);
      for (const p of model.priehladne) p.visible = true;
      try {
        this.renderer.compile(this.scena, this.kamera);
        this.renderer.compile(this.scenaVyberu, this.kamera);
        // A frame of each as well (of triangles outside the view, so
        // nothing shows): a program's first use waits for its link and
        // looks its uniforms up.
        this.renderer.render(this.scena, this.kamera);
        this.renderer.setRenderTarget(this.cielVyberu);
        this.renderer.render(this.scenaVyberu, this.kamera);
      } finally {
        this.renderer.setRenderTarget(null);
        this.scena.remove(model.skupina);
        this.scenaVyberu.remove(model.skupinaVyberu);
      }
      this.predpripravene = model.materialy;
    } catch (e) {
      // Only a speed-up: the programs are then compiled with the first model.
      console.warn(e);
    }
  }

  kresli() {
    this.potrebaKreslit = true;
  }

  velkost() {
    const w = Math.max(1, this.platno.clientWidth);
    const h = Math.max(1, this.platno.clientHeight);
    if (this.platno.width !== Math.floor(w * this.renderer.getPixelRatio()) || this.platno.height !== Math.floor(h * this.renderer.getPixelRatio()))
      this.renderer.setSize(w, h, false);
    if (this.kamera.aspect !== w / h) {
      this.kamera.aspect = w / h;
      this.kamera.updateProjectionMatrix();
    }
    return [w, h];
  }

  vykresli() {
    if (!this.renderer) return;
    this.velkost();
    this.renderer.render(this.scena, this.kamera);
  }

  // ------------------------------------------------------------ model

  // The stand-in of a model (boxes over its parts, named beside its GLB),
  // shown at once and until that model's load brings the model; told again
  // (the same file), it is not fetched again. A stand-in that does not come
  // or does not read is no fault of the load.
  on_nahlad(glb) {
    const url = String(glb);
    if (this.nahlad && this.nahlad.url === url) return;
    // Another model comes: a load still under way is given up.
    ++this.nacitavanie;
    const nahlad = { url, model: null, casy: {}, zaciatok: performance.now(), prekonany: false };
    this.nahlad = nahlad;
    nahlad.hotovy = nacitajNahlad(url, nahlad.casy)
      .then((zdroj) => {
        if (this.nahlad !== nahlad || nahlad.prekonany || !zdroj) return;
        const t0 = performance.now();
        const model = new Model(zdroj, null, this.rovinyRezu);
        this.vymenModel(model);
        const t1 = performance.now();
        this.vykresli();
        const t2 = performance.now();
        Object.assign(nahlad.casy, { scena: t1 - t0, obraz: t2 - t1, spolu: t2 - nahlad.zaciatok });
        nahlad.model = model;
        this.most.stav('nahlad:' + model.pocet);
      })
      .catch((e) => console.warn('nahlad: ' + (e && e.message ? e.message : e)));
  }

  async on_nacitaj(glb, json) {
    if (!this.renderer) return;
    const token = ++this.nacitavanie;
    const priebeh = document.getElementById('priebeh');
    const text = document.getElementById('priebeh-text');
    const pas = document.getElementById('priebeh-hodnota');
    priebeh.hidden = false;
    text.textContent = preloz('Načítavam model…');
    pas.style.width = '0%';
    // This model's stand-in, when one was told: its first frame before the
    // model is fetched (both come through one channel).
    const nahlad = this.nahlad && this.nahlad.url === nahladKGlb(String(glb)) ? this.nahlad : null;
    if (!nahlad) this.nahlad = null;
    if (nahlad) {
      await nahlad.hotovy;
      if (token !== this.nacitavanie) return;
    }
    let data;
    try {
      data = await nacitajModel(String(glb), String(json), (podiel) => {
        if (token !== this.nacitavanie) return;
        pas.style.width = Math.round(podiel * 100) + '%';
      });
    } catch (e) {
      if (token !== this.nacitavanie) return;
      priebeh.hidden = true;
      this.chyba('Model sa nepodarilo načítať: ' + (e && e.message ? e.message : e));
      return;
    }
    if (token !== this.nacitavanie) return;
    text.textContent = preloz('Pripravujem zobrazenie…');
    await new Promise((r) => setTimeout(r, 0));
    if (token !== this.nacitavanie) return;
    let model;
    let t = performance.now();
    try {
      model = new Model(data.zdroj, data.sidecar, this.rovinyRezu);
    } catch (e) {
      priebeh.hidden = true;
      this.chyba('Model sa nepodarilo zobraziť: ' + (e && e.message ? e.message : e));
      return;
    }
    // In place of the stand-in the user may have looked at already: the
    // view and what was chosen stay.
    if (nahlad) nahlad.prekonany = true;
    if (this.nahlad === nahlad) this.nahlad = null;
    this.vymenModel(model, nahlad !== null && nahlad.model !== null && this.model === nahlad.model);
    priebeh.hidden = true;
    const casy = { ...data.casy, scena: performance.now() - t };
    if (nahlad && nahlad.model) {
      // The stand-in's steps, from when it was told.
      casy.nahlad = nahlad.casy.spolu;
      casy.nahlad_subor = nahlad.casy.subor;
      casy.nahlad_citanie = nahlad.casy.citanie;
      casy.nahlad_scena = nahlad.casy.scena;
      casy.nahlad_obraz = nahlad.casy.obraz;
    }
    t = performance.now();
    // The first frame of the model is drawn before it is reported shown.
    this.vykresli();
    casy.obraz = performance.now() - t;
    this.casyNacitania = casy;
    this.most.stav('ready:' + model.pocet);
    // The edges follow the first frame, before anything else the page does.
    setTimeout(() => this.dorobHrany(model), 0);
    this.nacitajVlastnosti(String(json), model);
  }

  dorobHrany(model) {
    if (this.model !== model) return;
    const t = performance.now();
    if (!model.dorobHrany(this.hranyZap)) return;
    if (this.casyNacitania) this.casyNacitania.hrany = performance.now() - t;
    this.kresli();
  }

  // The property rows, after the first frame; the legend shows the profiles'
  // dimensions once they are there. A failure costs only those dimensions.
  async nacitajVlastnosti(json, model) {
    try {
      const { vlastnosti } = await nacitajClenySidecaru(json, CLENY_NESKOR);
      if (this.model !== model) return;
      model.vlastnosti = vlastnosti && typeof vlastnosti === 'object' ? vlastnosti : {};
      model.vlastnostiNacitane = true;
      this.legenda.obnovRozmery();
    } catch (e) {
      console.warn('vlastnosti: ' + (e && e.message ? e.message : e));
    }
  }

  // After a load that failed: no model stays on the page (a load still
  // under way is given up too).
  on_vyprazdni() {
    ++this.nacitavanie;
    this.nahlad = null;
    document.getElementById('priebeh').hidden = true;
    if (this.model) {
      this.scena.remove(this.model.skupina);
      this.scenaVyberu.remove(this.model.skupinaVyberu);
      this.model.dispose();
    }
    this.model = null;
    this.casyNacitania = null;
    this.vyber = [];
    this.skryte = new Set();
    this.izolacia = null;
    this.diery.vymaz();
    this.meranie.vymaz();
    this.legenda.zobraz(this.legendaZap, this.rezim, null);
    this.nastavMriezku();
    this.nastavRez();
    this.kresli();
  }

  // `zNahladu`: the model takes the place of its stand-in, whose view,
  // choices and measurements it keeps.
  vymenModel(model, zNahladu = false) {
    if (this.model) {
      this.scena.remove(this.model.skupina);
      this.scenaVyberu.remove(this.model.skupinaVyberu);
      this.model.dispose();
    }
    this.model = model;
    if (!zNahladu) {
      this.vyber = [];
      this.skryte = new Set();
      this.izolacia = null;
      this.diery.vymaz();
      this.meranie.vymaz();
    }
    this.scena.add(model.skupina);
    this.scenaVyberu.add(model.skupinaVyberu);
    this.nastavMriezku();
    this.nastavRez();
    this.aplikujHrany();
    this.aplikujDrot();
    this.obnovStav();
    if (this.prvyModel) {
      this.prvyModel = false;
      this.nastavSmer(new THREE.Vector3(1, 1, 1), new THREE.Vector3(0, 1, 0));
    }
    if (!zNahladu) this.prisposobBox(model.box);
  }

  // ------------------------------------------------------------ state

  alfaDielu(d) {
    const viditelny = !this.skryte.has(d.id) && (this.skrutkyZap || !d.skrutka);
    if (!viditelny) return 0;
    if (this.izolacia && !this.izolacia.has(d.id)) return this.priehladneZap ? ALFA_OKOLIA : 0;
    return 1;
  }

  farbaDielu(d) {
    const stav = this.farbyStavov.get(d.id);
    if (stav) return stav;
    return farbaDielu(this.rezim, d.zaznam).farba;
  }

  // Writes colour, opacity and offset of every part and refreshes what
  // depends on them.
  obnovStav() {
    const m = this.model;
    if (!m) return;
    const vybrane = new Set(this.vyber);
    const cache = new Map();
    const farba = (hex) => {
      let c = cache.get(hex);
      if (!c) {
        c = new THREE.Color(hex);
        cache.set(hex, c);
      }
      return c;
    };
    let priehladne = false;
    for (const d of m.diely) {
      const a = this.alfaDielu(d);
      if (a > 0 && a < 1) priehladne = true;
      m.stav.nastavFarbu(d.i, vybrane.has(d.id) ? FARBA_VYBERU : farba(this.farbaDielu(d)), a);
    }
    m.stav.obnov();
    for (const s of m.priehladne) s.visible = priehladne;
    this.diery.obnov();
    this.legenda.zobraz(this.legendaZap, this.rezim, m);
    this.kresli();
  }

  idyZnamych(ids) {
    if (!this.model) return [];
    const out = [];
    for (const id of Array.from(ids ?? [])) {
      const s = String(id);
      if (this.model.podlaId.has(s) && !out.includes(s)) out.push(s);
    }
    return out;
  }

  on_vyber(ids) {
    this.vyber = this.idyZnamych(ids);
    this.obnovStav();
  }

  on_zobraz(ids) {
    for (const id of this.idyZnamych(ids)) this.skryte.delete(id);
    this.obnovStav();
  }

  on_skry(ids) {
    for (const id of this.idyZnamych(ids)) this.skryte.add(id);
    this.obnovStav();
  }

  on_izoluj(ids) {
    const znamy = this.idyZnamych(ids);
    this.izolacia = new Set(znamy);
    for (const id of znamy) this.skryte.delete(id);
    this.obnovStav();
  }

  on_zobraz_vsetko() {
    this.skryte.clear();
    this.izolacia = null;
    this.vyber = [];
    this.obnovStav();
  }

  on_priehladne_okolie(zap) {
    this.priehladneZap = !!zap;
    this.obnovStav();
  }

  on_skrutky(zap) {
    this.skrutkyZap = !!zap;
    this.obnovStav();
  }

  on_farbit(rezim) {
    const r = String(rezim);
    this.rezim = r === 'trieda' || r === 'material' ? r : 'profil';
    this.obnovStav();
  }

  on_farby(mapa) {
    this.farbyStavov = new Map();
    for (const [id, stav] of Object.entries(mapa ?? {})) {
      const f = farbaStavu(stav);
      if (f) this.farbyStavov.set(String(id), f);
    }
    this.obnovStav();
  }

  on_legenda(zap) {
    this.legendaZap = !!zap;
    if (this.model) this.legenda.zobraz(this.legendaZap, this.rezim, this.model);
    else this.legenda.skry();
  }

  on_hrany(zap) {
    this.hranyZap = !!zap;
    this.aplikujHrany();
  }

  aplikujHrany() {
    if (this.model) for (const l of this.model.hrany) l.visible = this.hranyZap;
    this.kresli();
  }

  on_drot(zap) {
    this.drotZap = !!zap;
    this.aplikujDrot();
  }

  aplikujDrot() {
    if (this.model) {
      this.model.materialy.plne.wireframe = this.drotZap;
      this.model.materialy.priehladne.wireframe = this.drotZap;
    }
    this.kresli();
  }

  on_rozloz(mapa) {
    const m = this.model;
    if (!m) return;
    const posuny = mapa && typeof mapa === 'object' ? mapa : {};
    for (const d of m.diely) {
      const p = posuny[d.id];
      const ok = Array.isArray(p) && p.length >= 3 && p.slice(0, 3).every((x) => Number.isFinite(Number(x)));
      if (ok) m.stav.nastavPosun(d.i, Number(p[0]), Number(p[1]), Number(p[2]));
      else m.stav.nastavPosun(d.i, 0, 0, 0);
    }
    this.obnovStav();
  }

  on_diery(mapa) {
    this.diery.nastav(mapa && typeof mapa === 'object' ? mapa : {});
    this.kresli();
  }

  on_tema(nazov) {
    this.temaNazov = String(nazov) === 'dark' ? 'dark' : 'light';
    const t = TEMY[this.temaNazov];
    document.body.classList.toggle('tema-dark', this.temaNazov === 'dark');
    document.body.classList.toggle('tema-light', this.temaNazov !== 'dark');
    if (!this.renderer) return;
    this.scena.background = new THREE.Color(t.pozadie);
    if (this.model) this.model.materialy.hrany.color.setHex(t.hrany);
    this.nastavMriezku();
    this.kresli();
  }

  nastavMriezku() {
    if (this.mriezka) {
      this.scena.remove(this.mriezka);
      this.mriezka.geometry.dispose();
      this.mriezka = null;
    }
    // One material for every grid: a material disposed with its grid would
    // take its shader program along, and the next model's first frame would
    // wait for the program to be built again.
    if (!this.materialMriezky) this.materialMriezky = new THREE.LineBasicMaterial({ vertexColors: true, toneMapped: false });
    const t = TEMY[this.temaNazov];
    if (this.model) this.model.materialy.hrany.color.setHex(t.hrany);
    const box = this.model ? this.model.box : new THREE.Box3(new THREE.Vector3(-5, 0, -5), new THREE.Vector3(5, 1, 5));
    const rozmer = box.getSize(new THREE.Vector3());
    const krok = Math.pow(10, Math.floor(Math.log10(Math.max(rozmer.x, rozmer.z, 1) / 2)));
    const velkost = Math.ceil((Math.max(rozmer.x, rozmer.z) * 1.6) / krok) * krok;
    const delenia = Math.max(2, Math.round(velkost / krok));
    this.mriezka = new THREE.GridHelper(velkost, delenia, t.mriezka1, t.mriezka2);
    this.mriezka.material.dispose();
    this.mriezka.material = this.materialMriezky;
    const stred = box.getCenter(new THREE.Vector3());
    this.mriezka.position.set(stred.x, box.min.y - 0.001, stred.z);
    this.scena.add(this.mriezka);
  }

  // ------------------------------------------------------------ section

  nastavRezPanel() {
    this.rezPanel = document.getElementById('rez-panel');
    this.rezVyska = document.getElementById('rez-vyska');
    this.rezVyska.addEventListener('input', () => this.nastavRez());
    document.getElementById('rez-otoc').addEventListener('click', () => {
      this.rezOtoceny = !this.rezOtoceny;
      this.nastavRez();
    });
  }

  on_rez(zap) {
    this.rezZap = !!zap;
    if (this.rezZap) this.rezVyska.value = '500';
    this.nastavRez();
  }

  // A horizontal cut at the slider's height (the box centre by default);
  // the part below stays, or above when the side is turned.
  nastavRez() {
    this.rezPanel.hidden = !this.rezZap;
    this.rovinyRezu.length = 0;
    if (this.rezZap && this.model) {
      const box = this.model.box;
      const v = box.min.y + ((box.max.y - box.min.y) * Number(this.rezVyska.value)) / 1000;
      if (this.rezOtoceny) this.rovina.set(new THREE.Vector3(0, 1, 0), -v);
      else this.rovina.set(new THREE.Vector3(0, -1, 0), v);
      this.rovinyRezu.push(this.rovina);
    }
    if (this.model) for (const m of Object.values(this.model.materialy)) m.needsUpdate = true;
    this.diery.material.needsUpdate = true;
    this.kresli();
  }

  // ------------------------------------------------------------ camera

  // Orbiting turns about the camera's up direction, fixed when the controls
  // are made: the model's vertical for the standard views, the part's own
  // axis in its fabrication position.
  nastavOvladanie(hore) {
    if (this.ovladanie && this.kamera.up.equals(hore)) return;
    const ciel = this.ovladanie ? this.ovladanie.target.clone() : new THREE.Vector3();
    if (this.ovladanie) this.ovladanie.dispose();
    this.kamera.up.copy(hore);
    this.ovladanie = new OrbitControls(this.kamera, this.platno);
    this.ovladanie.enableDamping = false;
    this.ovladanie.screenSpacePanning = true;
    this.ovladanie.target.copy(ciel);
    this.ovladanie.addEventListener('change', () => this.kresli());
  }

  nastavSmer(smer, hore) {
    this.nastavOvladanie(hore);
    const ciel = this.ovladanie.target.clone();
    const vzdialenost = Math.max(this.kamera.position.distanceTo(ciel), 1e-3);
    this.kamera.position.copy(ciel).addScaledVector(smer.clone().normalize(), vzdialenost);
    this.kamera.lookAt(ciel);
    this.ovladanie.update();
  }

  prisposobBox(box) {
    if (!box || box.isEmpty()) return;
    this.velkost();
    const gula = box.getBoundingSphere(new THREE.Sphere());
    const r = Math.max(gula.radius, 0.01);
    const fov = THREE.MathUtils.degToRad(this.kamera.fov);
    const pomer = Math.min(1, this.kamera.aspect || 1);
    const vzdialenost = (r / Math.sin(fov / 2)) * (1.05 / Math.max(pomer, 0.3));
    const smer = this.kamera.position.clone().sub(this.ovladanie.target);
    if (smer.lengthSq() < 1e-12) smer.set(1, 1, 1);
    smer.normalize();
    this.ovladanie.target.copy(gula.center);
    this.kamera.position.copy(gula.center).addScaledVector(smer, vzdialenost);
    this.kamera.near = Math.max(vzdialenost / 1000, 0.001);
    this.kamera.far = vzdialenost + r * 20 + 10;
    this.kamera.updateProjectionMatrix();
    this.kamera.lookAt(gula.center);
    this.ovladanie.update();
    this.kresli();
  }

  boxDielov(ids) {
    const box = new THREE.Box3();
    if (!this.model) return box;
    for (const id of ids) {
      const d = this.model.podlaId.get(id);
      if (d && !d.box.isEmpty()) box.union(this.model.boxDielu(d));
    }
    return box;
  }

  boxZobrazenych() {
    const ids = this.model ? this.model.diely.filter((d) => this.alfaDielu(d) >= 1).map((d) => d.id) : [];
    return this.boxDielov(ids);
  }

  boxModelu() {
    return this.model ? this.boxDielov(this.model.diely.map((d) => d.id)) : new THREE.Box3();
  }

  on_pribliz(ids) {
    const box = this.boxDielov(this.idyZnamych(ids));
    if (!box.isEmpty()) this.prisposobBox(box);
  }

  on_prisposob() {
    this.prisposobBox(this.boxModelu());
  }

  on_prisposob_zostavu() {
    const box = this.boxZobrazenych();
    this.prisposobBox(box.isEmpty() ? this.boxModelu() : box);
  }

  on_pohlad(nazov) {
    const smery = {
      front: [new THREE.Vector3(0, 0, 1), new THREE.Vector3(0, 1, 0)],
      // From straight above, tilted a hair towards CAD -Y so that CAD +Y
      // points up on the screen.
      top: [new THREE.Vector3(0, 1, 1e-4), new THREE.Vector3(0, 1, 0)],
      side: [new THREE.Vector3(1, 0, 0), new THREE.Vector3(0, 1, 0)],
      iso: [new THREE.Vector3(1, 1, 1), new THREE.Vector3(0, 1, 0)],
    };
    const s = smery[String(nazov)];
    if (!s) return;
    this.nastavSmer(s[0], s[1]);
    const box = this.boxZobrazenych();
    this.prisposobBox(box.isEmpty() ? this.boxModelu() : box);
  }

  // The fabrication frame of a part: X along its longest own extent; a
  // profile has Z along the second and Y along the shortest, a plate Y along
  // the second and Z along the shortest; the origin is its own minimum
  // corner. The view looks along -Z with +X to the right.
  vyrobnaSustava(d) {
    if (!d.lokalnyBox || !d.matica) return null;
    const lb = d.lokalnyBox;
    // The part's own CAD axes as seen in the model file's frame.
    const osi = [new THREE.Vector3(1, 0, 0), new THREE.Vector3(0, 0, -1), new THREE.Vector3(0, 1, 0)];
    const rozmery = [lb.max.x - lb.min.x, lb.max.z - lb.min.z, lb.max.y - lb.min.y];
    const poradie = [0, 1, 2].sort((a, b) => rozmery[b] - rozmery[a] || a - b);
    const rot = new THREE.Matrix3().setFromMatrix4(d.matica);
    const os = (i) => osi[i].clone().applyMatrix3(rot);
    const plech = d.zaznam.druh === 'plech';
    const X = os(poradie[0]);
    const Y = plech ? os(poradie[1]) : os(poradie[2]);
    const Z = plech ? os(poradie[2]) : os(poradie[1]);
    const [ox, oy, oz] = this.model.stav.posun(d.i);
    const pociatok = new THREE.Vector3(lb.min.x, lb.min.y, lb.max.z).applyMatrix4(d.matica).add(new THREE.Vector3(ox, oy, oz));
    return { pociatok, X, Y, Z };
  }

  on_orientuj(ids) {
    const [id] = this.idyZnamych(ids);
    if (!id) return;
    const d = this.model.podlaId.get(id);
    const s = this.vyrobnaSustava(d);
    if (!s) return;
    const X = s.X.clone().normalize();
    const Z = s.Z.clone().normalize();
    let hore = s.Y.clone().normalize();
    // +X to the right: the camera's right is up x (towards the camera).
    if (new THREE.Vector3().crossVectors(hore, Z).dot(X) < 0) hore.negate();
    const box = this.model.boxDielu(d);
    const stred = box.getCenter(new THREE.Vector3());
    this.nastavOvladanie(hore);
    this.ovladanie.target.copy(stred);
    this.kamera.position.copy(stred).add(Z);
    this.kamera.lookAt(stred);
    this.ovladanie.update();
    this.prisposobBox(box);
  }

  // ------------------------------------------------------------ picking

  // Index of the opaque part under a point of the canvas (CSS pixels), or -1.
  vyberNaBode(x, y) {
    if (!this.model || !this.renderer) return -1;
    const [w, h] = this.velkost();
    const r = this.renderer;
    this.cielVyberu.setSize(1, 1);
    this.kamera.setViewOffset(w, h, Math.floor(x), Math.floor(y), 1, 1);
    const pozadie = r.getClearColor(new THREE.Color());
    const alfa = r.getClearAlpha();
    r.setRenderTarget(this.cielVyberu);
    r.setClearColor(0x000000, 0);
    r.clear();
    r.render(this.scenaVyberu, this.kamera);
    const px = new Uint8Array(4);
    r.readRenderTargetPixels(this.cielVyberu, 0, 0, 1, 1, px);
    r.setRenderTarget(null);
    r.setClearColor(pozadie, alfa);
    this.kamera.clearViewOffset();
    return px[0] + px[1] * 256 + px[2] * 65536 - 1;
  }

  // All part indices over the canvas, one per CSS pixel (rows from the top).
  mapaVyberu() {
    const [w, h] = this.velkost();
    const r = this.renderer;
    this.cielVyberu.setSize(w, h);
    const pozadie = r.getClearColor(new THREE.Color());
    const alfa = r.getClearAlpha();
    r.setRenderTarget(this.cielVyberu);
    r.setClearColor(0x000000, 0);
    r.clear();
    r.render(this.scenaVyberu, this.kamera);
    const px = new Uint8Array(w * h * 4);
    r.readRenderTargetPixels(this.cielVyberu, 0, 0, w, h, px);
    r.setRenderTarget(null);
    r.setClearColor(pozadie, alfa);
    const out = new Int32Array(w * h);
    for (let yy = 0; yy < h; yy++)
      for (let xx = 0; xx < w; xx++) {
        const o = ((h - 1 - yy) * w + xx) * 4;
        out[yy * w + xx] = px[o] + px[o + 1] * 256 + px[o + 2] * 65536 - 1;
      }
    return { w, h, indexy: out };
  }

  nastavMys() {
    let dole = null;
    this.platno.addEventListener('pointerdown', (e) => {
      if (e.button === 0) dole = { x: e.clientX, y: e.clientY };
    });
    this.platno.addEventListener('pointerup', (e) => {
      if (e.button !== 0 || !dole) return;
      const posun = Math.hypot(e.clientX - dole.x, e.clientY - dole.y);
      dole = null;
      if (posun > 4) return;
      const rect = this.platno.getBoundingClientRect();
      this.klik(e.clientX - rect.left, e.clientY - rect.top, e.shiftKey);
    });
  }

  klik(x, y, shift) {
    if (!this.model) return;
    if (this.meranieZap) {
      this.meranie.klik(x, y);
      return;
    }
    const i = this.vyberNaBode(x, y);
    const id = i >= 0 && i < this.model.pocet ? this.model.diely[i].id : null;
    if (shift) {
      if (id !== null) {
        const k = this.vyber.indexOf(id);
        if (k >= 0) this.vyber.splice(k, 1);
        else this.vyber.push(id);
      }
      this.obnovStav();
      this.most.vybrane_shift(this.vyber.slice());
      return;
    }
    this.vyber = id !== null ? [id] : [];
    this.obnovStav();
    this.most.vybrane(this.vyber.slice());
  }

  klaves(e) {
    if (e.key === 'Escape') {
      if (this.meranie.maBody()) {
        this.meranie.vymaz();
        this.kresli();
      } else if (this.izolacia) {
        this.izolacia = null;
        this.obnovStav();
        this.most.izolovane(false);
      }
    } else if ((e.key === 'i' || e.key === 'I') && !e.ctrlKey && !e.altKey && !e.metaKey) {
      if (this.model && this.vyber.length && !this.izolacia) {
        this.izolacia = new Set(this.vyber);
        for (const id of this.vyber) this.skryte.delete(id);
        this.obnovStav();
        this.most.izolovane(true);
      }
    }
  }

  on_meranie(zap) {
    this.meranieZap = !!zap;
    if (!this.meranieZap) this.meranie.vymaz();
    this.platno.style.cursor = this.meranieZap ? 'crosshair' : '';
    this.kresli();
  }

  // ------------------------------------------------------------ test hook

  stavPreTest() {
    const m = this.model;
    const dir = new THREE.Vector3();
    const vpravo = new THREE.Vector3();
    const hore = new THREE.Vector3();
    if (this.kamera) {
      this.kamera.updateMatrixWorld();
      this.kamera.getWorldDirection(dir);
      vpravo.setFromMatrixColumn(this.kamera.matrixWorld, 0);
      hore.setFromMatrixColumn(this.kamera.matrixWorld, 1);
    }
    const farby = {};
    const posuny = {};
    const alfy = {};
    if (m)
      for (const d of m.diely) {
        farby[d.id] = this.farbaDielu(d);
        posuny[d.id] = m.stav.posun(d.i);
        alfy[d.id] = m.stav.alfa(d.i);
      }
    return {
      pocetDielov: m ? m.pocet : 0,
      vyber: this.vyber.slice(),
      viditelne: m ? m.diely.filter((d) => m.stav.alfa(d.i) > 0).map((d) => d.id) : [],
      alfy,
      izolacia: this.izolacia ? [...this.izolacia] : null,
      farby,
      posuny,
      rezim: this.rezim,
      skrutky: this.skrutkyZap,
      hrany: this.model?.hranyHotove ? this.model.hrany.some((l) => l.visible) : this.hranyZap,
      hranyHotove: !!this.model?.hranyHotove,
      drot: this.drotZap,
      rez: this.rezZap,
      priehladne: this.priehladneZap,
      meranie: this.meranieZap,
      legenda: !document.getElementById('legenda').hidden,
      legendaPolozky: this.legenda.polozky(),
      tema: this.temaNazov,
      pocetDier: this.diery.pocet(),
      // Shader programs alive (ids): a model that needs new ones waits for
      // them to be built before its first frame.
      programy: this.renderer ? this.renderer.info.programs.map((p) => p.id) : [],
      diery: this.diery.polohy(),
      kamera: this.kamera
        ? {
            smer: dir.toArray(),
            hore: hore.toArray(),
            vpravo: vpravo.toArray(),
            pozicia: this.kamera.position.toArray(),
            ciel: this.ovladanie.target.toArray(),
          }
        : null,
      volania: m ? m.pocetVolani() : 0,
      meranieText: document.getElementById('meranie-info').textContent,
    };
  }

  bodNaObrazovke(id) {
    if (!this.model) return null;
    const d = this.model.podlaId.get(String(id));
    if (!d) return null;
    const { w, indexy } = this.mapaVyberu();
    const body = [];
    for (let k = 0; k < indexy.length; k++) if (indexy[k] === d.i) body.push(k);
    if (!body.length) return null;
    // A pixel in the middle of the part's area, away from its border.
    let najlepsi = body[0];
    let najdalej = -1;
    const mnozina = new Set(body);
    for (let s = 0; s < body.length; s += Math.max(1, Math.floor(body.length / 400))) {
      const k = body[s];
      let r = 0;
      while (r < 12 && mnozina.has(k - r) && mnozina.has(k + r) && mnozina.has(k - r * w) && mnozina.has(k + r * w)) r++;
      if (r > najdalej) {
        najdalej = r;
        najlepsi = k;
      }
      if (r >= 12) break;
    }
    return { x: (najlepsi % w) + 0.5, y: Math.floor(najlepsi / w) + 0.5 };
  }
}

function spusti(most) {
  const stranka = new Stranka(most);
  window.vlb3dTest = {
    stav: () => stranka.stavPreTest(),
    screenPoint: (id) => stranka.bodNaObrazovke(id),
    pick: (x, y) => {
      const i = stranka.vyberNaBode(x, y);
      return stranka.model && i >= 0 && i < stranka.model.pocet ? stranka.model.diely[i].id : null;
    },
    render: () => stranka.vykresli(),
    // How long the steps of the last load took (ms): subor_glb (the GLB
    // fetched; po_castiach: its two chunks at once, the document read
    // meanwhile), glb (read), subor_json and sidecar (the sidecar fetched and
    // read, only for a GLB without its part records), scena (the drawable
    // model built), obraz (its first frame drawn); sidecar_cast: the
    // characters of the sidecar fetched when its rest was not (else 0),
    // sidecar_znova: the whole sidecar had to be fetched after its part.
    casy: () => stranka.casyNacitania ?? null,
    // Canvas point (CSS pixels) of a point in the model file's frame.
    project: (bod) => {
      const [w, h] = stranka.velkost();
      stranka.kamera.updateMatrixWorld();
      const p = new THREE.Vector3(...bod).project(stranka.kamera);
      return { x: ((p.x + 1) / 2) * w, y: ((1 - p.y) / 2) * h };
    },
  };
  window.addEventListener('error', (e) => stranka.chyba('Chyba 3D stránky: ' + (e.message || e)));
  window.addEventListener('unhandledrejection', (e) =>
    stranka.chyba('Chyba 3D stránky: ' + (e.reason && e.reason.message ? e.reason.message : e.reason)),
  );
  // The bridge first, so that a machine without WebGL still gets its message
  // through to the program.
  stranka.spoj();
  stranka.spustiGrafiku();
}

function start() {
  if (window.vlb3dMost) {
    spusti(window.vlb3dMost);
  } else if (window.qt && window.qt.webChannelTransport) {
    new QWebChannel(window.qt.webChannelTransport, (kanal) => spusti(kanal.objects.most));
  } else {
    const h = document.getElementById('hlasenie');
    h.textContent = 'Stránka 3D zobrazenia beží bez spojenia s programom.';
    h.hidden = false;
  }
}

if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
else start();
