#pragma once
// One picture four times in a grid: as it is, and at three ages of its burst.

#include <array>
#include <cstdint>

#include "scenes/Scene.h"

namespace tx {
class Obj;
}

namespace tx::shots {

class BurstShowcase : public Scene {
public:
    std::int32_t update() override;
    void init() override;
    void cleanup() override {}

private:
    std::array<Obj*, 4> pictures_{};
    std::int32_t frame_ = 0;
};

}  // namespace tx::shots
