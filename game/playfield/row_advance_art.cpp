// Row-advance art: line, bar, seconds, countdown and warnings, built from flat shapes and text.
#include "game/playfield/row_advance_art.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/gfx/draw_types.h"
#include "engine/gfx/line_renderer.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/text_renderer.h"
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
constexpr Color TRACK{0.05f, 0.05f, 0.12f, 0.6f};
constexpr Color FILL_EARLY{0.35f, 0.85f, 0.6f, 0.95f};
constexpr Color FILL_LATE{1.0f, 0.62f, 0.2f, 0.95f};
constexpr Color FILL_DUE{1.0f, 0.28f, 0.3f, 1.0f};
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
  track_ = Rect("DropTrack", -BAR_Y_BELOW, BAR_HEIGHT, ORDER + 3);
  track_->size.x = 2 * BAR_HALF_WIDTH;
  track_->color = TRACK;
  fill_ = Rect("DropFill", -BAR_Y_BELOW, BAR_HEIGHT, ORDER + 4);

  engine::GameObject* label = world().CreateObject("DropSeconds", &gameObject());
  label->transform().localPosition = {BAR_HALF_WIDTH - 0.55f, -BAR_Y_BELOW - 0.42f};
  seconds_ = label->AddComponent<engine::TextRenderer>();
  seconds_->style.fontSize = 0.36f;
  seconds_->style.bold = true;
  seconds_->sortingLayer = engine::sorting_layers::EFFECTS;
  seconds_->orderInLayer = ORDER + 5;

  engine::GameObject* count = world().CreateObject("StartCountdown", &gameObject());
  count->transform().SetPosition({0, 0.6f});
  countdown_ = count->AddComponent<engine::TextRenderer>();
  countdown_->style.fontSize = 2.2f;
  countdown_->style.bold = true;
  countdown_->sortingLayer = engine::sorting_layers::EFFECTS;
  countdown_->orderInLayer = ORDER + 6;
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
  ShowTimer(mesh->dropProgress, mesh->dropSecondsLeft, mesh->dropTimerOnHold, mesh->panicWarning);
  ShowCountdown();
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

void RowAdvanceArt::ShowTimer(float progress, float secondsLeft, bool onHold, bool panic) {
  MeshManager* mesh = MasterManager::MeshManager();
  const bool endless = mesh && !mesh->isChallengeMode;
  track_->gameObject().SetActive(endless);
  fill_->gameObject().SetActive(endless);
  seconds_->gameObject().SetActive(endless);
  if (!endless) return;
  const float p = engine::Clamp01(progress);
  const float width = 2 * BAR_HALF_WIDTH * p;
  fill_->size.x = std::max(width, 0.001f);
  fill_->gameObject().transform().localPosition = {-BAR_HALF_WIDTH + width * 0.5f, -BAR_Y_BELOW};
  Color fill = p < 0.6f ? Color::Lerp(FILL_EARLY, FILL_LATE, p / 0.6f) : Color::Lerp(FILL_LATE, FILL_DUE, (p - 0.6f) / 0.4f);
  if (onHold) fill.a *= 0.45f;
  fill_->color = fill;
  char text[32];
  std::snprintf(text, sizeof text, onHold ? "hold" : "%.1fs", secondsLeft);
  seconds_->text = text;
  seconds_->style.color = panic ? FILL_DUE : Color{0.9f, 0.92f, 1.0f, 0.9f};
}

void RowAdvanceArt::ShowCountdown() {
  MeshManager* mesh = MasterManager::MeshManager();
  const float left = mesh ? mesh->startTime - mesh->startTimer : 0;
  const bool counting = mesh && left > 0 && mesh->startTimer > 0;
  countdown_->gameObject().SetActive(counting);
  if (!counting) return;
  const float step = std::max(mesh->ResumeCountdownInterval(), 0.01f);
  const int number = static_cast<int>(std::ceil(left / step));
  const float within = left / step - std::floor(left / step);  // 1 → 0 across each number
  countdown_->text = std::to_string(number);
  countdown_->style.color = Color{1, 1, 1, 0.35f + 0.65f * within};
}

}  // namespace popfall
