#pragma once
// What a sprite, a button or a scene needs around it in a test: the double as
// the platform, a started draw queue, the program's globals and its base
// folder, with the diagnostic lines and the lines on standard error
// collected. Fixtures derive from it and call its SetUp first; the engine
// is reset around every case anyway (FreshEngine.h).

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/support/ConsoleCapture.h"
#include "tests/support/FakePlatform.h"
#include "tx/DxLib.h"
#include "tx/Utils.h"

namespace fake {

class EngineStage : public ::testing::Test {
protected:
    explicit EngineStage(std::string base = "C:\\game\\") : base_(std::move(base)) {}

    void SetUp() override {
        tx::dxInit();
        tx::createGlobals();
        tx::baseDir = base_;
    }

    // The place of a data file, as the program names it: dataPath("img", "face.png").
    std::string dataPath(const std::string& folder, const std::string& file) const {
        return base_ + "data\\" + folder + "\\" + file;
    }
    void addImage(const std::string& name, int w, int h) { fake->addImage(dataPath("img", name + ".png"), w, h); }

    FakePlatformScope fake;
    ConsoleCapture console;
    ErrorCapture errors;

private:
    std::string base_;
};

}  // namespace fake
