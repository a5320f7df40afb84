// A small game on the engine: a ball crossing the window, a button that
// chimes when clicked, a line typed out letter by letter; Escape quits.

#include <tx/engine.h>

#include <cstdint>
#include <memory>

// guide: scene
class HelloScene : public tx::Scene {
public:
    void init() override {
        ball = tx::objPool.acquire();
        ball->reset();
        ball->setImage("ball");  // hello_data/img/ball.png
        ball->x = 40;
        ball->y = 100;
        ball->vx = 3;  // pixels per frame; the pool moves it
        ball->layer = 2;
        ball->blendMode = tx::DX_BLENDMODE_ALPHA;

        text = tx::objPool.acquire();
        text->reset();
        text->x = 40;
        text->y = 280;
        text->layer = 5;
        text->setText("Hello from tx! Click the button; Escape quits.", 3, 20);

        button = tx::buttonPool.acquire();
        button->reset();
        button->x = 320;
        button->y = 200;
        button->layer = 3;
        button->blendMode = tx::DX_BLENDMODE_ALPHA;
        button->setImage("button");  // and "button_on" under the pointer
        click = tx::cache->getSound("click.wav");
    }

    std::int32_t update() override {
        if (tx::input->keyEscape().pressed || tx::GetWindowUserCloseFlag(1) != 0) return 0;
        if (ball->x < 24 || ball->x > tx::screenWidth - 24) ball->vx = -ball->vx;
        if (button->clicked) {
            tx::PlaySoundMem(click, tx::DX_PLAYTYPE_BACK);
            tx::consoleLine("hello: clicked");
        }
        return 1;
    }

    void cleanup() override {
        ball->release();
        text->release();
        button->release();
    }

private:
    tx::Obj* ball = nullptr;
    tx::Obj* text = nullptr;
    tx::Clickable* button = nullptr;
    int click = -1;
};
// guide: end

// guide: main
int main(int argc, char** argv) {
    tx::GameSetup setup;
    setup.firstScene = [](const tx::Options&) { return std::make_unique<HelloScene>(); };
    setup.version = "1.0";  // --version prints "hello 1.0"
    setup.windowTitle = "Hello, tx";
    setup.dataDirectory = "hello_data";  // beside the program
    setup.windowWidth = 640;
    setup.windowHeight = 360;
    return tx::run(argc, argv, setup);
}
// guide: end
