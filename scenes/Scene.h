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

    // While the door closes: the program ends when it is shut.
    bool closing() const { return closing_; }
    // A close request the next update will act on: Escape gone down since
    // the input was read, or the window's close button. Notes the platform's
    // messages to see it, acting on none; only a scene that runs the close
    // sequence has one.
    bool closeWaiting();

protected:
    // Escape or the window's close button plays the door sound and starts a
    // countdown of 80 updates (-1 = none pending); requests while it runs are
    // ignored. False in the update in which it runs out: the program ends.
    bool stepCloseSequence(std::int32_t& closeCountdown);

private:
    bool closing_ = false;
    bool closes_ = false;  // runs the close sequence
};

}  // namespace tx
