// The bubble colours: base, shadow and highlight per colour, and the aim line's tint.
#pragma once

#include "engine/core/math.h"
#include "game/core/ball_types.h"

namespace popfall {

struct BubbleShades {
  engine::Color base, dark, light;
};

constexpr bool IsPlainColor(BallColors c) { return c >= BallColors::Red && c <= BallColors::Pink; }

// Any value has shades: specials have their own, anything else is a neutral grey.
BubbleShades ShadesOf(BallColors color);
// The aim line's dots: the bubble's colour lifted towards white so it reads on the dark field.
engine::Color AimColorOf(BallColors color);

}  // namespace popfall
