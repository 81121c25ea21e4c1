// The game's frame loop in the browser (linked with --js-library).
mergeInto(LibraryManager.library, {
  hoverrace_run_frames__deps: ['$setMainLoop'],
  hoverrace_run_frames__sig: 'vii',
  // Calls frame(arg) once per frame and unwinds the caller back to the browser. Every call runs on
  // the stack as it stands now, so what the callers keep on it (the engine, the scenes, the window)
  // stays valid although they never return. The page's frames follow the display unless it set
  // Module.frameTimer, which paces them with a 60-a-second timer (browsers under virtual time, in
  // tests, run timers but no animation frames). Module.framesRun counts them.
  hoverrace_run_frames: function(frame, arg) {
    var sp = stackSave();
    Module['framesRun'] = 0;
    setMainLoop(function() {
      stackRestore(sp);
      Module['framesRun']++;
      {{{ makeDynCall('vi', 'frame') }}}(arg);
    }, Module['frameTimer'] ? 60 : 0, true, arg);
  },
});
