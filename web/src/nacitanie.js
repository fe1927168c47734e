// Fetches the model files. XMLHttpRequest, not fetch(): the program's private
// URL scheme does not serve fetch() in every engine version it runs on.

import { GLTFLoader } from 'three/examples/jsm/loaders/GLTFLoader.js';

import { binarnyKus, dokumentGlb, hlavaGlb, offsetSuboru, zCache, zDokumentu, zoSceny } from './glb.js';

// One file. With `dost`, a text is watched while it arrives: once dost(text
// so far) gives a text, the rest is not fetched and the promise gives
// {text, cely: false}; else it gives {text: the whole text, cely: true}.
function stiahni(url, typ, priebeh, dost = null) {
  return new Promise((resolve, reject) => {
    const xhr = new XMLHttpRequest();
    let skoncene = false;
    xhr.open('GET', url, true);
    xhr.responseType = typ;
    xhr.onprogress = (e) => {
      priebeh(e.loaded, e.lengthComputable ? e.total : 0);
      if (!dost || skoncene || xhr.readyState !== 3 || xhr.status < 200 || xhr.status >= 300) return;
      const cast = dost(xhr.responseText);
      if (cast === undefined) return;
      skoncene = true;
      resolve({ text: cast, cely: false });
      xhr.abort();
    };
    xhr.onload = () => {
      if (skoncene) return;
      skoncene = true;
      const ok = (xhr.status >= 200 && xhr.status < 300) || (xhr.status === 0 && xhr.response != null);
      if (ok && xhr.response != null) resolve(dost ? { text: xhr.response, cely: true } : xhr.response);
      else reject(new Error(`${nazovSuboru(url)}: odpoveď ${xhr.status}`));
    };
    xhr.onerror = () => {
      if (!skoncene) reject(new Error(`${nazovSuboru(url)} sa nedá načítať`));
    };
    xhr.onabort = () => {
      if (!skoncene) reject(new Error(`${nazovSuboru(url)}: načítanie prerušené`));
    };
    xhr.send();
  });
}

function nazovSuboru(url) {
  const s = String(url);
  return s.slice(s.lastIndexOf('/') + 1) || s;
}

// The sidecar may hold the number tokens NaN, Infinity and -Infinity, which
// JSON.parse refuses; they are read as null.
export function parsujSidecar(text) {
  try {
    return JSON.parse(text);
  } catch (e) {
    const opravene = text.replace(/"(?:[^"\\]|\\.)*"|-?Infinity|NaN/g, (m) => (m[0] === '"' ? m : 'null'));
    return JSON.parse(opravene);
  }
}

// What the page takes from the sidecar before the model's first frame: the
// part records (which come early in the file); and what it takes after that
// frame, in the background: the property rows (only the legend's profile
// dimensions use them), which lie behind the tree and the instances.
export const CLENY_SIDECARU = ['diely', 'offset_mm'];
export const CLENY_NESKOR = ['vlastnosti'];

// The members `mena` of a sidecar, parsed. Most of a large sidecar is product
// geometry, which the page does not use, so only the wanted members are
// parsed when the text is laid out as the program writes it: every
// top-level member starts a line with one space and its quoted name
// ('\n "name": '), deeper lines are indented further and strings hold no raw
// line breaks, so those lines are the top-level members and nothing else.
// Any other text, and any doubt (a name twice, an unknown name, a member that
// does not parse), is parsed whole. A text cut short by strazSidecar
// (`cely` false) that cannot be read this way throws CastNestaci.
export function clenySidecaru(text, mena = CLENY_SIDECARU, cely = true) {
  const casti = rozdelSidecar(text, cely);
  if (casti) {
    try {
      const out = {};
      for (const meno of mena) if (casti.has(meno)) out[meno] = parsujSidecar(casti.get(meno));
      return out;
    } catch (e) {
      // parsed whole below, which reports the fault
    }
  }
  if (!cely) throw new CastNestaci();
  const cele = parsujSidecar(text);
  if (!cele || typeof cele !== 'object' || Array.isArray(cele)) return cele;
  const out = {};
  for (const meno of mena) if (meno in cele) out[meno] = cele[meno];
  return out;
}

export class CastNestaci extends Error {}

const ZNAME_CLENY = new Set([
  'verzia', 'zdroj', 'kvalita', 'zrusene', 'offset_mm', 'bbox_min_mm', 'bbox_max_mm', 'pocet_dielov',
  'pocet_trojuholnikov', 'diely', 'strom', 'zostavy', 'instancie', 'vlastnosti', 'skrutky', 'diery', 'produkty', 'casy',
]);
const MENO_CLENA = /\n "([a-z_]+)": /y;

// The top-level members' texts (name -> value text) of a sidecar in the
// program's layout, or null. A text that is not whole ends with the comma
// after its last member.
function rozdelSidecar(text, cely) {
  const zaciatok = text.search(/\S/);
  if (zaciatok < 0 || text[zaciatok] !== '{') return null;
  let koniec;
  if (cely) {
    const bez = text.trimEnd();
    if (!bez.endsWith('\n}')) return null;
    koniec = bez.length - 2;
  } else {
    if (!text.endsWith(',')) return null;
    koniec = text.length - 1;
  }
  const out = new Map();
  let i = zaciatok + 1;
  if (!text.startsWith('\n "', i)) return null;
  for (;;) {
    MENO_CLENA.lastIndex = i;
    const m = MENO_CLENA.exec(text);
    if (!m || !ZNAME_CLENY.has(m[1]) || out.has(m[1])) return null;
    const od = i + m[0].length;
    const dalsi = text.indexOf('\n "', od);
    if (dalsi < 0 || dalsi > koniec) {
      out.set(m[1], text.slice(od, koniec));
      return out;
    }
    if (text[dalsi - 1] !== ',') return null;
    out.set(m[1], text.slice(od, dalsi - 1));
    i = dalsi;
  }
}

// Watches a sidecar arriving (for stiahni): once every member in `mena` has
// begun and a further member has begun after them, those members are whole,
// and the text before that further member is enough. Text in another layout
// is fetched whole, and so is text where a member begins a second time
// before the cut (JSON.parse would take the last one). The program writes
// every member once; a repeat further on is not looked for.
export function strazSidecar(mena = CLENY_SIDECARU) {
  const chybaju = new Set(mena);
  const videne = new Set();
  let od = 0;
  let cudzi = false;
  return (text) => {
    while (!cudzi) {
      const i = text.indexOf('\n "', od);
      if (i < 0) {
        od = Math.max(od, text.length - 2);
        return undefined;
      }
      MENO_CLENA.lastIndex = i;
      const m = MENO_CLENA.exec(text);
      if (!m) {
        // A name still arriving, or no name of this layout.
        if (text.length - i < 64) return undefined;
        cudzi = true;
        break;
      }
      if (videne.has(m[1])) {
        cudzi = true;
        break;
      }
      videne.add(m[1]);
      if (chybaju.size === 0) return text.slice(0, i);
      chybaju.delete(m[1]);
      od = i + m[0].length;
    }
    return undefined;
  };
}

// The model files give no bounds for edge points, which the loader reports
// for every product; that report is dropped, every other one stays.
function parsujGlb(buffer) {
  return new Promise((resolve, reject) => {
    const warn = console.warn;
    const obnov = () => {
      console.warn = warn;
    };
    console.warn = (...args) => {
      if (typeof args[0] === 'string' && args[0].includes('Missing min/max properties for accessor')) return;
      warn.apply(console, args);
    };
    try {
      new GLTFLoader().parse(
        buffer,
        '',
        (gltf) => {
          obnov();
          resolve(gltf);
        },
        (e) => {
          obnov();
          reject(e instanceof Error ? e : new Error(String(e)));
        },
      );
    } catch (e) {
      obnov();
      reject(e);
    }
  });
}

// A byte range of a model file: the program's scheme serves "?od=A&po=B".
function usek(url, od, po) {
  return `${url}${String(url).includes('?') ? '&' : '?'}od=${od}&po=${po}`;
}

// The cache's GLB in two parts fetched at once: the header (20 bytes) first,
// then its JSON chunk and its binary chunk together; the document is read
// as soon as it is there: {zdroj}. A server that gives whole files only
// answers the header's request with the file: {cely}. Null where the file
// is no GLB of the cache's layout.
async function poCastiach(url, priebeh, cas) {
  let hlava;
  try {
    const prva = await stiahni(usek(url, 0, 20), 'arraybuffer', () => {});
    if (prva.byteLength !== 20) {
      cas('subor_glb');
      return { cely: prva };
    }
    hlava = hlavaGlb(prva);
  } catch (e) {
    return null;
  }
  if (!hlava) return null;
  const koniecJson = 20 + hlava.json;
  let prislo = 0;
  const spolu = hlava.dlzka - 20;
  const castiPriebeh = (() => {
    const casti = [0, 0];
    return (i) => (h) => {
      casti[i] = h;
      prislo = casti[0] + casti[1];
      priebeh(Math.min(1, prislo / spolu));
    };
  })();
  const json = stiahni(usek(url, 20, koniecJson), 'arraybuffer', castiPriebeh(0));
  const bin = stiahni(usek(url, koniecJson, hlava.dlzka), 'arraybuffer', castiPriebeh(1));
  // Both requests are under way before either is awaited.
  let doc = null;
  let binarne;
  try {
    const jsonBajty = await json;
    if (jsonBajty.byteLength !== hlava.json) {
      bin.catch(() => {});
      return null;
    }
    doc = dokumentGlb(new Uint8Array(jsonBajty));
    binarne = await bin;
  } catch (e) {
    bin.catch(() => {});
    return null;
  }
  priebeh(1);
  cas('subor_glb');
  if (!doc || binarne.byteLength !== hlava.dlzka - koniecJson) return null;
  const kus = binarnyKus(binarne);
  const zdroj = kus ? zDokumentu(doc, binarne, kus) : null;
  return zdroj ? { zdroj } : null;
}

// The GLB, then the model's parts (glb.js) and what the page takes from its
// sidecar, and how long each step took (ms); `priebeh` gets the share done
// (0..1). A GLB of the program's cache carries each part's record and the
// model offset itself: the sidecar is then not fetched before the first
// frame. Any other GLB (a node without its record) has them taken from the
// sidecar, fetched after the GLB.
export async function nacitajModel(glbUrl, jsonUrl, priebeh) {
  const casy = {};
  let t = performance.now();
  const cas = (meno) => {
    const teraz = performance.now();
    casy[meno] = teraz - t;
    t = teraz;
  };
  // The cache's own layout is read directly, its two chunks fetched at once
  // so that the document is read while the data still arrive; anything else
  // (or a server that gives whole files only) whole, then through the loader.
  const casti = await poCastiach(glbUrl, priebeh, cas);
  let zdroj = casti?.zdroj ?? null;
  casy.po_castiach = !!zdroj;
  if (!zdroj) {
    const buffer =
      casti?.cely ??
      (await stiahni(glbUrl, 'arraybuffer', (h, s) => {
        if (s > 0) priebeh(Math.min(1, h / s));
      }));
    priebeh(1);
    if (!casti?.cely) cas('subor_glb');
    zdroj = zCache(buffer);
    if (!zdroj) {
      const gltf = await parsujGlb(buffer);
      zdroj = zoSceny(gltf.scene);
      zdroj.offsetMm = offsetSuboru(gltf.asset);
    }
  }
  cas('glb');
  if (zdroj.offsetMm && zdroj.diely.every((d) => d.zaznam)) {
    casy.sidecar_cast = 0;
    casy.sidecar_znova = false;
    return { zdroj, sidecar: null, casy };
  }
  // The members the page takes come first; the product geometry after them
  // is not fetched.
  const text = await stiahni(jsonUrl, 'text', () => {}, strazSidecar());
  cas('subor_json');
  const neplatny = () => new Error(`${nazovSuboru(jsonUrl)} nie je platný JSON`);
  let sidecar;
  let znova = false;
  try {
    sidecar = clenySidecaru(text.text, CLENY_SIDECARU, text.cely);
  } catch (e) {
    if (!(e instanceof CastNestaci)) throw neplatny();
    znova = true;
  }
  if (znova) {
    // The part fetched does not read on its own: the whole file then.
    const cely = await stiahni(jsonUrl, 'text', () => {});
    try {
      sidecar = clenySidecaru(cely);
    } catch (e) {
      throw neplatny();
    }
  }
  casy.sidecar_cast = text.cely ? 0 : text.text.length;
  casy.sidecar_znova = znova;
  cas('sidecar');
  // Records from the sidecar for every part (a GLB without them all).
  for (const d of zdroj.diely) d.zaznam = null;
  return { zdroj, sidecar, casy };
}

// The name of a GLB's stand-in beside it: ".glb" becomes ".nahlad.glb".
export function nahladKGlb(glb) {
  return String(glb).replace(/\.glb$/i, '') + '.nahlad.glb';
}

// The model's stand-in (boxes over its parts, in the cache's own layout):
// its parts as the scene builder takes them, or null when it does not read.
export async function nacitajNahlad(url, casy = {}) {
  const t = performance.now();
  const buffer = await stiahni(url, 'arraybuffer', () => {});
  casy.subor = performance.now() - t;
  const zdroj = zCache(buffer);
  casy.citanie = performance.now() - t - casy.subor;
  return zdroj;
}

// The members `mena` of a sidecar, fetched on their own (after the first
// frame); the text is fetched only up to them where its layout allows.
export async function nacitajClenySidecaru(jsonUrl, mena) {
  const text = await stiahni(jsonUrl, 'text', () => {}, strazSidecar(mena));
  try {
    return clenySidecaru(text.text, mena, text.cely);
  } catch (e) {
    if (!(e instanceof CastNestaci)) throw e;
  }
  return clenySidecaru(await stiahni(jsonUrl, 'text', () => {}), mena);
}
