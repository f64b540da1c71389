// The not-saving notice and the save retry.
#include "game/services/save_notice.h"

#include "engine/engine.h"
#include "engine/gfx/draw_types.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/text_renderer.h"
#include "engine/scene/game_object.h"
#include "game/services/loc_manager.h"
#include "game/services/loc_text.h"
#include "game/services/save_handler.h"

namespace popfall {

namespace {

// Shows a line of text while saving fails and drives the retry. Awake builds the line hidden, and
// each Update first lets the save handler try again, then shows or hides the line from the
// handler's health. The wording comes from the string table, with an English fallback.
constexpr float NOTICE_TOP = 24;       // canvas pixels below the top edge
constexpr float NOTICE_WIDTH = 1000;   // of the 1080 reference width
constexpr float NOTICE_FONT_SIZE = 30;

}  // namespace

void SaveNotice::Awake() {
  // A separate child object, so hiding the line does not deactivate this component and stop its
  // retries.
  engine::GameObject* line = world().CreateObject("SaveNoticeLine", &gameObject());
  line->transform().localPosition = {540, NOTICE_TOP};
  text_ = line->AddComponent<engine::TextRenderer>();
  text_->space = engine::Space::Canvas;
  text_->sortingLayer = engine::sorting_layers::OVERLAY;
  text_->style.fontSize = NOTICE_FONT_SIZE;
  text_->style.maxWidth = NOTICE_WIDTH;
  text_->style.valign = engine::TextVAlign::Top;
  text_->style.color = engine::Color::Rgb(0xffd27a);
  line->SetActive(false);
}

void SaveNotice::Update() {
  // Runs before the health is read, so a retry that succeeds hides the line in the same frame.
  SaveHandler::RetryFailedSave(engine().time().frameCount);
  const SaveHandler::Health& health = SaveHandler::SaveHealth();
  text_->gameObject().SetActive(!health.saving);
  if (health.saving || health.problem == shownProblem_) return;
  shownProblem_ = health.problem;
  text_->text = Text(health.problem);
}

std::string SaveNotice::Text(const std::string& problem) {
  LocManager* loc = LocManager::Instance();
  std::string line = loc ? loc->Localize(LOC_KEY) : std::string();
  // Covers a missing manager, an empty entry and a lookup that returns the key itself.
  if (line.empty() || line == LOC_KEY) line = "Progress is not being saved: [0]";
  return ReplacePlaceholders(line, {problem});
}

}  // namespace popfall
