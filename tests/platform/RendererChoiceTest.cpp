#include "platform/sdl/RendererChoice.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <ostream>
#include <string>

#include "platform/host/Log.h"
#include "platform/sdl/SdlVideo.h"
#include "tests/platform/SdlTestSupport.h"
#include "tests/support/CaseName.h"

using platform::chooseRenderer;
using platform::GlOutlook;

namespace {

const GlOutlook kNoGpu{true, "would be a software rasteriser: the X server offers no direct rendering"};
const GlOutlook kLlvmpipe{true, "is llvmpipe (LLVM 15.0.6, 256 bits), a software rasteriser"};
const GlOutlook kGpu{false, "runs on AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)"};
const GlOutlook kUnknown{};

struct ChoiceCase {
    const char* name;
    const char* userRenderer;
    const char* userFramebuffer;
    const char* videoDriver;
    GlOutlook gl;
    bool software, nativeFramebuffer;
    const char* reason;
};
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

INSTANTIATE_TEST_SUITE_P(
    GlNames, Rasteriser,
    ::testing::Values(RasteriserCase{"Llvmpipe", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
                      RasteriserCase{"Softpipe", "softpipe", true},
                      RasteriserCase{"Swrast", "Mesa DRI swrast", true},
                      RasteriserCase{"ClassicSwrast", "Software Rasterizer", true},
                      RasteriserCase{"ZinkOnLavapipe", "zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (LLVMPIPE))",
                                     true},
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
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
        log.setEnabled(true);
    }
    void TearDown() override {
        video.close();
        SDL_Quit();
    }
    std::string rendererName() const {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(video.renderer(), &info);
        return info.name ? info.name : "";
    }

    sdltest::ScopedEnv driver{"SDL_VIDEODRIVER", "offscreen"};
    sdltest::ScopedEnv renderer{"SDL_RENDER_DRIVER", nullptr};
    platform::Log log;
    platform::SdlVideo video{log};
};

TEST_F(RendererChoiceOffscreen, ASoftwareGlContextGivesWay) {
    video.setMode(200, 150);
    video.setWindowed(true);
    ASSERT_TRUE(video.open());
    const std::string& reason = video.rendererReason();
    if (reason == "as no accelerated renderer can be made") GTEST_SKIP() << "no OpenGL here";
    if (reason.rfind("SDL's choice: OpenGL here runs on ", 0) == 0) {
        EXPECT_EQ(rendererName(), "opengl") << reason;
        return;
    }
    EXPECT_EQ(rendererName(), "software");
    EXPECT_EQ(reason.rfind("shown through the window system's own framebuffer, as OpenGL here is ", 0), 0u) << reason;
    EXPECT_NE(reason.find(", a software rasteriser"), std::string::npos) << reason;
    // What it draws is there to read, and shown.
    video.drawBox(10, 10, 20, 20, 0x336699, true);
    EXPECT_EQ(video.readPixel(15, 15), 0x336699u);
    ASSERT_EQ(video.flip(), 0);
    EXPECT_EQ(video.readPresentedPixel(15, 15), 0x336699u);
}

TEST_F(RendererChoiceOffscreen, TheUsersRendererStands) {
    sdltest::ScopedEnv named{"SDL_RENDER_DRIVER", "opengl"};
    video.setMode(200, 150);
    video.setWindowed(true);
    ASSERT_TRUE(video.open());
    if (video.rendererReason() == "as no accelerated renderer can be made") GTEST_SKIP() << "no OpenGL here";
    EXPECT_EQ(rendererName(), "opengl");
    EXPECT_EQ(video.rendererReason(), "as SDL_RENDER_DRIVER=opengl asks");
}

}  // namespace
