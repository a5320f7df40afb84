#pragma once
// Opening the files the loaders read. Only an existing regular file opens,
// and opening never blocks: a FIFO, a device or a directory in place of a
// data file is refused at once instead of hanging the program.

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

// Null on failure, with `why` saying what went wrong: "not a regular file",
// or "unreadable: " and the system's reason.
std::FILE* openRegularFile(const std::string& hostPath, std::string& why);
// Creates or empties a regular file for writing, refusing anything else the
// same way: opening a FIFO for writing would wait for a reader.
std::FILE* createRegularFile(const std::string& hostPath, std::string& why);

// When the file was last written, in nanoseconds of the file system's clock;
// -1 when there is no such file.
std::int64_t modifiedTime(const std::string& hostPath);

// The reasons, as every host words them.
extern const char* const kNotRegular;
std::string unreadable(int error);
std::string unwritable(int error);

}  // namespace platform
