// A short sideways shake of a control: a button that cannot act yet answers a tap with it.
#pragma once

#include "engine/scene/component.h"

namespace popfall {

class UIShake : public engine::Component {
 public:
  static constexpr float SECONDS = 0.3f;
  static constexpr float DISTANCE = 14;  // canvas px at the widest swing

  void Shake();
  void Update() override;
  void OnDisable() override;
  bool shaking() const { return left_ > 0; }

 private:
  float left_ = 0;
  float restX_ = 0;
};

}  // namespace popfall
