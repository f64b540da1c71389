// Bubble shades chosen to stay apart for the common kinds of colour blindness (the symbols carry the rest).
#include "game/presentation/bubble_palette.h"

namespace popfall {

using engine::Color;

// Looks up three fixed shades for a bubble colour and derives the aim line's tint from the first
// of them. The values in each row are in the order of BubbleShades: base, dark, light. Nothing is
// stored, so the bubble painters can ask for shades at every pixel.
BubbleShades ShadesOf(BallColors color) {
  switch (color) {
    case BallColors::Red: return {Color::Rgb(0xe8383d), Color::Rgb(0x8c1224), Color::Rgb(0xff9a8a)};
    case BallColors::Yellow: return {Color::Rgb(0xffc928), Color::Rgb(0xb86b00), Color::Rgb(0xfff2a0)};
    case BallColors::Green: return {Color::Rgb(0x3fc45a), Color::Rgb(0x11692f), Color::Rgb(0xb4f5a4)};
    case BallColors::Blue: return {Color::Rgb(0x2f8cff), Color::Rgb(0x0d3c9c), Color::Rgb(0xa8dcff)};
    case BallColors::Purple: return {Color::Rgb(0x9a4ef0), Color::Rgb(0x45168f), Color::Rgb(0xd9b8ff)};
    case BallColors::Pink: return {Color::Rgb(0xff6fc4), Color::Rgb(0xa8236e), Color::Rgb(0xffc8ea)};
    case BallColors::Null: return {Color::Rgb(0x5d6470), Color::Rgb(0x22262e), Color::Rgb(0xb9c0cc)};
    case BallColors::Infected: return {Color::Rgb(0x7bd13a), Color::Rgb(0x3c1a5e), Color::Rgb(0xe4ff9c)};
    case BallColors::WhiteHole: return {Color::Rgb(0xe9f1ff), Color::Rgb(0x7f8fbf), Color::Rgb(0xffffff)};
    case BallColors::Glitch: return {Color::Rgb(0x31e6d8), Color::Rgb(0x2a1f5c), Color::Rgb(0xff5ad1)};
    // Random has no row and ends here too: its bubble is mixed from the six plain colours, but its
    // ghost and its aim tint come out grey.
    default: return {Color::Rgb(0xa0a4ac), Color::Rgb(0x50545c), Color::Rgb(0xe0e4ea)};
  }
}

Color AimColorOf(BallColors color) {
  const Color base = ShadesOf(color).base;
  // Moves each channel 35% of the way to white: a channel at 47 of 255 ends near 120.
  return Color::Lerp(base, Color::White(), 0.35f);
}

}  // namespace popfall
