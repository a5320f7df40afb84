#pragma once
// The engine as a game takes it, in one include: #include <tx/engine.h>.
//
// The entry and its setup (tx::run, tx::entry, tx::GameSetup), scenes
// (tx::Scene), sprites and buttons in their pools (tx::Obj, tx::objPool,
// tx::Clickable, tx::buttonPool), input (tx::input, tx::Key), the cache
// (tx::cache), the draw queue and text widths (tx::queueText, tx::textWidth),
// scripts (tx::Scripter, and tx::checkScripts for --check), random numbers
// (tx::randomInt, tx::randomUnit), the console (tx::consoleLine) and the
// platform's own calls and constants (platform/DxLib.h: tx::LoadGraph, ...).

#include "app/GameSetup.h"
#include "app/Main.h"
#include "app/Options.h"
#include "app/Run.h"
#include "objects/Clickable.h"
#include "objects/Obj.h"
#include "platform/DxLib.h"
#include "platform/Platform.h"
#include "scenes/Scene.h"
#include "tx/Cache.h"
#include "tx/Console.h"
#include "tx/DxLib.h"
#include "tx/Error.h"
#include "tx/Input.h"
#include "tx/Pool.h"
#include "tx/ScriptCheck.h"
#include "tx/Scripter.h"
#include "tx/Utils.h"
