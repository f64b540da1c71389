// Canvas drawing: one walk, graphics in order, masks as clip rectangles.
#include "engine/ui/canvas.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_system.h"

namespace engine {

Canvas::~Canvas() {
  if (system_) system_->Unregister(this);
}

void Canvas::OnEnable() {
  Renderer::OnEnable();
  if (!system_) {
    system_ = &UISystem::Of(engine());
    system_->Register(this);
  }
}

void Canvas::OnDisable() {
  Renderer::OnDisable();
  if (system_) system_->Unregister(this);
  system_ = nullptr;
}

void Canvas::Submit(DrawList& list) {
  VisitCanvas(
      gameObject(),
      [&](const UINode& node) {
        // A fully transparent subtree draws nothing (its hit areas still count).
        if (node.alpha <= 0.001f) return false;
        list.SetClip(node.clip);
        UIDrawContext ctx{list, Order(), node};
        for (const auto& c : node.object->components())
          if (auto* g = dynamic_cast<UIGraphic*>(c.get()); g && g->enabled()) g->Draw(ctx);
        return true;
      });
  list.SetClip(std::nullopt);
}

}  // namespace engine
