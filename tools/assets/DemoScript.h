#pragma once

#include <string>

namespace tx::assets {

// The script the build ships as data/dat/demo.txt: every command of the
// script player, over the generated pictures, sounds and music.
class DemoScript {
public:
    // The script as written, in UTF-8; the file holds it in Shift_JIS.
    static std::string text();
};

}  // namespace tx::assets
