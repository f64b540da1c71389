// The generated character figures: their parts, each part's place in the
// figure's box, and the resource paths that serve their pixels (a PNG at the
// same path replaces a part, drawn in the generated part's rect).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/res/image.h"
#include "game/core/character_types.h"

namespace engine {
class Resources;
}

namespace popfall {

// A figure stands in a box of these figure units, feet on the bottom edge.
inline constexpr float FIGURE_WIDTH = 100;
inline constexpr float FIGURE_HEIGHT = 130;
// Texture pixels per figure unit: a figure's part textures together stay small
// enough to paint in a few milliseconds and still read at menu size.
inline constexpr float FIGURE_PIXELS_PER_UNIT = 2.6f;

// Drawn in this order: what hangs behind, the body, the head with its face on
// top, then the arms in front.
enum class FigurePart { Back, Body, Head, Face, ArmLeft, ArmRight };
inline constexpr std::array<FigurePart, 6> FIGURE_PARTS = {FigurePart::Back, FigurePart::Body, FigurePart::Head,
                                                           FigurePart::Face, FigurePart::ArmLeft, FigurePart::ArmRight};
enum class FigureFace { Neutral, Happy, Sad, Worried, Blink };
inline constexpr std::array<FigureFace, 5> FIGURE_FACES = {FigureFace::Neutral, FigureFace::Happy, FigureFace::Sad,
                                                           FigureFace::Worried, FigureFace::Blink};

// Where a part sits in the figure box and the point it turns about.
struct FigurePartPlace {
  engine::Rect rect{};   // figure units
  engine::Vec2 pivot{};  // figure units
};

struct FigureJoints {
  engine::Vec2 neck{50, 62};  // the head and its face turn about it
  engine::Vec2 shoulderLeft{36, 70}, shoulderRight{64, 70};
  engine::Vec2 backRoot{50, 90};  // tails, wings and capes sway about it
  engine::Rect portrait{22, 18, 56, 56};  // the square a portrait shows
};

// "Characters/Figures/<Name>/<Part>", faces as "Face_<Expression>".
std::string FigurePartPath(Characters character, FigurePart part, FigureFace face = FigureFace::Neutral);
// "Characters/Portraits/Portrait_<Name>": the head and shoulders on a disc of the character's colour.
std::string FigurePortraitPath(Characters character);

// Each part's place, measured from its shapes (no pixels painted); none for a
// part the figure does not have (a blob has no arms) or a character without a figure.
std::optional<FigurePartPlace> FigurePartPlaceOf(Characters character, FigurePart part,
                                                 FigureFace face = FigureFace::Neutral);
FigureJoints FigureJointsOf(Characters character);
// True for the fourteen characters.
bool HasFigure(Characters character);

// The pixels of a figure part or portrait path; none for any other path.
std::optional<engine::Image> MakeFigureArt(std::string_view path);
void RegisterFigureArt(engine::Resources& resources);

}  // namespace popfall
