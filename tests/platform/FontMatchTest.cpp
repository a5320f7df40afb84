// The font lookup the backend's text and the asset tool's lettering share:
// fontconfig on Linux, the registry's font list on Windows, the same answers.

#include "platform/sdl/FontMatch.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

std::string fileName(const std::string& path) {
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

class FontMatch : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    void TearDown() override { TTF_Quit(); }

    // Whether the font file has a glyph for the character.
    static bool hasGlyph(const std::string& file, Uint32 c) {
        TTF_Font* font = TTF_OpenFont(file.c_str(), 12);
        if (!font) return false;
        const bool has = TTF_GlyphIsProvided32(font, c) != 0;
        TTF_CloseFont(font);
        return has;
    }
};

TEST_F(FontMatch, FamilyAndStylePickThatFace) {
    EXPECT_EQ(fileName(platform::matchFontFile("DejaVu Serif:bold")), "dejavuserif-bold.ttf");
    EXPECT_EQ(fileName(platform::matchFontFile("DejaVu Sans")), "dejavusans.ttf");
}

TEST_F(FontMatch, JapaneseFamilyCoversJapanese) {
    const std::string file = platform::matchFontFile("IPAGothic:lang=ja", "ja");
    ASSERT_FALSE(file.empty()) << "no Japanese font; install fonts-ipafont-gothic";
    EXPECT_TRUE(hasGlyph(file, 0x3042)) << file;  // あ
}

TEST_F(FontMatch, AMissingFamilyGivesAnyFontOfTheLanguage) {
    const std::string file = platform::matchFontFile("No Such Family Anywhere:lang=ja", "ja");
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(hasGlyph(file, 0x65E5)) << file;  // 日
}

}  // namespace
