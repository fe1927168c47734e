// node compare.mjs [--all] [--known LIST] NAME OURS WEBIFC: compares the per-product lines
// of ifc_tessellate --products (OURS) and webifc_tessellate.mjs --products
// (WEBIFC) for one model and prints a table: one row per product that
// differs (with --all, per product), then one summary line
//   NAME: N products, worst volume D % (#id), worst box E mm (#id): agrees|DIFFERS
// A product differs when its volume differs by more than 0.5 % or a
// coordinate of its box by more than 0.5 mm, or when only one side has it.
// A product that neither side meshes (ours failed, web-ifc left it out)
// agrees. LIST names products known to differ, with the reason, one per line:
//   NAME #id[,#id...]|* reason
// (# comments); they are shown as known and do not count as differing.
// The exit status is 1 when any product differs, 2 when a side has no
// result line at all (the file could not be read).
import fs from 'node:fs';

const args = process.argv.slice(2);
let all = false, knownFile = null;
while (args[0]?.startsWith('--')) {
    const a = args.shift();
    if (a === '--all') all = true;
    else if (a === '--known') knownFile = args.shift();
}
const [name, oursFile, theirsFile] = args;

// Known differences of this model: id (or '*') -> reason.
const known = new Map();
if (knownFile) {
    for (const raw of fs.readFileSync(knownFile, 'utf8').split('\n')) {
        const line = raw.trim();
        if (!line || line.startsWith('#')) continue;
        const m = line.match(/^(\S+)\s+(\*|#\d+(?:,#\d+)*)\s+(.+)$/);
        if (!m || m[1] !== name) continue;
        for (const id of m[2] === '*' ? ['*'] : m[2].split(',').map((x) => Number(x.slice(1)))) known.set(id, m[3]);
    }
}
const knownReason = (id) => known.get(id) ?? known.get('*');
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
let worstVolume = { d: 0, id: null }, worstBox = { d: 0, id: null }, differ = 0, compared = 0, knownCount = 0;
const ids = [...new Set([...ours.products.keys(), ...theirs.products.keys()])].sort((a, b) => a - b);
for (const id of ids) {
    const o = ours.products.get(id), t = theirs.products.get(id);
    const label = { id, type: (o ?? t).type ?? '', gid: (o ?? t).gid ?? '' };
    if (o?.error && !t) {
        if (all) rows.push({ ...label, status: `agrees: neither meshes it (ours: ${o.error})` });
        continue;
    }
    const reason = knownReason(id);
    if (!o || !t || o.error) {
        if (reason) knownCount++;
        else differ++;
        rows.push({ ...label, status: (reason ? `known: ${reason}; ` : '') +
            (!t ? 'only ours' : o?.error ? `ours failed: ${o.error}` : 'only web-ifc') });
        continue;
    }
    compared++;
    const dv = Math.abs(o.volume - t.volume) / Math.max(Math.abs(o.volume), Math.abs(t.volume), 1e-9);
    const db = Math.max(...o.bbox.map((v, k) => Math.abs(v - t.bbox[k])));
    // The worst differences are those of the products not known to differ.
    if (!reason && dv > worstVolume.d) worstVolume = { d: dv, id };
    if (!reason && db > worstBox.d) worstBox = { d: db, id };
    const bad = dv > VOLUME || db > BOX;
    if (bad && reason) knownCount++;
    else if (bad) differ++;
    if (bad || all)
        rows.push({ ...label, ours: o.volume, theirs: t.volume, dv, db,
                    status: (bad ? (reason ? `known: ${reason}` : 'DIFFERS') : 'agrees') +
                            (o.incomplete ? ', ours incomplete' : '') });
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
            (differ ? `DIFFERS (${differ})` : 'agrees') + (knownCount ? `, ${knownCount} known` : ''));
process.exit(differ ? 1 : 0);
