// Gradient backgrounds with soft floating bubbles, one palette per screen.
#include "game/presentation/background_art.h"

#include <array>
#include <string>

#include "engine/res/resources.h"
#include "engine/time/random.h"
#include "game/core/static_strings.h"
#include "game/core/ui_types.h"

namespace popfall {

namespace {

constexpr int WIDTH = 270;  // a quarter of the canvas; the sprite is scaled to the screen
constexpr int HEIGHT = 480;

struct Palette {
  BackgroundIDs id;
  engine::Color top, bottom, bubbles;
};

constexpr std::array<Palette, 4> PALETTES = {{
    {BackgroundIDs::MainMenu, engine::Color::Rgb(0x2b1b5a), engine::Color::Rgb(0x0d6e8c), engine::Color::Rgb(0x9fe8ff, 0.18f)},
    {BackgroundIDs::Loading, engine::Color::Rgb(0x14102e), engine::Color::Rgb(0x3a1f6b), engine::Color::Rgb(0xd9b8ff, 0.15f)},
    {BackgroundIDs::EOR, engine::Color::Rgb(0x4a1242), engine::Color::Rgb(0xc2572f), engine::Color::Rgb(0xffe0a0, 0.2f)},
    {BackgroundIDs::Unlock, engine::Color::Rgb(0x0f3b2e), engine::Color::Rgb(0x59b36b), engine::Color::Rgb(0xf2ffd0, 0.2f)},
}};

engine::Image Paint(const Palette& palette, uint64_t seed) {
  engine::Image image(WIDTH, HEIGHT);
  engine::paint::VerticalGradient(image, palette.top, palette.bottom);
  // Its own generator, so the art never moves the game's random sequence.
  engine::Random random(seed);
  // Soft, unlit glows rather than shiny discs: nothing in the backdrop may read as a bubble in play.
  engine::Color glow = palette.bubbles.WithAlpha(palette.bubbles.a * 0.45f);
  for (int i = 0; i < 18; ++i) {
    engine::Vec2 centre{random.Range(0.0f, float(WIDTH)), random.Range(0.0f, float(HEIGHT))};
    float radius = random.Range(5.0f, 26.0f);
    engine::paint::Disc(image, centre, radius, glow, static_cast<int>(radius * 0.7f) + 2);
  }
  return image;
}

}  // namespace

std::optional<engine::Image> MakeBackgroundArt(std::string_view path) {
  if (path == StaticStrings::Resources::AbilityBackgroundTintable) {
    // White, so the ability's tint gives it its colour.
    Palette tintable{BackgroundIDs::None, engine::Color::White().WithAlpha(0.35f), engine::Color::White().WithAlpha(0.05f),
                     engine::Color::White().WithAlpha(0.2f)};
    return Paint(tintable, 99);
  }
  std::string_view prefix = StaticStrings::Resources::Backgrounds;
  if (!path.starts_with(prefix)) return std::nullopt;
  auto id = EnumNames<BackgroundIDs>::Parse(path.substr(prefix.size()));
  for (const Palette& palette : PALETTES)
    if (id && palette.id == *id) return Paint(palette, static_cast<uint64_t>(palette.id) + 1);
  return std::nullopt;
}

void RegisterBackgroundArt(engine::Resources& resources) {
  resources.RegisterFactory(std::string(StaticStrings::Resources::Backgrounds), MakeBackgroundArt);
  resources.RegisterFactory(std::string(StaticStrings::Resources::AbilityBackgrounds), MakeBackgroundArt);
}

}  // namespace popfall
