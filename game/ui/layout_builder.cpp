// Building a panel's scene objects from its layout.
#include "game/ui/layout_builder.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/presentation/ui_style.h"
#include "game/services/ui_loc_label.h"
#include "game/ui/edge_shrink.h"
#include "game/ui/panel.h"
#include "game/ui/ui_bar.h"
#include "game/ui/ui_palette_tint.h"
#include "game/ui/ui_stack.h"
#include "game/ui/ui_widget_info.h"

namespace popfall {

namespace {

namespace style = ui_style;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::UIImage;
using engine::Vec2;

// Values come from the fixed style table, so Accent gives the stock accent here; BuildWidget and
// ButtonFace then pass accent texts to FollowPalette, which takes over their colour.
Color ColorOf(UIColor c) {
  switch (c) {
    case UIColor::OnCard: return style::TEXT_ON_CARD;
    case UIColor::OnGlass: return style::TEXT_ON_GLASS;
    case UIColor::Gold: return style::GOLD;
    case UIColor::Go: return style::GO;
    case UIColor::Danger: return style::DANGER;
    case UIColor::Accent: return style::ACCENT;
    case UIColor::Muted: return style::TEXT_MUTED;
    case UIColor::White: return Color::White();
  }
  // With no default case, a compiler can warn when a new UIColor is left out of the switch; a
  // value outside the enumerators lands here.
  return style::TEXT_ON_CARD;
}

// The RectTransform is already added and filled to the parent, so callers fetch it with
// GetComponent, as ButtonFace does to set its margins, and must not add another.
GameObject* Child(engine::World& world, GameObject* parent, const char* name) {
  GameObject* o = world.CreateObject(name, parent);
  o->AddComponent<RectTransform>()->Fill();
  return o;
}

// The plate stretches with its parent. An inset of 3 gives offsets of 3 and -3, so it ends up 6
// narrower and 6 lower than the parent; shift is added to both offsets, which moves the plate
// without resizing it. Callers create the back plate first and the face after it.
UIImage* Plate(engine::World& world, GameObject* parent, const char* name, Color color, float corner, float inset = 0,
               Vec2 shift = {}) {
  GameObject* o = world.CreateObject(name, parent);
  auto* rect = o->AddComponent<RectTransform>();
  rect->SetStretch({0, 0}, {1, 1}, Vec2{inset, inset} + shift, Vec2{-inset, -inset} + shift);
  auto* image = o->AddComponent<UIImage>(color);
  image->cornerRadius = corner;
  // Plates are decoration: taps have to reach the clear image that tappable widgets put on their
  // own object.
  image->raycastTarget = false;
  return image;
}

void ApplyRect(RectTransform& rect, const WidgetRect& r) {
  rect.anchorMin = r.anchorMin;
  rect.anchorMax = r.anchorMax;
  rect.pivot = r.pivot;
  rect.anchoredPosition = r.position;
  rect.sizeDelta = r.size;
}

engine::TextAlign AlignOf(LabelAlign a) {
  switch (a) {
    case LabelAlign::Start: return engine::TextAlign::Left;
    case LabelAlign::End: return engine::TextAlign::Right;
    case LabelAlign::Center: return engine::TextAlign::Center;
  }
  return engine::TextAlign::Center;
}

// The widget's accent parts follow its palette category from now on.
void FollowPalette(GameObject* o, const Widget& w, std::initializer_list<UIPaletteTint::Part> parts) {
  // One tint component serves the whole widget. A secondary button calls this twice, first for its
  // outline and later for its text, and both parts must end up in the same list.
  auto* tint = o->GetComponent<UIPaletteTint>();
  if (!tint) tint = o->AddComponent<UIPaletteTint>();
  tint->category = w.tint.value_or(ColorVariantCategories::BubbleColorTypes);
  // Appending keeps the parts registered by an earlier call; assigning would leave the outline of
  // a secondary button out of the palette.
  tint->parts.insert(tint->parts.end(), parts);
  tint->Retint();
}

engine::UIText* AddLabel(GameObject* o, const WidgetLabel& label, float size) {
  auto* text = o->AddComponent<engine::UIText>();
  text->fontSize = size;
  text->bold = label.bold;
  text->align = AlignOf(label.align);
  text->wrap = label.wrap;
  text->color = ColorOf(label.color);
  text->text = label.text;
  // Without an id the literal text stands as written and label.upper has no effect, since
  // upper-casing is passed to the localising component alone.
  if (!label.id.empty()) {
    auto* loc = o->AddComponent<UILocLabelText>();
    loc->textLabel = text;
    loc->locKey = label.id;
    loc->forceUpperCase = label.upper;
  }
  return text;
}

// A settings row: a flat tinted plate with a rim; its labels and switches are its own children.
void RowFace(engine::World& world, GameObject* o) {
  Plate(world, o, "Rim", style::CARD_RIM, style::CARD_CORNER / 2);
  // The corner radius shrinks by the same amount as the inset, which keeps the rim equally wide
  // round the corners. With a card corner of 40 and a rim of 4, the rim plate has radius 20 and
  // the face radius 18, inset by 2.
  auto* face = Plate(world, o, "Face", style::ROW, style::CARD_CORNER / 2 - style::RIM / 2, style::RIM / 2);
  // The hit image must sit on the same object as the Button. BuildPanel switches off raycastTarget
  // on graphics without a Button beside them when the panel does not block input.
  auto* hit = o->AddComponent<UIImage>(Color::Clear());
  hit->raycastTarget = true;
  auto* button = o->AddComponent<engine::Button>();
  button->targetGraphic = face;
  button->pressedColor = {0.92f, 0.92f, 0.95f, 1};
}

// The button's face: a pill of the accent with a darker lip below, or an outline.
void ButtonFace(engine::World& world, GameObject* o, const Widget& w) {
  // Returning here skips the label code below, and BuildWidget leaves button labels to this
  // function, so a row's captions have to be child widgets.
  if (w.style == "row") return RowFace(world, o);
  const bool secondary = w.style == "secondary";
  // A size of zero or less, as a stretched rect may have, says nothing about the real height, so
  // the style's height stands in. Half of it is the corner radius that makes the pill: a height of
  // 120 gives 60.
  const float h = w.rect.size.y > 0 ? w.rect.size.y : style::BUTTON_H;
  const bool go = w.style == "go";
  const Color fill = secondary ? style::CARD : (go ? style::GO : style::ACCENT);
  // For a secondary button the edge is a full-size accent plate, of which the inset face leaves a
  // ring of STROKE width showing. For the others it is a darker copy of the fill, shifted by
  // BUTTON_LIP so that one side shows past the face.
  UIImage* edge = secondary ? Plate(world, o, "Outline", style::ACCENT, h / 2)
                            : Plate(world, o, "Lip", style::Darker(fill, 0.3f), h / 2, 0, {0, style::BUTTON_LIP});
  auto* face = Plate(world, o, "Face", fill, h / 2, secondary ? style::STROKE : 0);
  // A "go" button is registered nowhere and keeps its fixed colour whatever the palette. The 0.3
  // given for the lip is the same as in the Darker call above; change the two together.
  if (secondary) FollowPalette(o, w, {{edge}});
  else if (!go) FollowPalette(o, w, {{edge, 0.3f}, {face}});
  auto* hit = o->AddComponent<UIImage>(Color::Clear());
  hit->raycastTarget = true;
  auto* button = o->AddComponent<engine::Button>();
  // The pressed and disabled colours go to the visible face, because tinting the clear hit image
  // would show nothing.
  button->targetGraphic = face;
  button->pressedColor = {0.9f, 0.9f, 0.9f, 1};
  button->disabledColor = {0.7f, 0.7f, 0.72f, 1};
  if (w.label) {
    GameObject* label = Child(world, o, "Text");
    label->GetComponent<RectTransform>()->SetStretch({0, 0}, {1, 1}, {36, 0}, {-36, 0});
    // Works on a copy, since the widget is const. Colour and weight from the layout are overridden
    // to suit the face, and the label's role is ignored in favour of BUTTON_TEXT.
    WidgetLabel l = *w.label;
    l.color = secondary ? UIColor::Accent : UIColor::White;
    l.bold = true;
    engine::UIText* text = AddLabel(label, l, style::BUTTON_TEXT);
    if (secondary) FollowPalette(o, w, {{text}});
  }
}

// The size sets the corner radius and the icon margin, while the plates themselves stretch to the
// widget's rect. The margin is a fifth of size on each side: in a rect of 100 with size 100, the
// icon gets the middle 60.
void IconFace(engine::World& world, GameObject* o, const Widget& w, float size, Color fill, Color rim) {
  Plate(world, o, "Rim", rim, size / 2);
  Plate(world, o, "Face", fill, size / 2, style::RIM);
  if (!w.image.empty()) {
    GameObject* icon = world.CreateObject("Icon", o);
    icon->AddComponent<RectTransform>()->SetStretch({0, 0}, {1, 1}, {size * 0.2f, size * 0.2f},
                                                     {-size * 0.2f, -size * 0.2f});
    auto* image = icon->AddComponent<UIImage>();
    image->SetSprite(w.image);
    image->raycastTarget = false;
  }
}

using Refs = std::map<std::string, GameObject*, std::less<>>;

// One instance is passed through the whole recursion and collects from every widget. The settings
// pointers point into the PanelLayout itself, so they hold only while that layout stays alive and
// unchanged, which BuildPanel needs just until it has bound the arrows.
struct Built {
  Refs refs;
  std::vector<std::pair<EdgeShrinkBase*, const EdgeShrinkSettings*>> edgeShrinks;  // their arrows bound at the end
};

// Builds depth first: the widget's own plates, then its label, then its children, then its edge
// shrink. The caller has already created the object, bare, so the RectTransform is added here.
void BuildWidget(engine::World& world, GameObject* o, const Widget& w, Built& built) {
  Refs& refs = built.refs;
  // emplace does not overwrite: if two widgets share a reference, the first in tree order keeps
  // it.
  if (!w.ref.empty()) refs.emplace(w.ref, o);
  auto* rect = o->AddComponent<RectTransform>();
  ApplyRect(*rect, w.rect);
  auto* info = o->AddComponent<UIWidgetInfo>();
  info->mirror = w.mirror;
  switch (w.kind) {
    case WidgetKind::Node:
      if (w.style == "column" || w.style == "row" || w.style == "tabs" || w.style == "list" || w.style == "fit-column") {
        auto* stack = o->AddComponent<UIStack>();
        // "column", "list" and "fit-column" stack downwards or upwards, "row" and "tabs" sideways.
        // A "list" thus gets vertical, fromStart and LIST_GAP, while a "row" keeps the stack's
        // default gap. A node of another style is a plain container without a stack.
        stack->vertical = w.style != "row" && w.style != "tabs";
        // Tabs sit side by side with no gap: each is a touch target as wide as its caption.
        if (w.style == "tabs") stack->gap = 0;
        stack->fromStart = w.style == "list";
        stack->fitParent = w.style == "fit-column";
        if (w.style == "list") stack->gap = ui_style::LIST_GAP;
      }
      break;
    case WidgetKind::Card:
      Plate(world, o, "Shadow", style::SHADOW, style::CARD_CORNER, 0, {0, style::SHADOW_OFFSET});
      Plate(world, o, "Rim", style::CARD_RIM, style::CARD_CORNER);
      Plate(world, o, "Fill", style::CARD, style::CARD_CORNER - style::RIM, style::RIM);
      o->AddComponent<UIImage>(Color::Clear());  // takes taps on the card, not through it
      break;
    case WidgetKind::Glass:
      Plate(world, o, "Rim", style::GLASS_RIM, style::CARD_CORNER);
      Plate(world, o, "Fill", style::GLASS, style::CARD_CORNER - style::RIM, style::RIM);
      break;
    case WidgetKind::Backdrop: {
      auto* image = o->AddComponent<UIImage>(Color{0, 0, 0, style::DARKEN_ALPHA});
      image->raycastTarget = true;
      break;
    }
    case WidgetKind::Image: {
      auto* image = o->AddComponent<UIImage>();
      image->SetSprite(w.image);
      image->raycastTarget = false;
      // A tinted picture is a glow or a backdrop: the colour lifted, so it reads on the dark backgrounds.
      if (w.tint) FollowPalette(o, w, {{image, 0, 1, 0.3f}});
      break;
    }
    // The text is added after the switch, straight onto this object.
    case WidgetKind::Label: break;
    case WidgetKind::Button: ButtonFace(world, o, w); break;
    case WidgetKind::IconButton: {
      const bool go = w.style == "go";
      IconFace(world, o, w, style::ICON_BUTTON, go ? style::GO : style::GLASS, go ? style::Darker(style::GO, 0.3f) : style::GLASS_RIM);
      o->AddComponent<UIImage>(Color::Clear())->raycastTarget = true;
      // Relies on IconFace having run and on the name "Face" it gives its plate; the accent badge
      // below looks up "Rim" and "Face" the same way. Rename them in both places.
      o->AddComponent<engine::Button>()->targetGraphic = o->FindChild("Face")->GetComponent<UIImage>();
      break;
    }
    case WidgetKind::Badge: {
      const bool accent = w.style == "accent";
      const Color fill = accent ? style::ACCENT : style::GOLD;
      // The shorter side gives the diameter, so the corners stay round on an oblong rect, with
      // BADGE as the lower limit for rects that have no size of their own.
      IconFace(world, o, w, std::max(style::BADGE, std::min(w.rect.size.x, w.rect.size.y)), fill, style::Darker(fill, 0.3f));
      if (accent)
        FollowPalette(o, w, {{o->FindChild("Rim")->GetComponent<UIImage>(), 0.3f},
                             {o->FindChild("Face")->GetComponent<UIImage>()}});
      break;
    }
    case WidgetKind::Bar: {
      const float h = w.rect.size.y > 0 ? w.rect.size.y : style::BAR_H;
      Plate(world, o, "Track", style::BAR_TRACK, h / 2);
      // The fill starts 3 inside the track on each side; its RectTransform is handed to UIBar
      // below.
      auto* fill = Plate(world, o, "Fill", w.style == "time" ? style::GO : style::GOLD, h / 2, 3);
      auto* bar = o->AddComponent<UIBar>();
      bar->fill = fill->gameObject().GetComponent<RectTransform>();
      bar->mirror = w.mirror;
      break;
    }
  }
  // A label on a widget that is not a button is its own text.
  if (w.label && w.kind != WidgetKind::Button) {
    // A Label widget carries the text itself, so a reference to it leads straight to the UIText.
    // Other kinds may already have an image on their object and get a "Text" child.
    GameObject* target = w.kind == WidgetKind::Label ? o : Child(world, o, "Text");
    if (w.kind == WidgetKind::Badge) target->GetComponent<RectTransform>()->Fill();
    // A count badge reads bold 36; a large badge (the rank letter) takes its label's role.
    const bool countBadge = w.kind == WidgetKind::Badge && std::min(w.rect.size.x, w.rect.size.y) <= style::BADGE * 1.5f;
    // A badge counts as small up to one and a half times BADGE on its shorter side: if BADGE were
    // 40, a side of 60 would take BADGE_TEXT and a side of 61 the size of its role.
    const float size = countBadge ? style::BADGE_TEXT : TextRoleSize(w.label->role);
    engine::UIText* text = AddLabel(target, *w.label, size);
    if (w.label->color == UIColor::Accent) FollowPalette(o, w, {{text}});
  }
  for (const Widget& child : w.children) BuildWidget(world, world.CreateObject(child.name, o), child, built);
  // Comes after the children because the effect works on a list container that must be a child of
  // this widget, as CheckWidget also demands. Arrows may name widgets not built yet, so just the
  // pair is stored here.
  if (w.edgeShrink) built.edgeShrinks.emplace_back(AddEdgeShrink(*o, *w.edgeShrink), &*w.edgeShrink);
}

// Keys run from 0 to 1; the clip's length is given separately, as the duration
// PanelAnimatorController passes to AddState.
engine::AnimClip ClipTracks(const PanelClip& c) {
  engine::AnimClip clip;
  clip.scale.Key(0, {c.scaleFrom, c.scaleFrom}, c.ease).Key(1, {c.scaleTo, c.scaleTo});
  // OutBack overshoots its target before settling, which gives scale a bounce but would push an
  // opacity fading to 1 above 1. Opacity takes OutQuad in that case and shares the clip's ease
  // otherwise.
  clip.opacity.Key(0, c.opacityFrom, c.ease == engine::Ease::OutBack ? engine::Ease::OutQuad : c.ease)
      .Key(1, c.opacityTo);
  return clip;
}

}  // namespace

float TextRoleSize(TextRole role) {
  switch (role) {
    case TextRole::Display: return style::TEXT_DISPLAY;
    case TextRole::Title: return style::TEXT_TITLE;
    case TextRole::Heading: return style::TEXT_HEADING;
    case TextRole::Body: return style::TEXT_BODY;
    case TextRole::Caption: return style::TEXT_CAPTION;
  }
  return style::TEXT_BODY;
}

engine::GameObject* BuiltPanel::Ref(std::string_view name) const {
  if (auto it = refs.find(name); it != refs.end()) return it->second;
  // A default-constructed BuiltPanel has no panel, hence the "?" in place of its id.
  engine::Log::Error("Panel '" + (panel ? ToString(panel->id) : std::string("?")) + "' has no reference '" +
                     std::string(name) + "'");
  return nullptr;
}

std::shared_ptr<const engine::AnimatorController> PanelAnimatorController(const PanelLayout& layout) {
  auto controller = std::make_shared<engine::AnimatorController>();
  // The state has zero length and holds opacity at 0. Its end reaches Panel::OnStartupComplete,
  // which switches the panel off unless Transition has already set startupComplete.
  engine::AnimState& startup = controller->AddState(std::string(Panel::startupStateName), 0);
  startup.clip.opacity.Key(0, 0);
  for (std::string_view name : PANEL_CLIP_NAMES) {
    // Precondition: the layout holds a clip for every name in PANEL_CLIP_NAMES, as the result of
    // find is used untested. The names become state names, which Panel::Transition plays and the
    // panel's listener compares.
    const PanelClip& c = layout.clips.find(name)->second;
    controller->AddState(std::string(name), c.duration).clip = ClipTracks(c);
  }
  controller->defaultState = std::string(Panel::startupStateName);
  return controller;
}

BuiltPanel BuildPanel(engine::World& world, engine::GameObject* parent, const PanelLayout& layout) {
  GameObject* root = world.CreateObject(ToString(layout.id), parent);
  // Done before Panel is added, so this call cannot reach Panel::OnDisable and emit a "hide" trace
  // for a panel that was not shown. Panel::Transition switches the root on.
  root->SetActive(false);
  auto* rect = root->AddComponent<RectTransform>();
  rect->Fill();
  // Panel::Init throws DataError if the CanvasGroup or the Animator is missing from this object.
  // Init itself is not called here.
  root->AddComponent<engine::CanvasGroup>();
  root->AddComponent<engine::Animator>(PanelAnimatorController(layout));
  auto* panel = root->AddComponent<Panel>();
  panel->id = layout.id;
  panel->addToNavigationHistory = layout.addToNavigationHistory;
  panel->blocksInput = layout.blocksInput;
  panel->otherPanelsToShow = layout.otherPanelsToShow;
  panel->otherPanelsToNotShow = layout.otherPanelsToNotShow;
  panel->otherPanelsToDisableWithThis = layout.otherPanelsToDisableWithThis;
  if (layout.darken) {
    GameObject* shade = world.CreateObject("Darken", root);
    // Reaches 600 past each edge of the root, so a root 1000 wide gets a shade 2200 wide. It is
    // created before the widget tree and so comes earlier among the root's children.
    shade->AddComponent<RectTransform>()->SetStretch({0, 0}, {1, 1}, {-600, -600}, {600, 600});
    shade->AddComponent<UIImage>(Color{0, 0, 0, style::DARKEN_ALPHA});
  }
  // Modal panels take every tap that reaches them, not only those on their cards.
  if (layout.blocksInput) root->AddComponent<UIImage>(Color::Clear());
  Built widgets;
  BuildWidget(world, world.CreateObject(layout.root.name, root), layout.root, widgets);
  // The panel must be set before the loop below, because Ref names it in its error. Moving refs
  // out leaves edgeShrinks intact.
  BuiltPanel built{panel, std::move(widgets.refs)};
  // Runs once the whole tree exists, so an arrow may stand anywhere in the layout, even after its
  // list. An empty name leaves the effect's field alone; an unknown one is logged by Ref and gives
  // null.
  for (auto [effect, settings] : widgets.edgeShrinks) {
    if (!settings->leftArrow.empty()) effect->leftArrowAnim = built.Ref(settings->leftArrow);
    if (!settings->rightArrow.empty()) effect->rightArrowAnim = built.Ref(settings->rightArrow);
  }
  // A panel over play (the HUD) takes taps on its controls only: everything
  // else lets the finger through to the field.
  if (!layout.blocksInput) {
    // The test looks at the graphic's own object, not its parents, so a button's clear image stays
    // tappable while the images of cards and backdrops in such a panel let taps through.
    std::vector<engine::UIGraphic*> graphics;
    root->GetComponentsInChildren(graphics);
    for (engine::UIGraphic* graphic : graphics)
      if (!graphic->gameObject().GetComponent<engine::Button>()) graphic->raycastTarget = false;
  }
  return built;
}

}  // namespace popfall
