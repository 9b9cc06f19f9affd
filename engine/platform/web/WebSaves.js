// The saves in a web page, kept by the game itself in the browser's
// IndexedDB: each file of the saves folder is one record of the database
// "crossbar-saves" (object store "files", keyed by the file's path under the
// folder, the file's bytes as its value). Only the file the game reports
// changed is written, or removed, in a transaction of its own; the others
// are left alone, so a page never undoes what it did not change.
//
// - One page at a time writes: the page holds the Web Lock "crossbar-game"
//   for its life. A second page says that Crossbar is open elsewhere and
//   offers to play there; taking the game over stops the first page, which
//   says so.
// - The load reads entry by entry; an entry that is not a file of the
//   folder is logged and left where it is, the rest loads. The game starts
//   once the load is done.
// - A write that fails or aborts (a full storage aborts at commit) is
//   logged once, kept pending, and made again at the next save and every
//   few seconds; the player is told once while saves fail.
// - A player whose saves are in the earlier whole-folder storage (database
//   "/crossbar") finds them here: they are read once, when the store is
//   still empty, and the earlier database is left as it was.
//
// Module.crossbarSaves tells what the storage is doing, for the page and its
// tests: kept, busy (a write under way), again (changes not yet written),
// synced and failed (writes done and failed), stopped (another page took
// the game over), persisted, odd (entries left aside), migrated.
Module.crossbarSavesStore = (function () {
  "use strict";
  var DATABASE = "crossbar-saves";
  var FILES = "files";
  var META = "meta";
  var EARLIER = "/crossbar";
  var EARLIER_FILES = "FILE_DATA";
  var LOCK = "crossbar-game";
  var TAKE_OVER = "crossbar-take-over";
  var RETRY_MS = 5000;
  // As large as a file of the game may be read (kDefaultReadLimit).
  var LARGEST = 16 << 20;
  var KEEPING = { safe: 0, bestEffort: 1, notKept: 2 };

  var saves = {
    kept: false, busy: false, again: false, synced: 0, failed: 0,
    stopped: false, persisted: null, odd: 0, migrated: 0
  };
  Module.crossbarSaves = saves;

  var folder = "", dataFolder = "", assetsFolder = "";
  var db = null;
  var whenReady = null;
  var loading = false, holding = false;
  // Changed files not yet written: key -> the change's number.
  var pending = new Map();
  var changes = 0;
  var failing = false, retry = 0, askedPersistence = false;
  // The files read from the earlier storage are not written yet: their
  // write carries the marker that they were read.
  var migrating = false;

  function log(level, text) {
    // Short lines only through the stack: a key may be anything.
    Module.ccall("crossbar_saves_log", null, ["number", "string"], [level, String(text).slice(0, 400)]);
  }
  function info(text) { log(0, "Saves: " + text); }
  function warn(text) { log(1, "Saves: " + text); }
  function keeping(how) { Module.ccall("crossbar_saves_keeping", null, ["number"], [how]); }
  function describe(err) {
    if (err && (err.name || err.message)) return err.name + ": " + err.message;
    return String(err);
  }
  function shown(key) { return JSON.stringify(typeof key === "string" ? key.slice(0, 80) : key); }

  // A record's key is the path, under the folder, of a file the game keeps
  // there: one inside the data folder ("files/player.kvd"), or one beside it
  // named after it ("filesLogos1.kvd"). Nothing else is ever placed (a file
  // where the data folder goes, or a folder where a save goes, would stop
  // the saves).
  function goodKey(key) {
    if (typeof key !== "string" || key.length === 0 || key.length > 1024 || key.indexOf("\0") >= 0)
      return false;
    var parts = key.split("/");
    var name = dataName();
    if (parts.some(function (part) { return part === "" || part === "." || part === ".."; })) return false;
    if (parts.length === 2) return parts[0] === name;
    return parts.length === 1 && key !== name && key.indexOf(name) === 0;
  }
  function bytesOf(value) {
    if (value instanceof Uint8Array) return value;
    if (value instanceof ArrayBuffer) return new Uint8Array(value);
    return null;
  }
  function keyOf(path) {
    return path.indexOf(folder + "/") === 0 ? path.slice(folder.length + 1) : null;
  }
  function dataName() { return dataFolder.slice(dataFolder.lastIndexOf("/") + 1); }
  // A level progress file lies beside the data folder, named after it.
  function progressKey(key) {
    return key.indexOf("/") < 0;
  }

  // ---- The page's language, for what the page itself says ----

  function browserLanguage() {
    var codes = { en: "en", it: "it", pt: "po", es: "es", fr: "fr", de: "de" };
    var wanted = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || "en"];
    for (var i = 0; i < wanted.length; i++) {
      var code = codes[String(wanted[i]).slice(0, 2).toLowerCase()];
      if (code) return code;
    }
    return "en";
  }
  // The texts of `keys` in the game's chosen language (the "idioma" of the
  // preferences' text), else in the browser's.
  function texts(preferences, keys) {
    var file = null;
    try {
      var chosen = JSON.parse(preferences).idioma;
      if (/^localizedText_(en|it|po|es|fr|de)\.json$/.test(chosen)) file = chosen;
    } catch (err) {}
    if (!file) file = "localizedText_" + browserLanguage() + ".json";
    var out = {};
    try {
      JSON.parse(FS.readFile(assetsFolder + "/" + file, { encoding: "utf8" })).items.forEach(function (item) {
        if (keys.indexOf(item.key) >= 0) out[item.key] = item.value;
      });
    } catch (err) {}
    return out;
  }
  function preferencesHere() {
    try { return FS.readFile(dataFolder + "/preferences.json", { encoding: "utf8" }); } catch (err) { return ""; }
  }
  // The page's own texts in the player's language (the turn-your-phone card).
  Module.crossbarTexts = function (keys) { return texts(preferencesHere(), keys); };
  function say(what, key) {
    if (Module.crossbarNotice) Module.crossbarNotice(what, texts(preferencesHere(), [key])[key]);
  }

  // ---- One page at a time ----

  function begin() {
    var takeOver = false;
    try {
      takeOver = sessionStorage.getItem(TAKE_OVER) === "1";
      sessionStorage.removeItem(TAKE_OVER);
    } catch (err) {}
    if (!navigator.locks || !navigator.locks.request) {
      warn("this browser cannot keep the game to one tab; two tabs at once would each write their own progress");
      load();
      return;
    }
    request(takeOver ? { steal: true } : { ifAvailable: true });
  }
  // A page just reloaded may ask before the browser has let its earlier
  // document's lock go: asked again a few times before the page says the
  // game is open elsewhere.
  function request(options, tries) {
    tries = tries || 0;
    navigator.locks.request(LOCK, options, function (lock) {
      if (!lock) {
        if (tries < 4) setTimeout(function () { request(options, tries + 1); }, 250);
        else elsewhere();
        return undefined;
      }
      holding = true;
      load();
      // Held for the page's life.
      return new Promise(function () {});
    }).catch(function (err) {
      if (holding) {
        lost();
      } else {
        warn("the lock that keeps the game to one tab failed (" + describe(err) + "); playing without it");
        load();
      }
    });
  }
  // What a button to play here does: a page that has not loaded the saves
  // takes the game over at once; one that has (its files may be old) starts
  // afresh and takes it over then.
  function playHere() {
    if (!loading) {
      request({ steal: true });
      return;
    }
    try { sessionStorage.setItem(TAKE_OVER, "1"); } catch (err) {}
    location.reload();
  }
  function elsewhere() {
    info("Crossbar is open in another tab or window; this page waits");
    peekPreferences(function (preferences) {
      var t = texts(preferences, ["TAB_ELSEWHERE", "TAB_PLAY_HERE"]);
      if (Module.crossbarTabs) Module.crossbarTabs("elsewhere", t.TAB_ELSEWHERE, t.TAB_PLAY_HERE, playHere);
    });
  }
  function lost() {
    holding = false;
    saves.stopped = true;
    clearTimeout(retry);
    keeping(KEEPING.notKept);
    warn("Crossbar was opened in another tab or window; nothing more is saved here");
    var t = texts(preferencesHere(), ["TAB_MOVED", "TAB_PLAY_HERE"]);
    if (Module.crossbarTabs) Module.crossbarTabs("moved", t.TAB_MOVED, t.TAB_PLAY_HERE, playHere);
  }
  // The stored preferences' text, read only (for the language of a page
  // that does not hold the game).
  function peekPreferences(done) {
    open(function (err, d) {
      if (err) return done("");
      try {
        var get = d.transaction([FILES], "readonly").objectStore(FILES).get(keyOf(dataFolder + "/preferences.json"));
        get.onsuccess = function () {
          var bytes = bytesOf(get.result);
          d.close();
          done(bytes ? new TextDecoder().decode(bytes) : "");
        };
        get.onerror = function () { d.close(); done(""); };
      } catch (e) {
        d.close();
        done("");
      }
    });
  }

  // ---- The load ----

  function open(done) {
    var req;
    try {
      req = indexedDB.open(DATABASE, 1);
    } catch (err) {
      done(err);
      return;
    }
    req.onupgradeneeded = function () {
      var d = req.result;
      if (!d.objectStoreNames.contains(FILES)) d.createObjectStore(FILES);
      if (!d.objectStoreNames.contains(META)) d.createObjectStore(META);
    };
    req.onsuccess = function () { done(null, req.result); };
    req.onerror = function (e) {
      e.preventDefault();
      done(req.error || new Error("the database cannot be opened"));
    };
  }

  // Every record of `store` in `d`, read one by one so that one that cannot
  // be read costs only itself: done([{key, value, error}]).
  function readAll(d, store, done) {
    var tx = d.transaction([store], "readonly");
    var os = tx.objectStore(store);
    var entries = [];
    var keys = os.getAllKeys();
    keys.onsuccess = function () {
      keys.result.forEach(function (key) {
        var entry = { key: key, value: undefined, error: null };
        entries.push(entry);
        var get = os.get(key);
        get.onsuccess = function () { entry.value = get.result; };
        get.onerror = function (e) {
          e.preventDefault();
          entry.error = get.error;
        };
      });
    };
    tx.oncomplete = function () { done(null, entries); };
    tx.onabort = function () { done(tx.error || new Error("the read was aborted"), entries); };
  }

  function load() {
    if (loading) return;
    loading = true;
    open(function (err, d) {
      if (err) return refused(err);
      db = d;
      // Another version of the page asks for the database: this one lets go.
      db.onversionchange = function () { db.close(); };
      var files;
      try {
        readAll(db, FILES, function (readErr, entries) {
          if (readErr) return refused(readErr);
          files = entries;
          var marker = db.transaction([META], "readonly").objectStore(META).get("migrated");
          marker.onsuccess = function () {
            if (files.length === 0 && !marker.result) migrate(function (moved) { place(moved, true); });
            else place(files, false);
          };
          marker.onerror = function (e) {
            e.preventDefault();
            place(files, false);
          };
        });
      } catch (e) {
        refused(e);
      }
    });
  }

  // The game plays from memory; the player is told once.
  function refused(err) {
    keeping(KEEPING.notKept);
    say("unsaved", "SAVES_REFUSED");
    Module.ccall("crossbar_saves_loaded", null, ["number", "string"], [0, describe(err)]);
  }

  // The records into the page's file system; an odd one is logged and left
  // in the store as it is.
  function place(entries, migrated) {
    entries.forEach(function (entry) {
      var why = null;
      var bytes = entry.error ? null : bytesOf(entry.value);
      if (entry.error) why = "it cannot be read (" + describe(entry.error) + ")";
      else if (!goodKey(entry.key)) why = "its key is not the path of a save in the saves folder";
      else if (!bytes) why = "it holds no file's bytes";
      else if (bytes.length > LARGEST) why = "it is larger than " + LARGEST + " bytes";
      if (!why) {
        var path = folder + "/" + entry.key;
        try {
          FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
          FS.writeFile(path, bytes);
        } catch (err) {
          why = "it cannot be made a file here (" + describe(err) + ")";
        }
      }
      if (why) {
        saves.odd++;
        warn("the stored entry " + shown(entry.key) + " is left aside: " + why);
      }
      if (!why && migrated) pending.set(entry.key, ++changes);
    });
    saves.kept = true;
    keeping(KEEPING.bestEffort);
    Module.ccall("crossbar_saves_loaded", null, ["number", "string"], [1, ""]);
    if (pending.size) {
      // The files read from the earlier storage, into this one, with the
      // marker that they were.
      flush();
    }
    persistence(entries.some(function (e) { return goodKey(e.key) && progressKey(e.key); }));
  }

  // The earlier storage's files, once (never creating that database):
  // done([{key, value}]) with keys under the folder.
  function migrate(done) {
    var req;
    try {
      req = indexedDB.open(EARLIER);
    } catch (err) {
      return done([]);
    }
    req.onupgradeneeded = function (e) {
      // None was there: opening it must not make one.
      if (e.oldVersion === 0) req.transaction.abort();
    };
    req.onerror = function (e) {
      e.preventDefault();
      done([]);
    };
    req.onsuccess = function () {
      var d = req.result;
      if (!d.objectStoreNames.contains(EARLIER_FILES)) {
        d.close();
        return done([]);
      }
      readAll(d, EARLIER_FILES, function (err, entries) {
        d.close();
        var moved = [];
        entries.forEach(function (entry) {
          var value = entry.value;
          var isFolder = value && typeof value.mode === "number" && (value.mode & 61440) === 16384;
          if (isFolder && !entry.error) return;
          var key = typeof entry.key === "string" ? keyOf(entry.key) : null;
          if (!goodKey(key)) key = null;
          var bytes = value && !entry.error && (value.mode & 61440) === 32768 ? bytesOf(value.contents) : null;
          if (key === null || !bytes) {
            saves.odd++;
            warn("the entry " + shown(entry.key) + " of the earlier storage is left aside there");
            return;
          }
          moved.push({ key: key, value: bytes, error: null });
        });
        saves.migrated = moved.length;
        if (moved.length) {
          info(moved.length + " files read from the earlier storage");
          migrating = true;
        }
        done(moved);
      });
    };
  }

  // ---- Writes ----

  function changed(path) {
    if (!saves.kept || saves.stopped) return;
    var key = keyOf(path);
    if (key === null || !goodKey(key)) return;
    pending.set(key, ++changes);
    if (progressKey(key) && FS.analyzePath(path).exists) persistence(true);
    flush();
  }

  // The file's bytes now, or null when it is gone.
  function current(key) {
    var path = folder + "/" + key;
    try {
      if (!FS.isFile(FS.stat(path).mode)) return null;
      return FS.readFile(path);
    } catch (err) {
      return null;
    }
  }

  function flush() {
    clearTimeout(retry);
    retry = 0;
    if (!saves.kept || saves.stopped || !db) return;
    if (saves.busy) {
      saves.again = true;
      return;
    }
    saves.again = false;
    if (!pending.size) return;
    var batch = new Map(pending);
    var withMarker = migrating;
    var tx, thrown = null;
    try {
      tx = db.transaction(withMarker ? [FILES, META] : [FILES], "readwrite");
    } catch (err) {
      return failed(err);
    }
    saves.busy = true;
    try {
      var store = tx.objectStore(FILES);
      batch.forEach(function (number, key) {
        var bytes = current(key);
        if (bytes) store.put(bytes, key);
        else store.delete(key);
      });
      if (withMarker) tx.objectStore(META).put(true, "migrated");
    } catch (err) {
      thrown = err;
      try { tx.abort(); } catch (e) {}
    }
    tx.oncomplete = function () {
      saves.busy = false;
      saves.synced++;
      if (withMarker) migrating = false;
      batch.forEach(function (number, key) {
        if (pending.get(key) === number) pending.delete(key);
      });
      if (failing) {
        failing = false;
        info("written to the browser's storage again");
      }
      if (pending.size) flush();
    };
    tx.onabort = function () {
      saves.busy = false;
      failed(thrown || tx.error || new Error("the write was aborted"));
    };
  }

  function failed(err) {
    saves.failed++;
    saves.busy = false;
    saves.again = pending.size > 0;
    if (!failing) {
      failing = true;
      warn("cannot write the saves to the browser's storage (" + describe(err) +
           "); trying again at the next save and every " + RETRY_MS / 1000 + " seconds");
      say("failing", "SAVES_FAILING");
    }
    if (!saves.stopped) retry = setTimeout(flush, RETRY_MS);
  }

  // ---- Persistence ----

  function installed() {
    try {
      return navigator.standalone === true || matchMedia("(display-mode: standalone)").matches ||
             matchMedia("(display-mode: fullscreen)").matches || matchMedia("(display-mode: minimal-ui)").matches;
    } catch (err) {
      return false;
    }
  }
  // Storage the browser keeps until the player clears it, asked for once the
  // game is installed or has progress to lose; the answer is logged and
  // shown in the settings.
  function persistence(progress) {
    var storage = navigator.storage;
    if (!storage || !storage.persisted || !storage.persist) return;
    if (askedPersistence || saves.persisted) return;
    var why = installed() ? "installed" : progress ? "progress to keep" : null;
    storage.persisted().then(function (already) {
      if (already) return true;
      if (!why) return null;
      askedPersistence = true;
      return storage.persist();
    }).then(function (granted) {
      if (granted === null) return;
      saves.persisted = granted === true;
      if (saves.stopped) return;
      keeping(saves.persisted ? KEEPING.safe : KEEPING.bestEffort);
      if (saves.persisted) info("the browser keeps them until the player clears them (persistent storage)");
      else info("the browser did not grant persistent storage (" + why + "); it may clear the saves when space runs low");
    }, function (err) {
      warn("persistent storage could not be asked for (" + describe(err) + ")");
    });
  }

  window.addEventListener("pagehide", function () { if (pending.size) flush(); });

  return {
    // Reads the saves, once this page holds the game, into `savesFolder`,
    // then calls crossbar_saves_loaded.
    load: function (savesFolder, data, assets) {
      folder = savesFolder;
      dataFolder = data;
      assetsFolder = assets;
      try {
        begin();
      } catch (err) {
        refused(err);
      }
    },
    changed: changed
  };
})();
