#pragma once
// Files the generator writes, each whole or not at all, as the program
// writes its replays: the bytes go to a new file beside the target, which
// takes the target's name once every byte is on the disk. A symbolic link
// where a file goes is replaced by the file, never the file it points to
// (which may lie anywhere); a linked output folder is followed.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace tx::assets {

// `write` puts the bytes into the stream and says whether it could; when it
// cannot, or the disk fails, the target stays as it was and `why` says why.
bool writeWholeFile(const std::string& path, const std::function<bool(std::FILE*)>& write, std::string& why);
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& why);

}  // namespace tx::assets
