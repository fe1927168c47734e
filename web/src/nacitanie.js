// Fetches the model files. XMLHttpRequest, not fetch(): the program's private
// URL scheme does not serve fetch() in every engine version it runs on.

import { GLTFLoader } from 'three/examples/jsm/loaders/GLTFLoader.js';

function stiahni(url, typ, priebeh) {
  return new Promise((resolve, reject) => {
    const xhr = new XMLHttpRequest();
    xhr.open('GET', url, true);
    xhr.responseType = typ;
    xhr.onprogress = (e) => priebeh(e.loaded, e.lengthComputable ? e.total : 0);
    xhr.onload = () => {
      const ok = (xhr.status >= 200 && xhr.status < 300) || (xhr.status === 0 && xhr.response != null);
      if (ok && xhr.response != null) resolve(xhr.response);
      else reject(new Error(`${nazovSuboru(url)}: odpoveď ${xhr.status}`));
    };
    xhr.onerror = () => reject(new Error(`${nazovSuboru(url)} sa nedá načítať`));
    xhr.onabort = () => reject(new Error(`${nazovSuboru(url)}: načítanie prerušené`));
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

// Both files, then the parsed model; `priebeh` gets the share done (0..1).
export async function nacitajModel(glbUrl, jsonUrl, priebeh) {
  const stav = { glb: [0, 0], json: [0, 0] };
  const hlas = () => {
    const spolu = stav.glb[1] + stav.json[1];
    if (spolu > 0) priebeh(Math.min(1, (stav.glb[0] + stav.json[0]) / spolu));
  };
  const [buffer, text] = await Promise.all([
    stiahni(glbUrl, 'arraybuffer', (h, s) => {
      stav.glb = [h, s];
      hlas();
    }),
    stiahni(jsonUrl, 'text', (h, s) => {
      stav.json = [h, s];
      hlas();
    }),
  ]);
  priebeh(1);
  let sidecar;
  try {
    sidecar = parsujSidecar(text);
  } catch (e) {
    throw new Error(`${nazovSuboru(jsonUrl)} nie je platný JSON`);
  }
  const gltf = await parsujGlb(buffer);
  return { gltf, sidecar };
}
