// The browser cases of the site around the book: the cover and its bar, what goes over the wire,
// the home-screen app (manifest, installability, offline, a new edition), the phone's full screen,
// the page held upright, and the page hidden.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

module.exports = function siteCases(t) {
  const { read, poll, coverTap, openFromCover, soundState, measures } = t;
  const list = [];

  // Emulated links: Chromium's own throttling of the page's downloads.
  async function throttle(page, mbits) {
    if (!page.cdp) page.cdp = await page.context().newCDPSession(page);
    await page.cdp.send('Network.enable');
    await page.cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 20, downloadThroughput: mbits * 1e6 / 8, uploadThroughput: mbits * 1e6 / 8,
    });
  }

  // The bar's fill, sampled until the book has arrived whole.
  async function barSamples(page, timeout) {
    const seen = new Set();
    for (const end = Date.now() + timeout; Date.now() < end;) {
      const p = await read(page, () => window.kuprevi.progress);
      seen.add(p);
      if (p >= 1) break;
      await new Promise((resolve) => setTimeout(resolve, 30));
    }
    return [...seen];
  }

  // WCAG's contrast of two sRGB colours [r, g, b] 0 to 255.
  function contrast(a, b) {
    const lum = (c) => {
      const [r, g, bl] = c.map((v) => { v /= 255; return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; });
      return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
    };
    const [hi, lo] = [lum(a), lum(b)].sort((x, y) => y - x);
    return (hi + 0.05) / (lo + 0.05);
  }
  const rgba = (css) => css.match(/[\d.]+/g).map(Number);

  // A cover that comes late on a busy machine gets up to two more runs alone, as a late story does.
  const late = (f) => f.startsWith('the cover came');
  for (const [name, mbits, limit] of [['loopback', 0, 300], ['10mbit', 10, 1000], ['4mbit', 4, 1000]])
    list.push({
      name: `web.cover.${name}`,
      query: '',
      late,
      before: mbits ? (page) => throttle(page, mbits) : null,
      // The cover's picture drawn and its bar within LIMIT ms of navigation; the bar moves as the
      // book arrives; the book opens at the cover's tap and not before.
      check: async (page, faults) => {
        await poll(page, () => window.kuprevi.coverMs !== null, null, 20000);
        const coverMs = await read(page, () => window.kuprevi.coverMs);
        (measures.coverMs = measures.coverMs || {})[name] = coverMs;
        if (coverMs > limit) faults.push(`the cover came ${coverMs.toFixed(0)} ms after navigation, more than ${limit}`);
        const picture = await read(page, () => document.getElementById('cover-picture').naturalWidth);
        if (!picture) faults.push('the cover shows no picture');
        const caption = await read(page, () => document.getElementById('caption').textContent);
        if (caption !== 'Tap to open the book') faults.push(`the caption reads "${caption}"`);
        if (mbits) {
          const samples = await barSamples(page, 60000);
          const between = samples.filter((p) => p > 0 && p < 1).length;
          measures.barSteps = between;
          if (between < 5) faults.push(`the bar took only ${between} steps between empty and full`);
          if (!samples.includes(1)) faults.push('the bar never filled');
        }
        if ((await read(page, () => window.kuprevi.bookMs)) !== null) faults.push('the book opened before the tap');
        // The caption's letters against its band, the band laid over the picture's whitest and blackest.
        const style = await read(page, () => {
          const s = getComputedStyle(document.getElementById('caption'));
          return { color: s.color, band: s.backgroundColor };
        });
        const [r, g, b] = rgba(style.color), band = rgba(style.band), alpha = band.length > 3 ? band[3] : 1;
        for (const under of [0, 255]) {
          const behind = band.slice(0, 3).map((v) => v * alpha + under * (1 - alpha));
          const c = contrast([r, g, b], behind);
          if (c < 4.5) faults.push(`the caption's contrast is ${c.toFixed(2)}:1 over ${under ? 'white' : 'black'}`);
        }
        if (!mbits) {
          await poll(page, () => window.kuprevi.startedMs !== null, null, 20000);
          await page.waitForTimeout(1500);
          await openFromCover(page);
          const tm = await read(page, () => ({ tap: window.kuprevi.firstTapMs, book: window.kuprevi.bookMs }));
          measures.tapToTitleMs = tm.book - tm.tap;
          const hidden = await read(page, () => getComputedStyle(document.getElementById('cover')).display === 'none');
          if (!hidden) faults.push('the cover stayed after the book opened');
        }
      },
    });

  const wire = { files: {} };
  list.push({
    name: 'web.wire',
    query: '',
    // What a first visit at one pixel a unit fetches, until the title page is drawn.
    before: (page) => page.on('requestfinished', async (request) => {
      const sizes = await request.sizes().catch(() => null);
      if (!sizes) return;
      const n = sizes.responseBodySize + sizes.responseHeadersSize;
      const name = new URL(request.url()).pathname.replace(/^\//, '') || 'index.html';
      wire.files[name] = (wire.files[name] || 0) + n;
    }),
    check: async (page, faults) => {
      await openFromCover(page);
      await page.waitForTimeout(500);
      // The public site has no story scripts: what the test site adds for them is not counted.
      const { files } = wire;
      const bytes = Object.entries(files).filter(([f]) => !f.startsWith('scripts.')).reduce((n, [, b]) => n + b, 0);
      measures.wire = { bytes, files };
      if (bytes > 3.5e6) faults.push(`${(bytes / 1e6).toFixed(2)} MB on the wire, more than 3.5`);
      if (!files['kuprevi.data']) faults.push('the data was not seen on the wire');
    },
  });

  // The pictures' twins are fetched only for a screen that draws them, and kept with the edition there.
  for (const [device, wanted] of [['laptop', false], ['tablet', true], ['phone', true]])
    list.push({
      name: `web.twins.${device}`,
      query: '',
      device,
      before: (page) => {
        page.twinsFetched = false;
        page.bytes = 0;
        page.on('requestfinished', async (r) => {
          if (r.url().includes('kuprevi-2x.data')) page.twinsFetched = true;
          const sizes = await r.sizes().catch(() => null);
          if (sizes) page.bytes += sizes.responseBodySize + sizes.responseHeadersSize;
        });
      },
      check: async (page, faults) => {
        await openFromCover(page);
        await page.waitForTimeout(500);
        (measures.twinsWire = measures.twinsWire || {})[device] = page.bytes;
        if (page.twinsFetched !== wanted) faults.push(`the twins were ${page.twinsFetched ? '' : 'not '}fetched on the ${device}`);
        if (!wanted) return;
        const edition = await kept(page);
        await poll(page, async (e) => (await (await caches.open('kuprevi-' + e)).keys()).some((r) => r.url.includes('kuprevi-2x.data')),
          edition, 10000).catch(() => faults.push('the twins were not kept for offline reading'));
      },
    });

  // Kept for offline reading: the worker holds the whole edition.
  // A page still being read in (as it reloads) has no edition yet.
  const editionOf = (page) => read(page, () => (document.querySelector('meta[name="kuprevi-edition"]') || {}).content);
  async function kept(page) {
    await poll(page, () => document.querySelector('meta[name="kuprevi-edition"]') !== null, null, 10000);
    const edition = await editionOf(page);
    await poll(page, async (e) => {
      if (!navigator.serviceWorker.controller) return false;
      const cache = await caches.open('kuprevi-' + e);
      return (await cache.keys()).length > 0 && (await caches.keys()).includes('kuprevi-' + e);
    }, edition, 30000);
    return edition;
  }

  list.push({
    name: 'web.installable',
    query: '',
    device: 'tablet',
    profile: true,
    check: async (page, faults) => {
      await kept(page);
      if (!page.cdp) page.cdp = await page.context().newCDPSession(page);
      const { installabilityErrors } = await page.cdp.send('Page.getInstallabilityErrors');
      measures.installabilityErrors = installabilityErrors.map((e) => e.errorId);
      for (const e of installabilityErrors) faults.push(`installability error: ${e.errorId}`);
      const manifest = await page.cdp.send('Page.getAppManifest');
      if (!manifest.url || (manifest.errors || []).length) faults.push(`manifest: ${JSON.stringify(manifest.errors)}`);
    },
  });

  list.push({
    name: 'web.offline',
    query: '',
    device: 'tablet',
    // Opened once, then reloaded with the network gone: the cover, the tap, the title page.
    check: async (page, faults) => {
      await kept(page);
      await page.context().setOffline(true);
      await page.reload();
      await openFromCover(page);
      const scene = await poll(page, () => window.kuprevi.lines.some((l) => l.includes('scene scene0: show did')), null, 10000)
        .then(() => true, () => false);
      if (!scene) faults.push('the title page did not show offline');
    },
  });

  list.push({
    name: 'web.edition',
    query: '',
    ownServer: true,
    // A new edition on the server: the next visit takes it whole, its files all of one edition.
    check: async (page, faults) => {
      const first = await kept(page);
      const second = 'b' + first.slice(1);
      page.server.root = newEdition(t.site, first, second);
      await page.reload();
      await poll(page, (e) => (document.querySelector('meta[name="kuprevi-edition"]') || {}).content === e, second, 30000)
        .catch((err) => faults.push(`the new edition never took over: ${err.message.split('\n')[0]}`));
      await kept(page);
      const names = await read(page, () => caches.keys());
      const ours = names.filter((n) => n.startsWith('kuprevi-'));
      if (ours.join() !== `kuprevi-${second}`) faults.push(`caches kept: ${ours.join(', ')}`);
      const fetched = await read(page, () => performance.getEntriesByType('resource').map((e) => e.name));
      const mixed = fetched.filter((u) => /[?&]v=/.test(u) && !u.includes(`v=${second}`));
      if (mixed.length) faults.push(`files of the old edition in the new: ${mixed.join(', ')}`);
    },
  });

  // The phone asks for full screen at the cover's tap; the tablet and the laptop do not.
  for (const [device, wanted] of [['phone', true], ['tablet', false], ['laptop', false]])
    list.push({
      name: `web.full_screen.${device}`,
      query: '',
      device,
      check: async (page, faults) => {
        await openFromCover(page);
        const full = await poll(page, () => document.fullscreenElement !== null, null, wanted ? 3000 : 500)
          .then(() => true, () => false);
        if (full !== wanted) faults.push(`full screen ${full ? 'taken' : 'not taken'} on the ${device}`);
      },
    });

  list.push({
    name: 'web.upright_phone',
    query: '',
    device: 'phonePortrait',
    // Held upright the page asks to be turned; turned, the picture goes and the book opens.
    check: async (page, faults) => {
      await poll(page, () => window.kuprevi.coverMs !== null, null, 20000);
      const turn = () => getComputedStyle(document.getElementById('turn')).display !== 'none';
      if (!(await read(page, turn))) faults.push('held upright, the page does not ask to be turned');
      await t.keepShot(page, 'web_upright.png');
      await page.setViewportSize({ width: 844, height: 390 });
      await poll(page, () => getComputedStyle(document.getElementById('turn')).display === 'none', null, 3000)
        .catch(() => faults.push('turned, the picture stays'));
      await openFromCover(page);
    },
  });

  list.push({
    name: 'web.hidden',
    query: 'page=scene0',
    device: 'tablet',
    // Headless Chromium never hides a page, so the page is told it is hidden as a browser tells it.
    check: async (page, faults) => {
      await openFromCover(page);
      await poll(page, () => Module.SDL2.audioContext.state === 'running', null, 3000);
      const hide = (hidden) => read(page, (h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await hide(true);
      await poll(page, () => Module.SDL2.audioContext.state === 'suspended', null, 2000)
        .catch(async () => faults.push(`hidden, the sound is ${await soundState(page)}`));
      await hide(false);
      await poll(page, () => Module.SDL2.audioContext.state === 'running', null, 2000)
        .catch(async () => faults.push(`shown again, the sound is ${await soundState(page)}`));
    },
  });

  return list;
};

// A copy of SITE as the next edition: its name changed in the page, the worker and the manifest.
function newEdition(site, first, second) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'kuprevi-edition-'));
  const copy = (from, to) => {
    for (const entry of fs.readdirSync(from, { withFileTypes: true })) {
      const a = path.join(from, entry.name), b = path.join(to, entry.name);
      if (entry.isDirectory()) {
        fs.mkdirSync(b);
        copy(a, b);
      } else if (/^(index\.html|sw\.js|manifest\.webmanifest)$/.test(entry.name)) {
        fs.writeFileSync(b, fs.readFileSync(a, 'utf8').split(first).join(second));
      } else if (!/\.(gz|br)$/.test(entry.name)) {
        fs.copyFileSync(a, b);
      }
    }
  };
  copy(site, dir);
  for (const name of ['index.html', 'sw.js', 'manifest.webmanifest'])
    fs.writeFileSync(path.join(dir, name + '.gz'), zlib.gzipSync(fs.readFileSync(path.join(dir, name))));
  return dir;
}
