// The page's own texts in the interface's language. The program gives the
// translations of its Slovak source texts through the bridge (most.texty,
// the translation table of the window's language: empty in Slovak); a text
// without an entry is shown as written.

let tabulka = {};

export function nastavTexty(texty) {
  tabulka = texty && typeof texty === 'object' && !Array.isArray(texty) ? texty : {};
}

export function preloz(text) {
  const v = Object.prototype.hasOwnProperty.call(tabulka, text) ? tabulka[text] : null;
  return typeof v === 'string' && v ? v : text;
}
