// Screen layouts as data: one JSON file per panel under resources/UI/, read
// into a widget tree with rect transforms, kinds, labels, images, clips and the
// named references a controller binds to.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_track.h"
#include "engine/core/math.h"
#include "game/core/ui_types.h"
#include "game/ui/edge_shrink_rules.h"

namespace popfall {

// What a widget is; the look of each comes from the one UI style.
#define POPFALL_WIDGET_KINDS_(X)                                                              \
  X(Node, 0) X(Card, 1) X(Glass, 2) X(Image, 3) X(Label, 4) X(Button, 5) X(IconButton, 6)       \
  X(Bar, 7) X(Badge, 8) X(Backdrop, 9)
POPFALL_ENUM(WidgetKind, "WidgetKind", POPFALL_WIDGET_KINDS_)
#undef POPFALL_WIDGET_KINDS_

// Type roles of the style sheet (canvas px): display 96, title 72, heading 56, body 44, caption 36.
#define POPFALL_TEXT_ROLES_(X) X(Display, 0) X(Title, 1) X(Heading, 2) X(Body, 3) X(Caption, 4)
POPFALL_ENUM(TextRole, "TextRole", POPFALL_TEXT_ROLES_)
#undef POPFALL_TEXT_ROLES_

// Named colours of the style sheet, so layouts never carry hex values.
#define POPFALL_UI_COLORS_(X)                                                                  \
  X(OnCard, 0) X(OnGlass, 1) X(Gold, 2) X(Go, 3) X(Danger, 4) X(Accent, 5) X(Muted, 6) X(White, 7)
POPFALL_ENUM(UIColor, "UIColor", POPFALL_UI_COLORS_)
#undef POPFALL_UI_COLORS_

// Start and end follow the language's reading direction; Center never mirrors.
enum class LabelAlign { Start, Center, End };

struct WidgetRect {
  engine::Vec2 anchorMin{0.5f, 0.5f};
  engine::Vec2 anchorMax{0.5f, 0.5f};
  engine::Vec2 pivot{0.5f, 0.5f};
  engine::Vec2 position{};  // from the anchor point, canvas px, y down
  engine::Vec2 size{100, 100};  // fixed size, or what a stretch adds to its span
};

struct WidgetLabel {
  std::string id;    // a string-table key or LocIDs name; empty: `text` as given (numbers)
  std::string text;  // a number or sign shown as is until code sets it
  TextRole role = TextRole::Body;
  bool bold = false;
  bool upper = false;
  LabelAlign align = LabelAlign::Center;
  UIColor color = UIColor::OnCard;
  bool wrap = false;
  bool tabular = false;  // a number that counts: figures of one width
  // The widest text code puts in a label without an id (digits are grouped per
  // language), so the fit check can try it in every language.
  std::string sample;
};

struct Widget {
  std::string name;
  WidgetKind kind = WidgetKind::Node;
  WidgetRect rect;
  std::optional<WidgetLabel> label;
  std::string image;      // resource path of an Image, or the icon of a button or badge
  std::string style;      // Button: "primary", "go", "secondary" or "row"; Bar: "time" or "score";
                          // Node: "column", "row" (centred stacks), "list" (rows from the top) or
                          // "fit-column" (a column whose card grows or shrinks to hold it)
  std::string ref;        // the name the controller binds to; empty: none
  bool mirror = true;     // false: kept as laid out in right-to-left languages (numbers, the field)
  // Items of this list shrink near its edges: a scroll view's content, or its first child.
  std::optional<EdgeShrinkSettings> edgeShrink;
  // The palette category its accent parts follow (an Image: the image itself);
  // without it the accent is the current character's colour (BubbleColorTypes).
  std::optional<ColorVariantCategories> tint;
  int line = 0;           // where the widget starts in its file
  std::vector<Widget> children;
};

// One clip of the panel's state machine: scale and opacity from -> to.
struct PanelClip {
  float duration = 0;
  float scaleFrom = 1, scaleTo = 1;
  float opacityFrom = 1, opacityTo = 1;
  engine::Ease ease = engine::Ease::Linear;
};

inline constexpr std::array<std::string_view, 4> PANEL_CLIP_NAMES = {"On", "OnIdle", "Off", "OffIdle"};

struct PanelLayout {
  std::string file;  // for messages
  PanelID id = PanelID::HUD;
  bool addToNavigationHistory = true;
  bool blocksInput = true;   // its root takes every tap that reaches it
  bool darken = false;       // a modal: the darkener fades in under it
  std::vector<PanelID> otherPanelsToShow;
  std::vector<PanelID> otherPanelsToNotShow;
  std::vector<PanelID> otherPanelsToDisableWithThis;
  std::map<std::string, PanelClip, std::less<>> clips;  // all four, defaults from the style
  Widget root;

  // The widgets with a reference, by reference name (the first of a name).
  std::map<std::string, const Widget*, std::less<>> References() const;
};

// The widget of that name at or below `root` (the first in layout order), or null.
const Widget* FindWidget(const Widget& root, std::string_view name);

// Parses one layout file; a DataError names the file, the line and what was expected.
PanelLayout ParsePanelLayout(std::string_view text, std::string_view fileName);

// The clips a panel gets when its layout names none: the style's motion.
std::map<std::string, PanelClip, std::less<>> DefaultPanelClips();

}  // namespace popfall
