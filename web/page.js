// The page around the game: fetches the data file with a progress bar (and a
// retry when the network fails) while the game's program compiles beside it,
// then starts the game's script. The address's ?seed=N&date=YYYY-MM-DD reach
// the game as its --seed and --date. The steps of a start are marked on the
// page's performance timeline ("crossbar:data", ... "crossbar:interactive"),
// for the benchmark.
"use strict";
(function () {
  function mark(step) {
    if (window.performance && performance.mark) performance.mark("crossbar:" + step);
  }
  mark("page");
  var loading = document.getElementById("loading");
  var loadingText = document.getElementById("loading-text");
  var bar = document.getElementById("bar");
  var barFill = document.getElementById("bar-fill");
  var loadingError = document.getElementById("loading-error");
  var retry = document.getElementById("retry");
  var notice = document.getElementById("notice");
  var canvas = document.getElementById("canvas");

  var args = [];
  var query = new URLSearchParams(location.search);
  ["seed", "date"].forEach(function (name) {
    var value = query.get(name);
    if (value !== null) args.push("--" + name, value);
  });

  var notices = {
    unsaved: "Your progress will not be kept: this browser keeps no storage for this page.",
    nocanvas: "This browser cannot draw the game (WebGL is turned off or missing)."
  };
  var noticeTimer = 0;

  // The game's log lines reach the console at their own level.
  function logLine(text) {
    if (/^error:/.test(text)) console.error(text);
    else if (/^warning:/.test(text)) console.warn(text);
    else console.info(text);
  }

  var scriptLoaded = false;
  function fail(why) {
    loading.hidden = false;
    bar.hidden = true;
    loadingText.textContent = "Crossbar could not be loaded.";
    loadingError.textContent = why;
    loadingError.hidden = false;
    retry.hidden = false;
  }

  // The game's program is compiled as it streams in, while the data file
  // loads (the browser keeps the compiled code of a program it has seen);
  // the game's script then only instantiates it.
  // (A failed compile is kept for its reason, and made again by a retry.)
  var program = null;
  var programFailed = false;
  function compileProgram() {
    function compiled(module) {
      mark("compiled");
      return module;
    }
    function whole() {
      return fetch("crossbar.wasm", { credentials: "same-origin" }).then(function (response) {
        if (!response.ok) throw new Error("the server answered " + response.status);
        return response.arrayBuffer();
      }).then(function (bytes) { return WebAssembly.compile(bytes); });
    }
    // A server that sends the wasm under another type than application/wasm
    // gets the slower way.
    var streamed = WebAssembly.compileStreaming
      ? WebAssembly.compileStreaming(fetch("crossbar.wasm", { credentials: "same-origin" })).catch(whole)
      : whole();
    programFailed = false;
    program = streamed.then(compiled);
    program.catch(function () { programFailed = true; });
  }

  var Module = (window.Module = {
    canvas: canvas,
    instantiateWasm: function (imports, receive) {
      program.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) {
          mark("instantiated");
          receive(instance, module);
        });
      }).catch(function (err) {
        fail("The game's program could not be fetched (" + err + ").");
      });
      return {};
    },
    arguments: args,
    print: logLine,
    printErr: logLine,
    // One command of the script driver; its one output line.
    crossbarScript: function (line) {
      if (!Module.crossbarStarted) return "error the game has not started";
      return runDriverLine(String(line));
    },
    // A notice over the game (in the player's language when `text` is given).
    crossbarNotice: function (what, text) {
      notice.textContent = text || notices[what] || what;
      notice.hidden = false;
      clearTimeout(noticeTimer);
      if (what === "unsaved" || what === "failing")
        noticeTimer = setTimeout(function () { notice.hidden = true; }, 8000);
    },
    crossbarTabs: showTabs,
    onCrossbarStarted: function () {
      mark("started");
      loading.hidden = true;
      hideTabs();
      guardBack();
      registerWorker();
      sayTurn();
    },
    onAbort: function (what) {
      fail("The game stopped: " + what);
    }
  });

  // The line's UTF-8 bytes, NULs and all, go into the game's own buffer: at
  // most one byte past the driver's longest line, which is then answered as
  // the desktop answers it (nothing long is copied to the stack).
  function runDriverLine(line) {
    var bytes = new TextEncoder().encode(line);
    var size = Math.min(bytes.length, Module._crossbar_script_limit() + 1);
    var at = Module._crossbar_script_buffer(size);
    Module.HEAPU8.set(bytes.subarray(0, size), at);
    return Module.ccall("crossbar_script_run", "string", [], []);
  }

  // One page plays at a time: over this one, why it does not (Crossbar is
  // open in another tab or window, or has just been opened in one), with a
  // button that moves the game here.
  function showTabs(kind, text, button, playHere) {
    var panel = document.getElementById("tabs");
    var play = document.getElementById("tabs-play");
    panel.dataset.kind = kind;
    document.getElementById("tabs-text").textContent = text || "Crossbar is open in another tab or window.";
    play.textContent = button || "Play here";
    play.onclick = function () {
      play.disabled = true;
      panel.hidden = true;
      playHere();
    };
    play.disabled = false;
    loading.hidden = true;
    panel.hidden = false;
  }
  function hideTabs() {
    document.getElementById("tabs").hidden = true;
  }

  // The turn-your-phone card speaks the player's language, read again each
  // time the phone turns (the player may have chosen another meanwhile).
  function sayTurn() {
    var said = Module.crossbarTexts ? Module.crossbarTexts(["TURN_PHONE"]) : {};
    if (said.TURN_PHONE) document.querySelector("#turn p").textContent = said.TURN_PHONE;
  }
  if (window.matchMedia) {
    var landscape = window.matchMedia("(orientation: landscape)");
    if (landscape.addEventListener) landscape.addEventListener("change", sayTurn);
  }

  // Opened as a file, a page may fetch nothing: the game is served over http
  // or https (docs/web.md says how).
  function servedFromFile() {
    if (location.protocol !== "file:") return false;
    loading.hidden = false;
    bar.hidden = true;
    loadingText.textContent = "Crossbar must be served over http or https.";
    loadingError.textContent = "Opened from a file, the browser lets the page load nothing. " +
      "Serve the folder with a web server (for instance python3 -m http.server in it) and open its address.";
    loadingError.hidden = false;
    retry.hidden = true;
    return true;
  }

  // A backup of the progress leaves the page as a download and comes back
  // through the file picker: the game hands over its bytes, and takes a
  // picked file's back (crossbar_backup_picked: its size, or -1 for a file
  // larger than `limit`, which is never read, and -2 for one that could not
  // be read).
  Module.crossbarOfferFile = function (name, bytes) {
    var url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    var link = document.createElement("a");
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    return true;
  };
  Module.crossbarPickFile = function (limit) {
    var input = document.createElement("input");
    input.type = "file";
    input.hidden = true;
    input.addEventListener("change", function () {
      var file = input.files && input.files[0];
      input.remove();
      if (!file) return;
      if (file.size > limit) {
        Module._crossbar_backup_picked(-1);
        return;
      }
      new Response(file).arrayBuffer().then(function (buffer) {
        Module.crossbarPicked = new Uint8Array(buffer);
        Module._crossbar_backup_picked(buffer.byteLength);
      }, function (err) {
        console.warn("warning: the picked backup could not be read: " + err);
        Module._crossbar_backup_picked(-2);
      });
    });
    document.body.appendChild(input);
    input.click();
  };

  function started(data) {
    mark("data");
    Module.getPreloadedPackage = function () {
      var handed = data;
      data = null;
      return handed;
    };
    loadingText.textContent = "Starting Crossbar…";
    var script = document.createElement("script");
    script.src = "crossbar.js";
    script.onload = function () {
      scriptLoaded = true;
      mark("script");
    };
    script.onerror = function () { fail("The game's program could not be fetched."); };
    document.body.appendChild(script);
  }

  function loadData() {
    loading.hidden = false;
    bar.hidden = false;
    loadingError.hidden = true;
    retry.hidden = true;
    barFill.style.width = "0";
    loadingText.textContent = "Loading Crossbar…";
    if (!program || programFailed) compileProgram();
    var request = new XMLHttpRequest();
    request.open("GET", "crossbar.data");
    request.responseType = "arraybuffer";
    request.onprogress = function (e) {
      if (!e.lengthComputable || !e.total) return;
      var percent = Math.floor((100 * e.loaded) / e.total);
      barFill.style.width = percent + "%";
      loadingText.textContent = "Loading Crossbar… " + percent + "%";
    };
    request.onload = function () {
      if (request.status !== 200) fail("The server answered " + request.status + " for the game's data.");
      else started(request.response);
    };
    request.onerror = function () { fail("The network failed while the game's data was loading."); };
    request.onabort = request.onerror;
    request.ontimeout = request.onerror;
    request.send();
  }

  retry.addEventListener("click", function () {
    // Once the game's program has run, only a fresh page starts it again.
    if (scriptLoaded) location.reload();
    else loadData();
  });

  // Browsers start sound only from a gesture: the game opens its sound on the
  // first one; a context the browser still holds back resumes here.
  ["touchend", "mousedown", "keydown"].forEach(function (type) {
    window.addEventListener(type, function () {
      var context = Module.SDL2 && Module.SDL2.audioContext;
      if (context && context.state === "suspended") context.resume();
    }, true);
  });
  document.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  // Two fingers never zoom the page (browsers that ignore the viewport's
  // user-scalable=no).
  document.addEventListener("gesturestart", function (e) { e.preventDefault(); });

  // The browser's Back is the game's Back, one screen per press: a history
  // entry of our own stays on top, and each press that takes it away is
  // handed to the game and puts it back.
  // WebKit's Back (every iPhone's) passes over an entry that a page added
  // before the player ever touched it, and would leave the game: ours is
  // added at the first touch, click or key.
  function guardBack() {
    history.replaceState({ crossbar: "base" }, "");
    var kinds = ["pointerup", "keyup"];
    function guard() {
      kinds.forEach(function (k) { window.removeEventListener(k, guard, true); });
      history.pushState({ crossbar: "game" }, "");
    }
    kinds.forEach(function (k) { window.addEventListener(k, guard, true); });
    window.addEventListener("popstate", function () {
      history.pushState({ crossbar: "game" }, "");
      if (Module._crossbar_back) Module._crossbar_back();
    });
  }

  // Installed once, the page starts from the service worker's cache with no
  // network; a newer build is fetched in the background for the next start.
  // It is registered once the game has started, so that it keeps the files
  // the page has just fetched rather than fetching them a second time.
  function registerWorker() {
    if ("serviceWorker" in navigator && (location.protocol === "https:" ||
        location.hostname === "127.0.0.1" || location.hostname === "localhost")) {
      navigator.serviceWorker.register("sw.js").catch(function (err) {
        console.warn("The page will not work offline: " + err);
      });
    }
  }

  if (!servedFromFile()) loadData();
})();
