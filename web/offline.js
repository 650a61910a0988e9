// Registers the service worker (sw.js) that keeps the app's files for a
// start without a network, and offers a new version when one is ready: a
// small bar the parent may use or ignore; without it the new version comes
// with the next start.
'use strict';
(() => {
  if (!('serviceWorker' in navigator)) return;

  function offer(worker) {
    if (document.getElementById('mimbelo-update')) return;
    const bar = document.createElement('div');
    bar.id = 'mimbelo-update';
    bar.setAttribute('role', 'status');
    bar.style.cssText = 'position:fixed;left:8px;right:8px;bottom:calc(env(safe-area-inset-bottom, 0px) + 8px);' +
      'z-index:10;display:flex;gap:8px;align-items:center;padding:8px 12px;border-radius:10px;' +
      'background:#FFF8EC;color:#002072;font:16px/1.3 sans-serif;box-shadow:0 2px 12px rgba(0,0,0,.3)';
    const text = document.createElement('span');
    text.style.flex = '1';
    text.textContent = 'Eine neue Version von Mimbelo ist bereit. Sie kommt beim nächsten Start, oder jetzt:';
    const now = document.createElement('button');
    now.type = 'button';
    now.textContent = 'Neu laden';
    const later = document.createElement('button');
    later.type = 'button';
    later.textContent = 'Später';
    for (const b of [now, later])
      b.style.cssText = 'font:inherit;min-height:44px;padding:0 12px;border-radius:8px;border:1px solid #002072;' +
        (b === now ? 'background:#002072;color:#fff' : 'background:#fff;color:#002072');
    later.addEventListener('click', () => bar.remove());
    now.addEventListener('click', () => worker.postMessage({ type: 'mimbelo-apply' }));
    bar.append(text, now, later);
    document.body.appendChild(bar);
  }

  navigator.serviceWorker.addEventListener('message', (event) => {
    const data = event.data || {};
    if (data.type === 'mimbelo-update' && event.source) offer(event.source);
    if (data.type === 'mimbelo-applied' && data.done) location.reload();
  });
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').then(
      () => console.log('mimbelo-offline registered'),
      (e) => console.warn(`mimbelo-offline: ${e}`));
  });
})();
