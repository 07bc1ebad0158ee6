// Runs before the game: the save folder, its copy in IndexedDB, and sound after the first touch.

// The save folder lives in memory and is kept in the page's IndexedDB. It is filled from there before
// main starts, and copied back after every save (Device::FlushPersistentData).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('mc-save');
  FS.syncfs(true, function (err) {
    if (err) console.warn('marblechain: cannot read the saved game: ' + err);
    removeRunDependency('mc-save');
  });
});

Module.mcSaveFlushes = 0;   // copies to IndexedDB finished
Module.mcSyncing = false;   // a copy is under way
var mcSyncAgain = false;
Module.mcFlushSave = function () {
  if (Module.mcSyncing) {   // one copy at a time; the newest files go in the next one
    mcSyncAgain = true;
    return;
  }
  Module.mcSyncing = true;
  FS.syncfs(false, function done(err) {
    if (err) console.warn('marblechain: cannot keep the saved game: ' + err);
    if (mcSyncAgain) {
      mcSyncAgain = false;
      FS.syncfs(false, done);
      return;
    }
    Module.mcSyncing = false;
    Module.mcSaveFlushes++;
  });
};

// Browsers keep sound off until the player touches the page. Every kind of first touch resumes it
// (a touch counts only when it ends, so touchstart alone is not enough on phones).
(function () {
  function resume() {
    var sdl = Module['SDL2'];
    var ctx = sdl && sdl.audioContext;
    if (!ctx) return;
    if (ctx.state === 'suspended') ctx.resume();
    if (ctx.state === 'running') {
      ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (e) {
        document.removeEventListener(e, resume, true);
      });
    }
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (e) {
    document.addEventListener(e, resume, true);
  });
})();
