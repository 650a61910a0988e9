// The web build's folders in the browser's IndexedDB: one IDBFS mount holds
// both; what the app writes goes to memory first and reaches IndexedDB with
// each FS.syncfs, which persist() runs and answers.
#include <cerrno>
#include <emscripten.h>

#include "platform/services/web/WebBridge.h"
#include "platform/services/web/WebServices.h"

namespace {

// clang-format off
EM_JS(void, mimbelo_storage_load, (int id, const char* rootText, const char* privateText, const char* documentsText), {
    const root = UTF8ToString(rootText);
    const folders = [UTF8ToString(privateText), UTF8ToString(documentsText)];
    try { FS.mkdir(root); } catch (e) {}
    try {
        FS.mount(IDBFS, {}, root);
    } catch (e) {
        console.error("mimbelo: no persistent storage: " + e);
        Module.mimbeloSync = {ask: i => { if (i) _mimbelo_web_answer(i, 2); }};
        for (const f of folders) try { FS.mkdir(f); } catch (e) {}
        _mimbelo_web_answer(id, 2);
        return;
    }
    // One copy to IndexedDB at a time; calls meanwhile wait for the next one,
    // which then holds everything they wrote.
    const sync = Module.mimbeloSync = {running: false, queued: []};
    sync.run = () => {
        if (sync.running || !sync.queued.length) return;
        sync.running = true;
        const ids = sync.queued;
        sync.queued = [];
        let finished = false;
        sync.finish = err => {
            if (finished) return;
            finished = true;
            sync.running = false;
            const text = err ? String(err.name || "") + " " + String(err.message || err) : "";
            const code = !err ? 0 : /quota/i.test(text) ? 1 : 2;
            if (err) console.error("mimbelo: storage: " + text);
            for (const i of ids) if (i) _mimbelo_web_answer(i, code);
            sync.run();
        };
        FS.syncfs(false, err => sync.finish(err));
    };
    // IndexedDB tells a full store by aborting the copy's transaction, which
    // IDBFS does not listen for: its callback would never come.
    sync.watch = () => {
        const db = IDBFS.dbs[root];
        if (!db || db.mimbeloWatched) return;
        db.mimbeloWatched = true;
        const open = db.transaction.bind(db);
        db.transaction = (...args) => {
            const transaction = open(...args);
            transaction.addEventListener("abort", () => {
                if (sync.running && sync.finish) sync.finish(transaction.error || new Error("aborted"));
            });
            return transaction;
        };
    };
    sync.ask = id => { sync.queued.push(id); sync.run(); };
    // Leaving the page copies what is still only in memory.
    document.addEventListener("visibilitychange", () => { if (document.hidden) sync.ask(0); });
    window.addEventListener("pagehide", () => sync.ask(0));
    if (navigator.storage && navigator.storage.persist)
        navigator.storage.persist().then(kept => { Module.mimbeloPersisted = kept; }, () => {});
    FS.syncfs(true, err => {
        if (err) console.error("mimbelo: storage not loaded: " + err);
        for (const f of folders) try { FS.mkdir(f); } catch (e) {}
        sync.watch();
        _mimbelo_web_answer(id, err ? 2 : 0);
    });
});

EM_JS(void, mimbelo_storage_persist, (int id), {
    Module.mimbeloSync.ask(id);
});
// clang-format on

}  // namespace

namespace platform::web {

void loadStorage(std::function<void()> ready) {
    // Without IndexedDB (a private window may refuse it) the app still starts;
    // its saves then fail with persist's error instead of claiming to be kept.
    const int id = expect([ready = std::move(ready)](int) { ready(); });
    mimbelo_storage_load(id, "/mimbelo", PRIVATE_DIR, DOCUMENTS_DIR);
}

void persist(std::function<void(int error)> done) {
    mimbelo_storage_persist(expect([done = std::move(done)](int code) {
        done(code == 0 ? 0 : code == 1 ? ENOSPC : EIO);
    }));
}

}  // namespace platform::web
