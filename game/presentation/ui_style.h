// The one look of every screen: colours, type sizes, control sizes and motion,
// in one place so that screens built at different times look like one game.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace popfall::ui_style {

// Canvas and the bands the HUD may cover during play.
inline constexpr float CANVAS_W = 1080, CANVAS_H = 1920;
inline constexpr float SAFE_X = 48, SAFE_Y = 64;
inline constexpr float HUD_TOP_BAND = 260, HUD_BOTTOM_BAND = 300;

// Type, canvas px.
inline constexpr float TEXT_DISPLAY = 96, TEXT_TITLE = 72, TEXT_HEADING = 56, TEXT_BODY = 44, TEXT_CAPTION = 36;
// A label shrinks to this share of its size before it wraps or ends in an ellipsis.
inline constexpr float TEXT_MIN_FIT = 0.8f;

// Colours.
inline constexpr engine::Color CARD = engine::Color::Rgb(0xF7F4FB);
inline constexpr engine::Color CARD_RIM = engine::Color::Rgb(0xC9C2DA);
// A row of a list on a card (a setting, a statistic): a shade under the card.
inline constexpr engine::Color ROW = engine::Color::Rgb(0xECE7F4);
inline constexpr engine::Color SHADOW = engine::Color::Rgb(0x0A0818, 0.35f);
inline constexpr engine::Color GLASS = engine::Color::Rgb(0x1E1B33, 0.88f);
inline constexpr engine::Color GLASS_RIM = engine::Color::Rgb(0x4A4470, 0.9f);
inline constexpr engine::Color TEXT_ON_CARD = engine::Color::Rgb(0x2A2540);
inline constexpr engine::Color TEXT_ON_GLASS = engine::Color::Rgb(0xFFFFFF);
inline constexpr engine::Color TEXT_MUTED = engine::Color::Rgb(0x6B6585);
inline constexpr engine::Color GOLD = engine::Color::Rgb(0xFFC83D);
inline constexpr engine::Color GO = engine::Color::Rgb(0x3CCB7F);
inline constexpr engine::Color DANGER = engine::Color::Rgb(0xFF5A5F);
// The accent until a character's palette colour is set on the screens.
inline constexpr engine::Color ACCENT = engine::Color::Rgb(0x7B5CFF);
inline constexpr engine::Color BAR_TRACK = engine::Color::Rgb(0x0E0C1E, 0.7f);
inline constexpr float DARKEN_ALPHA = 0.55f;

// Controls.
inline constexpr float TOUCH_MIN = 120, TOUCH_GAP = 24;
// Between the rows of a list on a card.
inline constexpr float LIST_GAP = 20;
inline constexpr float BUTTON_H = 140, BUTTON_TEXT = 52, BUTTON_PRESS_DROP = 6, BUTTON_LIP = 10;
inline constexpr float ICON_BUTTON = 120;
inline constexpr float BAR_H = 28, BAR_EASE_SECONDS = 0.25f;
inline constexpr float BADGE = 64, BADGE_TEXT = 36;
inline constexpr float CORNER = 12, CARD_CORNER = 36, RIM = 4, STROKE = 6, SHADOW_OFFSET = 10;

// Motion (real time).
inline constexpr float PANEL_ON_SECONDS = 0.25f, PANEL_OFF_SECONDS = 0.18f;
inline constexpr float PANEL_ON_SCALE = 0.92f, PANEL_OFF_SCALE = 0.96f;
inline constexpr float DARKEN_SECONDS = 0.2f;
inline constexpr float COUNT_SECONDS = 0.6f, COUNT_MAX_SECONDS = 1.5f;

// The contrast of two opaque colours, 1 to 21 (body text wants 4.5, large text 3).
inline float ContrastRatio(engine::Color a, engine::Color b) {
  auto channel = [](float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
  auto luminance = [&](engine::Color c) {
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
  };
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Darkens a colour by a share (0.1 = 10 %), keeping its opacity.
inline engine::Color Darker(engine::Color c, float share) {
  return {c.r * (1 - share), c.g * (1 - share), c.b * (1 - share), c.a};
}

}  // namespace popfall::ui_style
