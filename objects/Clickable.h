#pragma once
// A sprite that knows whether the pointer is over it and whether it was clicked.

#include <cstdint>
#include <string_view>

#include "objects/Obj.h"

namespace tx {

// A button's own fields with their defaults, beside the sprite's: what a new
// button holds and what reset() gives back, written only here.
struct ClickableFields {
    std::uint32_t enabledFrames = 0;
    std::int32_t hoverSound = -1;
    bool clicked = false;
    bool hoverEffect = false;
    bool hovered = false;
    bool disabled = false;
    bool hoverEntered = false;
    std::int32_t hoverImage = -1;
    std::int32_t normalImage = -1;
    float shake = 0;

    friend bool operator==(const ClickableFields&, const ClickableFields&) = default;
};

class Clickable : public Obj, public ClickableFields {
public:
    void reset() override;
    void setImage(std::string_view name) override;
    void update() override;
    float getX() const override;
    float getY() const override { return y; }
    virtual void setDisabled(bool d);
    virtual bool isMouseOver();
    virtual bool isClicked();
};

// Made once, in objects/Clickable.cpp.
extern template class Pool<Clickable>;

extern Pool<Clickable> buttonPool;

}  // namespace tx
