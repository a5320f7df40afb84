/*
 * Checks when SDL's software renderer is preferred to an accelerated one, and that both draw the
 * same picture. Two tables call chooseRenderer and softwareRasteriser with literal inputs; the
 * fixtures after them open a real SdlVideo. Those fixtures steer SDL through environment
 * variables, which have to be in place before the window or renderer they decide on is made. The
 * parity test runs one scene through OpenGL and through the software renderer, reads both screens
 * back and bounds the difference. Where no OpenGL renderer can be made, the SDL tests skip instead
 * of failing.
 */
#include "platform/sdl/RendererChoice.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <ostream>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/Log.h"
#include "platform/sdl/SdlVideo.h"
#include "tests/platform/SdlTestSupport.h"
#include "tests/support/CaseName.h"

using platform::chooseRenderer;
using platform::GlOutlook;

namespace {

// OpenGL's driver is unloaded at exit while only its own globals point at
// what it holds, which the leak checker reports as lost.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOpenGlChecked = false;
#else
// Both branches define the constant, so the tests can ask it with a plain if and their bodies
// still compile in a sanitizer build.
constexpr bool kOpenGlChecked = true;
#endif

// The text is a predicate that ends up behind "OpenGL here " in the reason, so it starts with a
// lower-case verb: "is llvmpipe (...)" gives "as OpenGL here is llvmpipe (...)". The flag says
// that GL brings no GPU.
const GlOutlook kNoGpu{true, "would be a software rasteriser: the X server offers no direct rendering"};
const GlOutlook kLlvmpipe{true, "is llvmpipe (LLVM 15.0.6, 256 bits), a software rasteriser"};
const GlOutlook kGpu{false, "runs on AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)"};
// Neither flag nor text: the NothingKnown row expects the bare "SDL's choice" from it, without the
// clause that a known GPU adds.
const GlOutlook kUnknown{};
// The third field replaces the word "OpenGL" in the reason; rows whose outlook leaves it out
// expect "OpenGL".
const GlOutlook kSwiftShader{true,
                             "is ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), "
                             "SwiftShader driver), a software rasteriser",
                             "WebGL"};
const GlOutlook kNoWebGl{true, "is unavailable", "WebGL"};
const GlOutlook kWebGlGpu{false, "runs on ANGLE (NVIDIA, NVIDIA GeForce RTX 3060 Direct3D11 vs_5_0 ps_5_0, D3D11)",
                          "WebGL"};

// The inputs of chooseRenderer, then the three fields expected back. The reason is compared in
// full, so rewording it there means rewording the rows here.
struct ChoiceCase {
    const char* name;
    // nullptr stands for a setting the user did not make. An empty string is a different input: as
    // a renderer it counts as none, as a framebuffer setting it still counts as the user's.
    const char* userRenderer;
    const char* userFramebuffer;
    const char* videoDriver;
    GlOutlook gl;
    // software is true where the chooser itself picks that renderer, not where the user already
    // named it: "SOFTWARE" on kNoGpu expects false here, yet true for nativeFramebuffer.
    bool software, nativeFramebuffer;
    const char* reason;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
// struct's raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class RendererTable : public ::testing::TestWithParam<ChoiceCase> {};

// The cheap renderer only where there is no GPU and the user named none.
TEST_P(RendererTable, Picks) {
    const ChoiceCase& c = GetParam();
    const platform::RendererChoice choice = chooseRenderer(c.userRenderer, c.userFramebuffer, c.videoDriver, c.gl);
    EXPECT_EQ(choice.software, c.software);
    EXPECT_EQ(choice.nativeFramebuffer, c.nativeFramebuffer);
    EXPECT_EQ(choice.reason, c.reason);
}

// The rows fix an order of precedence: a renderer the user names comes first, then the outlook's
// flag, then the video driver and the user's framebuffer setting. With no user settings, kLlvmpipe
// gives true, true on x11 but true, false on wayland.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererTable,
    ::testing::Values(
        ChoiceCase{"XServerWithoutDirectRendering", nullptr, nullptr, "x11", kNoGpu, true, true,
                   "shown through the window system's own framebuffer, as OpenGL here would be a software "
                   "rasteriser: the X server offers no direct rendering"},
        ChoiceCase{"ContextOnASoftwareRasteriser", nullptr, nullptr, "x11", kLlvmpipe, true, true,
                   "shown through the window system's own framebuffer, as OpenGL here is llvmpipe (LLVM 15.0.6, "
                   "256 bits), a software rasteriser"},
        ChoiceCase{"Gpu", nullptr, nullptr, "x11", kGpu, false, false,
                   "SDL's choice: OpenGL here runs on AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)"},
        ChoiceCase{"NothingKnown", nullptr, nullptr, "windows", kUnknown, false, false, "SDL's choice"},
        // The user's framebuffer setting stands: no hint of ours.
        ChoiceCase{"UserFramebufferOnNoGpu", nullptr, "1", "x11", kNoGpu, true, false,
                   "shown as SDL_FRAMEBUFFER_ACCELERATION=1 asks, as OpenGL here would be a software "
                   "rasteriser: the X server offers no direct rendering"},
        ChoiceCase{"UserFramebufferEmptyStillTheUsers", nullptr, "", "x11", kNoGpu, true, false,
                   "shown as SDL_FRAMEBUFFER_ACCELERATION= asks, as OpenGL here would be a software "
                   "rasteriser: the X server offers no direct rendering"},
        ChoiceCase{"UserFramebufferOnGpu", nullptr, "0", "x11", kGpu, false, false,
                   "SDL's choice: OpenGL here runs on AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)"},
        // Wayland shows a software picture only through a GL texture.
        ChoiceCase{"NoOwnFramebuffer", nullptr, nullptr, "wayland", kLlvmpipe, true, false,
                   "as OpenGL here is llvmpipe (LLVM 15.0.6, 256 bits), a software rasteriser"},
        // The user's renderer always stands.
        ChoiceCase{"UserOpenGlOnNoGpu", "opengl", nullptr, "x11", kNoGpu, false, false,
                   "as SDL_RENDER_DRIVER=opengl asks"},
        ChoiceCase{"UserSoftwareOnNoGpu", "SOFTWARE", nullptr, "x11", kNoGpu, false, true,
                   "as SDL_RENDER_DRIVER=SOFTWARE asks, shown through the window system's own framebuffer as "
                   "OpenGL here would be a software rasteriser: the X server offers no direct rendering"},
        ChoiceCase{"UserSoftwareOnGpu", "software", nullptr, "x11", kGpu, false, false,
                   "as SDL_RENDER_DRIVER=software asks"},
        ChoiceCase{"UserSoftwareAndFramebuffer", "software", "1", "x11", kNoGpu, false, false,
                   "as SDL_RENDER_DRIVER=software asks"},
        // A page: SDL's software renderer on a 2D canvas where WebGL has no GPU.
        ChoiceCase{"PageOnSwiftShader", nullptr, nullptr, "emscripten", kSwiftShader, true, true,
                   "shown on a 2D canvas, as WebGL here is ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device "
                   "(Subzero) (0x0000C0DE)), SwiftShader driver), a software rasteriser"},
        ChoiceCase{"PageWithoutWebGl", nullptr, nullptr, "emscripten", kNoWebGl, true, true,
                   "shown on a 2D canvas, as WebGL here is unavailable"},
        ChoiceCase{"PageOnAGpu", nullptr, nullptr, "emscripten", kWebGlGpu, false, false,
                   "SDL's choice: WebGL here runs on ANGLE (NVIDIA, NVIDIA GeForce RTX 3060 Direct3D11 vs_5_0 "
                   "ps_5_0, D3D11)"},
        ChoiceCase{"PageUserWebGlOnSwiftShader", "opengles2", nullptr, "emscripten", kSwiftShader, false, false,
                   "as SDL_RENDER_DRIVER=opengles2 asks"},
        // SDL takes an empty renderer name as none.
        ChoiceCase{"UserRendererEmpty", "", nullptr, "x11", kNoGpu, true, true,
                   "shown through the window system's own framebuffer, as OpenGL here would be a software "
                   "rasteriser: the X server offers no direct rendering"}),
    casename::byName);

struct RasteriserCase {
    const char* name;
    const char* glRenderer;
    bool software;
};
void PrintTo(const RasteriserCase& c, std::ostream* out) { *out << c.name; }

class Rasteriser : public ::testing::TestWithParam<RasteriserCase> {};

// Mesa's software rasterisers, known by name.
TEST_P(Rasteriser, IsSoftware) {
    EXPECT_EQ(platform::softwareRasteriser(GetParam().glRenderer), GetParam().software);
}

// The rows that expect false guard against matching too much. AMD's name contains "LLVM 15.0.6"
// just as llvmpipe's does, so "LLVM" alone must not decide. Zink is software when the name it
// wraps is llvmpipe.
INSTANTIATE_TEST_SUITE_P(
    GlNames, Rasteriser,
    ::testing::Values(RasteriserCase{"Llvmpipe", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
                      RasteriserCase{"Softpipe", "softpipe", true},
                      RasteriserCase{"Swrast", "Mesa DRI swrast", true},
                      RasteriserCase{"ClassicSwrast", "Software Rasterizer", true},
                      RasteriserCase{"ZinkOnLavapipe", "zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (LLVMPIPE))",
                                     true},
                      RasteriserCase{"ChromiumSwiftShader",
                                     "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), "
                                     "SwiftShader driver)",
                                     true},
                      RasteriserCase{"BrowserSaysSoftware", "Software WebGL", true},
                      RasteriserCase{"AngleOnAGpu",
                                     "ANGLE (Intel, Mesa Intel(R) UHD Graphics 620 (KBL GT2), OpenGL 4.6)", false},
                      RasteriserCase{"AmdNamesItsLlvm", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
                      RasteriserCase{"Intel", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                      RasteriserCase{"Nvidia", "NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
                      RasteriserCase{"VirtualMachineHostGpu", "virgl (AMD Radeon RX 6600)", false},
                      RasteriserCase{"Empty", "", false}),
    casename::byName);

// The layer for real where OpenGL is Mesa's software rasteriser: SDL's
// offscreen driver makes its GL renderer on llvmpipe there.
class RendererChoiceOffscreen : public ::testing::Test {
protected:
    // A skip here passes over the test body, but GoogleTest still calls TearDown, which therefore
    // has to cope with a video that was not opened.
    void SetUp() override {
        if (!kOpenGlChecked) GTEST_SKIP() << "OpenGL is left out under the sanitizers";
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
        log.setEnabled(true);
    }
    // The window goes first, while SDL still runs. The members, and with them the variables, are
    // destroyed after this.
    void TearDown() override {
        video.close();
        SDL_Quit();
    }
    // On failure SDL leaves the zeroed info alone, and a string must not be built from its null
    // name.
    std::string rendererName() const {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(video.renderer(), &info);
        return info.name ? info.name : "";
    }

    // Members are built in this order: the variables are set before SDL starts in SetUp, and log
    // exists before video, which is built with it.
    sdltest::ScopedEnv driver{"SDL_VIDEODRIVER", "offscreen"};
    sdltest::ScopedEnv renderer{"SDL_RENDER_DRIVER", nullptr};
    platform::Log log;
    platform::SdlVideo video{log};
};

// The machine decides which of three ways this goes: no OpenGL skips, OpenGL on a GPU must keep
// the "opengl" renderer, and a software OpenGL must give way to SDL's own.
TEST_F(RendererChoiceOffscreen, ASoftwareGlContextGivesWay) {
    video.setMode(200, 150);
    video.setWindowed(true);
    ASSERT_TRUE(video.open());
    const std::string& reason = video.rendererReason();
    if (reason == "as no accelerated renderer can be made") GTEST_SKIP() << "no OpenGL here";
    // rfind with position 0 can match at the start only, so this is a prefix test; the GPU's name
    // that follows differs by machine.
    if (reason.rfind("SDL's choice: OpenGL here runs on ", 0) == 0) {
        EXPECT_EQ(rendererName(), "opengl") << reason;
        return;
    }
    EXPECT_EQ(rendererName(), "software");
    EXPECT_EQ(reason.rfind("shown through the window system's own framebuffer, as OpenGL here is ", 0), 0u) << reason;
    EXPECT_NE(reason.find(", a software rasteriser"), std::string::npos) << reason;
    // What it draws is there to read, and shown.
    video.drawBox(10, 10, 20, 20, 0x336699, true);
    // The point lies in the middle of the box from (10, 10) to (20, 20), so it does not matter
    // whether the far edge counts.
    EXPECT_EQ(video.readPixel(15, 15), 0x336699u);
    ASSERT_EQ(video.flip(), 0);
    EXPECT_EQ(video.readPresentedPixel(15, 15), 0x336699u);
}

TEST_F(RendererChoiceOffscreen, TheUsersRendererStands) {
    // SDL's video already runs by now, but SDL looks at this variable when a renderer is made, so
    // setting it ahead of open() is early enough.
    sdltest::ScopedEnv named{"SDL_RENDER_DRIVER", "opengl"};
    video.setMode(200, 150);
    video.setWindowed(true);
    ASSERT_TRUE(video.open());
    if (video.rendererReason() == "as no accelerated renderer can be made") GTEST_SKIP() << "no OpenGL here";
    EXPECT_EQ(rendererName(), "opengl");
    EXPECT_EQ(video.rendererReason(), "as SDL_RENDER_DRIVER=opengl asks");
}

// The same screen drawn by SDL's software renderer and by OpenGL (on the
// offscreen driver, Mesa's rasteriser here): opaque and translucent pictures,
// whole, scaled, turned, under alpha and additive blending, and boxes. The
// two rasterisers round and filter differently at edges, by a few levels.
class RendererParity : public ::testing::Test {
protected:
    static constexpr int kW = 320, kH = 240;

    // The screen as one renderer draws it; empty when that renderer cannot be made.
    std::vector<std::uint32_t> draw(const char* videoDriver, const char* renderDriver) {
        // SDL is started and quit within one call so that the next call can name another driver.
        // The variables outlive SDL_Quit.
        sdltest::ScopedEnv video{"SDL_VIDEODRIVER", videoDriver};
        sdltest::ScopedEnv renderer{"SDL_RENDER_DRIVER", renderDriver};
        std::vector<std::uint32_t> pixels;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return pixels;
        platform::Log log;
        {
            // The inner block ends the screen's life before SDL_Quit takes the video subsystem
            // away.
            platform::SdlVideo screen{log};
            screen.setMode(kW, kH);
            screen.setWindowed(true);
            SDL_RendererInfo info{};
            // Another renderer may have been made than the one named, and comparing that would
            // prove nothing. A mismatch leaves the result empty, as a failed open does.
            if (screen.open() && SDL_GetRendererInfo(screen.renderer(), &info) == 0 &&
                SDL_strcasecmp(info.name, renderDriver) == 0) {
                drawScene(screen);
                pixels.resize(static_cast<std::size_t>(kW) * kH);
                // The format is fixed so that both renderers give the same layout, a row being 320
                // * 4 = 1280 bytes. No flip comes before this, as SDL leaves the back buffer
                // undefined after a present.
                const int read = SDL_RenderReadPixels(screen.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                      pixels.data(), kW * 4);
                if (read != 0) pixels.clear();
            }
        }
        SDL_Quit();
        return pixels;
    }

    // A failed ASSERT leaves this method only; draw() still goes on to read the screen.
    void drawScene(platform::SdlVideo& screen) {
        const int back = screen.loadGraph(dir.file("back.png"));
        const int glow = screen.loadGraph(dir.file("glow.png"));
        const int badge = screen.loadGraph(dir.file("badge.png"));
        ASSERT_GT(back, 0);
        ASSERT_GT(glow, 0);
        ASSERT_GT(badge, 0);
        screen.clear();
        screen.setBlendMode(1, 255);
        screen.drawGraph(kW / 2, kH / 2, 1.0, 0.0, back, true, false);
        // Scales rise from 0.2 to 0.2 + 0.035 * 11 = 0.585, and y runs through -6, 24, 54 and 84,
        // so a third of the row positions are tried at the upper edge, where pictures are cut.
        for (int i = 0; i < 12; ++i)
            screen.drawGraph(20 + i * 25, -6 + (i % 4) * 30, 0.2 + 0.035 * i, 0.0, glow, true, false);
        screen.setBlendMode(1, 200);
        screen.drawGraph(230, 150, 1.3, 0.5, glow, true, true);
        screen.setBlendMode(1, 255);
        for (int i = 0; i < 4; ++i) screen.drawGraph(30 + i * 50, 200, 1.0, 0.0, badge, true, false);
        screen.setBlendMode(1, 190);
        // Black at 190 of 255 leaves about a quarter of what was drawn, (255 - 190) / 255, so the
        // additive drawing after it has room before a channel stops at 255.
        screen.drawBox(0, 0, kW, kH, 0x000000, true);
        screen.setBlendMode(2, 128);
        screen.drawGraph(100, 120, 0.8, 0.0, glow, true, false);
        screen.drawBox(250, 20, 300, 60, 0x4080C0, true);
        screen.setBlendMode(0, 255);
        screen.setBright(200, 255, 160);
        screen.drawGraph(280, 200, 0.75, 0.0, badge, false, false);
        screen.setBright(255, 255, 255);
    }

    void SetUp() override {
        // Red follows x, green follows y and blue their sum, so a shifted or mirrored picture
        // shows. The pixel (160, 120) has red 127, green 127 and blue 280 % 256 = 24.
        ASSERT_TRUE(sdltest::writePng(dir.file("back.png"), kW, kH, [](int x, int y) {
            return 0xFF000000u | static_cast<std::uint32_t>(x * 255 / kW) << 16 |
                   static_cast<std::uint32_t>(y * 255 / kH) << 8 | static_cast<std::uint32_t>((x + y) % 256);
        }));
        // A soft round light: opaque white in the middle, fading out.
        ASSERT_TRUE(sdltest::writePng(dir.file("glow.png"), 64, 64, [](int x, int y) {
            // The centre of 64 pixels lies between 31 and 32, hence 31.5. A middle pixel has d =
            // 0.022 and alpha 249; at a corner d is 1.39, which the clamp turns into alpha 0.
            const double d = std::hypot(x - 31.5, y - 31.5) / 32.0;
            const auto a = static_cast<std::uint32_t>(255 * std::clamp(1.0 - d, 0.0, 1.0));
            return a << 24 | 0xFFFFF0u;
        }));
        // A square with clear corners and a coloured frame.
        ASSERT_TRUE(sdltest::writePng(dir.file("badge.png"), 40, 40, [](int x, int y) {
            // The corner is tested first because it overlaps the frame: (1, 1) is clear, (1, 20)
            // frame and (20, 20) filling.
            const bool corner = (x < 4 || x > 35) && (y < 4 || y > 35);
            const bool frame = x < 3 || x > 36 || y < 3 || y > 36;
            return corner ? 0u : frame ? 0xFFE0B040u : 0xFF3050A0u;
        }));
    }

    sdltest::TempDir dir;
};

TEST_F(RendererParity, SoftwareAndOpenGlDrawTheSameScreen) {
    if (!kOpenGlChecked) GTEST_SKIP() << "OpenGL is left out under the sanitizers";
    const std::vector<std::uint32_t> gl = draw("offscreen", "opengl");
    if (gl.empty()) GTEST_SKIP() << "no OpenGL renderer here";
    const std::vector<std::uint32_t> software = draw("dummy", "software");
    // A software renderer that could not be made fails here with 0 pixels against 76800; it needs
    // no GPU, so its absence is no reason to skip.
    ASSERT_EQ(software.size(), gl.size());
    int largest = 0;
    std::size_t differing = 0, beyondFour = 0;
    double squares = 0;
    for (std::size_t i = 0; i < gl.size(); ++i) {
        int most = 0;
        // Red, green and blue; alpha is left out. The casts come before the subtraction, which
        // would wrap on unsigned values.
        for (const int shift : {16, 8, 0}) {
            const int d = std::abs(static_cast<int>((gl[i] >> shift) & 0xFF) -
                                   static_cast<int>((software[i] >> shift) & 0xFF));
            most = std::max(most, d);
            squares += static_cast<double>(d) * d;
        }
        largest = std::max(largest, most);
        differing += most > 0;
        beyondFour += most > 4;
    }
    // Three channels a pixel, scaled to 0..1. If every channel were off by 2 levels this would be
    // 0.0078 and pass; 3 levels give 0.0118 and fail.
    const double rmse = std::sqrt(squares / (3.0 * static_cast<double>(gl.size()))) / 255.0;
    const double share = static_cast<double>(differing) / static_cast<double>(gl.size());
    const double shareBeyondFour = static_cast<double>(beyondFour) / static_cast<double>(gl.size());
    std::printf("software against OpenGL: RMSE %.4f, largest difference %d levels, %.1f %% of pixels differ, "
                "%.2f %% by more than 4 levels\n",
                rmse, largest, 100 * share, 100 * shareBeyondFour);
    // A few levels, at edges: a picture missing, misplaced or blended wrongly
    // differs by far more. (The whole-program checks take an RMSE below 0.08
    // as the same picture.)
    EXPECT_LT(rmse, 0.01);
    // An average hides small faults: a badge covers 1600 of 76800 pixels, about 2 %, so its loss
    // could stay within the share below, and it takes this limit to notice it.
    EXPECT_LE(largest, 16);
    EXPECT_LT(shareBeyondFour, 0.03);
}

}  // namespace
