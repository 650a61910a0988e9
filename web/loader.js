// Starts the app in the page and connects the page to it: the canvas it
// draws into, the input element for the on-screen keyboard, the browser's
// history for the back button and gesture (src/host/web/WebPage.cpp).
'use strict';
(() => {
  // Qt's key codes for the keys the page's input element passes on itself.
  const KEYS = { Backspace: 0x01000003, Enter: 0x01000004, Delete: 0x01000007, ArrowLeft: 0x01000012,
                 ArrowUp: 0x01000013, ArrowRight: 0x01000014, ArrowDown: 0x01000015, Tab: 0x01000001 };
  let module = null, composing = false;
  const canvas = () => document.getElementById('mimbelo');
  const keys = () => document.getElementById('keys');

  function call(name, ...args) {
    if (!module) return;
    const strings = args.map((a) => typeof a === 'string');
    module.ccall(name, null, strings.map((s) => (s ? 'string' : 'number')), args);
  }

  function connectKeyboard() {
    const input = keys();
    // Keys that edit or move go to the app; nothing reaches Qt's own canvas handler twice.
    input.addEventListener('keydown', (e) => {
      e.stopPropagation();
      if (composing || e.isComposing || !(e.key in KEYS)) return;
      e.preventDefault();
      call('mimbelo_key', KEYS[e.key], '');
    });
    input.addEventListener('keyup', (e) => e.stopPropagation());
    input.addEventListener('keypress', (e) => e.stopPropagation());
    // Phones often send no key for Backspace: the edit it asks for stands in.
    input.addEventListener('beforeinput', (e) => {
      if (composing) return;
      if (e.inputType === 'deleteContentBackward' && input.value === '') {
        e.preventDefault();
        call('mimbelo_key', KEYS.Backspace, '');
      }
    });
    input.addEventListener('compositionstart', () => { composing = true; });
    input.addEventListener('compositionupdate', (e) => call('mimbelo_compose', '', e.data || ''));
    input.addEventListener('compositionend', (e) => {
      composing = false;
      call('mimbelo_compose', e.data || '', '');
      input.value = '';
    });
    // Text typed without composing (a letter, an umlaut, a word the keyboard corrected).
    input.addEventListener('input', (e) => {
      if (composing || e.isComposing) return;
      if (input.value) call('mimbelo_compose', input.value, '');
      input.value = '';
    });
  }

  // The back button and gesture: one entry of the page's own history stands
  // ready, and each back is the app's back key.
  function connectHistory() {
    history.pushState({ mimbelo: true }, '');
    window.addEventListener('popstate', () => {
      call('mimbelo_back');
      history.pushState({ mimbelo: true }, '');
    });
  }

  globalThis.mimbeloPage = {
    showKeyboard(x, y, w, h) {
      const input = keys();
      input.style.left = `${x}px`;
      input.style.top = `${y}px`;
      input.style.height = `${Math.max(1, h)}px`;
      if (document.activeElement !== input) input.focus({ preventScroll: true });
    },
    hideKeyboard() {
      const input = keys();
      if (document.activeElement === input) input.blur();
      input.value = '';
      composing = false;
    },
    event(name, value) {
      if (name === 'first-frame') {
        const start = document.getElementById('start');
        if (start) start.remove();
      }
      if (name !== 'script-status') console.log(`mimbelo-${name} ${Math.round(performance.now())}`);
      window.dispatchEvent(new CustomEvent(`mimbelo-${name}`, { detail: value }));
    },
  };

  globalThis.mimbeloStart = async () => {
    connectKeyboard();
    connectHistory();
    const screen = canvas();
    // Touch reaches the app as touch: the browser's own mouse events made from
    // it would press everything a second time, and its panning and zooming
    // would move the page instead of the app's lists.
    for (const type of ['touchstart', 'touchmove', 'touchend'])
      screen.addEventListener(type, (e) => { if (e.cancelable) e.preventDefault(); }, { passive: false });
    console.log(`mimbelo-module-loaded ${Math.round(performance.now())}`);
    module = await createQtAppInstance({
      locateFile: (file) => file,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      preRun: [(m) => { m.qtContainerElements = [screen]; }],
    });
    globalThis.mimbeloModule = module;
    // A turned phone, a keyboard that shrinks the view: the canvas follows.
    new ResizeObserver(() => module.qtResizeContainerElement && module.qtResizeContainerElement(screen)).observe(screen);
  };
})();
