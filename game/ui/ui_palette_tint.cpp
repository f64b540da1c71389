// Tinted widgets following the palette.
#include "game/ui/ui_palette_tint.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_graphic.h"
#include "game/presentation/ui_style.h"

namespace popfall {

// Recolours a widget's parts whenever its palette colour may have changed. Awake registers it as a
// follower and OnDestroy withdraws it, so the two must stay paired; SetOwnIndex and OnEnable also
// end in Retint.
void UIPaletteTint::Awake() { TintPalette::Of(engine()).Follow(this); }

void UIPaletteTint::OnDestroy() { TintPalette::Of(engine()).Unfollow(this); }

void UIPaletteTint::SetOwnIndex(std::optional<int> index) {
  ownIndex_ = index;
  Retint();
}

engine::Color UIPaletteTint::Shown() const {
  const TintPalette& palette = TintPalette::Of(engine());
  // Tests whether an index is set, not its value, so index 0 is a real override.
  return ownIndex_ ? palette.ColorOf(category, *ownIndex_) : palette.Current(category);
}

void UIPaletteTint::Retint() {
  const engine::Color color = Shown();
  // Darkening comes before the lift, so a lift of 1 gives white whatever the darkening. Opacities
  // multiply: 0.8 in the colour and 0.5 in the part give 0.4.
  for (const Part& part : parts)
    if (part.graphic)
      part.graphic->color = engine::Color::Lerp(ui_style::Darker(color, part.darken), engine::Color::White(), part.lift)
                                .WithAlpha(color.a * part.alpha);
}

void TintTargets(engine::GameObject* root, std::optional<int> index) {
  if (!root) return;
  std::vector<UIPaletteTint*> tints;
  root->GetComponentsInChildren(tints);
  // A rarity's colour is not a character's: only the bubble-colour categories take it.
  for (UIPaletteTint* tint : tints)
    if (tint->category != ColorVariantCategories::RarityColorTypes) tint->SetOwnIndex(index);
}

}  // namespace popfall
