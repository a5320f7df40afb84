#pragma once
// Standard output carries a program's diagnostics only: a reader that goes
// away (a pipe into `head`, a closed terminal) must not end the program with
// it. Writes to it then fail, and the lines are lost quietly.

namespace platform {

// Before anything is written: POSIX ignores the broken pipe's signal; Windows
// has none to ignore.
void outliveStandardOutput();

}  // namespace platform
