// The app's files for a start without a network. Every file of the page is
// kept in the cache named in the meta cache's "current" entry and served from
// there. After each start the worker asks the server whether a kept file
// changed; if one did, it fetches all of them into a new cache and tells the
// page, which offers the new version. The page switches only when the parent
// says so; otherwise the new version is taken at the next start, so an update
// never lands in the middle of an entry.
'use strict';

const META = 'mimbelo-meta';
// What the first visit keeps besides the files the page names itself.
const CORE = ['./', 'index.html', 'mimbelo.js', 'mimbelo.wasm', 'manifest.webmanifest',
              'icon-192.png', 'icon-512.png'];

const scopeUrl = (path) => new URL(path, self.registration.scope).href;

async function pointer(name) {
  const meta = await caches.open(META);
  const r = await meta.match(scopeUrl(`__${name}`));
  return r ? r.text() : null;
}

async function setPointer(name, value) {
  const meta = await caches.open(META);
  if (value === null) await meta.delete(scopeUrl(`__${name}`));
  else await meta.put(scopeUrl(`__${name}`), new Response(value));
}

// The core files and the scripts, styles and icons index.html names.
async function fileList() {
  const list = new Set(CORE.map(scopeUrl));
  try {
    const html = await (await fetch(scopeUrl('index.html'), { cache: 'no-cache' })).text();
    for (const m of html.matchAll(/(?:src|href)="([^"#?]+)"/g)) {
      const url = new URL(m[1], scopeUrl('index.html'));
      if (url.origin === self.location.origin) list.add(url.href);
    }
  } catch (e) { /* offline: the core list */ }
  return [...list];
}

// Fetches every file anew into a fresh cache; its name, or null when one failed.
async function fillCache() {
  const name = `mimbelo-${Date.now()}`;
  const cache = await caches.open(name);
  try {
    for (const url of await fileList()) {
      const response = await fetch(url, { cache: 'no-cache' });
      if (!response.ok) throw new Error(`${url}: ${response.status}`);
      await cache.put(url, response);
    }
    return name;
  } catch (e) {
    await caches.delete(name);
    return null;
  }
}

// The waiting version becomes the current one; older caches go.
async function promote() {
  const next = await pointer('next');
  if (!next) return false;
  await setPointer('current', next);
  await setPointer('next', null);
  for (const key of await caches.keys())
    if (key !== META && key !== next) await caches.delete(key);
  return true;
}

const validator = (r) => [r.headers.get('etag'), r.headers.get('last-modified'), r.headers.get('content-length')].join('|');
const SMALL = 2 << 20;

async function digest(response) {
  return new Uint8Array(await crypto.subtle.digest('SHA-256', await response.arrayBuffer())).join(',');
}

// Whether the server's file differs from the kept one: by its validators, or
// where the server sends none, by the content of a small file.
async function differs(url, kept) {
  const head = await fetch(url, { method: 'HEAD', cache: 'no-cache' });
  if (!head.ok) return false;
  if (validator(head) !== '||') return validator(head) !== validator(kept);
  const size = Number(kept.headers.get('content-length')) || (await kept.clone().arrayBuffer()).byteLength;
  if (size > SMALL) return false;
  return (await digest(await fetch(url, { cache: 'no-cache' }))) !== (await digest(kept.clone()));
}

// Whether the server has another version of a kept file; a new one is
// fetched whole and the page told.
let checking = null;
async function checkForUpdate() {
  const current = await pointer('current');
  if (!current || (await pointer('next'))) return;
  const cache = await caches.open(current);
  let changed = false;
  for (const request of await cache.keys()) {
    const kept = await cache.match(request);
    try {
      if (await differs(request.url, kept)) { changed = true; break; }
    } catch (e) { return; }  // offline
  }
  if (!changed) return;
  const next = await fillCache();
  if (!next) return;
  await setPointer('next', next);
  for (const client of await self.clients.matchAll({ type: 'window' })) client.postMessage({ type: 'mimbelo-update' });
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    if (!(await pointer('current'))) {
      const name = await fillCache();
      if (!name) throw new Error('the app files could not be kept');
      await setPointer('current', name);
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('message', (event) => {
  if (event.data && event.data.type === 'mimbelo-apply')
    event.waitUntil(promote().then((done) => event.source && event.source.postMessage({ type: 'mimbelo-applied', done })));
});

async function respond(event) {
  const request = event.request;
  // A start takes a version that is ready; nothing of the parent's is open yet.
  if (request.mode === 'navigate') await promote();
  const current = await pointer('current');
  const cache = current ? await caches.open(current) : null;
  const url = new URL(request.url);
  const key = request.mode === 'navigate' ? scopeUrl('index.html') : `${url.origin}${url.pathname}`;
  const kept = cache && (await cache.match(key));
  if (request.mode === 'navigate') {
    if (!checking) checking = checkForUpdate().finally(() => { checking = null; });
    event.waitUntil(checking);
  }
  if (kept) return kept;
  // Files fetched later (the emoji font, the sounds) are kept once fetched.
  const response = await fetch(request);
  if (cache && response.ok && url.origin === self.location.origin) await cache.put(key, response.clone());
  return response;
}

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(respond(event));
});
