// Under Node (a headless run of the browser build, for tests and comparisons) the game reads and
// writes the host's files at the paths it is given: each of the host's top folders is mounted at
// its own name. The page's browser has no such folders and skips this. The game's packed assets
// (tarmiro.data) are read from the folder Node runs in: run it in the build folder.
if (typeof process === 'object' && typeof require === 'function' && !Module['noHostFiles']) {
  Module['preRun'] = [].concat(Module['preRun'] || [], function mountHostFolders() {
    var fs = require('fs');
    fs.readdirSync('/').forEach(function (name) {
      var path = '/' + name;
      if (name === 'dev' || name === 'proc' || name === 'sys' || name === 'assets') return;
      var stat = fs.statSync(path, { throwIfNoEntry: false });
      if (!stat || !stat.isDirectory()) return;
      try {
        FS.mkdir(path);
      } catch (e) {
        // Emscripten's own /tmp and /home are there already: the host's take their place.
      }
      FS.mount(NODEFS, { root: path }, path);
    });
    FS.chdir(process.cwd());
  });
}
