#pragma once
// The engine's process state, all of it, and the one reset that puts it back
// as a process starts with it.
//
// Every piece by the file it lives in; tests/state.sh holds this list against
// the libraries' writable data, so a piece added without a line here, and
// in resetEngineState, fails the tests.
//   tx/Utils.cpp: baseDir, dataDirectory, cache, input, mainWindow, speedFactor,
//       screenWidth, screenHeight, textEncoding; generator, seeded (randomUnit's);
//       gameGenerator, gameSeeded (randomInt's)
//   tx/Console.cpp: diagnosticsOn
//   tx/DxLib.cpp: layers, queueTails, loadCount, deleteCount, flushStop,
//       flushStopContext (the draw queue); terminated (textWidth's scratch
//       buffer: it keeps no meaning from one call to the next)
//   objects/Obj.cpp: objPool, tileCache
//   objects/Clickable.cpp: buttonPool
//   app/Game.cpp: loopState
//
// The rest lives in objects and goes with them. A backend's window, files,
// sounds and clock are its members (platform/sdl/SdlPlatform.h). Which
// backend is installed, and where the console's lines go, belong to whoever
// installed the backend or diverted the lines (tx::run; a test's
// FakePlatformScope or ConsoleCapture), who puts them back; the few globals a
// C callback needs belong to the object that sets them and puts them back
// when it goes:
//   platform/Platform.cpp: installed (the installer), idle (the null backend,
//       which keeps nothing)
//   tx/Console.cpp: sink, errorSink (the diverter)
//   platform/host/SjisText.cpp: utf8Program (the backend that asked for UTF-8)
//   platform/host/posix/Hangup.cpp: hungUp, installed, previous (Hangup)
//   platform/sdl/SdlAudio.cpp: loopMusic, loopStartSeconds (SdlAudio)
//
// And constants that are made as the program starts, never changed after:
//   tx/Error.cpp: none (Error::empty's empty text)

namespace tx {

// Every piece of the first list as at process start: the pools hold no
// objects (those in use are dropped, not released), cache and input are
// gone, the draw queue has no room, the generators are unseeded, the
// diagnostics are on. For tests: every case starts from here, and a case
// that runs a program twice starts the second run from here.
void resetEngineState();

}  // namespace tx
