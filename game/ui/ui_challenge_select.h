// The challenge map: one chapter at a time, its five levels as nodes along a
// path of the chapter's own, with page dots, arrows, swipes and the arrow keys
// between chapters (wrapping at both ends), the chapter's rewards in a row
// below, and the character to play with.
#pragma once

#include <array>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/component.h"
#include "game/core/enum_names.h"

namespace engine {
class GameObject;
class UIImage;
class UIText;
}  // namespace engine

namespace popfall {

struct BuiltPanel;
class KitManager;
class TouchGestures;
class UIChallengeSelect;
class UILocLabelText;

#define POPFALL_NODE_STATES_(X) X(Available, 0) X(Locked, 1) X(Complete, 2)
POPFALL_ENUM(NodeStates, "UIChallengeNode+NodeStates", POPFALL_NODE_STATES_)
#undef POPFALL_NODE_STATES_

// What the stored record makes of level L of a chapter: Complete once won;
// else Available for the first level or after a won level; else Locked.
NodeStates ChallengeNodeState(const KitManager& kits, int chapter, int level);
// The path into level L: lit once the level is won or open (L >= 1 after a won
// level), dim while it is not won; both may show.
struct NodeMarkers {
  bool active = false, inactive = false;
};
NodeMarkers ChallengeNodeMarkers(const KitManager& kits, int chapter, int level);

class UIChallengeNode : public engine::Component {
 public:
  engine::GameObject* nodeButton = nullptr;
  engine::GameObject* stateIcon = nullptr;  // the padlock of a locked level
  engine::GameObject* rankBadge = nullptr;  // the best rank of a won level
  NodeStates nodeState = NodeStates::Locked;
  int chapterIndex = 0, levelIndex = 0;
  UIChallengeSelect* challengeSelect = nullptr;

  void SetState(NodeStates state, int rank);
  void ButtonPressed();
};

class UIChallengeGroup : public engine::Component {
 public:
  static constexpr int NODES = 5;
  int chapterIndex = 0;
  std::array<UIChallengeNode*, NODES> challengeNodes{};
  std::array<engine::GameObject*, NODES> activeWaypoints{}, inactiveWaypoints{};

  void RefreshNodes();
};

class UIChallengeRewardNode : public engine::Component {
 public:
  engine::GameObject* arrowGO = nullptr;
  engine::UIImage* imgIcon = nullptr;
  int challengeIndex = 0;
  UIChallengeSelect* challengeSelect = nullptr;

  void ToggleSelect(bool selected);
  void RewardNodePressed();
};

class UIChallengeSelect : public engine::Component {
 public:
  std::vector<UIChallengeGroup*> challengeGroups;
  std::vector<engine::UIImage*> paginationDots;
  std::array<UIChallengeRewardNode*, UIChallengeGroup::NODES> rewardNodes{};
  engine::GameObject* paginationParent = nullptr;
  engine::GameObject* nextChapterButton = nullptr;
  engine::GameObject* previousChapterButton = nullptr;
  UILocLabelText* chapterTitle = nullptr;
  UILocLabelText* previewRewardLabel = nullptr;
  UILocLabelText* characterName = nullptr;
  TouchGestures* touchGestures = nullptr;
  int chapterCount = 0, selectedChapter = 0, selectedIndex = 0;

  void Bind(const BuiltPanel& built);
  void OnEnable() override;
  void Update() override;

  void SwitchChapter(int direction);
  void NextChallengeButtonPressed();
  void PreviousChallengeButtonPressed();
  void SetChallengeIndex(int index);
  // The popup's start: the selection goes to the progression and the grid to
  // challenge mode. False (with an error) when no level is selected.
  bool StartChallengeGame();
  void NextCharacter();
  void PrevCharacter();
  void PreviewReward(int index);
  // Node states of the shown chapter follow the stored record.
  void RefreshNodes();

  // The state dump: the selected chapter and level and the shown chapter's node states.
  nlohmann::json DumpState() const;
  // The map is the screen in front: shown, not leaving, the current strip
  // screen, with no popup over it.
  bool TakesInput() const;

 private:
  void ShowChapter();
  void ShowCharacter();
};

}  // namespace popfall
