/*
 * Turns a sprite into a button: each update tests the pointer against the scaled box, sets the
 * hover and click flags, picks the picture and runs the hover shake and pop. The sprite's own
 * update comes last, so these tests use the position from before the move. A click flag lasts
 * until the next update.
 */
#include "objects/Clickable.h"

#include <cmath>
#include <string>

#include "platform/DxLib.h"
#include "tx/Cache.h"
#include "tx/DxLib.h"
#include "tx/Input.h"
#include "tx/Utils.h"

namespace tx {

template class Pool<Clickable>;

// Five buttons at start-up, five more whenever all are in use.
Pool<Clickable> buttonPool(true);

namespace {

constexpr std::uint32_t clickDelayFrames = 5;
constexpr std::uint32_t latchAfterAge = 10;
constexpr float shakeStart = 10.0f;
constexpr float shakeDecay = 0.5f;
constexpr float popScale = 2.3f;
constexpr float popDecay = 0.12f;
constexpr float hoveredScale = 1.1f;
constexpr float restingScale = 1.0f;

}  // namespace

void Clickable::reset() {
    Obj::reset();
    static_cast<ClickableFields&>(*this) = ClickableFields{};
}

void Clickable::setImage(std::string_view name) {
    Obj::setImage(name);
    normalImage = image;
    std::string hoverName;
    hoverName.reserve(name.size() + 3);
    hoverName.append(name).append("_on");
    hoverImage = cache->getImage(hoverName);
    // With no hover picture both states share the normal one, so update() can swap without
    // checking.
    if (hoverImage == -1) hoverImage = normalImage;
}

void Clickable::update() {
    ++enabledFrames;
    const bool over = isMouseOver();
    if (over && !hovered) {
        hoverEntered = true;
        if (hoverSound != -1 && hoverEffect) {
            shake = shakeStart;
            scale = popScale;
            PlaySoundMem(hoverSound, DX_PLAYTYPE_BACK, 1);
        }
    } else {
        hoverEntered = false;
    }
    hovered = over;
    // age still holds its value from before this update.
    if (age > latchAfterAge) clicked = isClicked();
    image = hovered ? hoverImage : normalImage;
    if (hoverEffect) {
        if (shake != 0) {
            shake -= shakeDecay;
            if (shake < 0) shake = 0;
        }
        // Asked again: the pop has just widened the hit area.
        const float target = isMouseOver() ? hoveredScale : restingScale;
        // Scale only shrinks here: a pop from 2.3 settles at 1.1 in about ten updates, while a
        // button resting at 1.0 stays there when hovered.
        if (scale > target) {
            scale -= popDecay;
            if (scale < target) scale = target;
        }
    }
    Obj::update();
}

// The hit test reads x directly, so the shake moves the picture but not the clickable area.
float Clickable::getX() const {
    return static_cast<float>(x + shake * std::sin(static_cast<double>(age) * 0.5));
}

void Clickable::setDisabled(bool d) {
    // Enabling an already enabled button must not restart the click delay.
    if (disabled && !d) enabledFrames = 0;
    disabled = d;
}

// Half sizes are truncated and edges excluded: width 25 at scale 1, centred on 100, accepts 89 to
// 111.
bool Clickable::isMouseOver() {
    if (disabled) return false;
    const std::int32_t hw = toInt(width * scale / 2.0);
    const std::int32_t hh = toInt(height * scale / 2.0);
    const auto mx = static_cast<float>(input->mouseX());
    const auto my = static_cast<float>(input->mouseY());
    return x - static_cast<float>(hw) < mx && mx < x + static_cast<float>(hw) && y - static_cast<float>(hh) < my &&
           my < y + static_cast<float>(hh);
}

bool Clickable::isClicked() {
    // The fifth update after re-enabling is the first to accept a press.
    if (enabledFrames < clickDelayFrames) return false;
    if (!isMouseOver()) return false;
    return input->mouseLeft().pressed;
}

}  // namespace tx
