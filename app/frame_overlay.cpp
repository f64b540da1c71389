// F3 toggles a small text panel with the recent frame times.
#include "app/frame_overlay.h"

#include <cstdio>

#include "app/frame_stats.h"
#include "engine/engine.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/text_renderer.h"
#include "engine/input/input.h"
#include "engine/scene/game_object.h"

namespace popfall {

using namespace engine;

// Shows averaged frame times, frame counts and pixel memory in a panel that F3 toggles. Awake
// builds the box and text under one panel object and hides it, so SetVisible can switch both
// together. Update handles the key, then rewrites the text from the FrameStats service every few
// frames while the panel is shown.
void FrameOverlay::Awake() {
  panel_ = world().CreateObject("FrameOverlayPanel", &gameObject());
  panel_->transform().localPosition = {24, 24};
  // The box is centred on its object; the text hangs from the panel's top-left corner.
  auto* box = world().CreateObject("FrameOverlayBox", panel_);
  box->transform().localPosition = {270, 150};
  auto* boxSprite = box->AddComponent<SpriteRenderer>();
  boxSprite->space = Space::Canvas;
  boxSprite->sortingLayer = sorting_layers::OVERLAY;
  boxSprite->size = {540, 300};
  boxSprite->color = Color(0.02f, 0.02f, 0.06f, 0.7f);
  text_ = panel_->AddComponent<TextRenderer>();
  text_->space = Space::Canvas;
  text_->sortingLayer = sorting_layers::OVERLAY;
  text_->orderInLayer = 1;
  text_->style.position = {20, 16};
  text_->style.fontSize = 30;
  text_->style.align = TextAlign::Left;
  text_->style.valign = TextVAlign::Top;
  text_->style.color = Color::Rgb(0xd8f7c8);
  SetVisible(false);
}

void FrameOverlay::SetVisible(bool visible) {
  visible_ = visible;
  panel_->SetActive(visible);
  // Clears the wait, so a panel that was just opened gets its numbers in the same Update instead
  // of showing old ones.
  refreshCountdown_ = 0;
}

void FrameOverlay::Update() {
  if (Input::Of(engine()).GetKeyDown(Key::F3)) SetVisible(!visible_);
  // While hidden, the test stops before the decrement and no text is built. After a refresh sets
  // 15, the next 14 frames return here and the 15th refreshes, about four times a second at 60
  // fps.
  if (!visible_ || --refreshCountdown_ > 0) return;
  // A few refreshes a second keep the numbers readable and the text cache quiet.
  refreshCountdown_ = 15;
  const FrameStats& stats = engine().Service<FrameStats>();
  FrameSample a = stats.Average();
  auto ms = [](float seconds) { return seconds * 1000; };
  auto mb = [](size_t bytes) { return double(bytes) / (1 << 20); };
  char line[512];
  // snprintf cuts the text to fit the buffer, so a long presenter name can lose the last lines but
  // cannot overrun it.
  std::snprintf(line, sizeof line,
                "%.2f ms  %.0f fps\nlogic %.2f  paint %.2f ms\npresent %.2f  idle %.2f ms\n"
                "painted %zu  presented %zu of %zu\n%s\n%zu objects, %zu draw items\n"
                "MB: text %.1f  sprites %.1f  images %.1f",
                ms(a.frame), a.frame > 0 ? 1 / a.frame : 0.0f, ms(a.logic), ms(a.paint), ms(a.present), ms(a.idle),
                stats.Painted(), stats.Presented(), stats.Held(),
                stats.presenter.empty() ? "headless" : stats.presenter.c_str(), world().ObjectCount(),
                Graphics::Of(engine()).drawList().size(), mb(stats.pixelMemory.textBlocks),
                mb(stats.pixelMemory.scaledSprites + stats.pixelMemory.textures), mb(stats.pixelMemory.images));
  text_->text = line;
}

}  // namespace popfall
