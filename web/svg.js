// The app's SVG artwork, drawn by the browser (src/platform/SvgDocumentWeb.cpp).
// A document is laid out unseen in the page for its bounds, and read as a
// picture once per variant (the whole, or one top-level element alone) so that
// drawing it later is synchronous. Texts in the artwork use the app's own fonts,
// embedded into the picture (a picture cannot load anything).
// Reading every picture takes the browser about a second, so a start reads
// first only the pictures that the last start drew before all were read (kept
// in localStorage), shows its first frame, and then reads the rest.
'use strict';
globalThis.mimbeloSvg = (() => {
  const docs = new Map();      // handle -> { text, root }
  const pictures = new Map();  // variant key -> { img, mark }
  const fonts = [];            // { family, weight, url }
  let nextHandle = 1, pending = 0, waiters = [], holder = null, canvas = null;
  const FIRST = 'mimbelo-first-pictures';
  // The marks of the pictures read before the first frame; null: all of them.
  let first = null;
  try {
    const kept = localStorage.getItem(FIRST);
    if (kept) first = new Set(JSON.parse(kept));
  } catch (e) { first = null; }
  let held = [];              // starts of the reads that wait for the first frame
  let noting = true;          // until all are read: which pictures are drawn, whether one was missing
  const drawn = new Set();
  let missed = false;

  // A short mark of a picture's variant (FNV-1a), for the list of those read first.
  function markOf(key) {
    let h = 0x811c9dc5;
    for (let i = 0; i < key.length; i++) h = Math.imul(h ^ key.charCodeAt(i), 0x01000193);
    return (h >>> 0).toString(36) + key.length.toString(36);
  }

  function hidden() {
    if (!holder) {
      holder = document.createElement('div');
      holder.setAttribute('aria-hidden', 'true');
      holder.style.cssText = 'position:absolute;left:-100000px;top:0;width:1px;height:1px;overflow:hidden;visibility:hidden';
      document.body.appendChild(holder);
    }
    return holder;
  }

  function rootTag(text) { return text.match(/<svg\b[^>]*>/); }

  function viewBoxOf(root) {
    const v = root.viewBox && root.viewBox.baseVal;
    if (v && v.width > 0 && v.height > 0) return [v.x, v.y, v.width, v.height];
    const w = parseFloat(root.getAttribute('width')), h = parseFloat(root.getAttribute('height'));
    return w > 0 && h > 0 ? [0, 0, w, h] : null;
  }

  // The fonts a part of a picture draws its texts in: the families it names
  // (or inherits from the root), the bold face only where it asks for bold.
  function fontsFor(part, root) {
    const markup = part === root ? part.outerHTML : root.cloneNode(false).outerHTML + part.outerHTML;
    const bold = /font-weight="(bold|[6-9]00)"|font-weight:\s*(bold|[6-9]00)/.test(markup);
    return fonts.filter((f) => markup.includes(f.family) && (f.weight < 600 || bold));
  }

  // The picture's text: sized to its view box, with the fonts its texts name,
  // and for one element, every other top-level element hidden.
  function variantText(text, root, part, id) {
    const tag = rootTag(text);
    if (!tag) return text;
    const box = viewBoxOf(root);
    let open = tag[0].replace(/\s(width|height)="[^"]*"/g, '');
    if (box) open = open.replace(/^<svg\b/, `<svg width="${box[2]}" height="${box[3]}"`);
    let css = '';
    for (const f of fontsFor(part, root)) css += `@font-face{font-family:'${f.family}';font-weight:${f.weight};src:url(${f.url})}`;
    if (id !== null) css += `svg>:not(defs):not(style):not([id="${id.replace(/"/g, '\\"')}"]){display:none}`;
    const style = css ? `<style>${css}</style>` : '';
    return text.slice(0, tag.index) + open + style + text.slice(tag.index + tag[0].length);
  }

  function settle() {
    if (--pending > 0) return;
    const ready = waiters;
    waiters = [];
    for (const w of ready) w();
  }

  function load(text, root, part, id) {
    const key = (id === null ? '' : id) + '\u0000' + text;
    if (pictures.has(key)) return;
    const variant = variantText(text, root, part, id);
    const img = new Image();
    const mark = markOf(key);
    const read = () => {
      pending++;
      img.onload = img.onerror = settle;
      img.src = URL.createObjectURL(new Blob([variant], { type: 'image/svg+xml' }));
    };
    if (first && !first.has(mark)) held.push(read);
    else read();
    pictures.set(key, { img, mark });
  }

  function strokeOf(el) {
    let widest = 0;
    for (const e of [el, ...el.querySelectorAll('*')]) {
      const s = getComputedStyle(e);
      if (s.stroke && s.stroke !== 'none') widest = Math.max(widest, parseFloat(s.strokeWidth) || 0);
    }
    return widest;
  }

  return {
    addFont(family, weight, bytes) {
      let binary = '';
      for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      fonts.push({ family, weight, url: 'data:font/ttf;base64,' + btoa(binary) });
    },
    open(text) {
      const parsed = new DOMParser().parseFromString(text, 'image/svg+xml');
      if (parsed.getElementsByTagName('parsererror').length || parsed.documentElement.localName !== 'svg') return 0;
      const root = document.importNode(parsed.documentElement, true);
      hidden().appendChild(root);
      const handle = nextHandle++;
      docs.set(handle, { text, root });
      return handle;
    },
    close(handle) {
      const d = docs.get(handle);
      if (d) d.root.remove();
      docs.delete(handle);
    },
    // Reads the whole picture and each top-level element's alone.
    preload(text) {
      const root = new DOMParser().parseFromString(text, 'image/svg+xml').documentElement;
      load(text, root, root, null);
      for (const child of root.children)
        if (child.id && child.localName !== 'defs') load(text, root, child, child.id);
    },
    pending() { return pending; },
    // Every picture is read before the first frame (a scripted start: its
    // lines go on at once).
    readAllFirst() {
      first = null;
      for (const read of held.splice(0)) read();
    },
    // After the first frame: the rest are read.
    readTheRest() {
      for (const read of held.splice(0)) read();
    },
    // Once all are read: keeps the list of what was drawn until now for the
    // next start, and answers whether a picture was drawn before it was read.
    allRead() {
      if (noting) {
        noting = false;
        try { localStorage.setItem(FIRST, JSON.stringify([...drawn])); } catch (e) { /* the next start reads all first */ }
      }
      const was = missed;
      missed = false;
      return was;
    },
    whenLoaded(ready) { if (pending === 0) ready(); else waiters.push(ready); },
    box(handle, id, transformed) {
      const d = docs.get(handle);
      if (!d) return null;
      if (id === null) return viewBoxOf(d.root);
      const el = [...d.root.children].find((c) => c.id === id) || d.root.querySelector(`[id="${CSS.escape(id)}"]`);
      if (!el || !el.getBBox) return null;
      const b = el.getBBox(), half = strokeOf(el) / 2;
      let x0 = b.x - half, y0 = b.y - half, x1 = b.x + b.width + half, y1 = b.y + b.height + half;
      if (transformed && el.transform && el.transform.baseVal.numberOfItems) {
        const m = el.transform.baseVal.consolidate().matrix;
        const xs = [], ys = [];
        for (const [x, y] of [[x0, y0], [x1, y0], [x0, y1], [x1, y1]]) {
          xs.push(m.a * x + m.c * y + m.e);
          ys.push(m.b * x + m.d * y + m.f);
        }
        x0 = Math.min(...xs); x1 = Math.max(...xs); y0 = Math.min(...ys); y1 = Math.max(...ys);
      }
      return [x0, y0, x1 - x0, y1 - y0];
    },
    draw(handle, id, x, y, w, h, left, top, width, height) {
      const d = docs.get(handle);
      if (!d) return null;
      const picture = pictures.get((id === null ? '' : id) + '\u0000' + d.text);
      if (picture && noting) drawn.add(picture.mark);
      const img = picture && picture.img;
      if (!img || !img.complete || !img.naturalWidth) {
        if (picture && noting) missed = true;
        return null;
      }
      if (!canvas) canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      const ctx = canvas.getContext('2d', { willReadFrequently: true });
      ctx.clearRect(0, 0, width, height);
      ctx.drawImage(img, x - left, y - top, w, h);
      return ctx.getImageData(0, 0, width, height).data;
    },
  };
})();
