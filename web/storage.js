// Saved progress in the browser: the home folder (where the game keeps its data folder) lives
// in IndexedDB. It is read back before main runs, and written out shortly after every change to
// a file under it, when the page is hidden and when it is left, so a reload or a closed tab
// keeps what the game stored.
Module.preRun = Module.preRun || [];
Module.preRun.push(function mountSavedProgress() {
  const home = ENV.HOME || '/home/web_user';
  FS.mkdirTree(home);
  FS.mount(IDBFS, {}, home);

  let syncing = false;
  let again = false;
  let scheduled = false;
  function save() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn('doorkeeper: saving progress failed: ' + error);
      if (again) {
        again = false;
        save();
      }
    });
  }
  function changed(path) {
    if (scheduled || typeof path !== 'string' || !path.startsWith(home)) return;
    scheduled = true;
    setTimeout(function () {  // after the frame that wrote
      scheduled = false;
      save();
    }, 0);
  }
  function watch(name, pathOf) {
    const original = FS[name];
    FS[name] = function () {
      const result = original.apply(this, arguments);
      changed(pathOf.apply(null, arguments));
      return result;
    };
  }
  const byPath = function (path) { return path; };
  const byStream = function (stream) { return stream && stream.path; };
  const byFd = function (fd) { const stream = FS.getStream(fd); return stream && stream.path; };
  watch('write', byStream);
  watch('unlink', byPath);
  watch('rename', byPath);
  watch('truncate', function (path) { return typeof path === 'string' ? path : ''; });
  watch('ftruncate', byFd);
  watch('mkdir', byPath);
  watch('rmdir', byPath);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') save();
  });
  window.addEventListener('pagehide', save);
  Module.saveProgress = save;

  addRunDependency('doorkeeper-saved-progress');
  FS.syncfs(true, function (error) {
    if (error) console.warn('doorkeeper: reading saved progress failed: ' + error);
    removeRunDependency('doorkeeper-saved-progress');
  });
});
