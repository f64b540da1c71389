// Localised labels: a component beside a text renderer that shows one line of
// the string table in the current language, with substitutions and size rules.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/gfx/draw_types.h"
#include "engine/scene/component.h"
#include "game/core/loc_ids.h"

namespace engine {
class TextRenderer;
class UIText;
}  // namespace engine

namespace popfall {

struct LocLookup;

// A label's size in a language with a multiplier: canvas labels keep whole
// pixels (truncated), world text keeps fractions of a unit.
float ScaledLabelSize(float originalSize, float percentage, bool wholeSizes);

class UILocLabelBase : public engine::Component {
 public:
  // False keeps the text given in the layout; refreshing then does nothing.
  bool isTranslated = true;
  std::int32_t csvLineNo = 1;
  // A layout's name for the line (an editor key or LocIDs name); when set, it
  // is turned into csvLineNo against the loaded table at each refresh.
  std::string locKey;
  // Values for "[0]", "[1]", ... in the text.
  std::vector<std::string> substituteStrings;
  bool forceUpperCase = false;
  float originalTextSize = 0;
  bool hasBeenResized = false;

  void Awake() override;
  void Start() override { RefreshText(); }

  // A new line number refreshes the label; the same number does nothing.
  void SetCSVLineNo(std::int32_t _csvLineNo);
  void SetLocID(LocIDs _locID) { SetCSVLineNo(static_cast<std::int32_t>(_locID)); }
  void SetSubstituteStrings(std::vector<std::string> _subsituteStrings, bool _refreshText);

  // Shows the line in the manager's language. A line number outside the table
  // logs "Invalid loc text on '<object> CSV Line No '<n>')" and keeps the text.
  virtual void RefreshText();

 protected:
  // Looks the renderer up on the label's own object; false when there is none.
  virtual bool FindRenderer() = 0;
  virtual float FontSize() const = 0;
  virtual void SetFontSize(float size) = 0;
  virtual void Show(std::string text) = 0;
  // The font and language of the line just looked up.
  virtual void SetFont(bool useExtraSupportFont, engine::TextLanguage language) = 0;
  // Canvas sizes are whole pixels; world sizes are fractions of a unit.
  virtual bool WholeSizes() const { return true; }

 private:
  void ApplySize(const LocLookup& lookup);
};

// The standard kind: a canvas label (engine::UIText).
class UILocLabelText : public UILocLabelBase {
 public:
  engine::UIText* textLabel = nullptr;

 protected:
  bool FindRenderer() override;
  float FontSize() const override;
  void SetFontSize(float size) override;
  void Show(std::string text) override;
  void SetFont(bool useExtraSupportFont, engine::TextLanguage language) override;
};

// The second kind: text in the world (engine::TextRenderer); it keeps its font.
class UILocLabelTextMesh : public UILocLabelBase {
 public:
  engine::TextRenderer* textMesh = nullptr;

 protected:
  bool FindRenderer() override;
  float FontSize() const override;
  void SetFontSize(float size) override;
  void Show(std::string text) override;
  // It keeps its font; only the language (direction, CJK forms) follows.
  void SetFont(bool useExtraSupportFont, engine::TextLanguage language) override;
  bool WholeSizes() const override { return false; }
};

}  // namespace popfall
