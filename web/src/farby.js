// Colours of parts: by the section family that the part record carries
// (profil_rodina, decided by the program), and the same hash and palette for
// the class and material modes.

export const PALETA = [
  0xe6194b, 0x3cb44b, 0xffe119, 0x4363d8, 0xf58231, 0x911eb4, 0x42d4f4, 0xf032e6, 0xbfef45, 0xfabed4,
  0x469990, 0xdcbeff, 0x9a6324, 0xfffac8, 0x800000, 0xaaffc3, 0x808000, 0x000075, 0x808080, 0x5b5b5b,
];

export const FARBA_SKRUTKY = '#b8c0cc';
// The family of a part whose section the program places in none (its own
// word, as the part records carry it).
export const INA_RODINA = 'iné';
// The parts' own colour in the model file (light grey), for parts without a value.
export const FARBA_ZAKLADNA = '#b8bfc7';

// White space as Python's str.strip() knows it.
const BIELE = '[\\t\\n\\v\\f\\r\\x1c-\\x1f \\x85\\xa0\\u1680\\u2000-\\u200a\\u2028\\u2029\\u202f\\u205f\\u3000]';
const OREZ = new RegExp(`^${BIELE}+|${BIELE}+$`, 'g');

export function orez(text) {
  return String(text ?? '').replace(OREZ, '');
}

export function hashHue(text) {
  let h = 0;
  for (const znak of String(text)) h = (Math.imul(h, 31) + znak.codePointAt(0)) >>> 0;
  return h;
}

function hex(farba) {
  return '#' + farba.toString(16).padStart(6, '0');
}

export function farbaHodnoty(text) {
  return hex(PALETA[hashHue(text) % 20]);
}

// Colour of a part record in one of the colouring modes, and the legend group
// it belongs to.
export function farbaDielu(rezim, diel) {
  if (rezim === 'trieda' || rezim === 'material') {
    const hodnota = orez(diel[rezim] ?? '');
    if (!hodnota) return { farba: FARBA_ZAKLADNA, skupina: '—' };
    return { farba: farbaHodnoty(hodnota), skupina: hodnota };
  }
  const profil = diel.profil == null ? '' : String(diel.profil);
  if (profil.startsWith('M')) return { farba: FARBA_SKRUTKY, skupina: 'M' };
  // The family as the program decided it (profil_rodina of the part record).
  const rodina = typeof diel.profil_rodina === 'string' && diel.profil_rodina ? diel.profil_rodina : INA_RODINA;
  return { farba: farbaHodnoty(rodina), skupina: rodina };
}

// Colours for the per-part states of `farby`; other states get a hashed one.
const FARBY_STAVOV = {
  ok: '#2e9d4b',
  zhoda: '#2e9d4b',
  varovanie: '#f0a020',
  chyba: '#d9342b',
  chyba_dielu: '#d9342b',
  chyba_nc: '#d9342b',
  chyba_modelu: '#d9342b',
  nezname: '#8a8f96',
};

export function farbaStavu(stav) {
  if (stav == null) return null;
  const kluc = String(stav);
  return FARBY_STAVOV[kluc] ?? farbaHodnoty(kluc);
}
