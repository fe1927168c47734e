// node compare.mjs [--all] NAME OURS WEBIFC: compares the per-product lines
// of ifc_tessellate --products (OURS) and webifc_tessellate.mjs --products
// (WEBIFC) for one model and prints a table: one row per product that
// differs (with --all, per product), then one summary line
//   NAME: N products, worst volume D % (#id), worst box E mm (#id): agrees|DIFFERS
// A product differs when its volume differs by more than 0.5 % or a
// coordinate of its box by more than 0.5 mm, or when only one side has it.
// The exit status is 1 when any product differs, 2 when a side has no
// result line at all (the file could not be read).
import fs from 'node:fs';

const args = process.argv.slice(2);
const all = args[0] === '--all';
if (all) args.shift();
const [name, oursFile, theirsFile] = args;
const VOLUME = 0.005, BOX = 0.5;  // relative, millimetres

function read(path) {
    const products = new Map();
    let summary = null;
    for (const line of fs.readFileSync(path, 'utf8').split('\n')) {
        if (!line.trim().startsWith('{')) continue;
        let v;
        try { v = JSON.parse(line); } catch { continue; }
        if ('file' in v) summary = v;
        else if ('id' in v) products.set(v.id, v);
    }
    return { products, summary };
}

const ours = read(oursFile), theirs = read(theirsFile);
for (const [side, r] of [['ours', ours], ['web-ifc', theirs]]) {
    if (!r.summary || r.summary.error) {
        console.log(`${name}: ${side} could not read it: ${r.summary?.error ?? 'no result'}`);
        process.exit(2);
    }
}

const pct = (x) => (100 * x).toFixed(3);
const rows = [];
let worstVolume = { d: 0, id: null }, worstBox = { d: 0, id: null }, differ = 0, compared = 0;
const ids = [...new Set([...ours.products.keys(), ...theirs.products.keys()])].sort((a, b) => a - b);
for (const id of ids) {
    const o = ours.products.get(id), t = theirs.products.get(id);
    const label = { id, type: (o ?? t).type ?? '', gid: (o ?? t).gid ?? '' };
    if (!o || !t || o.error) {
        differ++;
        rows.push({ ...label, status: !t ? `only ours${o?.error ? ' (ours failed: ' + o.error + ')' : ''}`
            : o?.error ? `ours failed: ${o.error}` : 'only web-ifc' });
        continue;
    }
    compared++;
    const dv = Math.abs(o.volume - t.volume) / Math.max(Math.abs(o.volume), Math.abs(t.volume), 1e-9);
    const db = Math.max(...o.bbox.map((v, k) => Math.abs(v - t.bbox[k])));
    if (dv > worstVolume.d) worstVolume = { d: dv, id };
    if (db > worstBox.d) worstBox = { d: db, id };
    const bad = dv > VOLUME || db > BOX;
    if (bad) differ++;
    if (bad || all)
        rows.push({ ...label, ours: o.volume, theirs: t.volume, dv, db,
                    status: (bad ? 'DIFFERS' : 'agrees') + (o.incomplete ? ', ours incomplete' : '') });
}

if (rows.length) {
    const head = ['id', 'type', 'GlobalId', 'volume ours mm3', 'volume web-ifc mm3', 'vol diff %', 'box diff mm', ''];
    const table = [head, ...rows.map((r) => [
        '#' + r.id, r.type, r.gid,
        r.ours === undefined ? '' : r.ours.toPrecision(7), r.theirs === undefined ? '' : r.theirs.toPrecision(7),
        r.dv === undefined ? '' : pct(r.dv), r.db === undefined ? '' : r.db.toFixed(3), r.status])];
    const width = head.map((_, c) => Math.max(...table.map((row) => String(row[c]).length)));
    for (const row of table) console.log('  ' + row.map((cell, c) => String(cell).padEnd(width[c])).join('  ').trimEnd());
}
const at = (w) => (w.id === null ? '' : ` (#${w.id})`);
console.log(`${name}: ${compared} products compared (ours ${ours.products.size}, web-ifc ${theirs.products.size}), ` +
            `worst volume ${pct(worstVolume.d)} %${at(worstVolume)}, worst box ${worstBox.d.toFixed(3)} mm${at(worstBox)}: ` +
            (differ ? `DIFFERS (${differ})` : 'agrees'));
process.exit(differ ? 1 : 0);
