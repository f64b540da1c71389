// The tint palette of an engine: its file, its indices and the followers it re-tints.
#include "game/presentation/tint_palette.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/res/resources.h"

namespace popfall {

using engine::Color;

namespace {
// Keeps an engine's tint colours and the index in use for each category, and re-tints followers
// when either changes. Load parses the tuning file and passes the colours to Use, which re-tints
// every follower; SetGlobalIndex reaches only those of its category. Followers are held as plain
// pointers, so each must call Unfollow before it is destroyed.
std::size_t Slot(ColorVariantCategories category) { return static_cast<std::size_t>(category); }
}  // namespace

TintPalette& TintPalette::Of(engine::Engine& engine) { return engine.Service<TintPalette>(); }

void TintPalette::Load(engine::Resources& resources) {
  const std::optional<std::filesystem::path> file = resources.FindTextFile(TINT_PALETTE_TUNING);
  const std::optional<std::string> text = file ? resources.LoadText(TINT_PALETTE_TUNING) : std::nullopt;
  // Without a readable file the present colours stay and nobody is re-tinted.
  if (!text) return;
  std::vector<DataError> faults;
  TintPaletteColors colors = ParseTintPalette(*text, file->string(), faults);
  // Faults are logged but do not stop the load; the other entries still apply.
  for (const DataError& fault : faults) engine::Log::Error(std::string(fault.what()) + "; its default is used");
  Use(std::move(colors));
}

void TintPalette::Use(TintPaletteColors colors) {
  colors_ = std::move(colors);
  RetintAll(std::nullopt);
}

int TintPalette::GlobalIndex(ColorVariantCategories category) const {
  // A category beyond the table gets grey instead of a read past its end.
  return Slot(category) < index_.size() ? index_[Slot(category)] : TINT_GREY;
}

void TintPalette::SetGlobalIndex(ColorVariantCategories category, int index) {
  // Setting the same index again returns here, which spares the followers a needless re-tint.
  if (Slot(category) >= index_.size() || index_[Slot(category)] == index) return;
  index_[Slot(category)] = index;
  RetintAll(category);
}

void TintPalette::Follow(TintFollower* follower) {
  // Added once at most, so a follower that registers twice is still re-tinted once per change.
  if (std::find(followers_.begin(), followers_.end(), follower) == followers_.end()) followers_.push_back(follower);
}

void TintPalette::Unfollow(TintFollower* follower) { std::erase(followers_, follower); }

void TintPalette::RetintAll(std::optional<ColorVariantCategories> only) {
  // A copy: a follower may come or go while the others re-tint.
  const std::vector<TintFollower*> followers = followers_;
  // Each pointer is looked up in the live list before use, because an earlier Retint may have
  // removed that follower. One that joins during the loop is not in the copy and waits for the
  // next change.
  for (TintFollower* f : followers)
    if (std::find(followers_.begin(), followers_.end(), f) != followers_.end() && (!only || f->category == *only))
      f->Retint();
}

Color AccentColor(engine::Engine& engine) {
  return TintPalette::Of(engine).Current(ColorVariantCategories::BubbleColorTypes);
}

}  // namespace popfall
