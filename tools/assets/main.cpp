// Generates a data set below the directory given as its argument: the
// gallery's pictures, sound effects, title music and the script player's demo
// script, with `--set hello` the example game's pictures and sound, or with
// `--set stars` those of the falling-stars example; with `--icon NAME` a
// program's icon instead, at each size a desktop's menu asks for.
// `--help` prints the usage; a bad command line prints it on standard error
// and ends with status 2, so that no word meant as an option ever becomes
// the folder written into.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/assets/AlbumPainter.h"
#include "tools/assets/DemoScript.h"
#include "tools/assets/ExampleSet.h"
#include "tools/assets/IconPainter.h"
#include "tools/assets/InterfacePainter.h"
#include "tools/assets/Mp3Encoder.h"
#include "tools/assets/Music.h"
#include "tools/assets/ShiftJis.h"
#include "tools/assets/SoundEffects.h"
#include "tools/assets/TextRenderer.h"
#include "tools/assets/WavWriter.h"
#include "tools/assets/WholeFile.h"

namespace fs = std::filesystem;
using namespace tx::assets;

namespace {

// Prints its own error, as the other writers here do, so callers just pass the false up and main
// only turns it into an exit status.
bool save(const Canvas& c, const fs::path& dir, const std::string& name) {
    const fs::path path = dir / (name + ".png");
    if (!c.savePng(path.string())) {
        std::fprintf(stderr, "tx_assets: cannot write %s: %s\n", path.string().c_str(), SDL_GetError());
        return false;
    }
    return true;
}

// The format must take exactly one int, and the result is cut at 31 characters. With n = 3,
// "album0%d" gives album03 and "title%02d" gives title03; the two styles agree only for single
// digits.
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

// Both fonts are checked before anything is painted, so a system without them gets one clear
// message and no half-made set of pictures.
bool images(const fs::path& dir) {
    const TextRenderer serif("DejaVu Serif:bold", "IPAGothic");
    const TextRenderer sans("DejaVu Sans:bold", "IPAGothic");
    if (!serif.ok() || !sans.ok()) {
        std::fprintf(stderr, "tx_assets: no usable font found through fontconfig\n");
        return false;
    }
    const InterfacePainter ui(serif, sans);
    // The chain stops at the first failed save, and the loop below tests ok, so one error is
    // reported rather than one for each later picture.
    bool ok = save(ui.background(), dir, "title_back") && save(ui.logo(), dir, "logo") &&
              save(ui.particle(), dir, "ptcl");
    for (int n = 1; ok && n <= AlbumPainter::kCount; ++n) {
        // Painted once and used three times: for the full picture and for both states of its
        // button.
        const Canvas picture = AlbumPainter::paint(n);
        ok = save(picture, dir, numbered("album0%d", n)) &&
             save(ui.button(n, picture, false), dir, numbered("s_album0%d", n)) &&
             save(ui.button(n, picture, true), dir, numbered("s_album0%d_on", n)) &&
             save(ui.title(n), dir, numbered("title%02d", n)) && save(ui.belt(n), dir, numbered("belt%02d", n));
    }
    return ok;
}

// Each sound goes out with the rate it was synthesised at; a different rate in the header would
// change its pitch and length.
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

// Converts the whole text before touching the file, so a character that has no Shift_JIS form
// leaves an existing demo.txt alone.
bool scripts(const fs::path& dir) {
    const fs::path path = dir / "demo.txt";
    const std::optional<std::string> sjis = utf8ToShiftJis(DemoScript::text());
    if (!sjis) {
        std::fprintf(stderr, "tx_assets: the demo script has text without a Shift_JIS form\n");
        return false;
    }
    if (std::string why; !writeWholeFile(path.string(), *sjis, why)) {
        std::fprintf(stderr, "tx_assets: cannot write %s: %s\n", path.string().c_str(), why.c_str());
        return false;
    }
    return true;
}

// The subfolders named here have to match the gallery's entry in kSets, from which main creates
// them. Later steps are skipped once one fails, but files already written stay.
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

// Encodes the music first, so a failure there ends the run before any picture or sound is written.
// No text is drawn in this function, so it needs no font check.
bool stars(const fs::path& out) {
    const fs::path img = out / "img", snd = out / "snd", night = out / "bgm" / "night.mp3";
    if (!Mp3Encoder::write(night.string(), ExampleSet::night(), ExampleSet::kNightRate, 128)) {
        std::fprintf(stderr, "tx_assets: cannot encode %s\n", night.string().c_str());
        return false;
    }
    return save(ExampleSet::star(), img, "star") && save(ExampleSet::basket(), img, "basket") &&
           wav(snd / "catch.wav", ExampleSet::sparkle(), ExampleSet::kClickRate) &&
           wav(snd / "miss.wav", ExampleSet::thud(), ExampleSet::kClickRate);
}

// One choice for --set. main creates each of the folders below the output directory before it
// calls make, so a maker that starts writing to a new folder needs it listed here.
struct DataSet {
    std::string_view name;
    std::vector<const char*> folders;
    bool (*make)(const fs::path&);
};

// The first entry is the default when --set is absent, so the order matters. A new set also has to
// be added to kUsage by hand.
const DataSet kSets[] = {
    {"gallery", {"img", "snd", "bgm", "dat"}, gallery},
    {"hello", {"img", "snd"}, hello},
    {"stars", {"img", "snd", "bgm"}, stars},
};

struct Icon {
    std::string_view name;
    Canvas (*paint)(int size);
};

// These names are matched exactly, case included, and are repeated by hand in kUsage.
const Icon kIcons[] = {
    {"gallery", IconPainter::gallery},
    {"stars", IconPainter::stars},
};

// icon-SIZE.png for every size, each square.
bool icons(const Icon& icon, const fs::path& out) {
    // The painter is called anew for each size instead of scaling one picture. With size 16 the
    // file is icon-16.png.
    for (int size : IconPainter::sizes())
        if (!save(icon.paint(size), out, "icon-" + std::to_string(size))) return false;
    return true;
}

// Plain text, not built from the tables: the set names, icon names and pixel sizes here must be
// kept in step with kSets, kIcons and IconPainter::sizes().
constexpr const char* kUsage =
    "Usage: tx_assets [--set gallery|hello|stars] [--] OUTPUT_DIR\n"
    "       tx_assets --icon gallery|stars [--] OUTPUT_DIR\n"
    "       tx_assets --help\n"
    "\n"
    "Writes a data set into img/, snd/, bgm/ and dat/ below OUTPUT_DIR.\n"
    "  --set NAME   gallery (the default): the gallery's pictures, sounds and music\n"
    "               and the script player's demo; hello or stars: an example game's\n"
    "  --icon NAME  instead, the gallery's or the stars example's icon, square, as\n"
    "               OUTPUT_DIR/icon-SIZE.png at 16, 24, 32, 48, 64, 128 and 256 pixels\n"
    "  --           what follows is OUTPUT_DIR, even if it starts with -\n"
    "  --help       print this help and exit\n";

// Returns the exit status so that main can report and leave in one statement.
int misuse(const std::string& problem) {
    std::fprintf(stderr, "tx_assets: %s\n%s", problem.c_str(), kUsage);
    return 2;
}

// The pointer refers to the static table and stays valid for the whole run; null means an unknown
// name.
const DataSet* findSet(std::string_view name) {
    for (const DataSet& s : kSets)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace

const Icon* findIcon(std::string_view name) {
    for (const Icon& i : kIcons)
        if (i.name == name) return &i;
    return nullptr;
}

// Reads the whole command line before creating anything, so a mistake in the last argument still
// leaves the disk untouched. Then it either writes icons or creates the set's folders, starts
// SDL_ttf and runs the set's maker. Status 0 is success, 1 a failure while working and 2 a bad
// command line.
int main(int argc, char** argv) {
    const DataSet* set = &kSets[0];
    const Icon* icon = nullptr;
    std::optional<std::string_view> outArgument;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // After "--" every word is taken as the folder, so "-- --help" names a folder called
        // --help. Before it, a lone "-" counts as an unknown option.
        if (optionsEnded || !arg.starts_with("-")) {
            if (outArgument) return misuse("unexpected argument: " + std::string(arg));
            outArgument = arg;
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help") {
            // Asked for, so not getting it is a failure.
            errno = 0;
            // Output to stdout may sit in a buffer, so a full disk can show only at the flush;
            // both calls have to succeed. --help acts as soon as it is reached, so arguments after
            // it are not checked.
            if (std::fputs(kUsage, stdout) >= 0 && std::fflush(stdout) == 0) return 0;
            std::fprintf(stderr, "tx_assets: cannot write the usage: %s\n", std::strerror(errno ? errno : EIO));
            return 1;
        } else if (arg == "--set" || arg.starts_with("--set=") || arg == "--icon" || arg.starts_with("--icon=")) {
            const bool isIcon = arg.starts_with("--icon");
            const std::string_view option = isIcon ? "--icon" : "--set";
            std::string_view name;
            // Accepts "--set=hello" and "--set hello". A separate word starting with "-" is not
            // taken as the value, so "--set -- out" reports a missing value instead of looking up
            // a set called "--".
            if (arg != option)
                name = arg.substr(arg.find('=') + 1);
            else if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("-"))
                name = argv[++i];
            if (name.empty()) return misuse(std::string(option) + " needs a value");
            if (isIcon) {
                // A repeated option overrides the earlier one, so the last --icon or --set counts.
                icon = findIcon(name);
                if (!icon) return misuse("unknown icon: " + std::string(name));
            } else {
                set = findSet(name);
                if (!set) return misuse("unknown set: " + std::string(name));
            }
        } else {
            return misuse("unknown option: " + std::string(arg));
        }
    }
    // An empty argument is refused too: joined with "img" it would give a folder in the current
    // directory.
    if (!outArgument || outArgument->empty()) return misuse("missing OUTPUT_DIR");
    const fs::path out = *outArgument;
    std::error_code ec;
    // An icon request wins over --set and returns before SDL_ttf is started.
    if (icon) {
        fs::create_directories(out, ec);
        if (ec) {
            std::fprintf(stderr, "tx_assets: cannot create %s: %s\n", out.string().c_str(), ec.message().c_str());
            return 1;
        }
        return icons(*icon, out) ? 0 : 1;
    }
    for (const char* sub : set->folders) {
        fs::create_directories(out / sub, ec);
        // Checks ec and not the return value, which is also false when the folder already exists.
        if (ec) {
            std::fprintf(stderr, "tx_assets: cannot create %s: %s\n", (out / sub).string().c_str(), ec.message().c_str());
            return 1;
        }
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "tx_assets: %s\n", TTF_GetError());
        return 1;
    }
    // The makers' renderers are locals, gone by the time make returns, so SDL_ttf can be shut down
    // after it. They find it already initialised and do not start it again, so one TTF_Quit
    // matches the one TTF_Init.
    const bool ok = set->make(out);
    TTF_Quit();
    return ok ? 0 : 1;
}
