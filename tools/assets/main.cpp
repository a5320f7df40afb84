// Generates a data set below the directory given as the last argument: the
// gallery's pictures, sound effects, title music and the script player's demo
// script, or with `--set hello` the example game's pictures and sound.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/assets/AlbumPainter.h"
#include "tools/assets/DemoScript.h"
#include "tools/assets/ExampleSet.h"
#include "tools/assets/InterfacePainter.h"
#include "tools/assets/Mp3Encoder.h"
#include "tools/assets/Music.h"
#include "tools/assets/ShiftJis.h"
#include "tools/assets/SoundEffects.h"
#include "tools/assets/TextRenderer.h"
#include "tools/assets/WavWriter.h"

namespace fs = std::filesystem;
using namespace tx::assets;

namespace {

bool save(const Canvas& c, const fs::path& dir, const std::string& name) {
    const fs::path path = dir / (name + ".png");
    if (!c.savePng(path.string())) {
        std::fprintf(stderr, "tx_assets: cannot write %s: %s\n", path.string().c_str(), SDL_GetError());
        return false;
    }
    return true;
}

std::string numbered(const char* format, int n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
}

bool wav(const fs::path& path, const std::vector<float>& samples, int rate) {
    if (!WavWriter::write(path.string(), samples, rate, 1)) {
        std::fprintf(stderr, "tx_assets: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

bool images(const fs::path& dir) {
    const TextRenderer serif("DejaVu Serif:bold", "IPAGothic");
    const TextRenderer sans("DejaVu Sans:bold", "IPAGothic");
    if (!serif.ok() || !sans.ok()) {
        std::fprintf(stderr, "tx_assets: no usable font found through fontconfig\n");
        return false;
    }
    const InterfacePainter ui(serif, sans);
    bool ok = save(ui.background(), dir, "title_back") && save(ui.logo(), dir, "logo") &&
              save(ui.particle(), dir, "ptcl");
    for (int n = 1; ok && n <= AlbumPainter::kCount; ++n) {
        const Canvas picture = AlbumPainter::paint(n);
        ok = save(picture, dir, numbered("album0%d", n)) &&
             save(ui.button(n, picture, false), dir, numbered("s_album0%d", n)) &&
             save(ui.button(n, picture, true), dir, numbered("s_album0%d_on", n)) &&
             save(ui.title(n), dir, numbered("title%02d", n)) && save(ui.belt(n), dir, numbered("belt%02d", n));
    }
    return ok;
}

bool sounds(const fs::path& dir) {
    const fs::path page = dir / "PageA@22.wav", door = dir / "doorlock2.wav";
    if (!WavWriter::write(page.string(), SoundEffects::pageTurn(), SoundEffects::kPageRate, 1) ||
        !WavWriter::write(door.string(), SoundEffects::doorLock(), SoundEffects::kDoorRate, 1)) {
        std::fprintf(stderr, "tx_assets: cannot write the sounds in %s\n", dir.string().c_str());
        return false;
    }
    return true;
}

bool music(const fs::path& dir) {
    const fs::path path = dir / "ttttB.mp3";
    if (!Mp3Encoder::write(path.string(), Music::render(), Music::kRate, 160)) {
        std::fprintf(stderr, "tx_assets: cannot encode %s\n", path.string().c_str());
        return false;
    }
    return true;
}

bool scripts(const fs::path& dir) {
    const fs::path path = dir / "demo.txt";
    const std::optional<std::string> sjis = utf8ToShiftJis(DemoScript::text());
    if (!sjis) {
        std::fprintf(stderr, "tx_assets: the demo script has text without a Shift_JIS form\n");
        return false;
    }
    std::ofstream file(path, std::ios::binary);
    file << *sjis;
    file.close();
    if (!file) {
        std::fprintf(stderr, "tx_assets: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

bool gallery(const fs::path& out) {
    return images(out / "img") && sounds(out / "snd") && music(out / "bgm") && scripts(out / "dat");
}

bool hello(const fs::path& out) {
    const TextRenderer sans("DejaVu Sans:bold", "IPAGothic");
    if (!sans.ok()) {
        std::fprintf(stderr, "tx_assets: no usable font found through fontconfig\n");
        return false;
    }
    const fs::path img = out / "img";
    return save(ExampleSet::ball(), img, "ball") && save(ExampleSet::button(sans, false), img, "button") &&
           save(ExampleSet::button(sans, true), img, "button_on") &&
           wav(out / "snd" / "click.wav", ExampleSet::click(), ExampleSet::kClickRate);
}

struct DataSet {
    std::string_view name;
    std::vector<const char*> folders;
    bool (*make)(const fs::path&);
};

const DataSet kSets[] = {
    {"gallery", {"img", "snd", "bgm", "dat"}, gallery},
    {"hello", {"img", "snd"}, hello},
};

int usage(const char* program) {
    std::fprintf(stderr, "usage: %s [--set gallery|hello] OUTPUT_DIR\n", program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const DataSet* set = &kSets[0];
    if (argc == 4 && std::string_view(argv[1]) == "--set") {
        set = nullptr;
        for (const DataSet& s : kSets)
            if (s.name == argv[2]) set = &s;
        if (!set) return usage(argv[0]);
    } else if (argc != 2) {
        return usage(argv[0]);
    }
    const fs::path out = argv[argc - 1];
    std::error_code ec;
    for (const char* sub : set->folders) {
        fs::create_directories(out / sub, ec);
        if (ec) {
            std::fprintf(stderr, "tx_assets: cannot create %s: %s\n", (out / sub).string().c_str(), ec.message().c_str());
            return 1;
        }
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "tx_assets: %s\n", TTF_GetError());
        return 1;
    }
    const bool ok = set->make(out);
    TTF_Quit();
    return ok ? 0 : 1;
}
