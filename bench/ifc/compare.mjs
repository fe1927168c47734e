// node compare.mjs [--all] [--known LIST] NAME OURS WEBIFC: compares the per-product lines
// of ifc_tessellate --products (OURS) and webifc_tessellate.mjs --products
// (WEBIFC) for one model and prints a table: one row per product that
// differs (with --all, per product), then one summary line
//   NAME: N products, worst volume D % (#id), worst box E mm (#id): agrees|DIFFERS
// A product differs when its volume differs by more than 0.5 %, a
// coordinate of its box by more than 0.5 mm, or when only one side meshes
// it (a mesh without triangles counts as none). A product that neither side
// meshes (ours failed, web-ifc left it out) agrees. LIST names products known
// to differ and what of them, with the reason, one per line:
//   NAME #id[,#id...] WHAT reason
// WHAT is volume, box or mesh (web-ifc meshes it not at all), or several
// joined by '+'. An entry excuses only what it names: a product whose
// volume is known to differ must still have the same box. (# comments.)
// The exit status is 1 when any product differs, 2 when a side has no
// result line at all (the file could not be read) or LIST has a line it
// cannot take.
import fs from 'node:fs';

const args = process.argv.slice(2);
let all = false, knownFile = null;
while (args[0]?.startsWith('--')) {
    const a = args.shift();
    if (a === '--all') all = true;
    else if (a === '--known') knownFile = args.shift();
}
const [name, oursFile, theirsFile] = args;

// Known differences of this model: id -> { what: Set, reason }.
const known = new Map();
if (knownFile) {
    for (const raw of fs.readFileSync(knownFile, 'utf8').split('\n')) {
        const line = raw.trim();
        if (!line || line.startsWith('#')) continue;
        const m = line.match(/^(\S+)\s+(#\d+(?:,#\d+)*)\s+((?:volume|box|mesh)(?:\+(?:volume|box|mesh))*)\s+(.+)$/);
        if (!m) {
            console.log(`${knownFile}: cannot take the line: ${line}`);
            process.exit(2);
        }
        if (m[1] !== name) continue;
        for (const id of m[2].split(',').map((x) => Number(x.slice(1))))
            known.set(id, { what: new Set(m[3].split('+')), reason: m[4] });
    }
}
const excused = (id, what) => known.get(id)?.what.has(what) ?? false;
const knownReason = (id) => known.get(id)?.reason;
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
    const o = ours.products.get(id), t0 = theirs.products.get(id);
    // web-ifc's product without triangles is no mesh.
    const t = t0 && t0.triangles > 0 ? t0 : undefined;
    const label = { id, type: (o ?? t0).type ?? '', gid: (o ?? t0).gid ?? '' };
    if (o?.error && !t) {
        if (all) rows.push({ ...label, status: `agrees: neither meshes it (ours: ${o.error})` });
        continue;
    }
    const reason = knownReason(id);
    if (!o || !t || o.error) {
        // Only ours: excused when web-ifc is known to mesh it not at all.
        const ok = !t && o && !o.error && excused(id, 'mesh');
        if (ok) knownCount++;
        else differ++;
        rows.push({ ...label, status: (ok ? `known: ${reason}; ` : 'DIFFERS: ') +
            (!t ? 'only ours' : o?.error ? `ours failed: ${o.error}` : 'only web-ifc') });
        continue;
    }
    compared++;
    const dv = Math.abs(o.volume - t.volume) / Math.max(Math.abs(o.volume), Math.abs(t.volume), 1e-9);
    const db = Math.max(...o.bbox.map((v, k) => Math.abs(v - t.bbox[k])));
    const badVolume = dv > VOLUME, badBox = db > BOX;
    const volumeKnown = badVolume && excused(id, 'volume'), boxKnown = badBox && excused(id, 'box');
    // The worst differences are those no entry excuses.
    if (!volumeKnown && dv > worstVolume.d) worstVolume = { d: dv, id };
    if (!boxKnown && db > worstBox.d) worstBox = { d: db, id };
    const bad = (badVolume && !volumeKnown) || (badBox && !boxKnown);
    if (bad) differ++;
    else if (badVolume || badBox) knownCount++;
    if (bad || badVolume || badBox || all) {
        const what = [badVolume ? 'volume' : '', badBox ? 'box' : ''].filter(Boolean).join(' and ');
        rows.push({ ...label, ours: o.volume, theirs: t.volume, dv, db,
                    status: (bad ? `DIFFERS (${what}${reason ? `; known for ${[...known.get(id).what].join('+')} only: ${reason}` : ''})`
                                 : badVolume || badBox ? `known: ${reason}` : 'agrees') +
                            (o.incomplete ? ', ours incomplete' : '') });
    }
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
