// Decodes the PNG screenshots of the page tests (8-bit RGB or RGBA, not
// interlaced) and compares two of them with a tolerance.

import zlib from 'node:zlib';

export function decodePng(buf) {
  if (buf.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let o = 8;
  let w = 0;
  let h = 0;
  let kanaly = 0;
  const idat = [];
  while (o < buf.length) {
    const len = buf.readUInt32BE(o);
    const typ = buf.toString('ascii', o + 4, o + 8);
    const data = buf.subarray(o + 8, o + 8 + len);
    if (typ === 'IHDR') {
      w = data.readUInt32BE(0);
      h = data.readUInt32BE(4);
      const hlbka = data[8];
      const farba = data[9];
      if (hlbka !== 8 || data[12] !== 0 || (farba !== 2 && farba !== 6)) throw new Error('unsupported PNG');
      kanaly = farba === 6 ? 4 : 3;
    } else if (typ === 'IDAT') idat.push(data);
    else if (typ === 'IEND') break;
    o += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const riadok = w * kanaly;
  const out = new Uint8Array(w * h * 3);
  const pred = new Uint8Array(riadok);
  const cur = new Uint8Array(riadok);
  for (let y = 0; y < h; y++) {
    const f = raw[y * (riadok + 1)];
    const src = raw.subarray(y * (riadok + 1) + 1, (y + 1) * (riadok + 1));
    for (let x = 0; x < riadok; x++) {
      const a = x >= kanaly ? cur[x - kanaly] : 0;
      const b = pred[x];
      const c = x >= kanaly ? pred[x - kanaly] : 0;
      let v = src[x];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a);
        const pb = Math.abs(p - b);
        const pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      cur[x] = v & 0xff;
    }
    for (let x = 0; x < w; x++) for (let k = 0; k < 3; k++) out[(y * w + x) * 3 + k] = cur[x * kanaly + k];
    pred.set(cur);
  }
  return { w, h, rgb: out };
}

// Share of pixels that differ by more than `prah` in some channel.
export function rozdiel(a, b, prah = 24) {
  if (a.w !== b.w || a.h !== b.h) return 1;
  let n = 0;
  for (let i = 0; i < a.rgb.length; i += 3)
    if (
      Math.abs(a.rgb[i] - b.rgb[i]) > prah ||
      Math.abs(a.rgb[i + 1] - b.rgb[i + 1]) > prah ||
      Math.abs(a.rgb[i + 2] - b.rgb[i + 2]) > prah
    )
      n++;
  return n / (a.w * a.h);
}

export function pixel(img, x, y) {
  const o = (Math.round(y) * img.w + Math.round(x)) * 3;
  return [img.rgb[o], img.rgb[o + 1], img.rgb[o + 2]];
}
