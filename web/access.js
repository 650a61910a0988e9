// The hidden layer of elements over the canvas for the browser's screen
// reader (src/host/web/WebAccess.cpp): one element per accessible item of
// the app, with its ARIA role, name and states, placed and sized like the
// node it stands for. Until assistive technology may be there, the layer
// holds one element only, the entry: when it takes the focus (a screen
// reader's first swipe, the keyboard's Tab) or is pressed, the app fills the
// layer and keeps it up to date, sending only what changed.
// Nothing in it takes a pointer (pointer-events: none), so a sighted parent's
// touches reach the canvas as before; a screen reader presses an element by
// its click (the element's default action), and a tap it synthesizes at the
// element's centre falls through to the canvas onto the same node.
'use strict';
(() => {
  const FOCUSABLE = 1, OFFSCREEN = 4, DISABLED = 8, CHECKABLE = 16, CHECKED = 32, EDITABLE = 64, MULTILINE = 128,
    MODAL = 256;
  const PRESS = 1, INCREMENT = 2, DECREMENT = 4;
  const STEPS = { ArrowUp: 1, ArrowRight: 1, ArrowDown: -1, ArrowLeft: -1 };
  const elements = new Map();  // the app's item id -> element
  let layer = null, entry = null, on = false, focused = 0;

  function call(name, ...args) {
    const m = globalThis.mimbeloModule;
    if (m) m.ccall(name, null, args.map(() => 'number'), args);
  }

  function turnOn() {
    if (on) return;
    on = true;
    call('mimbelo_access_on');
  }

  function itemOf(target) {
    const e = target instanceof Element ? target.closest('[data-item]') : null;
    return e && layer.contains(e) ? e : null;
  }

  function make() {
    layer = document.createElement('div');
    layer.id = 'access';
    layer.style.cssText = 'position:absolute;inset:0;overflow:hidden;pointer-events:none;z-index:1;'
      + 'color:transparent;background:transparent;font:1px sans-serif;';
    entry = document.createElement('div');
    entry.setAttribute('role', 'button');
    entry.setAttribute('aria-label', 'Mimbelo');
    entry.tabIndex = 0;
    entry.style.cssText = 'position:absolute;inset:0;pointer-events:none;';
    entry.addEventListener('focus', turnOn);
    entry.addEventListener('click', turnOn);
    layer.appendChild(entry);
    layer.addEventListener('click', (e) => {
      const item = itemOf(e.target);
      if (!item) return;
      e.preventDefault();
      e.stopPropagation();
      if (item.actions & PRESS) call('mimbelo_access_press', Number(item.dataset.item));
    });
    // The keyboard's Tab (or a reader) moved the page's focus: the app's focus follows.
    layer.addEventListener('focusin', (e) => {
      const item = itemOf(e.target);
      if (!item || !(item.states & FOCUSABLE)) return;
      const id = Number(item.dataset.item);
      focused = id;
      setTimeout(() => call('mimbelo_access_focus', id), 0);  // not inside the app's own call into the page
    });
    layer.addEventListener('keydown', (e) => {
      const item = itemOf(e.target);
      if (!item) return;
      const id = Number(item.dataset.item);
      if ((e.key === 'Enter' || e.key === ' ') && item.actions & PRESS) call('mimbelo_access_press', id);
      else if (e.key in STEPS && item.actions & (INCREMENT | DECREMENT)) call('mimbelo_access_step', id, STEPS[e.key]);
      else return;
      e.preventDefault();
      e.stopPropagation();
    });
    const screen = document.getElementById('screen');
    screen.insertBefore(layer, screen.firstChild);  // first in reading and Tab order, over the canvas
  }

  function attribute(e, name, value) {
    if (value === null || value === undefined || value === '') e.removeAttribute(name);
    else e.setAttribute(name, value);
  }

  function element(id) {
    let e = elements.get(id);
    if (e) return e;
    e = document.createElement('div');
    e.dataset.item = String(id);
    e.style.cssText = 'position:absolute;box-sizing:border-box;margin:0;padding:0;overflow:hidden;'
      + 'white-space:pre-wrap;pointer-events:none;';
    e.label = document.createElement('span');
    e.appendChild(e.label);
    elements.set(id, e);
    return e;
  }

  function fill(e, p) {
    const s = p.states;
    e.actions = p.actions;
    e.states = s;
    attribute(e, 'role', p.role);
    // Texts and headings are read from their content, fields from their value.
    const readsContent = p.role === '' || p.role === 'heading';
    e.label.textContent = readsContent ? p.name : p.role === 'textbox' ? p.value : '';
    attribute(e, 'aria-label', readsContent ? '' : p.role === 'img' ? p.description || p.name : p.name);
    attribute(e, 'aria-description', p.role === 'img' ? '' : p.description);
    attribute(e, 'aria-valuetext', p.role === 'slider' ? p.value : '');
    attribute(e, 'aria-selected', p.role === 'tab' ? String(!!(s & CHECKED)) : '');
    attribute(e, 'aria-checked', p.role !== 'tab' && s & CHECKABLE ? String(!!(s & CHECKED)) : '');
    attribute(e, 'aria-disabled', s & DISABLED ? 'true' : '');
    attribute(e, 'aria-hidden', s & OFFSCREEN ? 'true' : '');
    attribute(e, 'aria-modal', p.role === 'dialog' && s & MODAL ? 'true' : '');
    attribute(e, 'aria-multiline', p.role === 'textbox' && s & MULTILINE ? 'true' : '');
    attribute(e, 'aria-readonly', p.role === 'textbox' && !(s & EDITABLE) ? 'true' : '');
    if (s & FOCUSABLE || p.actions) e.tabIndex = s & OFFSCREEN ? -1 : 0;
    else e.removeAttribute('tabindex');
    e.style.left = `${p.x}px`;
    e.style.top = `${p.y}px`;
    e.style.width = `${p.w}px`;
    e.style.height = `${p.h}px`;
  }

  function follow(id) {
    const e = elements.get(id);
    const active = document.activeElement;
    // Only where the page's focus is the layer's (or nobody's): the keyboard's field keeps its own.
    if (!e || !(active === document.body || active === null || layer.contains(active))) return;
    if (active !== e) e.focus({ preventScroll: true });
  }

  globalThis.mimbeloAccess = {
    // What changed since the last frame: put (new or changed items), gone (ids),
    // order (a parent's id, 0 for the top, -> its children's ids), focus (an id, or 0).
    apply({ put, gone, order, focus }) {
      for (const id of gone) {
        const e = elements.get(id);
        if (e) e.remove();
        elements.delete(id);
      }
      for (const p of put) fill(element(p.id), p);
      for (const [parent, ids] of Object.entries(order)) {
        const box = parent === '0' ? layer : elements.get(Number(parent));
        if (!box) continue;
        for (const id of ids) {
          const child = elements.get(id);
          if (child) box.appendChild(child);  // in the children's order
        }
      }
      if (document.activeElement === entry) {
        // Turned on from the entry: the focus goes to the app's focus, else its first element.
        const first = elements.get(focus) || layer.querySelector('[data-item][tabindex="0"]');
        if (first) first.focus({ preventScroll: true });
      }
      if (on) {
        entry.setAttribute('aria-hidden', 'true');
        entry.tabIndex = -1;
      }
      if (focus && focus !== focused) follow(focus);
      focused = focus;
    },
    get on() { return on; },
    get count() { return elements.size; },
  };

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', make);
  else make();
})();
