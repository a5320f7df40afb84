// A game crowded past what one frame can draw in its slot: CROWD particles
// (100,000 when not given) all over the screen, closed by Escape or the
// window's close button as the program's own scenes are.

#include <tx/engine.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

class CrowdScene : public tx::Scene {
public:
    explicit CrowdScene(int count) : count_(count) {}
    void init() override {
        for (int i = 0; i < count_; ++i) {
            tx::Obj* sprite = tx::objPool.acquire();
            sprite->reset();
            sprite->layer = 2;
            sprite->blendMode = tx::DX_BLENDMODE_ALPHA;
            sprite->setImage("ptcl");
            sprite->x = static_cast<float>(i * 37 % 800);
            sprite->y = static_cast<float>(i * 53 % 600);
        }
        tx::consoleLine("crowd: %d sprites", count_);
    }
    std::int32_t update() override { return stepCloseSequence(countdown_) ? 1 : 0; }
    void cleanup() override {}

private:
    int count_;
    std::int32_t countdown_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
    tx::GameSetup setup;
    setup.windowTitle = "crowd";
    setup.firstScene = [](const tx::Options& options) {
        const int count = options.operand.empty() ? 100000 : std::atoi(options.operand.c_str());
        return std::make_unique<CrowdScene>(count);
    };
    setup.operand = {"CROWD", "how many sprites", nullptr};
    return tx::run(argc, argv, setup);
}
