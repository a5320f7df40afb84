#pragma once
// Three button pictures thrown across a dimmed background, each leaving an
// afterimage every frame.

#include <array>
#include <cstdint>

#include "scenes/Scene.h"

namespace tx {
class Obj;
}

namespace tx::shots {

class AfterimageShowcase : public Scene {
public:
    std::int32_t update() override;
    void init() override;
    void cleanup() override {}

private:
    std::array<Obj*, 3> movers_{};
    std::int32_t frame_ = 0;
};

}  // namespace tx::shots
