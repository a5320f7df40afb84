// Measures the real program on the real SDL backend: frame pacing, the
// wait's processor time, fast-forward speed, draws that could change no
// pixel, heap allocations per frame, start-up time and memory, and the whole
// process's processor time in a real window. Prints "key value" lines;
// bench/report.py gathers them.
//
//   gallery_probe gallery          the title scene, headless: paced gallery,
//                                  fast-forward, album view, all seven albums,
//                                  a typewriter script
//   gallery_probe paced TAG        the paced gallery alone, TAG in its keys
//   gallery_probe window [PREFIX]  in the window of the display given: the
//                                  gallery and an album view, keys starting with PREFIX
//   gallery_probe presents TAG     the same window's flips in the gallery alone,
//                                  TAG in their keys
//   gallery_probe startup N        N fresh processes, start to first flip

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Main.h"
#include "bench/AllocationCount.h"
#include "bench/ProbePlatform.h"
#include "objects/Clickable.h"
#include "objects/Obj.h"
#include "platform/DxLib.h"
#include "scenes/Scene.h"
#include "programs/scriptplay/SceneScript.h"
#include "programs/gallery/Gallery.h"
#include "programs/gallery/SceneTitle.h"
#include "tx/Input.h"
#include "tx/Utils.h"

namespace {

std::int64_t monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::int64_t threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

double quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

double median(std::vector<double> values) { return quantile(std::move(values), 0.5); }

double countAbove(const std::vector<double>& values, double limit) {
    return static_cast<double>(std::count_if(values.begin(), values.end(), [limit](double v) { return v > limit; }));
}

// Resident anonymous memory in kB, from /proc.
long rssAnonKb() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "RssAnon:", 8) == 0) kb = std::atol(line + 8);
    std::fclose(status);
    return kb;
}

void report(const std::string& key, double value) {
    std::printf("%s %.4f\n", key.c_str(), value);
    std::fflush(stdout);
}

std::int64_t processCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The loop's own wait, timed; or, unpaced, no wait at all.
class ProbeGame : public tx::Game {
public:
    ProbeGame() : tx::Game(tx::gallerySetup()) {}

    bool paced = true;
    std::int64_t lastWaitNs = 0;     // wall time of the last wait
    std::int64_t lastWaitCpuNs = 0;  // processor time of the last wait
    std::int64_t lastWaitEnd = 0;    // when it ended

    void waitFrame() override {
        const std::int64_t start = monotonicNs();
        const std::int64_t cpu = threadCpuNs();
        if (paced) {
            tx::Game::waitFrame();
        } else {
            tx::loopState.lastFrameTime = tx::GetNowCount();
        }
        lastWaitCpuNs = threadCpuNs() - cpu;
        lastWaitEnd = monotonicNs();
        lastWaitNs = lastWaitEnd - start;
    }
};

const char* const kScript =
    "# Three typewriter texts, revealed at different paces.\n"
    "text, 1, 40, 100, Every image and sound file is read once per run; lookups are hash lookups on "
    "the name and a cache hit allocates nothing. The loop paces itself to a frame slot of twenty "
    "milliseconds and has a fast-forward mode in which it stops waiting and draws only every "
    "twentieth frame., 3, 20\n"
    "text, 2, 40, 300, The screen shows the state after the objects' updates; the scene's update "
    "sees the input of this frame and the wait lies between the two., 4, 24\n"
    "text, 3, 40, 450, Sprites fade; buttons glow; the album flies in., 20, 16\n"
    "sleep, 1000000\n";

// A base directory whose data/ holds the program's data and a script of our own.
std::string makeBaseDir(const std::string& programDir) {
    char pattern[] = "/tmp/tx-probe.XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return programDir + "\\";
    const std::filesystem::path base(made);
    std::filesystem::create_directories(base / "data" / "dat");
    for (const char* part : {"img", "snd", "bgm"})
        std::filesystem::create_directory_symlink(std::filesystem::absolute(programDir) / "data" / part,
                                                  base / "data" / part);
    std::ofstream(base / "data" / "dat" / "typewriter.txt") << kScript;
    return base.string() + "\\";
}

struct Window {
    std::vector<double> periods, waitCpu, work, holds;
    std::vector<bool> drawn;  // whether each frame flipped
    std::uint64_t allocations = 0, invisibleRendered = 0, invisible = 0, draws = 0;
    int frames = 0;
    std::int64_t elapsedNs = 0;
    std::int64_t processCpuNs = 0;  // of every thread
    probe::AllocationSites sites;   // when measured with them
};

// Runs `n` frames, measuring each; with `sites`, also where the allocations
// came from.
Window run(ProbeGame& game, probe::ProbePlatform& sdl, int n, bool sites = false) {
    Window w;
    // Room for every figure first, so that the probe's own vectors cost no
    // allocation inside the measured frames.
    w.periods.reserve(static_cast<std::size_t>(n));
    w.waitCpu.reserve(static_cast<std::size_t>(n));
    w.work.reserve(static_cast<std::size_t>(n));
    w.holds.reserve(static_cast<std::size_t>(n));
    w.drawn.reserve(static_cast<std::size_t>(n));
    if (sites) probe::startRecordingSites();
    const std::uint64_t allocations = probe::allocations();
    const std::int64_t cpu = processCpuNs();
    const std::uint64_t invisibleRendered = sdl.invisibleRendered, invisible = sdl.invisible, draws = sdl.draws;
    const std::int64_t start = monotonicNs();
    std::int64_t previousEnd = game.lastWaitEnd;
    for (int i = 0; i < n; ++i) {
        const std::int64_t frameStart = monotonicNs();
        const std::uint64_t flips = sdl.flips;
        const std::int64_t held = sdl.holdNs;
        if (!game.frame()) break;
        const std::int64_t frameEnd = monotonicNs();
        w.drawn.push_back(sdl.flips != flips);
        if (previousEnd != 0) w.periods.push_back(static_cast<double>(game.lastWaitEnd - previousEnd) / 1e6);
        previousEnd = game.lastWaitEnd;
        w.waitCpu.push_back(static_cast<double>(game.lastWaitCpuNs) / 1e6);
        // The flip's hold is waiting, not work.
        const std::int64_t hold = sdl.holdNs - held;
        w.work.push_back(static_cast<double>(frameEnd - frameStart - game.lastWaitNs - hold) / 1e6);
        w.holds.push_back(static_cast<double>(hold) / 1e6);
        ++w.frames;
    }
    w.elapsedNs = monotonicNs() - start;
    w.processCpuNs = processCpuNs() - cpu;
    w.allocations = probe::allocations() - allocations;
    if (sites) w.sites = probe::stopRecordingSites();
    w.invisibleRendered = sdl.invisibleRendered - invisibleRendered;
    w.invisible = sdl.invisible - invisible;
    w.draws = sdl.draws - draws;
    return w;
}

std::string keyPart(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        out += std::isalnum(byte) ? static_cast<char>(std::tolower(byte)) : '_';
    }
    return out;
}

// The whole process's processor time over the stretch's wall time.
double cores(const Window& w) { return static_cast<double>(w.processCpuNs) / static_cast<double>(w.elapsedNs); }

// Allocations per frame by our own code under `key`; every one of the main
// thread, and each other library's, beside it.
void reportAllocations(const std::string& key, const Window& w) {
    const double frames = w.frames > 0 ? w.frames : 1;
    report(key, static_cast<double>(w.sites.ours) / frames);
    report(key + "_all", static_cast<double>(w.allocations) / frames);
    for (const probe::AllocationSites::Library& library : w.sites.others)
        report(key + "_from_" + keyPart(library.name.substr(0, library.name.find(".so"))),
               static_cast<double>(library.count) / frames);
}

void append(Window& into, const Window& from) {
    into.periods.insert(into.periods.end(), from.periods.begin(), from.periods.end());
    into.waitCpu.insert(into.waitCpu.end(), from.waitCpu.begin(), from.waitCpu.end());
    into.work.insert(into.work.end(), from.work.begin(), from.work.end());
    into.drawn.insert(into.drawn.end(), from.drawn.begin(), from.drawn.end());
    into.allocations += from.allocations;
    into.invisibleRendered += from.invisibleRendered;
    into.invisible += from.invisible;
    into.draws += from.draws;
    into.frames += from.frames;
    into.elapsedNs += from.elapsedNs;
}

double mean(const std::vector<double>& values) {
    double sum = 0;
    for (double v : values) sum += v;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

void click(ProbeGame& game, probe::ProbePlatform& sdl, int x, int y, int button) {
    sdl.mouseX = x;
    sdl.mouseY = y;
    run(game, sdl, 3);  // hover first, as a hand would
    sdl.buttons = button;
    run(game, sdl, 2);
    sdl.buttons = 0;
}

constexpr int kButtonX[7] = {56, 56, 56, 56, 144, 232, 320};
constexpr int kButtonY[7] = {280, 368, 456, 544, 544, 544, 544};

// The program's set-up on the probe's backend, and its end.
class Session {
public:
    explicit Session(const std::string& programDir) {
        platform::install(&sdl);
        tx::baseDir = makeBaseDir(programDir);
        tx::initPlatform();
        game.init();
    }
    ~Session() {
        game.currentScene.reset();
        tx::shutdown();
        platform::install(nullptr);
        std::error_code ignored;
        std::string base = tx::baseDir;
        base.pop_back();
        std::filesystem::remove_all(base, ignored);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    probe::ProbePlatform sdl;
    ProbeGame game;
};

// Through the intro and well into the gallery, fast-forwarded, so that the
// particles have reached their steady number; the pointer over nothing.
void enterSteadyGallery(Session& s) {
    auto* title = dynamic_cast<tx::SceneTitle*>(s.game.currentScene.get());
    s.sdl.holdSpace = true;
    while (title->mode != tx::SceneTitle::MODE_MENU) run(s.game, s.sdl, 1);
    run(s.game, s.sdl, 1200);
    s.sdl.holdSpace = false;
    s.sdl.mouseX = 600;
    s.sdl.mouseY = 100;
    run(s.game, s.sdl, 50);
}

int gallery(const std::string& programDir) {
    Session session(programDir);
    probe::ProbePlatform& sdl = session.sdl;
    ProbeGame& game = session.game;
    enterSteadyGallery(session);

    // Paced gallery frames, in blocks of 100 taken in turn with a busy spin in
    // the wait (the way it was before), so that both meet the same machine.
    Window paced, spun;
    for (int block = 0; block < 10; ++block) {
        append(paced, run(game, sdl, 100));
        sdl.busySpin = true;
        append(spun, run(game, sdl, 100));
        sdl.busySpin = false;
    }
    report("pacing_median_ms", median(paced.periods));
    report("pacing_p99_ms", quantile(paced.periods, 0.99));
    report("pacing_frames_over_22ms", countAbove(paced.periods, 22.0));
    report("pacing_max_ms", quantile(paced.periods, 1.0));
    report("wait_cpu_share", mean(paced.waitCpu) / 20.0);
    report("invisible_draws_per_frame", static_cast<double>(paced.invisibleRendered) / paced.frames);
    report("draws_per_frame", static_cast<double>(paced.draws) / paced.frames);
    report("cannot_show_per_frame", static_cast<double>(paced.invisible) / paced.frames);
    report("headless_allocs_per_frame_menu_all", static_cast<double>(paced.allocations) / paced.frames);
    report("paced_work_ms", median(paced.work));
    report("busy_spin_pacing_median_ms", median(spun.periods));
    report("busy_spin_pacing_p99_ms", quantile(spun.periods, 0.99));
    report("busy_spin_pacing_frames_over_22ms", countAbove(spun.periods, 22.0));
    report("busy_spin_pacing_max_ms", quantile(spun.periods, 1.0));
    report("busy_spin_wait_cpu_share", mean(spun.waitCpu) / 20.0);

    // Fast-forward: as many updates as the processor allows.
    sdl.holdSpace = true;
    run(game, sdl, 100);
    const Window fast = run(game, sdl, 4000);
    sdl.holdSpace = false;
    // The limit from the same frames: what an update costs, and a drawn frame
    // (which also draws what the undrawn ones queued).
    std::vector<double> undrawn, drawnFrames;
    for (std::size_t i = 0; i < fast.work.size(); ++i) (fast.drawn[i] ? drawnFrames : undrawn).push_back(fast.work[i]);
    const double update = median(undrawn);
    const double drawing = median(drawnFrames);
    const double rate = fast.frames / (static_cast<double>(fast.elapsedNs) / 1e9);
    report("fastforward_updates_per_s", rate);
    report("fastforward_update_ms", update);
    report("fastforward_drawn_frame_ms", drawing);
    report("fastforward_ratio_to_limit", rate * (update + drawing / 20.0) / 1000.0);

    // Album view: album 1 opened and left to settle; every frame drawn.
    game.paced = false;
    click(game, sdl, kButtonX[0], kButtonY[0], tx::MOUSE_INPUT_LEFT);
    sdl.mouseX = 600;
    sdl.mouseY = 100;
    run(game, sdl, 300);
    reportAllocations("allocs_per_frame_album", run(game, sdl, 1000, true));
    click(game, sdl, 600, 100, tx::MOUSE_INPUT_RIGHT);
    run(game, sdl, 60);

    // All seven albums, one after another; memory at its peak.
    long peakKb = rssAnonKb();
    for (int k = 0; k < 7; ++k) {
        click(game, sdl, kButtonX[k], kButtonY[k], tx::MOUSE_INPUT_LEFT);
        sdl.mouseX = 600;
        sdl.mouseY = 100;
        for (int i = 0; i < 120; ++i) {
            run(game, sdl, 1);
            if (i % 10 == 0) peakKb = std::max(peakKb, rssAnonKb());
        }
        click(game, sdl, 600, 100, tx::MOUSE_INPUT_RIGHT);
        for (int i = 0; i < 60; ++i) {
            run(game, sdl, 1);
            if (i % 10 == 0) peakKb = std::max(peakKb, rssAnonKb());
        }
    }
    report("peak_anon_mb", static_cast<double>(peakKb) / 1024.0);

    // A script of typewriter texts in place of the title scene.
    // The loop does not start a scene it switches to; its maker does.
    auto script = std::make_unique<tx::SceneScript>("typewriter");
    script->init();
    game.currentScene->nextScene = std::move(script);
    run(game, sdl, 100);
    reportAllocations("allocs_per_frame_script", run(game, sdl, 1000, true));
    return 0;
}

// The paced gallery alone: wait_cpu_share_TAG, pacing_p99_TAG_ms, ...
int paced(const std::string& programDir, const std::string& tag) {
    Session session(programDir);
    enterSteadyGallery(session);
    const Window paced = run(session.game, session.sdl, 1000);
    report("wait_cpu_share_" + tag, mean(paced.waitCpu) / 20.0);
    report("pacing_median_" + tag + "_ms", median(paced.periods));
    report("pacing_p99_" + tag + "_ms", quantile(paced.periods, 0.99));
    report("pacing_max_" + tag + "_ms", quantile(paced.periods, 1.0));
    report("pacing_frames_over_22ms_" + tag, countAbove(paced.periods, 22.0));
    return 0;
}

// `n` frames of what is on screen, and the periods between their flips' returns.
Window runFlips(ProbeGame& game, probe::ProbePlatform& sdl, int n, std::vector<double>& presents,
                bool sites = false) {
    std::vector<std::int64_t> flips;
    flips.reserve(static_cast<std::size_t>(n) + 100);
    sdl.flipEnds = &flips;
    const Window w = run(game, sdl, n, sites);
    sdl.flipEnds = nullptr;
    for (std::size_t i = 1; i < flips.size(); ++i)
        presents.push_back(static_cast<double>(flips[i] - flips[i - 1]) / 1e6);
    return w;
}

// The gallery and an album view in a real window, paced as the program runs:
// the whole process's processor time, the periods between the flips' returns
// and the main thread's allocations. Keys start with `prefix`.
int window(const std::string& programDir, const std::string& prefix) {
    Session session(programDir);
    probe::ProbePlatform& sdl = session.sdl;
    ProbeGame& game = session.game;
    report(prefix + "window_renderer_is_software", sdl.video().software() ? 1 : 0);
    enterSteadyGallery(session);

    std::vector<double> presents;
    const Window menu = runFlips(game, sdl, 1000, presents, true);
    report(prefix + "window_cpu_cores_gallery", cores(menu));
    report(prefix + "present_p99_ms", quantile(presents, 0.99));
    report(prefix + "present_median_ms", median(presents));
    report(prefix + "present_max_ms", quantile(presents, 1.0));
    report(prefix + "window_pacing_p99_ms", quantile(menu.periods, 0.99));
    report(prefix + "window_wait_cpu_share", mean(menu.waitCpu) / 20.0);
    report(prefix + "window_work_ms", median(menu.work));
    report(prefix + "present_hold_median_ms", median(menu.holds));
    reportAllocations(prefix + "allocs_per_frame_menu", menu);

    click(game, sdl, kButtonX[0], kButtonY[0], tx::MOUSE_INPUT_LEFT);
    sdl.mouseX = 600;
    sdl.mouseY = 100;
    run(game, sdl, 300);
    const auto stillBefore = sdl.stillFrames();
    const Window album = run(game, sdl, 1000);
    report(prefix + "window_cpu_cores_album", cores(album));
    report(prefix + "window_album_still_share", static_cast<double>(sdl.stillFrames() - stillBefore) / album.frames);
    report(prefix + "window_album_work_ms", median(album.work));
    return 0;
}

// The gallery's flips alone, for a run beside other programs.
int presents(const std::string& programDir, const std::string& tag) {
    Session session(programDir);
    enterSteadyGallery(session);
    std::vector<double> periods;
    const Window w = runFlips(session.game, session.sdl, 1000, periods);
    report("present_p99_" + tag + "_ms", quantile(periods, 0.99));
    report("present_median_" + tag + "_ms", median(periods));
    report("present_hold_median_" + tag + "_ms", median(w.holds));
    return 0;
}

// The program as a user starts it, ended at its first flip.
int startupChild(int argc, char** argv) {
    probe::ProbePlatform sdl;
    const char* t0 = std::getenv("TX_PROBE_T0");
    const std::int64_t start = t0 ? std::atoll(t0) : monotonicNs();
    sdl.onFlip = [start] {
        std::printf("startup_ms %.4f\n", static_cast<double>(monotonicNs() - start) / 1e6);
        std::fflush(stdout);
        std::_Exit(0);
    };
    platform::install(&sdl);
    // The same entry as the program, minus our own first argument.
    argv[1] = argv[0];
    return tx::entry(argc - 1, argv + 1, tx::gallerySetup());
}

int startup(const char* self, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return 1;
        const std::int64_t t0 = monotonicNs();
        const pid_t child = fork();
        if (child == 0) {
            dup2(pipeFds[1], STDOUT_FILENO);
            close(pipeFds[0]);
            setenv("TX_PROBE_T0", std::to_string(t0).c_str(), 1);
            execl(self, self, "startup-child", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        std::string out;
        char buffer[512];
        ssize_t n = 0;
        while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
        close(pipeFds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        const std::size_t at = out.find("startup_ms ");
        if (at == std::string::npos) {
            std::fprintf(stderr, "startup run %d printed no time:\n%s\n", i, out.c_str());
            return 1;
        }
        times.push_back(std::atof(out.c_str() + at + 11));
    }
    report("startup_ms", median(times));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const std::string programDir = tx::directoryOf(argv[0]);
    probe::countAllocationsOfThisThread();
    if (mode == "gallery") return gallery(programDir);
    if (mode == "paced" && argc > 2) return paced(programDir, argv[2]);
    if (mode == "window") return window(programDir, argc > 2 ? argv[2] : "");
    if (mode == "presents" && argc > 2) return presents(programDir, argv[2]);
    if (mode == "startup") return startup(argv[0], argc > 2 ? std::atoi(argv[2]) : 10);
    if (mode == "startup-child") return startupChild(argc, argv);
    std::fprintf(stderr, "usage: %s gallery | paced TAG | window [PREFIX] | presents TAG | startup [runs]\n", argv[0]);
    return 2;
}
