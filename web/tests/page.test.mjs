// The 3D page in a real headless Chromium with a fake bridge: a test server
// serves the built page and small models; the fake "most" records what the
// page calls and lets the test emit the program's signals.
//
// Run one scenario: node --test --test-name-pattern='^pick$' page.test.mjs
// The page folder is VELBRANT_WEB3D_PAGE_DIR (else it is built into a
// temporary folder). Without a usable Chromium every scenario is skipped.

import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

// The browser driver needs Node.js 20; an older Node.js (Debian 12 ships 18)
// skips the browser scenarios instead of failing them.
if (Number(process.versions.node.split('.')[0]) < 20) {
  console.log(`[  SKIPPED ] the browser tests need Node.js 20 or newer (found ${process.version})`);
  process.exit(0);
}
const { chromium } = await import('playwright-core');

import { spustiServer } from './server.mjs';
import { standardModel, gridModel, writeModel, IDS } from './make_fixture.mjs';
import { decodePng, rozdiel, pixel } from './png.mjs';

const TU = path.dirname(fileURLToPath(import.meta.url));
const CHROMIUM = process.env.VELBRANT_CHROMIUM ?? '/usr/bin/chromium';

const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'vlb3d-page-'));
let stranka = process.env.VELBRANT_WEB3D_PAGE_DIR;
if (!stranka || !fs.existsSync(path.join(stranka, 'index.html'))) {
  stranka = path.join(tmp, 'page');
  execFileSync(process.execPath, [path.join(TU, '..', 'build.mjs'), stranka], { stdio: 'inherit' });
}
const modely = path.join(tmp, 'models');
const standard = standardModel();
writeModel(modely, standard);
const { server, url: ZAKLAD } = await spustiServer(stranka, modely);

// glTF world point (metres) of a CAD point in millimetres before re-centring.
const bodGltf = ([x, y, z], off = standard.offset) => [(x - off[0]) / 1000, (z - off[2]) / 1000, -(y - off[1]) / 1000];

function preskoc(dovod) {
  console.log(`[  SKIPPED ] ${dovod}`);
  server.close();
  fs.rmSync(tmp, { recursive: true, force: true });
  process.exit(0);
}

let browser;
const argsWebgl = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
const spustiPrehliadac = (args) =>
  chromium.launch({
    executablePath: CHROMIUM,
    args,
    // The browser's sandbox does not run as root; only tests run so.
    chromiumSandbox: process.getuid?.() !== 0,
    timeout: 60000,
  });
try {
  if (!fs.existsSync(CHROMIUM)) throw new Error(`${CHROMIUM} is not installed`);
  browser = await spustiPrehliadac(argsWebgl);
} catch (e) {
  preskoc(`this machine's Chromium cannot start: ${String(e.message ?? e).split('\n')[0]}`);
}

after(async () => {
  await browser?.close();
  server.close();
  fs.rmSync(tmp, { recursive: true, force: true });
});

const FAKE_MOST = () => {
  const signaly = {};
  const volania = [];
  const most = {};
  for (const n of [
    'nacitaj', 'vyber', 'zobraz', 'skry', 'izoluj', 'pribliz', 'priehladne_okolie', 'farby', 'farbit', 'skrutky',
    'rozloz', 'prisposob', 'prisposob_zostavu', 'zobraz_vsetko', 'rez', 'meranie', 'diery', 'orientuj', 'legenda',
    'pohlad', 'hrany', 'drot', 'tema', 'vyprazdni', 'nahlad',
  ]) {
    signaly[n] = [];
    most[n] = { connect: (f) => signaly[n].push(f) };
  }
  for (const n of ['vybrane', 'vybrane_shift', 'stav', 'chyba', 'izolovane']) most[n] = (a) => volania.push([n, a]);
  // The translation table the program gives (none in Slovak).
  if (window.vlb3dTexty) most.texty = window.vlb3dTexty;
  window.vlb3dVolania = volania;
  window.vlb3dEmit = (n, ...a) => signaly[n].forEach((f) => f(...a));
  window.vlb3dMost = most;
};

// One page with the fake bridge; `model` loaded when given, `texty` the
// bridge's translation table.
async function otvor({ model = 'model', velkost = { width: 800, height: 600 }, prehliadac = browser, texty = null } = {}) {
  const page = await prehliadac.newPage({ viewport: velkost, deviceScaleFactor: 1 });
  if (texty) await page.addInitScript((t) => (window.vlb3dTexty = t), texty);
  const chyby = [];
  page.on('console', (m) => {
    if (m.type() === 'error') chyby.push(m.text());
  });
  page.on('pageerror', (e) => chyby.push(e.message));
  await page.addInitScript(FAKE_MOST);
  await page.goto(`${ZAKLAD}/index.html`);
  await page.waitForFunction(() => window.vlb3dVolania.length > 0);
  const s = {
    page,
    chyby,
    emit: (n, ...a) => page.evaluate(([n, a]) => window.vlb3dEmit(n, ...a), [n, a]),
    volania: () => page.evaluate(() => window.vlb3dVolania.slice()),
    vycisti: () => page.evaluate(() => window.vlb3dVolania.splice(0)),
    stav: () => page.evaluate(() => window.vlb3dTest.stav()),
    bod: (id) => page.evaluate((id) => window.vlb3dTest.screenPoint(id), id),
    pick: (x, y) => page.evaluate(([x, y]) => window.vlb3dTest.pick(x, y), [x, y]),
    // A screenshot once the page has drawn its next frame.
    snimka: async () => {
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      return decodePng(await page.screenshot());
    },
    // What the page says from `pred` on (by default: from this call on) up
    // to the model's end.
    nacitaj: async (meno, pred = null) => {
      if (pred === null) pred = (await s.volania()).length;
      await s.emit('nacitaj', `_model/${meno}.glb`, `_model/${meno}.json`);
      await page.waitForFunction(
        (pred) => window.vlb3dVolania.slice(pred).some(([n, t]) => n === 'chyba' || (n === 'stav' && t.startsWith('ready:'))),
        pred,
        { timeout: 120000 },
      );
      return (await s.volania()).slice(pred);
    },
  };
  const webgl = await page.evaluate(() => !!document.createElement('canvas').getContext('webgl2'));
  if (!webgl) preskoc("this machine's Chromium offers no WebGL2");
  if (model) {
    const v = await s.nacitaj(model);
    assert.deepEqual(v.filter(([n]) => n === 'chyba'), []);
  }
  return s;
}

async function zavri(s, povoleneChyby = []) {
  const chyby = s.chyby.filter((t) => !povoleneChyby.some((p) => t.includes(p)));
  await s.page.close();
  assert.deepEqual(chyby, [], 'console errors');
}

const blizko = (a, b, tol = 1e-6) => a.length === b.length && a.every((x, i) => Math.abs(x - b[i]) <= tol);

test('load', async () => {
  const s = await otvor({ model: null });
  // The bridge is reported before anything else.
  assert.deepEqual((await s.volania())[0], ['stav', 'bridge']);
  // The first frame is drawn before the edge lines are built; they follow
  // before anything else reaches the page.
  await s.page.evaluate(() => {
    const stav = window.vlb3dMost.stav;
    window.vlb3dMost.stav = (t) => {
      if (t.startsWith('ready:')) window.vlb3dHranyPriObraze = window.vlb3dTest.stav().hranyHotove;
      stav(t);
    };
  });
  const v = await s.nacitaj('model');
  assert.deepEqual(v, [['stav', 'ready:5']]);
  assert.equal(await s.page.evaluate(() => window.vlb3dHranyPriObraze), false);
  // The cache's GLB comes in its two chunks at once.
  assert.equal((await s.page.evaluate(() => window.vlb3dTest.casy())).po_castiach, true);
  const st = await s.stav();
  assert.equal(st.hranyHotove, true);
  assert.equal(st.pocetDielov, 5);
  // Ids come from the node extras, untouched by three.js's name rules.
  assert.deepEqual(Object.keys(st.farby).sort(), Object.values(IDS).sort());
  assert.equal(st.skrutky, true);
  assert.equal(st.hrany, true);
  for (const k of ['drot', 'rez', 'priehladne', 'meranie']) assert.equal(st[k], false, k);
  assert.equal(st.izolacia, null);
  assert.equal(st.pocetDier, 0);
  assert.equal(st.legenda, true);
  assert.equal(st.viditelne.length, 5);
  const prvy = await s.snimka();
  fs.mkdirSync(process.env.VELBRANT_WEB3D_OUT ?? tmp, { recursive: true });
  fs.writeFileSync(path.join(process.env.VELBRANT_WEB3D_OUT ?? tmp, 'model.png'), await s.page.screenshot());

  // Switches survive the next model; a failed load is reported without
  // naming the graphics interface. The next model's first frame finds every
  // shader program it needs built already.
  await s.emit('hrany', false);
  await s.emit('legenda', false);
  const v2 = await s.nacitaj('model');
  assert.deepEqual(v2, [['stav', 'ready:5']]);
  const st2 = await s.stav();
  assert.deepEqual(st2.programy, st.programy);
  assert.equal(st2.hrany, false);
  assert.equal(st2.hranyHotove, true);
  assert.equal(st2.legenda, false);
  const bezHran = await s.snimka();
  assert.ok(rozdiel(prvy, bezHran) > 0.002, 'edges and legend off change the picture');
  // Edges built hidden show when switched on.
  await s.emit('hrany', true);
  assert.equal((await s.stav()).hrany, true);
  assert.ok(rozdiel(bezHran, await s.snimka()) > 0.001, 'edges switched on change the picture');
  await s.emit('hrany', false);

  // A server that gives whole files only: the same model, fetched whole.
  const pred = (await s.volania()).length;
  await s.emit('nacitaj', '_cele/model.glb', '_cele/model.json');
  await s.page.waitForFunction(
    (pred) => window.vlb3dVolania.slice(pred).some(([n, t]) => n === 'chyba' || (n === 'stav' && t.startsWith('ready:'))),
    pred,
  );
  assert.deepEqual((await s.volania()).slice(pred), [['stav', 'ready:5']]);
  assert.deepEqual((await s.stav()).farby, st2.farby);
  assert.equal((await s.page.evaluate(() => window.vlb3dTest.casy())).po_castiach, false);

  const zle = await s.nacitaj('missing');
  assert.equal(zle.length, 1);
  assert.equal(zle[0][0], 'chyba');
  assert.match(zle[0][1], /missing\.(glb|json)/);
  assert.doesNotMatch(zle[0][1], /webgl/i);
  assert.equal((await s.stav()).pocetDielov, 5, 'the shown model stays');
  // The program empties the page after a load that failed: no part, no
  // selection, no legend, nothing of the model drawn.
  await s.emit('vyber', [IDS.beam]);
  await s.emit('vyprazdni');
  const prazdna = await s.stav();
  assert.equal(prazdna.pocetDielov, 0);
  assert.deepEqual(prazdna.vyber, []);
  assert.deepEqual(prazdna.viditelne, []);
  assert.equal(prazdna.legenda, false);
  assert.ok(rozdiel(prvy, await s.snimka()) > 0.01, 'the model is no longer drawn');
  // And the next model shows as ever.
  assert.deepEqual(await s.nacitaj('model'), [['stav', 'ready:5']]);
  await zavri(s, ['404']);
});

test('sidecar', async () => {
  const zakladne = await otvor();
  const farby = (await zakladne.stav()).farby;
  await zavri(zakladne);
  // NaN and Infinity in a member the page reads and in one it does not; the
  // same sidecar written compactly; and one whose "diely" come twice (the
  // last counts, as JSON.parse has it: no part records, one colour for all;
  // the page reads it whole, also when it fetched only its beginning).
  const sNan = standard.json
    .replace('"casy": {}', '"casy": {"x": NaN, "y": -Infinity, "z": "NaN"}')
    .replace('"kruhy": []', '"kruhy": [], "nan": NaN, "inf": Infinity');
  assert.ok(sNan.indexOf('"nan": NaN') < sNan.indexOf('"vlastnosti"'), 'NaN inside the part records');
  const pripady = {
    nan: sNan,
    kompakt: JSON.stringify(standard.sidecar),
    dvakrat: standard.json.replace('\n "strom": ', '\n "diely": [],\n "strom": '),
  };
  for (const [meno, text] of Object.entries(pripady)) {
    assert.notEqual(text, standard.json);
    fs.writeFileSync(path.join(modely, `${meno}.glb`), standard.glb);
    fs.writeFileSync(path.join(modely, `${meno}.json`), text);
  }
  const s = await otvor({ model: null });
  for (const meno of ['nan', 'kompakt']) {
    assert.deepEqual(await s.nacitaj(meno), [['stav', 'ready:5']], meno);
    assert.deepEqual((await s.stav()).farby, farby, meno);
  }
  assert.deepEqual(await s.nacitaj('dvakrat'), [['stav', 'ready:5']]);
  const jedna = Object.values((await s.stav()).farby);
  assert.equal(new Set(jedna).size, 1, `one colour without part records: ${jedna}`);
  const casy = await s.page.evaluate(() => window.vlb3dTest.casy());
  assert.equal(casy.sidecar_znova, casy.sidecar_cast > 0, JSON.stringify(casy));
  await zavri(s);
});

// A GLB that carries every part's record and the model offset (as the
// program's cache writes it) needs no sidecar before its first frame: the
// page draws by those records, here with the sidecar missing. With one node
// without its record, every part takes its record from the sidecar.
test('records', async () => {
  const zaznamy = new Map(standard.sidecar.diely.map((d) => [d.id, d]));
  const sZaznamami = (bez) =>
    prebalGlb(standard.glb, (doc) => {
      for (const n of doc.nodes) {
        const d = zaznamy.get(n.extras?.id);
        // The family "GLB" tells records from the GLB from the sidecar's.
        if (d && n.extras.id !== bez) n.extras.zaznam = { ...d, profil_rodina: 'GLB' };
      }
    });
  fs.writeFileSync(path.join(modely, 'zaznamy.glb'), sZaznamami(null));
  fs.rmSync(path.join(modely, 'zaznamy.json'), { force: true });
  fs.writeFileSync(path.join(modely, 'bez_jedneho.glb'), sZaznamami(IDS.beam));
  fs.writeFileSync(path.join(modely, 'bez_jedneho.json'), standard.json);
  const s = await otvor({ model: null });
  assert.deepEqual(await s.nacitaj('model'), [['stav', 'ready:5']]);
  const zoSidecaru = (await s.stav()).farby;

  assert.deepEqual(await s.nacitaj('zaznamy'), [['stav', 'ready:5']]);
  const farby = (await s.stav()).farby;
  const casy = await s.page.evaluate(() => window.vlb3dTest.casy());
  assert.equal(casy.subor_json, undefined, JSON.stringify(casy));
  assert.equal(farby[IDS.bolt], zoSidecaru[IDS.bolt], 'bolts keep their colour');
  const ine = Object.keys(farby).filter((id) => id !== IDS.bolt);
  assert.equal(ine.length, 4);
  assert.equal(new Set(ine.map((id) => farby[id])).size, 1, JSON.stringify(farby));
  for (const id of ine) assert.notEqual(farby[id], zoSidecaru[id], id);

  assert.deepEqual(await s.nacitaj('bez_jedneho'), [['stav', 'ready:5']]);
  assert.deepEqual((await s.stav()).farby, zoSidecaru);
  // The property rows come after the first frame; the missing sidecar
  // costs only those.
  await zavri(s, ['404']);
});

// The GLB repacked with its JSON chunk changed by `uprav`.
function prebalGlb(glb, uprav) {
  const dlzkaJson = glb.readUInt32LE(12);
  const doc = JSON.parse(glb.subarray(20, 20 + dlzkaJson).toString('utf8'));
  uprav(doc);
  let json = Buffer.from(JSON.stringify(doc), 'utf8');
  json = Buffer.concat([json, Buffer.alloc((4 - (json.length % 4)) % 4, 0x20)]);
  const bin = glb.subarray(20 + dlzkaJson);
  const hlavicka = Buffer.alloc(20);
  hlavicka.write('glTF', 0, 'ascii');
  hlavicka.writeUInt32LE(2, 4);
  hlavicka.writeUInt32LE(20 + json.length + bin.length, 8);
  hlavicka.writeUInt32LE(json.length, 12);
  hlavicka.write('JSON', 16, 'ascii');
  return Buffer.concat([hlavicka, json, bin]);
}

test('layout', async () => {
  // The same parts below a root node, placed by translation, rotation and
  // scale (the other way glTF places nodes), and offset so that each part
  // sits where it sat: the page reads such files through three.js's loader
  // instead of its own reader, and must show the same model.
  const posun = [0.5, -0.25, 2];
  const glb = prebalGlb(standard.glb, (doc) => {
    const n = doc.nodes.length;
    for (const uzol of doc.nodes) {
      const m = uzol.matrix ?? [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1];
      for (let k = 0; k < 3; k++) m[12 + k] -= posun[k];
      uzol.matrix = m;
    }
    doc.nodes.push({ name: 'root', translation: posun, rotation: [0, 0, 0, 1], scale: [1, 1, 1], children: [...Array(n).keys()] });
    doc.scenes[0].nodes = [n];
  });
  fs.writeFileSync(path.join(modely, 'vnorene.glb'), glb);
  fs.writeFileSync(path.join(modely, 'vnorene.json'), standard.json);
  const s = await otvor();
  const pred = await s.stav();
  const body = {};
  for (const id of Object.values(IDS)) body[id] = await s.bod(id);
  const obraz = await s.snimka();
  assert.deepEqual(await s.nacitaj('vnorene'), [['stav', 'ready:5']]);
  const po = await s.stav();
  for (const k of ['farby', 'viditelne', 'posuny', 'volania']) assert.deepEqual(po[k], pred[k], k);
  for (const id of Object.values(IDS)) {
    const b = await s.bod(id);
    assert.ok(Math.abs(b.x - body[id].x) < 0.5 && Math.abs(b.y - body[id].y) < 0.5, `${id}: ${JSON.stringify([b, body[id]])}`);
  }
  assert.ok(rozdiel(obraz, await s.snimka()) < 0.001, 'the same picture');
  // A click still finds its part.
  const b = await s.bod(IDS.beam);
  await s.vycisti();
  await s.page.mouse.click(b.x, b.y);
  assert.deepEqual((await s.volania()).pop(), ['vybrane', [IDS.beam]]);
  await zavri(s);
});

test('pick', async () => {
  const s = await otvor();
  const b = await s.bod(IDS.beam);
  assert.ok(b, 'the beam is on screen');
  await s.vycisti();
  await s.page.mouse.click(b.x, b.y);
  await s.page.mouse.click(3, 3);
  const c = await s.bod(IDS.column);
  await s.page.mouse.click(c.x, c.y);
  assert.deepEqual(await s.volania(), [['vybrane', [IDS.beam]], ['vybrane', []], ['vybrane', [IDS.column]]]);

  // A drag turns the view and picks nothing.
  await s.vycisti();
  await s.page.mouse.move(b.x, b.y);
  await s.page.mouse.down();
  await s.page.mouse.move(b.x + 40, b.y + 10, { steps: 4 });
  await s.page.mouse.up();
  assert.deepEqual(await s.volania(), []);
  await s.emit('pohlad', 'iso');

  // Shift builds a multi-selection.
  const b2 = await s.bod(IDS.beam);
  const c2 = await s.bod(IDS.column);
  await s.page.keyboard.down('Shift');
  await s.page.mouse.click(b2.x, b2.y);
  await s.page.mouse.click(c2.x, c2.y);
  await s.page.keyboard.up('Shift');
  assert.deepEqual(await s.volania(), [
    ['vybrane_shift', [IDS.column, IDS.beam]],
    ['vybrane_shift', [IDS.beam]],
  ]);

  // A selection sent by the program is highlighted and not echoed.
  await s.emit('vyber', []);
  const pred = await s.snimka();
  await s.vycisti();
  await s.emit('vyber', [IDS.plate1, IDS.column, 'unknown id']);
  assert.deepEqual((await s.stav()).vyber, [IDS.plate1, IDS.column]);
  const po = await s.snimka();
  assert.ok(rozdiel(pred, po) > 0.003, 'highlight changes the picture');
  const [r, g, bl] = pixel(po, c2.x, c2.y);
  assert.ok(bl > r + 60 && bl > g + 20, `highlighted column is blue: ${[r, g, bl]}`);
  assert.deepEqual(await s.volania(), []);
  await zavri(s);
});

test('visibility', async () => {
  const s = await otvor();
  const cele = await s.snimka();
  const b = await s.bod(IDS.beam);
  await s.emit('izoluj', [IDS.column]);
  let st = await s.stav();
  assert.deepEqual(st.viditelne, [IDS.column]);
  const izol = await s.snimka();
  assert.ok(rozdiel(cele, izol) > 0.01);
  assert.equal(await s.pick(b.x, b.y), null, 'hidden parts are not picked');

  await s.emit('priehladne_okolie', true);
  st = await s.stav();
  assert.ok(Math.abs(st.alfy[IDS.beam] - 0.15) < 1e-6);
  assert.equal(st.alfy[IDS.column], 1);
  const okolie = await s.snimka();
  assert.ok(rozdiel(izol, okolie) > 0.003, 'transparent surroundings are drawn');
  assert.ok(rozdiel(cele, okolie) > 0.003);
  assert.equal(await s.pick(b.x, b.y), null, 'transparent surroundings are not picked');

  // Esc ends an isolation in the page, which tells the program.
  await s.vycisti();
  await s.page.keyboard.press('Escape');
  assert.deepEqual(await s.volania(), [['izolovane', false]]);
  assert.equal((await s.stav()).viditelne.length, 5);

  await s.emit('priehladne_okolie', false);
  await s.emit('skry', [IDS.beam]);
  assert.ok(!(await s.stav()).viditelne.includes(IDS.beam));
  assert.notEqual(await s.pick(b.x, b.y), IDS.beam);
  await s.emit('skrutky', false);
  st = await s.stav();
  assert.deepEqual(st.viditelne.sort(), [IDS.column, IDS.plate1, IDS.plate2].sort());
  await s.emit('zobraz', [IDS.beam]);
  assert.ok((await s.stav()).viditelne.includes(IDS.beam));

  await s.emit('vyber', [IDS.beam]);
  await s.emit('skrutky', true);
  await s.emit('izoluj', [IDS.beam]);
  await s.emit('zobraz_vsetko');
  await s.emit('prisposob');
  st = await s.stav();
  assert.equal(st.izolacia, null);
  assert.deepEqual(st.vyber, []);
  assert.equal(st.viditelne.length, 5);
  assert.ok(rozdiel(cele, await s.snimka()) < 0.002, 'the whole model looks as at the start');
  await s.emit('drot', true);
  assert.ok(rozdiel(cele, await s.snimka()) > 0.003, 'wireframe changes the picture');
  assert.deepEqual((await s.volania()).filter(([n]) => n !== 'izolovane'), []);
  await zavri(s);
});

test('explode', async () => {
  const s = await otvor();
  const cele = await s.snimka();
  const c = await s.bod(IDS.column);
  await s.emit('rozloz', { [IDS.column]: [0, 0.6, 0], [IDS.beam]: [0.2, 0, -0.1], [IDS.bolt]: 'bad' });
  let st = await s.stav();
  assert.ok(blizko(st.posuny[IDS.column], [0, 0.6, 0]));
  assert.ok(blizko(st.posuny[IDS.beam], [0.2, 0, -0.1]));
  assert.deepEqual(st.posuny[IDS.bolt], [0, 0, 0]);
  const roz = await s.snimka();
  assert.ok(rozdiel(cele, roz) > 0.01);
  const c2 = await s.bod(IDS.column);
  assert.ok(c2.y < c.y - 20, `the column moved up on screen: ${c.y} -> ${c2.y}`);
  // Each map is complete: parts not in it go back.
  await s.emit('rozloz', { [IDS.beam]: [0.2, 0, -0.1] });
  st = await s.stav();
  assert.deepEqual(st.posuny[IDS.column], [0, 0, 0]);
  await s.emit('rozloz', {});
  st = await s.stav();
  assert.ok(Object.values(st.posuny).every((p) => blizko(p, [0, 0, 0])));
  assert.ok(rozdiel(cele, await s.snimka()) < 0.002, 'an empty map puts every part back');
  await zavri(s);
});

// The three-level frame as the program writes it (its IFC loader, cache
// writers and the window's explode offsets, web3d_model_zostavy.cpp): parts
// that the offsets lift go up on the screen, and the plate without a profile
// name is coloured and listed as the program filed it (a plate).
test('frame', async (t) => {
  const nastroj = process.env.VELBRANT_WEB3D_MODEL_ZOSTAVY;
  if (!nastroj || !fs.existsSync(nastroj)) {
    t.skip('VELBRANT_WEB3D_MODEL_ZOSTAVY names no program (the build sets it)');
    return;
  }
  const dir = path.join(tmp, 'frame');
  execFileSync(nastroj, [dir], { stdio: 'inherit' });
  fs.copyFileSync(path.join(dir, 'model.glb'), path.join(modely, 'frame.glb'));
  fs.copyFileSync(path.join(dir, 'model.json'), path.join(modely, 'frame.json'));
  const { posuny } = JSON.parse(fs.readFileSync(path.join(dir, 'posuny.json'), 'utf8'));
  const sidecar = JSON.parse(fs.readFileSync(path.join(dir, 'model.json'), 'utf8'));
  const zaznam = (id) => sidecar.diely.find((d) => d.id === id);

  const s = await otvor({ model: null });
  assert.deepEqual(await s.nacitaj('frame'), [['stav', 'ready:10']]);
  let st = await s.stav();
  assert.equal(zaznam('0base').profil, 'REC400x400');
  assert.equal(zaznam('0base').profil_rodina, 'PL');
  assert.equal(st.farby['0base'], '#808000', 'a plate by its family');
  const legenda = Object.fromEntries(st.legendaPolozky.map((p) => [p.nazov, p.pocet]));
  assert.equal(legenda.PL, 2, JSON.stringify(legenda));
  assert.equal(legenda.CHS, undefined, JSON.stringify(legenda));

  await s.emit('pohlad', 'front');
  // The beam's box centre (model millimetres after the offset) in the page.
  const b = zaznam('0beam');
  const stred = [0, 1, 2].map((k) => (b.bbox_min_mm[k] + b.bbox_max_mm[k]) / 2);
  const naStranke = (p) => s.page.evaluate((q) => window.vlb3dTest.project(q), p);
  const pred = await naStranke(bodGltf(stred, [0, 0, 0]));
  assert.equal(await s.pick(pred.x, pred.y), '0beam');

  await s.emit('rozloz', posuny);
  st = await s.stav();
  const p = st.posuny['0beam'];
  assert.ok(blizko(p, posuny['0beam']), JSON.stringify([p, posuny['0beam']]));
  assert.ok(p[1] > 0.1 && p[1] > 5 * Math.abs(p[0]) && p[1] > 5 * Math.abs(p[2]), `the beam goes up: ${p}`);
  const po = await naStranke(bodGltf(stred, [0, 0, 0]).map((x, k) => x + p[k]));
  assert.ok(po.y < pred.y - 20 && Math.abs(po.x - pred.x) < (pred.y - po.y) / 3, `up on the screen: ${JSON.stringify([pred, po])}`);
  assert.equal(await s.pick(po.x, po.y), '0beam', 'the beam is drawn where it went');
  assert.notEqual(await s.pick(pred.x, pred.y), '0beam', 'and no longer where it was');
  // The base plate goes down, the bolts of the end plate along their shanks (+X).
  assert.ok(st.posuny['0base'][1] < 0, `${st.posuny['0base']}`);
  const sk = st.posuny['0b5'];
  assert.ok(sk[0] > 0.1 && Math.abs(sk[1]) < 1e-9 && Math.abs(sk[2]) < 1e-9, `${sk}`);
  fs.mkdirSync(process.env.VELBRANT_WEB3D_OUT ?? tmp, { recursive: true });
  fs.writeFileSync(path.join(process.env.VELBRANT_WEB3D_OUT ?? tmp, 'frame-exploded.png'), await s.page.screenshot());
  await zavri(s);
});

// The program's own stand-in (boxes over the frame's parts, written by the
// cache beside its GLB): told of it before the model, the page draws its
// first frame from it ("nahlad:" with the parts' count), where a part is
// picked where it stands; the model then takes its place, keeping what was
// chosen meanwhile and the view. Told of it alone (a model still computed),
// the page shows it at once. Without a stand-in the load is as ever.
test('nahlad', async (t) => {
  const nastroj = process.env.VELBRANT_WEB3D_MODEL_ZOSTAVY;
  if (!nastroj || !fs.existsSync(nastroj)) {
    t.skip('VELBRANT_WEB3D_MODEL_ZOSTAVY names no program (the build sets it)');
    return;
  }
  const dir = path.join(tmp, 'nahlad');
  execFileSync(nastroj, [dir], { stdio: 'inherit' });
  for (const [z, na] of [['model.glb', 'ram.glb'], ['model.json', 'ram.json'], ['model.nahlad.glb', 'ram.nahlad.glb']])
    fs.copyFileSync(path.join(dir, z), path.join(modely, na));
  const sidecar = JSON.parse(fs.readFileSync(path.join(dir, 'model.json'), 'utf8'));
  const b = sidecar.diely.find((d) => d.id === '0beam');
  const stred = bodGltf([0, 1, 2].map((k) => (b.bbox_min_mm[k] + b.bbox_max_mm[k]) / 2), [0, 0, 0]);

  const s = await otvor({ model: null });
  await s.emit('pohlad', 'front');
  // At the stand-in's frame: what it shows, and a choice made on it.
  await s.page.evaluate((stred) => {
    const stav = window.vlb3dMost.stav;
    window.vlb3dMost.stav = (text) => {
      if (text.startsWith('nahlad:')) {
        const st = window.vlb3dTest.stav();
        const p = window.vlb3dTest.project(stred);
        window.vlb3dPriNahlade = { pocet: st.pocetDielov, hrany: st.hranyHotove, pick: window.vlb3dTest.pick(p.x, p.y) };
        window.vlb3dEmit('vyber', ['0beam']);
      }
      stav(text);
    };
  }, stred);
  // Counted from before the stand-in is told: its frame may come before
  // the model's load is.
  const pred = (await s.volania()).length;
  await s.emit('nahlad', '_model/ram.nahlad.glb');
  const v = await s.nacitaj('ram', pred);
  assert.deepEqual(v, [['stav', 'nahlad:10'], ['stav', 'ready:10']]);
  const pri = await s.page.evaluate(() => window.vlb3dPriNahlade);
  assert.equal(pri.pocet, 10);
  assert.equal(pri.pick, '0beam', 'the beam picked on its box');
  const st = await s.stav();
  assert.equal(st.pocetDielov, 10);
  assert.deepEqual(st.vyber, ['0beam'], 'the choice made on the stand-in stays');
  // The page's own account has the stand-in's frame among its steps.
  const casy = await s.page.evaluate(() => window.vlb3dTest.casy());
  assert.ok(casy.nahlad > 0 && casy.nahlad_subor >= 0 && casy.nahlad_scena >= 0, JSON.stringify(casy));
  const p = await s.page.evaluate((q) => window.vlb3dTest.project(q), stred);
  assert.equal(await s.pick(p.x, p.y), '0beam', 'and the beam is where its box was');
  // Told of the stand-in alone (a model still being computed), the page
  // shows it at once; the model's load then brings the model without
  // fetching the stand-in again.
  await s.vycisti();
  await s.emit('nahlad', '_model/ram.nahlad.glb');
  await s.page.waitForFunction(() => window.vlb3dVolania.some(([n, t]) => n === 'stav' && t.startsWith('nahlad:')));
  assert.deepEqual(await s.volania(), [['stav', 'nahlad:10']]);
  assert.equal((await s.stav()).pocetDielov, 10);
  assert.deepEqual(await s.nacitaj('ram'), [['stav', 'ready:10']]);
  // A stand-in that is not there costs the load nothing but its warning.
  await s.emit('nahlad', '_model/nie.nahlad.glb');
  assert.deepEqual(await s.nacitaj('ram'), [['stav', 'ready:10']]);
  await zavri(s, ['404']);
});

test('section', async () => {
  const s = await otvor();
  await s.emit('pohlad', 'front');
  const cele = await s.snimka();
  // The column's top is above the model's mid height.
  const vrch = await s.page.evaluate((p) => window.vlb3dTest.project(p), bodGltf([1050, 925, 1400]));
  assert.equal(await s.pick(vrch.x, vrch.y), IDS.column);
  await s.emit('rez', true);
  assert.equal((await s.stav()).rez, true);
  const rez = await s.snimka();
  assert.ok(rozdiel(cele, rez) > 0.005);
  assert.equal(await s.pick(vrch.x, vrch.y), null, 'above the cut nothing is drawn');
  const spodok = await s.page.evaluate((p) => window.vlb3dTest.project(p), bodGltf([1050, 925, 100]));
  assert.equal(await s.pick(spodok.x, spodok.y), IDS.column);
  assert.equal(await s.page.isVisible('#rez-panel'), true);
  // The slider moves the cut.
  await s.page.fill('#rez-vyska', '1000');
  await s.page.dispatchEvent('#rez-vyska', 'input');
  assert.equal(await s.pick(vrch.x, vrch.y), IDS.column);
  await s.emit('rez', false);
  assert.equal(await s.page.isVisible('#rez-panel'), false);
  assert.ok(rozdiel(cele, await s.snimka()) < 0.002);
  await zavri(s);
});

test('colours', async () => {
  const s = await otvor();
  let st = await s.stav();
  assert.equal(st.rezim, 'profil');
  assert.equal(st.farby[IDS.beam], '#808000');
  assert.equal(st.farby[IDS.plate1], '#808000');
  assert.equal(st.farby[IDS.bolt], '#b8c0cc');
  assert.equal(st.farby[IDS.column], '#e6194b');
  assert.deepEqual(
    st.legendaPolozky.map((p) => [p.nazov, p.pocet]).sort(),
    [['HEA', 1], ['PL', 2], ['SHS/RHS', 1], ['Skrutky', 1]].sort(),
  );
  const profil = await s.snimka();
  const c = await s.bod(IDS.column);
  const [r, g, b] = pixel(profil, c.x, c.y);
  assert.ok(r > g + 60 && r > b + 40, `the RHS column is red: ${[r, g, b]}`);
  const o = await s.bod(IDS.beam);
  const [r2, g2, b2] = pixel(profil, o.x, o.y);
  assert.ok(Math.abs(r2 - g2) < 40 && b2 < r2 - 40, `the HEA beam is olive: ${[r2, g2, b2]}`);

  // A family of the legend opens into its profiles with their dimensions,
  // which come with the property rows after the first frame.
  await s.page.click('#legenda .riadok.rozbalitelny:has-text("HEA")');
  await s.page.waitForFunction(() => /HEA200 × 1\s*h 190/.test(document.getElementById('legenda').textContent));
  assert.match(await s.page.textContent('#legenda'), /HEA200 × 1\s*h 190 · b 200 · tw 6.5 · tf 10 · r 18/);
  await s.page.click('#legenda .riadok.rozbalitelny:has-text("HEA")');
  assert.doesNotMatch(await s.page.textContent('#legenda'), /HEA200 × 1/);

  await s.emit('farbit', 'material');
  st = await s.stav();
  assert.equal(st.rezim, 'material');
  assert.equal(st.farby[IDS.beam], st.farby[IDS.column], 'same material, same colour');
  assert.notEqual(st.farby[IDS.beam], st.farby[IDS.plate1]);
  assert.ok(rozdiel(profil, await s.snimka()) > 0.005);
  await s.emit('farbit', 'trieda');
  st = await s.stav();
  assert.equal(new Set(Object.values(st.farby)).size, 4, 'four classes, four colours');
  assert.deepEqual(st.legendaPolozky.map((p) => p.nazov).sort(), ['1', '2', '3', '8.8']);
  await s.emit('farby', { [IDS.column]: 'chyba' });
  assert.equal((await s.stav()).farby[IDS.column], '#d9342b');
  await s.emit('farby', {});
  await s.emit('farbit', 'profil');
  assert.ok(rozdiel(profil, await s.snimka()) < 0.002);
  await zavri(s);
});

test('holes', async () => {
  const s = await otvor();
  const diera = { c: [2005 - standard.offset[0], 60 - standard.offset[1], 100 - standard.offset[2]] };
  diera.c0 = [diera.c[0] - 5, diera.c[1], diera.c[2]];
  diera.c1 = [diera.c[0] + 5, diera.c[1], diera.c[2]];
  Object.assign(diera, { n: [1, 0, 0], d_mm: 16, pset_hole: 18, skrutka_id: IDS.bolt, d: 18 });
  // The diameter is the record's "d", which the program decided: a record
  // without one gets no marker, whatever its bolt size.
  const bezD = { c: [0, 0, 0], d_mm: 20, pset_hole: 22 };
  await s.emit('diery', { [IDS.plate2]: [diera, { d: 22, c: [0, 0, 0] }, bezD], 'no such part': [diera] });
  let st = await s.stav();
  assert.equal(st.pocetDier, 2);
  assert.ok(blizko(st.diery[0], bodGltf([2005, 60, 100])), JSON.stringify(st.diery));
  await s.emit('skrutky', false);
  await s.emit('pohlad', 'side');
  await s.emit('pribliz', [IDS.plate2]);
  await s.emit('diery', {});
  const bez = await s.snimka();
  await s.emit('diery', { [IDS.plate2]: [diera] });
  assert.ok(rozdiel(bez, await s.snimka()) > 0.001, 'the marker is drawn');
  // Markers follow their part.
  await s.emit('rozloz', { [IDS.plate2]: [0.5, 0, 0] });
  st = await s.stav();
  assert.ok(blizko(st.diery[0], bodGltf([2005, 60, 100]).map((x, i) => x + [0.5, 0, 0][i])));
  await s.emit('skry', [IDS.plate2]);
  assert.deepEqual((await s.stav()).diery, []);
  await s.emit('zobraz_vsetko');
  await s.emit('diery', {});
  assert.equal((await s.stav()).pocetDier, 0);
  await zavri(s);
});

test('camera', async () => {
  const s = await otvor();
  const smery = {
    front: [0, 0, -1],
    top: [0, -1, -1e-4],
    side: [-1, 0, 0],
    iso: [-1 / Math.sqrt(3), -1 / Math.sqrt(3), -1 / Math.sqrt(3)],
  };
  for (const [nazov, smer] of Object.entries(smery)) {
    await s.emit('pohlad', nazov);
    const k = (await s.stav()).kamera;
    assert.ok(blizko(k.smer, smer, 1e-4), `${nazov}: ${k.smer}`);
  }
  // Top view: CAD +Y points up on the screen.
  await s.emit('pohlad', 'top');
  assert.ok(blizko((await s.stav()).kamera.hore, [0, 0, -1], 1e-3));
  assert.ok(blizko((await s.stav()).kamera.vpravo, [1, 0, 0], 1e-3));

  // Fabrication position: a beam (profile) is seen along -Z of its frame
  // with its length to the right; a plate lies flat.
  await s.emit('orientuj', [IDS.beam]);
  let k = (await s.stav()).kamera;
  assert.ok(blizko(k.smer, [0, 0, 1], 1e-6), `beam: ${k.smer}`);
  assert.ok(blizko(k.vpravo, [1, 0, 0], 1e-6), `beam right: ${k.vpravo}`);
  const b = await s.bod(IDS.beam);
  assert.ok(b, 'the part is in view');
  await s.emit('orientuj', [IDS.plate2]);
  k = (await s.stav()).kamera;
  assert.ok(blizko(k.smer, [-1, 0, 0], 1e-6), `plate: ${k.smer}`);
  assert.ok(blizko(k.vpravo, [0, 0, -1], 1e-6), `plate right: ${k.vpravo}`);
  assert.ok(blizko(k.hore, [0, 1, 0], 1e-6), `plate up: ${k.hore}`);

  // Zoom targets: one part fills more of the view than the whole model.
  await s.emit('pohlad', 'iso');
  await s.emit('prisposob');
  const cely = (await s.stav()).kamera;
  await s.emit('pribliz', [IDS.bolt]);
  const blizky = (await s.stav()).kamera;
  const d = (kk) => Math.hypot(...kk.pozicia.map((x, i) => x - kk.ciel[i]));
  assert.ok(d(blizky) < d(cely) / 5);
  assert.ok(blizko(blizky.ciel, bodGltf([2010, 60, 100]), 0.03), `${blizky.ciel}`);
  await s.emit('izoluj', [IDS.column]);
  await s.emit('prisposob_zostavu');
  const stlpec = (await s.stav()).kamera;
  assert.ok(blizko(stlpec.ciel, bodGltf([1050, 925, 745]), 0.01), `${stlpec.ciel}`);
  await zavri(s);
});

test('measure', async () => {
  const s = await otvor();
  await s.emit('meranie', true);
  await s.vycisti();
  // Two corners of the column's edge, clicked a few pixels off: the clicks
  // snap to the vertices and select nothing.
  const a = await s.page.evaluate((p) => window.vlb3dTest.project(p), bodGltf([1100, 900, 1495]));
  const b = await s.page.evaluate((p) => window.vlb3dTest.project(p), bodGltf([1100, 900, -5]));
  await s.page.mouse.click(a.x - 3, a.y + 3);
  await s.page.mouse.click(b.x - 3, b.y - 3);
  const text = (await s.stav()).meranieText;
  assert.match(text, /Vzdialenosť: 1500\.0 mm/);
  assert.match(text, /dx: 0\.0 mm/);
  assert.match(text, /dz: -1500\.0 mm/);
  assert.deepEqual(await s.volania(), []);
  await s.page.keyboard.press('Escape');
  assert.equal((await s.stav()).meranieText, '');
  await s.emit('meranie', false);
  const c = await s.bod(IDS.column);
  await s.page.mouse.click(c.x, c.y);
  assert.deepEqual(await s.volania(), [['vybrane', [IDS.column]]]);
  await zavri(s);
});

// In another language the page's own texts are the program's translations
// (the shipped en.json, as the bridge gives it): the legend, the section
// panel, the progress and the measuring. The colours stay those of the
// Slovak group names, the program's messages stay Slovak for the window to
// translate.
test('texts', async () => {
  const en = JSON.parse(fs.readFileSync(path.join(TU, '..', '..', 'app', 'locales', 'en.json'), 'utf8'));
  const texty = Object.fromEntries(Object.entries(en).filter(([k, v]) => !k.startsWith('_') && typeof v === 'string'));
  // Parts of no known family and bolts among them.
  writeModel(modely, gridModel(24), 'texty');
  const s = await otvor({ model: null, texty });
  assert.equal(await s.page.textContent('label[for="rez-vyska"]'), 'Section');
  assert.equal(await s.page.getAttribute('#rez-otoc', 'title'), 'Flip the side of the section');
  const v = await s.nacitaj('texty');
  assert.deepEqual(v.filter(([n]) => n === 'chyba'), []);
  assert.equal(await s.page.textContent('#priebeh-text'), 'Preparing the view…');
  let st = await s.stav();
  const nazvy = st.legendaPolozky.map((p) => p.nazov).sort();
  assert.deepEqual(nazvy, ['Bolts', 'other'], JSON.stringify(nazvy));
  assert.equal(await s.page.textContent('#legenda > div'), 'Section type');
  assert.equal(await s.page.getAttribute('#legenda .riadok.rozbalitelny >> nth=0', 'title'), 'Show the sections');
  const farbyEn = st.farby;
  await s.emit('farbit', 'trieda');
  assert.equal(await s.page.textContent('#legenda > div'), 'Class');
  await s.emit('farbit', 'material');
  assert.equal(await s.page.textContent('#legenda > div'), 'Material');
  await s.emit('farbit', 'profil');

  // The same model without a table: the Slovak names and the same colours.
  const sk = await otvor({ model: null });
  await sk.nacitaj('texty');
  const stSk = await sk.stav();
  assert.deepEqual(stSk.legendaPolozky.map((p) => p.nazov).sort(), ['Skrutky', 'iné']);
  assert.deepEqual(stSk.farby, farbyEn);
  assert.equal(await sk.page.textContent('#legenda > div'), 'Typ profilu');
  await zavri(sk);

  // Measuring on the standard model.
  await s.nacitaj('model');
  await s.emit('meranie', true);
  const a = await s.page.evaluate((p) => window.vlb3dTest.project(p), bodGltf([1100, 900, 1495]));
  const b = await s.page.evaluate((p) => window.vlb3dTest.project(p), bodGltf([1100, 900, -5]));
  await s.page.mouse.click(a.x - 3, a.y + 3);
  assert.equal((await s.stav()).meranieText, 'Click the second point');
  await s.page.mouse.click(b.x - 3, b.y - 3);
  assert.match((await s.stav()).meranieText, /^Distance: 1500\.0 mm\ndx: 0\.0 mm/);
  await zavri(s);
});

test('theme', async () => {
  const s = await otvor();
  const svetla = await s.snimka();
  assert.ok(pixel(svetla, 790, 10)[0] > 200, 'light background');
  await s.emit('tema', 'dark');
  const tmava = await s.snimka();
  assert.ok(pixel(tmava, 790, 10)[0] < 60, 'dark background');
  assert.equal((await s.stav()).tema, 'dark');
  assert.ok(await s.page.evaluate(() => document.body.classList.contains('tema-dark')));
  await s.emit('tema', 'light');
  assert.ok(rozdiel(svetla, await s.snimka()) < 0.002);
  await zavri(s);
});

test('scale', async () => {
  const pocet = 10000;
  writeModel(modely, gridModel(pocet), 'grid');
  const s = await otvor({ model: null, velkost: { width: 1280, height: 800 } });
  const t0 = Date.now();
  const v = await s.nacitaj('grid');
  const nacitanie = Date.now() - t0;
  assert.deepEqual(v, [['stav', `ready:${pocet}`]]);
  const st = await s.stav();
  // Merged and instanced: a handful of draw calls, not one per part.
  assert.ok(st.volania <= 8, `draw batches: ${st.volania}`);
  // Frames while the view turns.
  const ms = await s.page.evaluate(async () => {
    const t = performance.now();
    for (let k = 0; k < 20; k++) {
      window.vlb3dTest.render();
      await new Promise((r) => requestAnimationFrame(r));
    }
    return (performance.now() - t) / 20;
  });
  console.log(`# ${pocet} parts: loaded in ${nacitanie} ms, ${st.volania} draw batches, ${ms.toFixed(1)} ms per frame (software rendering)`);
  // Before the first frame only the part records are fetched, not the
  // tree, the instances, the property rows or the product geometry after them.
  const casy = await s.page.evaluate(() => window.vlb3dTest.casy());
  const json = fs.readFileSync(path.join(modely, 'grid.json'), 'utf8');
  assert.ok(casy.sidecar_cast > 0 && casy.sidecar_cast <= json.indexOf('\n "strom": ') + 1, JSON.stringify(casy));
  assert.equal(casy.sidecar_znova, false);
  const p = await s.bod('P1234');
  assert.ok(p);
  await s.page.mouse.click(p.x, p.y);
  assert.deepEqual((await s.volania()).pop(), ['vybrane', ['P1234']]);
  await s.emit('izoluj', ['P5', 'P6']);
  assert.equal((await s.stav()).viditelne.length, 2);
  await zavri(s);
});

test('nowebgl', async () => {
  let bez;
  try {
    bez = await spustiPrehliadac(['--disable-gpu', '--disable-3d-apis', '--disable-software-rasterizer']);
  } catch (e) {
    preskoc(`this machine's Chromium cannot start: ${e.message}`);
  }
  const page = await bez.newPage();
  await page.addInitScript(FAKE_MOST);
  await page.goto(`${ZAKLAD}/index.html`);
  await page.waitForFunction(() => window.vlb3dVolania.length >= 2);
  const v = await page.evaluate(() => window.vlb3dVolania.slice());
  // The bridge first, so the program hears the failure.
  assert.deepEqual(v, [['stav', 'bridge'], ['chyba', 'WebGL2 nie je dostupné']]);
  // Commands without a drawing context do nothing and fail nowhere.
  await page.evaluate(() => {
    window.vlb3dEmit('nacitaj', '_model/model.glb', '_model/model.json');
    window.vlb3dEmit('tema', 'dark');
    window.vlb3dEmit('vyber', ['x']);
  });
  await page.waitForTimeout(300);
  assert.equal((await page.evaluate(() => window.vlb3dVolania.slice())).length, 2);
  await bez.close();
});
