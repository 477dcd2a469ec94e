// The page around the game: it checks the browser can draw it, fetches the code and the data with
// their progress shown, keeps the save (one tab owns it; the others play on read-only), tells the
// player when progress cannot be kept, shows a page that says what went wrong when the game cannot
// start, and registers the service worker that lets the game start offline.
(function () {
  "use strict";
  var params = new URLSearchParams(window.location.search);
  // How long the browser's storage may take to answer before the game starts without it.
  var kStorageWaitMs = params.has("storageWaitMs") ? Number(params.get("storageWaitMs")) : 4000;
  var kSaveMount = "/save";
  var kGenerationFile = kSaveMount + "/generation";

  var d = window.dressup = {
    frames: 0, level: 0, coins: 0, firstFrameMs: 0, scene: "", error: "",
    // "owned", "read-only" (another tab owns it), or "off" (no storage: the game plays unsaved)
    save: "pending", generation: 0, notice: "", failure: "", progress: 0,
  };
  var $ = function (id) { return document.getElementById(id); };

  // ---- what the player is told ----
  var failures = {
    webgl: ["This browser cannot draw the game",
            "The game needs WebGL. Turn on hardware acceleration in the browser's settings, or open the game in another browser."],
    download: ["The game did not finish downloading",
               "Check your internet connection, then try again."],
    stopped: ["The game stopped",
              "Something went wrong while it was running. Try again; your progress up to the last save is kept."],
  };
  function fail(kind, detail) {
    if (d.failure) return;
    d.failure = kind;
    d.error = String(detail || kind);
    console.warn("dressup: " + kind + ": " + d.error);
    $("failureTitle").textContent = failures[kind][0];
    $("failureAdvice").textContent = failures[kind][1];
    $("loading").hidden = true;
    $("canvas").style.visibility = "hidden";
    $("failure").hidden = false;
  }
  $("retry").addEventListener("click", function () { window.location.reload(); });

  var notices = {
    otherTab: "The game is open in another tab. What you do here is not saved: play on there, or close it and reload this tab.",
    newerSave: "The game was saved from another tab since this one opened. What you do here is not saved: reload to play on from there.",
    noStorage: "This browser keeps no saved games for this page (private browsing, or site data turned off). You can play, but your progress is lost when the page closes.",
    silentStorage: "The browser's storage did not answer. You can play, but your progress is not saved this time. Reload to try again.",
    writeFailed: "Your progress could not be saved: the browser's storage is full or blocked. Free some space or allow site data for this page.",
  };
  function notice(kind) {
    d.notice = kind;
    $("noticeText").textContent = notices[kind];
    $("notice").hidden = false;
  }
  function clearNotice(kind) {
    if (d.notice !== kind) return;
    d.notice = "";
    $("notice").hidden = true;
  }
  $("noticeClose").addEventListener("click", function () { $("notice").hidden = true; });

  // ---- the browser can draw ----
  // A context of its own, let go at once: making one takes a moment, so the downloads are under
  // way before it is asked.
  function haveWebGl() {
    try {
      var c = document.createElement("canvas");
      var gl = window.WebGLRenderingContext && (c.getContext("webgl") || c.getContext("experimental-webgl"));
      var lose = gl && gl.getExtension("WEBGL_lose_context");
      if (lose) lose.loseContext();
      return !!gl;
    } catch (e) {
      return false;
    }
  }
  // The same asked in a worker where the browser can: the browser's first context takes long to
  // make (half a second with a software rasteriser), and meanwhile this thread starts the game's
  // code. A worker that cannot tell asks here.
  function probeWebGl() {
    return new Promise(function (resolve) {
      var asked = false;
      function here() {
        if (!asked) asked = true, resolve(haveWebGl());
      }
      if (!window.Worker || !window.OffscreenCanvas || !window.Blob || !window.URL) return here();
      try {
        var code = "var ok = false; try { var g = new OffscreenCanvas(1, 1).getContext('webgl');" +
                   " var l = g && g.getExtension('WEBGL_lose_context'); if (l) l.loseContext(); ok = !!g; }" +
                   " catch (e) {} postMessage(ok);";
        var url = URL.createObjectURL(new Blob([code], {type: "text/javascript"}));
        var worker = new Worker(url);
        worker.onmessage = function (e) {
          worker.terminate();
          URL.revokeObjectURL(url);
          if (e.data === true && !asked) asked = true, resolve(true);
          else here();
        };
        worker.onerror = function () {
          worker.terminate();
          here();
        };
      } catch (e) {
        here();
      }
    });
  }

  // ---- progress: the code and the data, against their sizes listed by the build ----
  var sizes = {wasm: 0, data: 0}, loaded = {wasm: 0, data: 0};
  function showProgress() {
    var total = sizes.wasm + sizes.data;
    var share = total > 0 ? Math.min(1, (loaded.wasm + loaded.data) / total) : 0;
    d.progress = share;
    $("loadingFill").style.width = Math.round(share * 100) + "%";
    $("loadingText").textContent = "Loading… " + Math.round(share * 100) + "%";
  }

  // The data (and the code, below), fetched side by side here so their progress shows and a
  // missing or cut file says so (a truncated wasm fails to compile, which is the same failure).
  function fetchBytes(name, key) {
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error(name + ": HTTP " + response.status);
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader(), chunks = [], length = 0;
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) {
            var bytes = new Uint8Array(length), at = 0;
            chunks.forEach(function (c) { bytes.set(c, at); at += c.length; });
            return bytes.buffer;
          }
          chunks.push(step.value);
          length += step.value.length;
          if (key) {
            loaded[key] = length;
            showProgress();
          }
          return pump();
        });
      }
      return pump();
    });
  }

  // The code is compiled while it downloads; a second branch of the stream counts its bytes.
  function compileCode() {
    return fetch("dressup.wasm").then(function (response) {
      if (!response.ok) throw new Error("dressup.wasm: HTTP " + response.status);
      if (!WebAssembly.compileStreaming || !response.body || !response.body.tee) {
        return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
      }
      var branches = response.body.tee(), reader = branches[1].getReader();
      (function count() {
        reader.read().then(function (step) {
          if (step.done) {
            // Its last byte in; compiling may go on after it.
            if (d.timings) d.timings.codeFetched = Math.round(performance.now() - window.dressupPageStart);
            return;
          }
          loaded.wasm += step.value.length;
          showProgress();
          count();
        }).catch(function () {});
      })();
      return WebAssembly.compileStreaming(new Response(branches[0], {headers: {"Content-Type": "application/wasm"}}));
    });
  }

  // ---- the packages ----
  // dressup.data holds what the first frame and level 1 need and is read in before the game
  // starts; the music's package and then each later level's are fetched in order once the first
  // frame is drawn, and read into the same file system (a music track waits for its file). The
  // game asks whether a level's package is in (src/backend_web/web_level_files.cpp) and waits,
  // saying so, when it is not.
  var kStartPackage = "dressup.data";
  var fetched = {};  // bytes fetched for a package whose loader has not run yet

  function fetchScript(name) {
    return fetch(name).then(function (r) {
      if (!r.ok) throw new Error(name + ": HTTP " + r.status);
      return r.blob();
    });
  }
  function runScript(blob, then, failed) {
    var element = document.createElement("script");
    var url = URL.createObjectURL(blob);
    element.async = false;
    element.src = url;
    element.onload = function () {
      URL.revokeObjectURL(url);
      if (then) then();
    };
    element.onerror = function () {
      URL.revokeObjectURL(url);
      if (failed) failed(); else fail("download", "a script of the game did not run");
    };
    document.body.appendChild(element);
  }

  var later = {list: null, arrived: {}, count: 0};
  window.dressupPackages = {
    // Whether what level `level` needs is in the file system.
    levelArrived: function (level) {
      if (!later.list) return false;
      return !later.list.some(function (p) { return p.level === level; }) || !!later.arrived[level];
    },
    // How many packages have been read in after the start; the game reads its voice lists again
    // when it grows.
    count: function () { return later.count; },
  };

  // One package after another, each retried after a pause that grows while the network is gone.
  function fetchLater(then) {
    var queue = later.list.filter(function (p) { return p.data !== kStartPackage; });
    (function next(pause) {
      var p = queue[0];
      if (!p) return then();
      Promise.all([fetchBytes(p.data), fetchScript(p.loader)]).then(function (got) {
        fetched[p.data] = got[0];
        runScript(got[1], function () {
          delete fetched[p.data];
          if (p.level) later.arrived[p.level] = true;
          later.count++;
          queue.shift();
          d.timings[p.level ? "level" + p.level : p.data.replace(/\.data$/, "")] =
              Math.round(performance.now() - window.dressupPageStart);
          next(1000);
        }, function () { retry(pause); });
      }).catch(function (error) {
        console.warn("dressup: " + p.data + " did not arrive (" + (error && error.message || error) + "); trying again");
        retry(pause);
      });
      function retry(wait) { setTimeout(function () { next(Math.min(wait * 2, 30000)); }, wait); }
    })(1000);
  }

  function afterFirstFrame(f) {
    if (d.frames > 0) return f();
    if (d.failure || d.error) return;
    setTimeout(function () { afterFirstFrame(f); }, 50);
  }

  // ---- the save ----
  // One tab owns the save for as long as it is open (a Web Lock); a tab that finds it taken reads
  // the save but never writes it.
  function claimSave(done) {
    if (!navigator.locks || !navigator.locks.request) return done(true);
    navigator.locks.request("dressup-save", {ifAvailable: true}, function (lock) {
      done(!!lock);
      if (lock) return new Promise(function () {});  // held until the page goes
    }).catch(function () { done(true); });
  }

  function readGenerationFile() {
    try {
      return Number(new TextDecoder().decode(FS.readFile(kGenerationFile))) || 0;
    } catch (e) {
      return 0;
    }
  }

  // The generation the browser's storage holds now (another tab may have written since).
  function storedGeneration(done) {
    IDBFS.getDB(kSaveMount, function (error, db) {
      if (error) return done(error);
      try {
        var request = db.transaction([IDBFS.DB_STORE_NAME], "readonly").objectStore(IDBFS.DB_STORE_NAME)
                        .get(kGenerationFile);
        request.onsuccess = function () {
          var entry = request.result;
          done(null, entry && entry.contents ? Number(new TextDecoder().decode(entry.contents)) || 0 : 0);
        };
        request.onerror = function () { done(request.error); };
      } catch (e) {
        done(e);
      }
    });
  }

  function storageOff(why) {
    d.save = "off";
    notice(why);
  }

  // Reads the save in before the game starts; a storage that is missing, refuses or never
  // answers leaves the game to play unsaved.
  function openSave(done) {
    FS.mkdir(kSaveMount);
    var owner;
    try {
      if (!window.indexedDB) throw new Error("no IndexedDB");
      FS.mount(IDBFS, {}, kSaveMount);
    } catch (e) {
      storageOff("noStorage");
      return done();
    }
    var answered = false;
    var timer = setTimeout(function () {
      if (answered) return;
      answered = true;
      storageOff("silentStorage");
      done();
    }, kStorageWaitMs);
    claimSave(function (owns) {
      owner = owns;
      if (answered) return;
      FS.syncfs(true, function (error) {
        if (answered) return;  // too late: the game has started without it
        answered = true;
        clearTimeout(timer);
        if (error) {
          storageOff("noStorage");
        } else {
          d.generation = readGenerationFile();
          d.save = owner ? "owned" : "read-only";
          if (!owner) notice("otherTab");
        }
        done();
      });
    });
  }

  // Copies the save to storage, after the copy under way; `then(saved)` when it has landed or
  // was refused. A save whose generation is newer than the one this tab read is never written over.
  var copy = {running: false, again: false, waiting: []};
  function copySave(then) {
    if (then) copy.waiting.push(then);
    if (d.save !== "owned") return settle(false);
    if (copy.running) {
      copy.again = true;
      return;
    }
    copy.running = true;
    var finished = false;
    var timer = setTimeout(function () { finish("silent"); }, kStorageWaitMs);
    function finish(error) {
      if (finished) return;
      finished = true;
      clearTimeout(timer);
      copy.running = false;
      if (error) {
        console.warn("dressup: the save did not reach storage: " + error);
        notice("writeFailed");
      } else {
        clearNotice("writeFailed");
      }
      if (copy.again && d.save === "owned") {
        copy.again = false;
        return copySave();
      }
      copy.again = false;
      settle(!error);
    }
    storedGeneration(function (error, stored) {
      if (finished) return;
      if (error) return finish(error);
      if (stored > d.generation) {
        d.save = "read-only";
        notice("newerSave");
        return finish(null);
      }
      d.generation = stored + 1;
      try {
        FS.writeFile(kGenerationFile, String(d.generation));
      } catch (e) {
        return finish(e);
      }
      FS.syncfs(false, function (e) { finish(e); });
    });
  }
  function settle(saved) {
    var waiting = copy.waiting;
    copy.waiting = [];
    waiting.forEach(function (f) { f(saved); });
  }
  // The game's side (src/backend_web/web_storage.cpp).
  window.dressupSave = {
    copy: function () { copySave(); },
    busy: function () { return copy.running || copy.again; },
    // The browser's back with no popup open: the save lands, then the browser goes back.
    leave: function () {
      copySave(function () { window.history.back(); });
    },
  };

  // ---- starting ----
  var args = [];
  if (params.has("autoplay")) args.push("--autoplay");
  if (params.get("ads") === "none") args.push("--ads", "none");

  function start() {
    // When each piece arrived (ms after the page started), for the loading's report.
    d.timings = {};
    var mark = function (what) { return function (v) { d.timings[what] = Math.round(performance.now() - window.dressupPageStart); return v; }; };
    var code = compileCode().then(mark("code"));
    var data = fetchBytes(kStartPackage, "data").then(mark("data"));
    var scripts = Promise.all([fetchScript(kStartPackage + ".js"), fetchScript("dressup.js")]);
    window.Module = {
      canvas: $("canvas"),
      arguments: args,
      // The game decodes its own pictures and sounds; the browser's copies would only take memory.
      noImageDecoding: true,
      noAudioDecoding: true,
      instantiateWasm: function (imports, receive) {
        code.then(function (compiled) {
          return WebAssembly.instantiate(compiled, imports).then(function (instance) { receive(instance, compiled); });
        }).catch(function (error) {
          fail("download", error && error.message ? error.message : error);
        });
        return {};
      },
      preRun: [function () {
        Module.addRunDependency("dressup-saves");
        openSave(function () { Module.removeRunDependency("dressup-saves"); });
      }],
      // Each package's loader finds the bytes the page has fetched for it.
      getPreloadedPackage: function (name) {
        var bytes = fetched[name.split("/").pop()] || null;
        delete fetched[name.split("/").pop()];
        return bytes;
      },
      onRuntimeInitialized: function () {
        mark("runtime")();
        $("loading").hidden = true;
      },
      postRun: [function () { mark("main")(); }],
      onAbort: function (what) { fail(d.frames > 0 ? "stopped" : "download", what); },
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
    };
    // The game says so too when it cannot make its own context.
    window.dressupCannotDraw = function () { fail("webgl", "no WebGL context"); };
    probeWebGl().then(function (ok) { if (!ok) fail("webgl", "no WebGL context"); });
    Promise.all([data, scripts]).then(function (got) {
      if (d.failure) return;
      fetched[kStartPackage] = got[0];
      // The package's loader first: it queues its files for the file system before the game runs.
      runScript(got[1][0], function () { runScript(got[1][1]); });
    }).catch(function (error) {
      fail("download", error && error.message ? error.message : error);
    });
  }

  window.addEventListener("error", function (e) {
    if (!d.failure && !d.error) fail(d.frames > 0 ? "stopped" : "download", e.message);
  });

  // The build's list: the sizes of what is fetched, for the loading bar, and the packages. Asked
  // again while the network is gone: the later levels wait on it.
  (function readList(pause) {
    fetch("files.json", {cache: "no-store"}).then(function (r) {
      if (!r.ok) throw new Error("files.json: HTTP " + r.status);
      return r.json();
    }).then(function (list) {
      sizes.wasm = list.files["dressup.wasm"] || 0;
      sizes.data = list.files[kStartPackage] || 0;
      showProgress();
      later.list = list.packages || [];
      afterFirstFrame(function () { fetchLater(keepOffline); });
    }).catch(function (error) {
      console.warn("dressup: " + (error && error.message || error) + "; trying again");
      setTimeout(function () { readList(Math.min(pause * 2, 30000)); }, pause);
    });
  })(1000);
  start();

  // Offline after the first visit, registered once every package has arrived so that it does not
  // take the network from them; a new build is fetched in the background and taken on the next
  // start (the save lives in IndexedDB, which the worker never touches).
  function keepOffline() {
    if (!("serviceWorker" in navigator) || params.has("noWorker")) return;
    navigator.serviceWorker.register("sw.js").catch(function (e) {
      console.warn("dressup: no offline copy: " + e);
    });
  }
})();
