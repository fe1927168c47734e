// The legend: the colour groups of the current colouring with their counts.
// In the profile colouring a family opens into its profiles with their
// section dimensions.

import { farbaDielu, INA_RODINA } from './farby.js';
import { preloz } from './texty.js';

const NAZVY_REZIMOV = { profil: 'Typ profilu', trieda: 'Trieda', material: 'Materiál' };

// The name a group is shown under: in the profile colouring the bolts and the
// parts of no family the program knows are named in the interface's language
// (their colours stay those of the Slovak names); classes, materials and
// section families are shown as the model names them.
function nazovSkupiny(rezim, skupina) {
  if (skupina === 'M') return preloz('Skrutky');
  if (rezim === 'profil' && skupina === INA_RODINA) return preloz(INA_RODINA);
  return skupina;
}
const ROZMERY = ['h', 'b', 'tw', 'tf', 'r', 't', 'd'];

function riadokVlastnosti(vlastnosti, id) {
  if (!vlastnosti || typeof vlastnosti !== 'object') return {};
  if (Array.isArray(vlastnosti.riadky)) {
    const idx = vlastnosti.podla_id ? vlastnosti.podla_id[id] : undefined;
    const r = Number.isInteger(idx) && idx >= 0 && idx < vlastnosti.riadky.length ? vlastnosti.riadky[idx] : null;
    return r && typeof r === 'object' ? r : {};
  }
  const r = vlastnosti[id];
  return r && typeof r === 'object' ? r : {};
}

function textRozmerov(rozmery) {
  if (!rozmery || typeof rozmery !== 'object') return '';
  const casti = [];
  for (const k of ROZMERY) {
    const v = Number(rozmery[k]);
    if (rozmery[k] != null && Number.isFinite(v)) casti.push(`${k} ${Math.round(v * 10) / 10}`);
  }
  return casti.join(' · ');
}

export class Legenda {
  constructor(prvok) {
    this.prvok = prvok;
    this.kluc = null;
    this.skupiny = [];
    this.otvorene = new Set();
  }

  skry() {
    this.prvok.hidden = true;
  }

  // Rebuilt only when the model or the colouring changes.
  zobraz(zapnuta, rezim, model) {
    this.prvok.hidden = !zapnuta || !model;
    if (!model) return;
    const kluc = rezim;
    if (this.model === model && this.kluc === kluc) return;
    this.model = model;
    this.kluc = kluc;
    const skupiny = new Map();
    for (const d of model.diely) {
      const { farba, skupina } = farbaDielu(rezim, d.zaznam);
      const nazov = nazovSkupiny(rezim, skupina);
      let s = skupiny.get(nazov);
      if (!s) {
        s = { nazov, farba, pocet: 0, profily: new Map() };
        skupiny.set(nazov, s);
      }
      s.pocet++;
      if (rezim === 'profil') {
        const profil = String(d.zaznam.profil ?? '') || '—';
        let p = s.profily.get(profil);
        if (!p) {
          // The dimensions are looked up when shown: the property rows come
          // after the model's first frame.
          p = { profil, pocet: 0, id: d.id };
          s.profily.set(profil, p);
        }
        p.pocet++;
      }
    }
    this.skupiny = [...skupiny.values()].sort((a, b) => b.pocet - a.pocet || a.nazov.localeCompare(b.nazov));
    this.rezim = rezim;
    this.vykresli();
  }

  vykresli() {
    const p = this.prvok;
    p.textContent = '';
    const hlavicka = document.createElement('div');
    hlavicka.style.fontWeight = 'bold';
    hlavicka.style.marginBottom = '3px';
    const rezim = NAZVY_REZIMOV[this.rezim];
    hlavicka.textContent = rezim ? preloz(rezim) : '';
    p.appendChild(hlavicka);
    for (const s of this.skupiny) {
      const r = document.createElement('div');
      r.className = 'riadok';
      const vzorka = document.createElement('span');
      vzorka.className = 'vzorka';
      vzorka.style.background = s.farba;
      const nazov = document.createElement('span');
      nazov.textContent = s.nazov;
      const pocet = document.createElement('span');
      pocet.className = 'pocet';
      pocet.textContent = String(s.pocet);
      r.append(vzorka, nazov, pocet);
      p.appendChild(r);
      if (s.profily.size) {
        r.classList.add('rozbalitelny');
        r.title = preloz('Zobraziť profily');
        r.addEventListener('click', () => {
          if (this.otvorene.has(s.nazov)) this.otvorene.delete(s.nazov);
          else this.otvorene.add(s.nazov);
          this.vykresli();
        });
        if (this.otvorene.has(s.nazov)) {
          const zoznam = document.createElement('div');
          zoznam.className = 'profily';
          for (const pr of [...s.profily.values()].sort((a, b) => a.profil.localeCompare(b.profil))) {
            const riadok = document.createElement('div');
            riadok.className = 'profil';
            riadok.textContent = `${pr.profil} × ${pr.pocet}`;
            const rozmery = textRozmerov(riadokVlastnosti(this.model.vlastnosti, pr.id).profil_rozmery);
            if (rozmery) {
              const rozm = document.createElement('span');
              rozm.className = 'rozmery';
              rozm.textContent = rozmery;
              riadok.appendChild(rozm);
            }
            zoznam.appendChild(riadok);
          }
          p.appendChild(zoznam);
        }
      }
    }
  }

  // The property rows have come: an open family shows its dimensions now.
  obnovRozmery() {
    if (this.model && this.otvorene.size && !this.prvok.hidden) this.vykresli();
  }

  polozky() {
    return this.skupiny.map((s) => ({ nazov: s.nazov, farba: s.farba, pocet: s.pocet, profily: [...s.profily.keys()] }));
  }
}

