// Art that points one way turns round in right-to-left languages.
#include "game/presentation/ui_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/presentation/ui_style.h"
#include "game/ui/ui_widget_info.h"

namespace popfall {
namespace {

// An empty optional means the art has no direction, so a caller keeps the picture it has. The turn
// is its own inverse: the "@mirrored" ending is added when absent and dropped when present, so
// "UI/Switch/Off@mirrored" goes back to "UI/Switch/Off".
TEST(MirroredArt, OneWayArtTurnsBothWaysAndTheRestStays) {
  const struct {
    const char* path;
    std::optional<std::string> turned;
  } cases[] = {
      {"UI/Switch/On", "UI/Switch/On@mirrored"},
      {"UI/Switch/Off@mirrored", "UI/Switch/Off"},
      {"UI/Icons/ArrowLeft", "UI/Icons/ArrowLeft@mirrored"},
      {"UI/Icons/Back", "UI/Icons/Back@mirrored"},
      {"UI/Icons/Star", std::nullopt},  // points nowhere
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(MirroredArt(c.path), c.turned) << c.path;
  // Only one-way art has a mirrored picture.
  EXPECT_FALSE(MakeUIArt("UI/Icons/Star@mirrored"));
  EXPECT_FALSE(MakeUIArt("UI/Icons/Nothing@mirrored"));
}

// Where a switch's knob sits: the mean x of its near-white pixels, as a fraction of the width.
float KnobAt(const engine::Image& art) {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < art.height; ++y)
    for (int x = 0; x < art.width; ++x)
      if (const engine::Color c = art.Get(x, y); c.a > 0.9f && c.r > 0.85f && c.g > 0.85f && c.b > 0.85f) {
        // Columns are summed as pixel indices and divided by the width at the end. Near-white
        // pixels in columns 70 to 79 of a picture 100 wide have a mean of 74.5 and give 0.745.
        sum += x;
        ++n;
      }
  // With no near-white pixel there is nothing to average, so -1 stands for "no knob" and the
  // division by zero is avoided. A real result lies from 0 to just below 1, so the two cannot be
  // confused.
  return n ? static_cast<float>(sum / n / art.width) : -1;
}

// WCAG's relative luminance and contrast ratio.
double Luminance(const engine::Color& c) {
  // Undoes the sRGB curve for one channel given as a fraction from 0 to 1: a straight line near
  // black, a power curve above it. The weights below apply to linear light, so they must come
  // after this step.
  auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double Contrast(const engine::Color& a, const engine::Color& b) {
  const double la = Luminance(a), lb = Luminance(b);
  // The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
  // give 1, and black against white gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The store lists the power-ups on light cards: most of each icon must stand
// out from the card (a pale band may not), not only its outline.
TEST(PowerUpIcons, EachStandsOutOnALightCard) {
  for (const char* path : {"UI/Icons/BlackHole", "UI/Icons/Rainbow", "UI/Icons/Gatling"}) {
    const std::optional<engine::Image> art = MakeUIArt(path);
    ASSERT_TRUE(art) << path;
    // Pixels at half opacity or less are left out of both counts, so the clear background and
    // faint edges do not weigh on the share.
    int drawn = 0, standing = 0;
    for (int y = 0; y < art->height; ++y)
      for (int x = 0; x < art->width; ++x)
        if (const engine::Color c = art->Get(x, y); c.a > 0.5f) {
          ++drawn;
          // The comparison adds 1 or 0. Contrast looks at the red, green and blue values alone, so
          // a half-clear pixel is judged as if it were solid.
          standing += Contrast(c, ui_style::CARD) >= 1.5;
        }
    // Guards the share tested next: a few dark specks would pass it with ease. A 100 by 100 icon
    // needs more than 1000 drawn pixels.
    ASSERT_GT(drawn, art->width * art->height / 10) << path << ": too little drawn to read at a glance";
    // Multiplying before dividing keeps the whole-number rounding small: 1000 drawn pixels give a
    // bound of 666, so at least 667 must stand out.
    EXPECT_GT(standing, drawn * 2 / 3) << path << ": " << standing << " of " << drawn << " pixels stand out from the card";
  }
}

// Checks the pixels themselves, since a path that resolves does not show that its picture was
// turned. The plain pair is tested too, which fixes on as right and off as left.
TEST(MirroredArt, AMirroredSwitchHasItsKnobAtTheOtherEnd) {
  const struct {
    const char* path;
    bool knobRight;
  } cases[] = {
      {"UI/Switch/On", true},
      {"UI/Switch/On@mirrored", false},
      {"UI/Switch/Off", false},
      {"UI/Switch/Off@mirrored", true},
  };
  for (const auto& c : cases) {
    const std::optional<engine::Image> art = MakeUIArt(c.path);
    ASSERT_TRUE(art) << c.path;
    const float knob = KnobAt(*art);
    // Has to come before the side check: the -1 of a missing knob is not above 0.5 and would pass
    // as a knob on the left.
    ASSERT_GE(knob, 0) << c.path << ": no knob";
    EXPECT_EQ(knob > 0.5f, c.knobRight) << c.path << ": knob at " << knob;
  }
}

TEST(MirroredArt, MirroredArrowsAreTheArrowsFlipped) {
  for (const char* path : {"UI/Icons/ArrowLeft", "UI/Icons/Back"}) {
    SCOPED_TRACE(path);
    const std::optional<engine::Image> art = MakeUIArt(path);
    const std::optional<engine::Image> turned = MakeUIArt(std::string(path) + "@mirrored");
    ASSERT_TRUE(art && turned);
    // Equal sizes come first because the loop below uses the plain picture's bounds to read both
    // pictures.
    ASSERT_EQ(turned->width, art->width);
    ASSERT_EQ(turned->height, art->height);
    // Samples every seventh pixel each way to keep the test quick. Column x must equal column
    // width - 1 - x of the plain art, so in a picture 64 wide column 0 is compared with column 63.
    // The assertion ends the test at the first difference.
    for (int y = 0; y < art->height; y += 7)
      for (int x = 0; x < art->width; x += 7) ASSERT_EQ(turned->Get(x, y), art->Get(art->width - 1 - x, y)) << x << "," << y;
  }
}

// Builds a row with two children that differ in their mirror flag, then runs the pass on the row
// alone, so both results depend on it walking down to the children.
TEST(MirroredArt, TheRightToLeftPassTurnsOneWayArtAndTurnsItBack) {
  engine::Engine engine;
  engine::GameObject* root = engine.world().CreateObject("Row");
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<UIWidgetInfo>();
  engine::GameObject* toggle = engine.world().CreateObject("Toggle", root);
  toggle->AddComponent<engine::RectTransform>();
  toggle->AddComponent<UIWidgetInfo>();
  auto* image = toggle->AddComponent<engine::UIImage>();
  image->SetSprite("UI/Switch/On");
  engine::GameObject* kept = engine.world().CreateObject("Kept", root);
  kept->AddComponent<engine::RectTransform>();
  kept->AddComponent<UIWidgetInfo>()->mirror = false;  // laid out the same in every language
  auto* keptImage = kept->AddComponent<engine::UIImage>();
  keptImage->SetSprite("UI/Icons/ArrowLeft");

  MirrorWidgets(*root);
  EXPECT_EQ(image->sprite(), "UI/Switch/On@mirrored");
  EXPECT_EQ(keptImage->sprite(), "UI/Icons/ArrowLeft");
  // The pass toggles and does not set a direction: a second run restores the first sprite. Code
  // that calls it must therefore count its runs, as one extra turns the art the wrong way.
  MirrorWidgets(*root);
  EXPECT_EQ(image->sprite(), "UI/Switch/On");
}

}  // namespace
}  // namespace popfall
