// The generated figures: fourteen different silhouettes with every part and
// face, the animation state machine, and the flash and blackout fills.
#include <gtest/gtest.h>

#include <array>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/presentation/figure_art.h"
#include "game/presentation/figure_motion.h"
#include "game/presentation/player_character.h"

namespace popfall {
namespace {

// Renders the generated figures to coarse coverage masks, checks which art paths resolve, and
// drives a live figure through its animation states and colour fills. The still checks need no
// engine: they read part images, placements and poses straight from the art and motion functions.
// The live checks share a fixture that owns an engine, hangs one figure on a parent object and
// advances it in ticks of a sixtieth of a second. Triggers, flags and fills are set between runs
// of ticks, and the state name, fill phase and fill colour are read back afterwards.
constexpr int GRID_W = 50, GRID_H = 65;
using Mask = std::array<bool, GRID_W * GRID_H>;

// Where a figure at rest covers its box, sampled on a coarse grid from the painted parts.
Mask SilhouetteOf(Characters c) {
  // The mask is a union: a cell is set as soon as one part covers it, so the order of the parts
  // does not matter and overlaps count once.
  Mask mask{};
  for (FigurePart part : FIGURE_PARTS) {
    const auto place = FigurePartPlaceOf(c, part);
    const auto image = MakeFigureArt(FigurePartPath(c, part));
    // Placement and image must be present or absent together. A figure may lack a part, which is
    // then skipped, but a part with only one of the two is a failure.
    EXPECT_EQ(place.has_value(), image.has_value()) << ToString(c) << " part " << static_cast<int>(part);
    if (!image || !place) continue;
    for (int gy = 0; gy < GRID_H; ++gy)
      for (int gx = 0; gx < GRID_W; ++gx) {
        // Samples the middle of each grid cell in figure units, then maps that point into the
        // part's own pixels through its placement rectangle. With 50 columns, column 0 samples at
        // one hundredth of the figure's width.
        const float fx = (gx + 0.5f) * FIGURE_WIDTH / GRID_W, fy = (gy + 0.5f) * FIGURE_HEIGHT / GRID_H;
        const int px = static_cast<int>((fx - place->rect.x) / place->rect.w * image->width);
        const int py = static_cast<int>((fy - place->rect.y) / place->rect.h * image->height);
        if (px < 0 || py < 0 || px >= image->width || py >= image->height) continue;
        // Only alpha is read, so two figures that differ merely in colour give identical masks.
        // More than half opaque counts as covered, which leaves faint antialiased edges out.
        if (image->Pixel(px, py)[3] > 128) mask[gy * GRID_W + gx] = true;
      }
  }
  return mask;
}

TEST(CharacterFigure, FourteenFiguresDifferInShapeNotOnlyColour) {
  std::array<Mask, 14> masks{};
  for (int i = 0; i < 14; ++i) {
    const auto c = static_cast<Characters>(i);
    ASSERT_TRUE(HasFigure(c));
    masks[i] = SilhouetteOf(c);
    for (FigureFace face : FIGURE_FACES)
      EXPECT_TRUE(MakeFigureArt(FigurePartPath(c, FigurePart::Face, face))) << ToString(c);
    const auto portrait = MakeFigureArt(FigurePortraitPath(c));
    ASSERT_TRUE(portrait) << ToString(c);
    EXPECT_EQ(portrait->Pixel(0, 0)[3], 0) << "a portrait is cut round";
  }
  for (int a = 0; a < 14; ++a)
    for (int b = a + 1; b < 14; ++b) {
      // Overlap is the cells both figures cover divided by the cells either covers. Two masks of
      // 1000 cells sharing 850 give 850 / 1150, about 0.74, and pass; sharing 900 gives 900 /
      // 1100, about 0.82, and fails. Without the casts to float the integer division would give 0
      // for all but identical masks.
      int both = 0, either = 0;
      for (size_t k = 0; k < masks[a].size(); ++k) {
        both += masks[a][k] && masks[b][k];
        either += masks[a][k] || masks[b][k];
      }
      EXPECT_LT(static_cast<float>(both) / static_cast<float>(either), 0.8f)
          << ToString(static_cast<Characters>(a)) << " and " << ToString(static_cast<Characters>(b))
          << " have nearly the same outline";
    }
}

// The paths go wrong in different places: an enumerator that is no character, an unknown part, a
// missing part, an unknown face, an unknown name and an empty one. Each must yield an empty result
// rather than a substitute image.
TEST(CharacterFigure, PathsThatNameNoFigureGiveNothing) {
  for (const char* path : {"Characters/Figures/NONE/Body", "Characters/Figures/Tavik/Tail", "Characters/Figures/Tavik",
                           "Characters/Figures/Tavik/Face_Grin", "Characters/Figures/Nobody/Head",
                           "Characters/Portraits/Portrait_NUM_CHARACTERS", "Characters/Portraits/Portrait_"})
    EXPECT_FALSE(MakeFigureArt(path)) << path;
  EXPECT_FALSE(HasFigure(Characters::NONE));
  EXPECT_FALSE(FigurePartPlaceOf(Characters::Pomble, FigurePart::Back)) << "a blob has nothing behind it";
}

// Between two of its poses a figure draws the same frame, which the window need not paint again;
// at 60 frames a second a loop steps at most 15 times a second and a one-shot 30, and each still moves.
TEST(CharacterFigure, EachStateStepsAtItsPoseRateAndStillMoves) {
  for (const engine::AnimState& state : FigureAnimatorController()->states) {
    const float rate = state.loop ? 15.0f : 30.0f;
    // A state is sampled once per frame over its whole duration. A two second loop gives 120
    // frames and may change pose at most 31 times (15.5 a second) and at least 15 times (7.5 a
    // second).
    const int frames = static_cast<int>(state.duration * 60);
    int changes = 0;
    FigurePose last = PoseAt(state.name, 0);
    for (int frame = 1; frame <= frames; ++frame) {
      const FigurePose pose = PoseAt(state.name, static_cast<float>(frame) / 60 / state.duration);
      // The count depends on PoseAt returning exactly equal poses between steps; a pose that
      // drifted slightly on each frame would count as 60 changes a second.
      changes += pose == last ? 0 : 1;
      last = pose;
    }
    const float perSecond = static_cast<float>(changes) / state.duration;
    EXPECT_LE(perSecond, rate + 0.5f) << state.name;
    EXPECT_GE(perSecond, rate / 2) << state.name << " hardly moves";
  }
}

// The engine is declared first because the initialiser of the parent uses its world, and members
// are initialised in declaration order. If no figure is made, the fatal assertion in SetUp keeps
// the test body from running with a null pointer.
struct FigureRig : ::testing::Test {
  engine::Engine engine;
  engine::GameObject* parent = engine.world().CreateObject("Spot");
  PlayerCharacter* figure = nullptr;
  void SetUp() override {
    parent->AddComponent<engine::RectTransform>();
    figure = MakeFigure(*parent, Characters::Brakk);
    ASSERT_NE(figure, nullptr);
  }
  void Run(float seconds) {
    // Adding a half rounds to the nearest whole tick, so a product such as 5.9999 still gives 6
    // ticks instead of being cut to 5.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine.Tick(1.0f / 60);
  }
  std::string_view State() const { return figure->anim()->CurrentStateName(); }
};

TEST_F(FigureRig, TriggersPlayOnceAndComeBackToIdleWhileFailingHoldsItsOwnLoop) {
  Run(0.1f);
  EXPECT_EQ(State(), "Idle");
  figure->anim()->SetTrigger("GoodMove");
  Run(0.1f);
  EXPECT_EQ(State(), "GoodMove");
  EXPECT_EQ(PoseAt(State(), figure->anim()->NormalizedTime()).face, FigureFace::Happy);
  Run(1.0f);
  EXPECT_EQ(State(), "Idle");

  // Unlike a trigger, the bool stays set until cleared. That is why the bad move below returns to
  // Failing, and why Idle comes back only once the flag is false.
  figure->anim()->SetBool(FIGURE_FAILING, true);
  Run(0.1f);
  EXPECT_EQ(State(), "Failing");
  figure->anim()->SetTrigger("BadMove");
  Run(0.1f);
  EXPECT_EQ(State(), "BadMove");
  Run(1.2f);
  EXPECT_EQ(State(), "Failing") << "still near the line after the bad shot";
  figure->anim()->SetBool(FIGURE_FAILING, false);
  Run(0.1f);
  EXPECT_EQ(State(), "Idle");

  figure->anim()->SetTrigger("GameOver");
  // Three seconds is far longer than the good and bad moves need to return by themselves, so a
  // state still reading GameOver is being held. The Idle trigger then releases it.
  Run(3);
  EXPECT_EQ(State(), "GameOver") << "the end of a round holds its pose";
  figure->anim()->SetTrigger("Idle");
  Run(0.1f);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(FigureRig, FlashWalksItsWholeCurveWhateverItsDuration) {
  // The keys span two seconds of curve time, but Flash squeezes them into half a second. After
  // 0.25 s the curve is at time 1, where its value is 1.
  figure->flashCurve = engine::Track<float>().Key(0, 0).Key(1, 1).Key(2, 0.25f);
  figure->Flash(0.5f);
  Run(0.25f);
  EXPECT_NEAR(figure->FillPhase(), 1.0f, 0.05f) << "half-way through the time is half-way along the curve";
  Run(0.5f);
  EXPECT_FLOAT_EQ(figure->FillPhase(), 0.25f) << "the phase stays where the curve ends";
  EXPECT_EQ(figure->FillColor(), engine::Color::White());

  // Here the curve runs in its own seconds: 0.2 s reaches the key of value 1, and by 0.5 s the
  // flash is over. The phase is then 0, not the last key's 0.5.
  figure->FlashWithCurve(engine::Track<float>().Key(0, 0).Key(0.2f, 1).Key(0.4f, 0.5f));
  Run(0.2f);
  EXPECT_NEAR(figure->FillPhase(), 1.0f, 0.1f);
  Run(0.3f);
  EXPECT_EQ(figure->FillPhase(), 0) << "a flash with its own curve resets when it ends";
}

TEST_F(FigureRig, BlackoutFadesLinearlyAndIgnoresTheStateItIsIn) {
  Run(0.05f);
  figure->ToggleBlackout(true, 1);
  Run(0.5f);
  EXPECT_NEAR(figure->FillPhase(), 0.5f, 0.03f);
  EXPECT_EQ(figure->FillColor(), engine::Color::Black());
  // Had this call restarted the fade over ten seconds, the phase would be only a little above 0.5
  // after the next 0.6 s. It reaches 1 because the first one second fade carries on.
  figure->ToggleBlackout(true, 10);  // already going dark: no restart from the present phase
  Run(0.6f);
  EXPECT_FLOAT_EQ(figure->FillPhase(), 1);
  figure->ToggleBlackout(false, 0.5f);
  Run(0.25f);
  EXPECT_NEAR(figure->FillPhase(), 0.5f, 0.05f);
  Run(0.3f);
  EXPECT_FLOAT_EQ(figure->FillPhase(), 0);
  EXPECT_FALSE(figure->blackedOut());
}

}  // namespace
}  // namespace popfall
