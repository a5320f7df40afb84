#pragma once
// What the main loop runs: one current scene, ticked once per frame.

#include <cstdint>
#include <memory>

namespace tx {

class Scene {
public:
    virtual ~Scene() = default;
    // Pumps the platform's messages and runs update: 0 stops the program.
    virtual std::int32_t tick();
    virtual std::int32_t update() = 0;
    virtual void init() = 0;
    virtual void cleanup() = 0;

    // The scene to switch to; null = stay. Handed over already initialised.
    std::unique_ptr<Scene> nextScene;
};

}  // namespace tx
