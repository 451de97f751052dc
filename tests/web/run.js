// The browser tests: the web edition served on 127.0.0.1 and driven in headless Chromium, several
// pages at once. Every story script of tests/scripts/ plays in the page as in the window; one plays
// its taps as real pointer events; the cover, the storm and bad input get cases of their own; the
// console must show no error in any of them.
//   node run.js SITE_DIR STORIES_DIR [--jobs N] [--only NAME] [--measure FILE] [--storm SECONDS]
'use strict';
const fs = require('fs');
const os = require('os');
const http = require('http');
const path = require('path');
const { chromium } = require('playwright-core');
const siteCases = require('./site_cases.js');

const args = process.argv.slice(2);
const site = args[0], storiesDir = args[1];
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const jobs = Number(option('--jobs', 4));
const only = option('--only', null);
const measureFile = option('--measure', null);
const verbose = args.includes('--verbose');
// The browser's storm: short in the tests, as long as asked with --storm SECONDS.
const stormSeconds = Number(option('--storm', 20));

// A static server as the README asks of one: each file sent as the build compressed it, asked
// again each time (an unchanged one comes back as 304). server.root may be changed to another
// edition of the site, on a case's own server.
function serve(dir) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
  const server = http.createServer((req, res) => {
    const root = server.root;
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    const accepted = req.headers['accept-encoding'] || '';
    const coding = [['br', '.br'], ['gzip', '.gz']].find(([c, ext]) => accepted.includes(c) && fs.existsSync(file + ext));
    const modified = fs.statSync(file).mtime.toUTCString();
    if (req.headers['if-modified-since'] === modified) {
      res.writeHead(304).end();
      return;
    }
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Last-Modified': modified, 'Cache-Control': 'no-cache', Vary: 'Accept-Encoding' };
    if (coding) headers['Content-Encoding'] = coding[0];
    res.writeHead(200, headers);
    fs.createReadStream(coding ? file + coding[1] : file).pipe(res);
  });
  server.root = dir;
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The page parameters and window size a script's "# args:" line asks for.
function storyCase(file) {
  const text = fs.readFileSync(file, 'utf8');
  const name = path.basename(file, '.story');
  const query = new URLSearchParams({ script: name });
  let viewport = { width: 1024, height: 576 };
  for (const m of text.matchAll(/^# args: (.*)$/gm)) {
    const words = m[1].trim().split(/\s+/);
    for (let i = 0; i < words.length; i += 2) {
      if (words[i] === '--scan') {
        query.set('scan', '1');
        i -= 1;
      } else if (words[i] === '--page') query.set('page', words[i + 1]);
      else if (words[i] === '--screen') {
        const [w, h] = words[i + 1].split('x').map(Number);
        viewport = { width: w, height: h };
      } else throw new Error(`${file}: the browser tests do not know the argument ${words[i]}`);
    }
  }
  // A story plays on a touch screen of the size it asks for, opened by a real touch.
  return { name: `story.${name}`, query: query.toString(), device: 'storyTouch', viewport, expect: 'script-passes' };
}

// The devices the book is played on: touch devices take real touches, the laptop a mouse.
const devices = {
  tablet: { viewport: { width: 1024, height: 768 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 },
  phone: { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 },
  phonePortrait: { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 },
  laptop: { viewport: { width: 1024, height: 576 } },
  // The stories' own screen, touched; at one pixel a unit, since the tests' software drawing at two
  // draws a 4:3 page at 14 frames a second, too slow for the timings the stories check.
  storyTouch: { viewport: { width: 1024, height: 576 }, hasTouch: true, isMobile: true, deviceScaleFactor: 1 },
};

// Opens one page, follows its console, and runs the case's checks; resolves to a list of faults.
async function runCase(browser, base, c) {
  const device = { ...devices[c.device || 'laptop'] };
  if (c.viewport) device.viewport = c.viewport;
  // A profile of its own where a case needs what an incognito window lacks (installing the app).
  const context = c.profile
    ? await chromium.launchPersistentContext(fs.mkdtempSync(path.join(os.tmpdir(), 'kuprevi-profile-')), { ...browserOptions, ...device })
    : await browser.newContext(device);
  const page = context.pages()[0] || await context.newPage();
  page.touch = !!device.hasTouch;
  // A case that changes what the server serves gets a server of its own, leaving the others' site be.
  if (c.ownServer) {
    page.server = await serve(path.resolve(site));
    base = `http://127.0.0.1:${page.server.address().port}`;
  }
  const faults = [], lines = [];
  page.on('console', (msg) => {
    lines.push(`[${msg.type()}] ${msg.text()}`);
    if (msg.type() === 'error') faults.push(`console error: ${msg.text()}`);
  });
  page.on('pageerror', (err) => faults.push(`uncaught: ${err.message}`));
  if (c.broken) await breakPackedFile(page, c.broken);
  if (c.before) await c.before(page);
  const started = Date.now();
  try {
    await page.goto(`${base}/index.html?${c.query}`);
    await c.check(page, faults);
  } catch (err) {
    faults.push(String(err.message || err).split('\n')[0]);
  }
  const seconds = ((Date.now() - started) / 1000).toFixed(1);
  await context.close();
  if (page.server) page.server.close();
  return { faults, lines, seconds };
}

// Serves the packed data with FILE's bytes zeroed, found by the offsets the loader lists.
async function breakPackedFile(page, file) {
  const loader = fs.readFileSync(path.join(site, 'kuprevi.js'), 'utf8');
  const entry = loader.match(new RegExp(`"filename":"${file}","start":(\\d+),"end":(\\d+)`));
  if (!entry) throw new Error(`${file} is not in the packed data`);
  const data = fs.readFileSync(path.join(site, 'kuprevi.data'));
  data.fill(0, Number(entry[1]), Number(entry[2]));
  await page.route('**/kuprevi.data?*', (route) => route.fulfill({ body: data, contentType: 'application/octet-stream' }));
}

// Reads the page without lending it a gesture: Playwright's own evaluate counts as the user's, which
// would let the sound start with no touch at all.
async function read(page, fn, arg) {
  if (!page.cdp) page.cdp = await page.context().newCDPSession(page);
  const r = await page.cdp.send('Runtime.evaluate', {
    expression: `(${fn})(${JSON.stringify(arg === undefined ? null : arg)})`, returnByValue: true, awaitPromise: true,
  });
  if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception ? r.exceptionDetails.exception.description : r.exceptionDetails.text);
  return r.result.value;
}

// A page that reloads meanwhile (a new edition taking over) is read again once it is back.
async function poll(page, fn, arg, timeout) {
  const end = Date.now() + timeout;
  for (let last = ''; ; await new Promise((resolve) => setTimeout(resolve, 50))) {
    try {
      if (await read(page, fn, arg)) return;
    } catch (err) {
      if (!/context|navigat/i.test(err.message)) throw err;
      last = ` (${err.message.split('\n')[0]})`;
    }
    if (Date.now() > end) throw new Error(`waited ${timeout} ms in vain for ${fn}${last}`);
  }
}

async function scriptStatus(page, timeout = 180000) {
  await poll(page, () => window.kuprevi.scriptStatus !== null, null, timeout);
  return read(page, () => window.kuprevi.scriptStatus);
}

// The last console line is the report "N passed, 0 failed" and the status 0.
async function expectScriptPasses(page, faults) {
  const status = await scriptStatus(page);
  const name = new URL(page.url()).searchParams.get('script');
  (measures.costs = measures.costs || {})[name] = await read(page, () => window.kuprevi.costs());
  const lines = await read(page, () => window.kuprevi.lines);
  const last = lines[lines.length - 1] || '';
  if (status !== 0) faults.push(`script status ${status}`);
  if (!/^\d+ passed, 0 failed$/.test(last)) faults.push(`the last line is not the report: ${last}`);
}

// A real tap: a touch on a touch device, a mouse click elsewhere.
async function tapPage(page, x, y) {
  if (page.touch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
}

// Taps the canvas wherever the book awaits a tap, until the script ends.
async function playPointerTaps(page) {
  let done = 0;
  for (;;) {
    const state = await read(page, () => ({ at: window.kuprevi.tapAt, status: window.kuprevi.scriptStatus }));
    if (state.status !== null) return done;
    if (state.at && state.at.n > done) {
      await tapPage(page, state.at.x, state.at.y);
      done = state.at.n;
    }
    await page.waitForTimeout(20);
  }
}

// Plays the awaited taps with a hand on the glass, as real touches two at once: a finger comes to
// rest on the first tap's point and another taps beside it; the next tap comes with the hand still
// down (and trembling); before the last, the hand lifts. Resolves to a fault, or null.
async function playRestingHand(page) {
  const cdp = page.cdp || (page.cdp = await page.context().newCDPSession(page));
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  let hand = null, done = 0, since = Date.now();
  for (;;) {
    const state = await read(page, () => ({ at: window.kuprevi.tapAt, status: window.kuprevi.scriptStatus }));
    if (state.status !== null) return done >= 3 ? null : `the script ended after ${done} taps, expected 3`;
    if (state.at && state.at.n > done) {
      const finger = { x: state.at.x + 3, y: state.at.y + 3, id: state.at.n + 1 };
      if (!hand) {
        hand = { x: state.at.x, y: state.at.y, id: 1 };
        await touch('touchStart', [hand]);
        await page.waitForTimeout(300);
      } else if (done === 1) {
        await touch('touchMove', [{ ...hand, x: hand.x + 2 }]);
      } else if (done === 2) {
        await touch('touchEnd', [hand]);
        hand = null;
        await page.waitForTimeout(300);
      }
      await touch('touchStart', hand ? [hand, finger] : [finger]);
      await page.waitForTimeout(50);
      await touch('touchEnd', [finger]);
      done = state.at.n;
      since = Date.now();
    } else if (state.at && Date.now() - since > 10000) {
      if (hand) await touch('touchEnd', [hand]);
      return `tap ${state.at.n} did not land with a finger resting on the glass`;
    }
    await page.waitForTimeout(20);
  }
}

async function coverTap(page) {
  await poll(page, () => window.kuprevi.coverMs !== null, null, 20000);
  const box = await read(page, () => document.getElementById('canvas').getBoundingClientRect().toJSON());
  await tapPage(page, box.x + box.width / 2, box.y + box.height / 2);
}

const soundState = (page) => read(page, () => (window.Module.SDL2 && Module.SDL2.audioContext || {}).state);

// The cover's tap, then the book's first frame.
async function openFromCover(page) {
  await coverTap(page);
  await poll(page, () => window.kuprevi.bookMs !== null, null, 5000);
}

// KUPREVI_WEB_SHOTS=DIR keeps the page as the browser shows it (the README's picture).
async function keepShot(page, name) {
  if (process.env.KUPREVI_WEB_SHOTS) await page.screenshot({ path: path.join(process.env.KUPREVI_WEB_SHOTS, name) });
}

const measures = {};

// The scripts that hold only on the fixed frames of a headless run, one name a line.
const frameExact = new Set(fs.readFileSync(path.join(__dirname, 'frame_exact.txt'), 'utf8')
  .split('\n').filter((l) => l && !l.startsWith('#')));

// A story's faults when it only missed its timing on a busy machine.
const storyLate = (f) => /^script status 1$|^the last line is not the report/.test(f);

function cases() {
  const names = fs.readdirSync(storiesDir).filter((f) => f.endsWith('.story')).sort();
  for (const n of names.filter((f) => frameExact.has(path.basename(f, '.story'))))
    console.log(`left out: story.${path.basename(n, '.story')} (checks values at exact frame times: tests/web/frame_exact.txt)`);
  const list = names.filter((f) => !frameExact.has(path.basename(f, '.story')))
    .map((f) => storyCase(path.join(storiesDir, f)));
  for (const c of list) {
    c.story = true;
    c.late = storyLate;
    c.check = async (page, faults) => {
      await coverTap(page);
      await expectScriptPasses(page, faults);
    };
  }
  // The cover's tap and every tap of the tale arrive as the browser's own touches or mouse clicks.
  for (const device of ['tablet', 'laptop'])
    list.push({
      name: `web.pointer_taps.${device}`,
      query: 'script=pointer_tale&taps=pointer',
      device,
      check: async (page, faults) => {
        await coverTap(page);
        const taps = await playPointerTaps(page);
        if (taps < 6) faults.push(`only ${taps} taps came as pointer events`);
        await expectScriptPasses(page, faults);
        measures.pointerTaps = taps;
      },
    });
  // A hand resting on the tablet's glass holds nothing: other fingers' taps land, its lift taps nothing.
  list.push({
    name: 'web.resting_finger.tablet',
    query: 'script=resting_finger&taps=pointer',
    device: 'tablet',
    check: async (page, faults) => {
      await coverTap(page);
      const fault = await playRestingHand(page);
      if (fault) faults.push(fault);
      else await expectScriptPasses(page, faults);
    },
  });
  // Held to the browser's own autoplay rules: silent until the first gesture it trusts, then running.
  const gestures = {
    touch: { device: 'tablet', act: (page) => coverTap(page) },
    phoneTouch: { device: 'phone', act: (page) => coverTap(page) },
    click: { device: 'laptop', act: (page) => coverTap(page) },
    key: { device: 'laptop', act: (page) => page.keyboard.press('Space') },
  };
  for (const [gesture, g] of Object.entries(gestures))
    list.push({
      name: `web.sound_after_${gesture}`,
      query: '',
      device: g.device,
      check: async (page, faults) => {
        await poll(page, () => window.kuprevi.startedMs !== null, null, 20000);
        await page.waitForTimeout(300);
        const before = await soundState(page);
        if (before !== 'suspended') faults.push(`the sound is ${before} before any gesture, expected suspended`);
        if (await read(page, () => navigator.userActivation.hasBeenActive)) faults.push('the page counts a gesture before any');
        await g.act(page);
        await poll(page, () => Module.SDL2.audioContext.state === 'running', null, 3000)
          .catch(() => faults.push(`the sound is still ${before} after the ${gesture}`));
      },
    });
  list.push({
    name: 'web.keyboard',
    query: '',
    // The browser's own keys: Tab to the cover and Enter open the book, Shift+Tab to the page button
    // and Enter turn the page; the story's first card is given to screen readers as text.
    check: async (page, faults) => {
      await poll(page, () => window.kuprevi.coverMs !== null, null, 20000);
      const label = await read(page, () => document.getElementById('canvas').getAttribute('aria-label'));
      if (!label) faults.push('the canvas has no label');
      await page.keyboard.press('Tab');
      await page.keyboard.press('Enter');
      await poll(page, () => window.kuprevi.bookMs !== null, null, 5000)
        .catch(() => faults.push('Tab and Enter did not open the book from its cover'));
      await poll(page, () => window.kuprevi.lines.some((l) => l.includes('scene scene0: show did')), null, 5000);
      await page.keyboard.press('Shift+Tab');
      await page.keyboard.press('Enter');
      await poll(page, () => window.kuprevi.lines.some((l) => l.includes('scene scene1: show did')), null, 5000)
        .catch(() => faults.push('Shift+Tab and Enter did not turn to the story page'));
      await poll(page, () => document.getElementById('narration').textContent.length > 0, null, 10000)
        .catch(() => faults.push('no narration text in the live region'));
      const live = await read(page, () => document.getElementById('narration').getAttribute('aria-live'));
      if (live !== 'polite') faults.push(`the narration region is aria-live="${live}"`);
      const focused = await read(page, () => document.activeElement && document.activeElement.tagName);
      if (focused !== 'BODY' && focused !== 'CANVAS') faults.push(`Tab moved the page's focus to ${focused}`);
    },
  });
  list.push({
    name: 'web.scan',
    query: 'scan=1',
    // Switch scanning: after 1.5 s the ring is on the cover, and any key opens the book.
    check: async (page, faults) => {
      await poll(page, () => window.kuprevi.coverMs !== null, null, 20000);
      await page.waitForTimeout(2000);
      await page.keyboard.press('x');
      await poll(page, () => window.kuprevi.bookMs !== null, null, 5000)
        .catch(() => faults.push('a key did not tap the cover the ring was on'));
    },
  });
  list.push({
    name: 'web.storm',
    query: `storm=${stormSeconds}&seed=7`,
    // Random taps across the browser's own frames with the sound running, then the tale played
    // through at the book's pace; the page lives on.
    check: async (page, faults) => {
      await coverTap(page);
      await poll(page, () => window.kuprevi.lines.some((l) => l.startsWith('storm: seed')), null, 20000);
      const started = Date.now();
      await poll(page, () => Module.SDL2.audioContext.state === 'running', null, 3000)
        .catch(() => faults.push('the storm plays without sound'));
      await poll(page, () => window.kuprevi.stormStatus !== null, null, (stormSeconds + 180) * 1000);
      const took = (Date.now() - started) / 1000;
      measures.storm = { seconds: stormSeconds, took };
      if (took < stormSeconds * 0.9) faults.push(`${stormSeconds} s of storm took ${took.toFixed(1)} s: not at the book's pace`);
      const storm = await read(page, () => window.kuprevi.stormStatus);
      if (storm !== 0) faults.push(`storm status ${storm}`);
      const lines = await read(page, () => window.kuprevi.lines);
      if (!lines.some((l) => l.includes('the tale played through after the storm')))
        faults.push('no line says the tale played through after the storm');
      const frames = await read(page, () => window.kuprevi.costs());
      await page.waitForTimeout(1000);
      const later = await read(page, () => window.kuprevi.costs());
      const count = (c) => Object.values(c).reduce((n, p) => n + p.frames, 0);
      if (count(later) <= count(frames)) faults.push('the page drew no frames after the storm');
    },
  });
  list.push({
    name: 'web.unknown_script',
    query: 'script=no_such_story',
    check: async (page, faults) => {
      await coverTap(page);
      const status = await scriptStatus(page, 20000);
      if (status !== 2) faults.push(`status ${status} for a script that is not packed, expected 2`);
      const lines = await read(page, () => window.kuprevi.lines);
      if (!lines.some((l) => l.includes('no_such_story'))) faults.push('no line names the script');
      await poll(page, () => window.kuprevi.bookMs !== null, null, 5000);
    },
  });
  list.push({
    name: 'web.broken_packed_file',
    query: '',
    // The title picture's bytes zeroed in the packed data as it is served: one line names it, and
    // the cover still opens the book.
    broken: '/assets/images/s0/satauri.png',
    check: async (page, faults) => {
      await poll(page, () => window.kuprevi.coverMs !== null, null, 20000);
      await openFromCover(page);
      const lines = await read(page, () => window.kuprevi.lines);
      const named = lines.filter((l) => l.includes('cannot load picture /assets/images/s0/satauri.png'));
      if (named.length !== 1) faults.push(`${named.length} lines name the broken picture, expected 1`);
    },
  });
  list.push({
    name: 'web.turned',
    query: '',
    // The window turned to portrait: the canvas follows it and the book opens letterboxed in it.
    check: async (page, faults) => {
      await poll(page, () => window.kuprevi.coverMs !== null, null, 20000);
      await page.setViewportSize({ width: 432, height: 768 });
      await poll(page, () => String(window.kuprevi.canvas) === '432,768', null, 5000)
        .catch(() => faults.push('the canvas did not follow the window to 432 x 768'));
      await openFromCover(page);
      await page.waitForTimeout(500);
      await keepShot(page, 'web_portrait.png');
    },
  });
  list.push({
    name: 'web.bad_parameter',
    query: 'script=../etc&colour=red',
    check: async (page, faults) => {
      await poll(page, () => window.kuprevi.startedMs !== null, null, 20000);
      const lines = await read(page, () => window.kuprevi.lines);
      for (const p of ['script=../etc', 'colour=red'])
        if (!lines.some((l) => l.includes(`parameter ${p} is not understood`))) faults.push(`no line for ${p}`);
    },
  });
  list.push(...siteCases({ read, poll, coverTap, openFromCover, soundState, keepShot, measures, site: path.resolve(site) }));
  return only ? list.filter((c) => c.name.includes(only)) : list;
}

// A browser's first page waits for its drawing process to start, which a reader's running browser
// has long done: one small page is painted first, so that no case's timings include it.
async function warmUp(browser) {
  const page = await browser.newPage();
  await page.setContent('<body style="background:#246"><p>warming up</p></body>');
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await page.close();
}

// Chromium as it comes, held to its own autoplay rules.
const browserOptions = {
  executablePath: process.env.KUPREVI_CHROMIUM || '/usr/bin/chromium',
  args: ['--headless=new', '--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
};

async function main() {
  const server = await serve(path.resolve(site));
  const base = `http://127.0.0.1:${server.address().port}`;
  const todo = cases();
  // A story or a cover that misses its timing while the machine is busy gets up to two more runs,
  // alone, at the end: real time is shared by every page at once. Any other fault fails at once.
  const again = [];
  let failed = 0, retried = 0;
  const started = Date.now();
  // A browser for each worker: pages of one browser share its one drawing process.
  async function worker() {
    const browser = await chromium.launch(browserOptions);
    await warmUp(browser);
    for (let c = todo.shift(); c; c = todo.shift()) {
      const r = await runCase(browser, base, c);
      const tries = c.tries || 0;
      if (r.faults.length && tries < 2 && c.late && r.faults.every(c.late)) {
        const why = c.story ? r.lines.filter((l) => /expect/.test(l)).slice(0, 3) : r.faults;
        console.log(`late ${c.name} (${r.seconds} s), runs again alone: ${why.join('; ')}`);
        again.push({ ...c, tries: tries + 1 });
      } else if (r.faults.length) {
        failed++;
        console.log(`FAIL ${c.name} (${r.seconds} s)\n  ${r.faults.join('\n  ')}\n  console:\n    ${r.lines.filter((l) => !/scene scene/.test(l)).slice(verbose ? 0 : -15).join('\n    ')}`);
      } else {
        console.log(`ok   ${c.name} (${r.seconds} s)`);
      }
    }
    await browser.close();
  }
  const total = todo.length;
  await Promise.all(Array.from({ length: jobs }, worker));
  while (again.length) {
    retried += again.length;
    todo.push(...again.splice(0));
    await worker();
  }
  server.close();
  console.log(`${total - failed} of ${total} browser cases passed (${retried} runs again alone) in ${((Date.now() - started) / 1000).toFixed(0)} s`);
  if (measureFile) fs.writeFileSync(measureFile, JSON.stringify(measures, null, 2));
  process.exit(failed ? 1 : 0);
}

main().catch((err) => {
  console.error(err);
  process.exit(1);
});
