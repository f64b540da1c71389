// Row-advance art: the kill line and its warning tint, built from flat shapes.
#include "game/playfield/row_advance_art.h"

#include <cmath>

#include "engine/gfx/draw_types.h"
#include "engine/gfx/line_renderer.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "game/core/master_manager.h"
#include "game/playfield/kill_line.h"
#include "game/playfield/mesh_manager.h"

namespace popfall {
namespace {

using engine::Color;

constexpr Color CALM_LINE{0.55f, 0.85f, 1.0f, 0.55f};
constexpr Color DANGER_LINE{1.0f, 0.25f, 0.3f, 1.0f};
constexpr int ORDER = 50;

}  // namespace

engine::SpriteRenderer* RowAdvanceArt::Rect(const char* name, float y, float height, int order) {
  engine::GameObject* object = world().CreateObject(name, &gameObject());
  object->transform().localPosition = {0, y};
  auto* rect = object->AddComponent<engine::SpriteRenderer>();  // no sprite: a flat rectangle
  rect->size = {2 * KillLine::HALF_WIDTH, height};
  rect->sortingLayer = engine::sorting_layers::EFFECTS;
  rect->orderInLayer = order;
  return rect;
}

void RowAdvanceArt::Awake() {
  const float y = KillLine::LINE_Y;
  line_ = gameObject().AddComponent<engine::LineRenderer>();
  line_->points = {{-KillLine::HALF_WIDTH, y}, {KillLine::HALF_WIDTH, y}};
  line_->width = 0.06f;
  line_->sortingLayer = engine::sorting_layers::EFFECTS;
  line_->orderInLayer = ORDER + 2;
  glow_ = Rect("KillLineGlow", 0, 0.34f, ORDER + 1);
  // The warning tint rises from the line over the lowest rows, fading upwards in bands.
  for (int i = 0; i < TINT_BANDS; ++i) tint_[i] = Rect("DangerTint", 0.4f + 0.8f * i, 0.8f, ORDER);
}

void RowAdvanceArt::LateUpdate() {
  MeshManager* mesh = MasterManager::MeshManager();
  if (!mesh) return;
  phase_ += time().deltaTime;
  // Danger grows from the warning row count to the line; the pulse quickens with it.
  const int shown = mesh->GetBubbleDisplayingCount();
  const float danger = mesh->failingState ? engine::Clamp01(0.4f + 0.15f * (shown - MeshManager::FAILING_ROWS)) : 0.0f;
  const float pulse = 0.5f + 0.5f * std::sin(phase_ * (4 + 6 * danger));
  ShowLine(danger, pulse);
}

void RowAdvanceArt::ShowLine(float danger, float pulse) {
  const float heat = danger * (0.6f + 0.4f * pulse);
  const Color line = Color::Lerp(CALM_LINE, DANGER_LINE, heat);
  line_->startColor = line_->endColor = line;
  line_->width = 0.06f + 0.05f * heat;
  glow_->color = Color{line.r, line.g, line.b, 0.12f + 0.25f * heat};
  for (int i = 0; i < TINT_BANDS; ++i) {
    const float fade = 1 - static_cast<float>(i) / TINT_BANDS;
    tint_[i]->color = Color{1.0f, 0.15f, 0.2f, danger * fade * fade * (0.06f + 0.14f * pulse)};
  }
}

}  // namespace popfall
