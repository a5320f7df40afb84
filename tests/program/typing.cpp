// A text field and nothing else: what is typed shows in it, Backspace takes
// the last character away, Return says the line on standard output and
// empties the field, Escape quits. UTF-8, and its replays keep the keys, so
// a recorded line comes back the same when the recording plays.

#include <tx/engine.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

class TypingScene : public tx::Scene {
public:
    void init() override {
        field_ = tx::objPool.acquire();
        field_->reset();
        field_->x = 40;
        field_->y = 200;
        field_->layer = 5;
        tx::consoleLine("typing: ready");
    }
    std::int32_t update() override {
        if (tx::input->keyEscape().pressed || tx::GetWindowUserCloseFlag(1) != 0) return 0;
        const std::string_view typed = tx::input->typed();
        const bool erase = tx::input->key(tx::Key::Backspace).pressed && !line_.empty();
        if (!typed.empty() || erase) {
            line_ += typed;
            if (erase) line_.erase(tx::lastCharacter(line_));
            field_->setText(line_, 0, 24);
        }
        if (tx::input->key(tx::Key::Return).pressed) {
            tx::consoleLine("typing: [%s]", line_.c_str());
            line_.clear();
            field_->setText(line_, 0, 24);
        }
        return 1;
    }
    void cleanup() override {}

private:
    tx::Obj* field_ = nullptr;
    std::string line_;
};

}  // namespace

int main(int argc, char** argv) {
    tx::GameSetup setup;
    setup.windowTitle = "typing";
    setup.firstScene = [](const tx::Options&) { return std::make_unique<TypingScene>(); };
    setup.textEncoding = tx::TextEncoding::Utf8;
    setup.replayKeys = true;
    return tx::run(argc, argv, setup);
}
