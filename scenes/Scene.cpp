#include "scenes/Scene.h"

#include "platform/DxLib.h"

namespace tx {

std::int32_t Scene::tick() {
    if (ProcessMessage() != 0) return 0;
    return update();
}

}  // namespace tx
