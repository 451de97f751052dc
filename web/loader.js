// The cover: shown at once, its bar moving as the book's files arrive; its tap wakes the sound, asks a
// phone for full screen and landscape, and opens the book once it has started.
(function () {
  'use strict';
  var kuprevi = window.kuprevi, Module = window.Module;
  var cover = document.getElementById('cover'), bar = document.getElementById('bar');
  var picture = document.getElementById('cover-picture');
  // What each file of the book weighs unpacked, written by the build, so the bar can count as they come.
  var sizes = JSON.parse(document.querySelector('meta[name="kuprevi-files"]').content);
  var edition = document.querySelector('meta[name="kuprevi-edition"]').content;
  // The pictures' twins at twice the size only for a screen the book draws them on: 1.5 pixels a
  // content unit or more once it is held sideways, as the engine counts them.
  var wide = Math.max(innerWidth, innerHeight), narrow = Math.min(innerWidth, innerHeight);
  var twins = Math.min(wide / 1024, narrow / 576) * (window.devicePixelRatio || 1) >= 1.5;
  var names = Object.keys(sizes).filter(function (name) { return twins || name !== 'kuprevi-2x.data'; });
  kuprevi.twins = twins;
  var total = names.reduce(function (n, name) { return n + sizes[name]; }, 0), arrived = 0;
  var started = false, wanted = false;

  function moveBar(bytes) {
    arrived += bytes;
    kuprevi.progress = Math.min(1, arrived / total);
    bar.style.transform = 'scaleX(' + kuprevi.progress + ')';
  }

  // A file read as it comes, so that the bar moves within it.
  function fetchCounted(name) {
    return fetch(name + '?v=' + edition).then(function (response) {
      if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (b) { moveBar(b.byteLength); return b; });
      }
      var reader = response.body.getReader(), parts = [], length = 0;
      function next() {
        return reader.read().then(function (r) {
          if (r.done) {
            var whole = new Uint8Array(length), at = 0;
            parts.forEach(function (p) { whole.set(p, at); at += p.length; });
            return whole.buffer;
          }
          parts.push(r.value);
          length += r.value.length;
          moveBar(r.value.length);
          return next();
        });
      }
      return next();
    });
  }

  function loadScript(src) {
    var s = document.createElement('script');
    s.src = src;
    s.async = false;
    s.onerror = function () { console.error('kuprevi: ' + src + ' could not be loaded'); };
    document.body.appendChild(s);
  }

  // The cover's picture comes first, alone on the wire; the book follows it.
  function fetchBook() {
    var files = names.map(function (name) {
      // Without its twins the book draws every picture from the picture itself.
      return name === 'kuprevi-2x.data' ? fetchCounted(name).catch(function () { return null; }) : fetchCounted(name);
    });
    Promise.all(files).then(function (buffers) {
      var byName = {};
      names.forEach(function (name, i) { if (buffers[i]) byName[name] = buffers[i]; });
      Module.wasmBinary = byName['kuprevi.wasm'];
      Module.getPreloadedPackage = function (name) { return byName[name]; };
      var extra = [];
      if (byName['kuprevi-2x.data']) {
        loadScript('kuprevi-2x.js?v=' + edition);
        extra = ['kuprevi-2x.js?v=' + edition, 'kuprevi-2x.data?v=' + edition];
      }
      loadScript('kuprevi.js?v=' + edition);
      keepForOffline(extra);
    }, function (err) {
      console.error('kuprevi: the book could not be fetched: ' + err.message);
    });
  }
  var shown = false;
  function coverShown() {
    if (shown) return;
    shown = true;
    kuprevi.coverMs = performance.now();
    fetchBook();
  }
  if (picture.complete) coverShown();
  else {
    picture.addEventListener('load', coverShown);
    picture.addEventListener('error', coverShown);
  }

  // Browsers let sound start only in a gesture they trust: a touch's end, a pointer's up, a click, a
  // key (a touch's start is not one). Each of them wakes the book's sound until it runs.
  function wakeSound() {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended' && !document.hidden) audio.resume();
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (type) {
    document.addEventListener(type, wakeSound, true);
  });

  // A phone's screen is small enough to want the whole of it, held sideways.
  function wholeScreen() {
    var phone = matchMedia('(pointer: coarse)').matches && Math.min(screen.width, screen.height) < 600;
    var root = document.documentElement;
    if (!phone || !root.requestFullscreen || document.fullscreenElement) return;
    root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(function () {});
  }

  function open() {
    if (wanted && started) Module._kuprevi_open();
  }
  function coverTap(e) {
    e.preventDefault();
    if (wanted) return;
    wanted = true;
    if (kuprevi.firstTapMs === null) kuprevi.firstTapMs = e.timeStamp;
    wakeSound();
    wholeScreen();
    cover.classList.add('opening');
    open();
  }
  cover.addEventListener('click', coverTap);
  cover.addEventListener('touchend', coverTap);
  // The keys play the cover as the book plays its pages: Tab rings it, Space or Enter taps it; with
  // switch scanning (scan=1) the ring comes to it after 1.5 s, and then any key taps it.
  var scanning = new URLSearchParams(location.search).get('scan') === '1';
  function ring() { cover.classList.add('focused'); }
  if (scanning) setTimeout(ring, 1500);
  document.addEventListener('keydown', function (e) {
    if (wanted) return;
    if (e.key === 'Tab') {
      e.preventDefault();
      ring();
    } else if (e.key === 'Enter' || e.key === ' ' || (scanning && cover.classList.contains('focused'))) {
      coverTap(e);
    }
  });

  kuprevi.started = function () {
    started = true;
    kuprevi.startedMs = performance.now();
    open();
  };
  kuprevi.bookShown = function () {
    kuprevi.bookMs = performance.now();
    cover.style.display = 'none';
  };

  // Hidden, the page goes quiet; shown again, its sound goes on where it was.
  var quieted = false;
  document.addEventListener('visibilitychange', function () {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (!audio) return;
    if (document.hidden && audio.state === 'running') {
      quieted = true;
      audio.suspend();
    } else if (!document.hidden && quieted) {
      quieted = false;
      audio.resume();
    }
  });

  // Once the book is here, the worker keeps it for offline reading (its copies mostly come back 304).
  function keepForOffline(extra) {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    if (extra.length) {
      navigator.serviceWorker.ready.then(function (registration) {
        registration.active.postMessage({ keep: extra });
      });
    }
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      // A new edition that has arrived whole takes over before the book opens, never while it is read.
      function takeOver(worker) {
        if (!worker || !navigator.serviceWorker.controller || wanted) return;
        navigator.serviceWorker.addEventListener('controllerchange', function () {
          if (!wanted) location.reload();
        });
        worker.postMessage('take over');
      }
      function watch(worker) {
        if (!worker) return;
        if (worker.state === 'installed') return takeOver(worker);
        worker.addEventListener('statechange', function () {
          if (worker.state === 'installed') takeOver(worker);
        });
      }
      watch(registration.waiting);
      watch(registration.installing);
      registration.addEventListener('updatefound', function () { watch(registration.installing); });
      if (navigator.serviceWorker.controller) registration.update().catch(function () {});
    }).catch(function (err) {
      console.warn('kuprevi: the book cannot be kept for offline reading: ' + err.message);
    });
  }
})();
