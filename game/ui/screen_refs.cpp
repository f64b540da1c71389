// Reference tables of the screen controllers.
#include "game/ui/screen_refs.h"

namespace popfall {

namespace {

using K = WidgetKind;

// Lists the widget names and kinds that each panel's controller expects, and hands out the
// matching table by panel id. The tables are constant data with static lifetime; ControllerRefs at
// the end wraps one in a span whose length follows from the rows written here, so callers get a
// lasting view and own nothing. A name has to be distinct only within its own table: scoreText is
// in both the HUD's and the EOR's. The HUD comes first; its feedbackText is a Node, while
// feedbackMessageText is a Label.
constexpr RefSpec HUD_REFS[] = {
    {"timerHierarchy", K::Node},       {"timerText", K::Label},
    {"timerSlider", K::Bar},           {"shotsRemainingContainer", K::Node},
    {"txtShotsRemaining", K::Label},   {"sliderChallengeProgress", K::Bar},
    {"scoreContainer", K::Node},       {"scoreText", K::Label},
    {"scoreProgressHierarchy", K::Node}, {"scoreProgressSlider", K::Bar},
    {"currentRank", K::Badge},         {"targetRank", K::Badge},
    {"pauseButton", K::IconButton},    {"panicWarning", K::Node},
    {"proximityWarning", K::Node},     {"countdown", K::Node},
    {"countdownText", K::Label},       {"feedbackText", K::Node},
    {"feedbackMessageText", K::Label}, {"multiplier", K::Badge},
    {"bonus", K::Node},                {"bonusTxt", K::Label},
    {"bonusPointTxt", K::Label},       {"abilityContainer", K::Node},
    {"abilityButton", K::IconButton},  {"abilityFillImage", K::Bar},
    {"powerupsHierarchy", K::Node},    {"blackHoleButton", K::IconButton},
    {"rainbowButton", K::IconButton},  {"gatlingButton", K::IconButton},
    {"blackHoleCount", K::Badge},      {"rainbowCount", K::Badge},
    {"gatlingCount", K::Badge},        {"posGameplay", K::Node},
    {"traitIcons", K::Node},           {"traitIcon0", K::Image},
    {"traitIcon1", K::Image},          {"traitIcon2", K::Image},
};

// Each row names the Button kind, where the HUD's pauseButton names IconButton. A row states
// exactly one kind, and only Node leaves the kind open.
constexpr RefSpec PAUSE_REFS[] = {
    {"resumeButton", K::Button},
    {"restartButton", K::Button},
    {"settingsButton", K::Button},
    {"quitButton", K::Button},
};

// All three are Nodes, so the layout may use any kind of widget for them; only the names are
// fixed.
constexpr RefSpec OVERLAY_REFS[] = {
    {"gameOverHierarchy", K::Node},
    {"successHierarchy", K::Node},
    {"failHierarchy", K::Node},
};

// The bonus cards are numbered 0 to 2 and take four rows each: the card itself, then its name with
// Icon, Amount or Type added and no dot, as in bonus1, bonus1Icon, bonus1Amount, bonus1Type. A
// fourth card would need all four rows under bonus3.
constexpr RefSpec EOR_REFS[] = {
    {"scoreText", K::Label},          {"highscoreContainer", K::Node},
    {"prevHighscoreHierarchy", K::Node}, {"prevHighscoreText", K::Label},
    {"newHighscoreHierarchy", K::Node}, {"bonus0", K::Card},
    {"bonus0Icon", K::Image},         {"bonus0Amount", K::Label},
    {"bonus0Type", K::Label},         {"bonus1", K::Card},
    {"bonus1Icon", K::Image},         {"bonus1Amount", K::Label},
    {"bonus1Type", K::Label},         {"bonus2", K::Card},
    {"bonus2Icon", K::Image},         {"bonus2Amount", K::Label},
    {"bonus2Type", K::Label},         {"rankBadge", K::Badge},
    {"challengeComplete", K::Badge},  {"challengeFailed", K::Badge},
    {"rankLabel", K::Label},          {"continueButton", K::Button},
    {"skipHint", K::Label},           {"characterContainer", K::Node},
};

// The kind comes from the second field, not from the name: both title rows are Labels although
// they end in Hierarchy, while currencyRewardHierarchy and characterRewardHierarchy are Nodes.
constexpr RefSpec REWARD_REFS[] = {
    {"coinFlyDestination", K::Node},      {"currencyText", K::Label},
    {"titleEndlessHierarchy", K::Label},  {"titleChallengeHierarchy", K::Label},
    {"currencyRewardHierarchy", K::Node}, {"rewardGem", K::Image},
    {"rewardText", K::Label},             {"rewardSubtitleLabel", K::Label},
    {"characterRewardHierarchy", K::Node}, {"characterRewardPortrait", K::Image},
    {"characterRewardName", K::Label},    {"doubleButton", K::Button},
    {"claimButton", K::Button},           {"coinContainer", K::Node},
};

// Sound, music, haptics, power and symbols each have a button and a pair of On and Off images; the
// sound pair is audioOn and audioOff, and haptics has a third image, hapticsLocked. The thirteen
// language buttons are written out by hand as "language." plus a name, so a further language is
// not required of a layout until it gets a row of its own.
constexpr RefSpec SETTINGS_REFS[] = {
    {"soundButton", K::Button},    {"audioOn", K::Image},       {"audioOff", K::Image},
    {"musicButton", K::Button},    {"audioMusicOn", K::Image},  {"audioMusicOff", K::Image},
    {"hapticsButton", K::Button},  {"hapticsOn", K::Image},     {"hapticsOff", K::Image},
    {"hapticsLocked", K::Image},   {"powerButton", K::Button},  {"powerText", K::Node},
    {"powerOn", K::Image},         {"powerOff", K::Image},      {"symbolsButton", K::Button},
    {"symbolsOn", K::Image},       {"symbolsOff", K::Image},    {"languageButton", K::Button},
    {"languageValue", K::Label},   {"restartButton", K::Button}, {"privacyButton", K::Button},
    {"termsButton", K::Button},    {"closeButton", K::Button},  {"languageList", K::Node},
    {"languageBack", K::Button},   {"language.English", K::Button}, {"language.French", K::Button},
    {"language.Italian", K::Button}, {"language.German", K::Button}, {"language.Spanish", K::Button},
    {"language.Chinese_Simplified", K::Button}, {"language.Chinese_Traditional", K::Button},
    {"language.Japanese", K::Button}, {"language.Korean", K::Button},
    {"language.Brazilian_Portuguese", K::Button}, {"language.Russian", K::Button},
    {"language.Thai", K::Button},   {"language.Arabic", K::Button},
};

// blackHole, rainbow and volley share one pattern of Buy, Held and Price. The video entry differs:
// it has Buy with Reward and Detail, and no Held or Price, so code that loops over the pattern
// cannot include it.
constexpr RefSpec STORE_REFS[] = {
    {"closeButton", K::Button},  {"blackHoleBuy", K::Button}, {"blackHoleHeld", K::Badge},
    {"blackHolePrice", K::Label}, {"rainbowBuy", K::Button}, {"rainbowHeld", K::Badge},  {"rainbowPrice", K::Label},
    {"volleyBuy", K::Button},   {"volleyHeld", K::Badge},    {"volleyPrice", K::Label},
    {"videoBuy", K::Button},    {"videoReward", K::Label},   {"videoDetail", K::Label},
};

// Two rows, so the span returned for PanelID::Currency has size 2.
constexpr RefSpec CURRENCY_REFS[] = {{"storeButton", K::Button}, {"tokenCount", K::Label}};

// The two paging buttons are IconButtons and the other two plain Buttons. characterContainer is a
// name several character panels use as well; each table means the one in its own panel's layout.
constexpr RefSpec MAIN_MENU_REFS[] = {
    {"characterContainer", K::Node},
    {"playButton", K::Button},
    {"characterButton", K::Button},
    {"prevButton", K::IconButton},
    {"nextButton", K::IconButton},
};

// The energy nodes count from 0, so the fifteen images end at energyNode14, not energyNode15. To
// change their number, add or remove rows at the end, so that the numbering keeps no gaps.
constexpr RefSpec CHARACTER_DETAILS_REFS[] = {
    {"characterName", K::Label},  {"imgCharacterPortrait", K::Image}, {"imgLevelBadge", K::Badge},
    {"energyBar", K::Node},       {"timeLeft", K::Label},             {"energyFull", K::Label},
    {"energyNode0", K::Image},    {"energyNode1", K::Image},          {"energyNode2", K::Image},
    {"energyNode3", K::Image},    {"energyNode4", K::Image},          {"energyNode5", K::Image},
    {"energyNode6", K::Image},    {"energyNode7", K::Image},          {"energyNode8", K::Image},
    {"energyNode9", K::Image},    {"energyNode10", K::Image},         {"energyNode11", K::Image},
    {"energyNode12", K::Image},   {"energyNode13", K::Image},         {"energyNode14", K::Image},
};

// The list needs the first character's card; every other card has the same references with its own name.
constexpr RefSpec CHARACTERS_REFS[] = {
    {"closeButton", K::IconButton},       {"characterScrollRect", K::Node},  {"characterContainer", K::Node},
    {"card.Tavik", K::Button},            {"card.Tavik.name", K::Label},     {"card.Tavik.rarity", K::Label},
    {"card.Tavik.portrait", K::Image},    {"card.Tavik.level", K::Badge},    {"card.Tavik.locked", K::Badge},
    {"card.Tavik.unlock", K::Node},       {"card.Tavik.slider", K::Bar},     {"card.Tavik.progress", K::Label},
    {"card.Tavik.token", K::Image},       {"card.Tavik.challenge", K::Image},
};

// Stats and traits come in threes numbered 0 to 2, but traitConnection stops at 1: two connections
// for three trait buttons. The stat bars go by word instead (sliderAbility, sliderSpeed,
// sliderEnergy), so a stat's number does not give the name of its bar. Names mislead here too:
// lockedHierarchy is a Badge and imgUnlockProgress a Bar.
constexpr RefSpec CHARACTER_EDIT_REFS[] = {
    {"closeButton", K::IconButton},          {"characterNameLabel", K::Label},       {"characterDescriptionLabel", K::Label},
    {"abilityNameLabel", K::Label},          {"abilityDescriptionLabel", K::Label},  {"abilityButton", K::IconButton},
    {"imgLevelBadge", K::Badge},             {"lockedHierarchy", K::Badge},          {"figureButton", K::Button},
    {"characterContainer", K::Node},         {"unlockHierarchy", K::Node},           {"upgradeHierarchy", K::Node},
    {"buttonsContainer", K::Node},           {"upgradeMaxedOutMessage", K::Label},   {"unlockButton", K::Button},
    {"unlockButtonChallenge", K::Button},    {"unlockAmountLabel", K::Label},        {"unlockTokenIcon", K::Image},
    {"unlockChallengeIcon", K::Image},       {"imgUnlockProgress", K::Bar},          {"upgradeButton", K::Button},
    {"numUnaffordableUpgradeCost", K::Label}, {"statButton0", K::Button},            {"statButton1", K::Button},
    {"statButton2", K::Button},              {"sliderAbility", K::Bar},              {"sliderSpeed", K::Bar},
    {"sliderEnergy", K::Bar},                {"upgradeAbility", K::Label},           {"upgradeSpeed", K::Label},
    {"upgradeEnergy", K::Label},             {"traitButton0", K::IconButton},        {"traitButton1", K::IconButton},
    {"traitButton2", K::IconButton},         {"traitGlow0", K::Image},               {"traitGlow1", K::Image},
    {"traitGlow2", K::Image},                {"traitUnlockOverlay0", K::Glass},      {"traitUnlockOverlay1", K::Glass},
    {"traitUnlockOverlay2", K::Glass},       {"traitUnlockLevel0", K::Label},        {"traitUnlockLevel1", K::Label},
    {"traitUnlockLevel2", K::Label},         {"traitConnection0", K::Image},         {"traitConnection1", K::Image},
    {"statHint", K::Glass},                  {"txtStatDescription", K::Label},       {"traitHint", K::Glass},
    {"txtTraitName", K::Label},              {"txtTraitDescription", K::Label},      {"imgHintAffinityBubble", K::Image},
};

// A row has no way to say optional or either-or. unlockButton and claimButton, like revealLabel
// and unlockedLabel, are therefore both expected in the layout, whichever of them is on show at a
// given moment.
constexpr RefSpec CHARACTER_UNLOCK_REFS[] = {
    {"closeButton", K::IconButton}, {"txtCharacterName", K::Label}, {"revealLabel", K::Label},
    {"unlockedLabel", K::Label},    {"glow", K::Image},             {"characterContainer", K::Node},
    {"costHierarchy", K::Node},     {"costLabel", K::Label},        {"unlockButton", K::Button},
    {"claimButton", K::Button},
};

// Every box has the references of the first with its own number.
constexpr RefSpec CHARACTER_UPGRADE_REFS[] = {
    {"closeButton", K::IconButton},        {"levelHierarchy", K::Node},           {"imgCurrentLevelBadge", K::Badge},
    {"imgNextLevelBadge", K::Badge},       {"characterContainer", K::Node},       {"costAmount", K::Node},
    {"upgradeAmountLabel", K::Label},      {"statLocators", K::Node},             {"continueButton", K::Button},
    {"traitOverlay", K::Glass},            {"txtTraitUnlockedImage", K::Image},   {"txtTraitUnlockedName", K::Label},
    {"statHint", K::Glass},                {"txtStatDescription", K::Label},      {"statBox0", K::Button},
    {"statBox0.large", K::Label},          {"statBox0.nextRow", K::Node},         {"statBox0.current", K::Label},
    {"statBox0.next", K::Label},           {"statBox0.max", K::Label},            {"statBox0.upgrade", K::IconButton},
    {"statBox0.node0", K::Image},          {"statBox0.node3", K::Image},          {"statBox2", K::Button},
    {"statBox2.upgrade", K::IconButton},
};

// Each of the six stats takes two rows with the same ending after the dot: statValue.HighScore is
// the Label and statButton.HighScore the Button. A new stat needs both rows, spelled alike.
constexpr RefSpec STATS_REFS[] = {
    {"txtMostPlayedPercent", K::Label}, {"characterName", K::Label}, {"imgCharacterPortrait", K::Image},
    {"statHint", K::Glass}, {"txtStatDescription", K::Label}, {"leaderboardButton", K::Button}, {"closeButton", K::Button},
    {"statValue.HighScore", K::Label}, {"statButton.HighScore", K::Button},
    {"statValue.HighestCombo", K::Label}, {"statButton.HighestCombo", K::Button},
    {"statValue.BubblesDropped", K::Label}, {"statButton.BubblesDropped", K::Button},
    {"statValue.LargestPop", K::Label}, {"statButton.LargestPop", K::Button},
    {"statValue.CloseCall", K::Label}, {"statButton.CloseCall", K::Button},
    {"statValue.WallBounce", K::Label}, {"statButton.WallBounce", K::Button},
};

// Five groups numbered 0 to 4 follow the three single references, with four rows to a group, which
// makes 23 rows in all. Here the number stands last, after the dot, unlike names such as
// statBox0.next. The tick and the cross are separate images, so every group needs both.
constexpr RefSpec LEADERBOARD_REFS[] = {
    {"endlessHighscore", K::Label}, {"chapterTitle", K::Label}, {"closeButton", K::Button},
    {"challengeChapterHighscores.0", K::Label}, {"challengeLevelNames.0", K::Label}, {"challengeTicks.0", K::Image},
    {"challengeCrosses.0", K::Image},
    {"challengeChapterHighscores.1", K::Label}, {"challengeLevelNames.1", K::Label}, {"challengeTicks.1", K::Image},
    {"challengeCrosses.1", K::Image},
    {"challengeChapterHighscores.2", K::Label}, {"challengeLevelNames.2", K::Label}, {"challengeTicks.2", K::Image},
    {"challengeCrosses.2", K::Image},
    {"challengeChapterHighscores.3", K::Label}, {"challengeLevelNames.3", K::Label}, {"challengeTicks.3", K::Image},
    {"challengeCrosses.3", K::Image},
    {"challengeChapterHighscores.4", K::Label}, {"challengeLevelNames.4", K::Label}, {"challengeTicks.4", K::Image},
    {"challengeCrosses.4", K::Image},
};

// Even a single reference is kept as an array, so that it converts to a span like the longer
// tables. The fill is a Bar despite its img prefix.
constexpr RefSpec LOADING_REFS[] = {
    {"imgLoadingFill", K::Bar},
};

// Any kind of widget can be the tapArea, since its row is a Node.
constexpr RefSpec SPLASH_REFS[] = {
    {"tapArea", K::Node},
};

// rankBadge and startButton are also in the challenge popup's table, so a name alone does not tell
// which panel it belongs to; look it up together with the panel id.
constexpr RefSpec ENDLESS_REFS[] = {
    {"highscoreText", K::Label},
    {"rankBadge", K::Badge},
    {"startButton", K::Button},
};

// Only the bar's fixed parts are listed. The button of each strip screen gets its reference from
// NavButtonRef in screen_strip.cpp, which puts "nav." before the panel id, and which buttons there
// are depends on the strip that was read. They cannot be written out here as constants.
constexpr RefSpec NAVIGATION_REFS[] = {
    {"mainNavButtons", K::Node},
    {"navArrow", K::Image},
    {"backButton", K::IconButton},
};

// The map needs at least its first chapter; later chapters have the same references with their own number.
constexpr RefSpec CHALLENGE_SELECT_REFS[] = {
    {"challengeContainer", K::Node},     {"chapterGroup0", K::Node},
    {"chapter0.node0", K::IconButton},   {"chapter0.node0.icon", K::Image},   {"chapter0.node0.rank", K::Badge},
    {"chapter0.node4", K::IconButton},   {"chapter0.node4.icon", K::Image},   {"chapter0.node4.rank", K::Badge},
    {"chapter0.activeWaypoint0", K::Node}, {"chapter0.inactiveWaypoint0", K::Node},
    {"paginationContainer", K::Node},    {"pageDot0", K::Image},
    {"chapterTitle", K::Label},          {"previousChallengeButton", K::IconButton},
    {"nextChallengeButton", K::IconButton}, {"rewardNodeContainer", K::Node},
    {"rewardNode0", K::IconButton},      {"rewardNode0.arrow", K::Image},
    {"previewRewardLabel", K::Label},    {"characterName", K::Label},
    {"prevCharacterButton", K::IconButton}, {"nextCharacterButton", K::IconButton},
};

// The same name may need another kind in another table: leaderboardButton and closeButton are
// IconButtons here but Buttons in STATS_REFS. Check the kind when copying a row between tables.
constexpr RefSpec CHALLENGE_POPUP_REFS[] = {
    {"labelChallengeName", K::Label}, {"labelChapterName", K::Label}, {"completedHierarchy", K::Node},
    {"rewardHierarchy", K::Node},     {"txtHighscore", K::Label},     {"rankBadge", K::Badge},
    {"imgRewardIcon", K::Image},      {"labelRewardTitle", K::Label}, {"labelRewardAmount", K::Label},
    {"startButton", K::Button},       {"leaderboardButton", K::IconButton}, {"closeButton", K::IconButton},
};

// privacyButton and termsButton are in SETTINGS_REFS too, but tables share nothing: this panel's
// layout needs its own pair.
constexpr RefSpec AGREEMENT_REFS[] = {
    {"bodyText", K::Label},      {"privacyButton", K::Button}, {"termsButton", K::Button},
    {"acceptButton", K::Button}, {"loadingScreen", K::Node},
};

// The tables are flat. Nothing here says that browserYes and browserNo belong to browserConfirm; a
// row gives a name and a kind, never a parent. The loader is a Label, so a plain Node or Image is
// not what its row asks for.
constexpr RefSpec DOCUMENT_VIEWER_REFS[] = {
    {"headerText", K::Label},     {"closeButton", K::IconButton}, {"sourceText", K::Label},
    {"documentView", K::Node},    {"loader", K::Label},           {"browserButton", K::Button},
    {"browserConfirm", K::Node},  {"browserYes", K::Button},      {"browserNo", K::Button},
};

// The card itself has to be Glass, while cardTop, cardMiddle and cardBottom are Nodes and may be
// of any kind.
constexpr RefSpec FTUE_REFS[] = {
    {"screens", K::Node},        {"locators", K::Node},      {"card", K::Glass},
    {"cardTop", K::Node},        {"cardMiddle", K::Node},    {"cardBottom", K::Node},
    {"cardImage", K::Image},     {"cardTitle", K::Label},    {"cardText", K::Label},
    {"continueButton", K::Button}, {"skipButton", K::Button},
};

}  // namespace

// Each case turns a fixed array into a span, which takes its length from the array's type: Pause
// gives four entries, Loading one. The view outlives the call because the arrays have static
// lifetime; a table built inside this function would be gone by the time the caller read it.
std::span<const RefSpec> ControllerRefs(PanelID panel) {
  // A new table has no effect until it has a case here. The default branch also takes in panel ids
  // without one, so a forgotten case shows up as an empty result, not as an error.
  switch (panel) {
    case PanelID::HUD: return HUD_REFS;
    case PanelID::Pause: return PAUSE_REFS;
    // The overlay's table drops the Game of its panel id.
    case PanelID::GameOverlay: return OVERLAY_REFS;
    case PanelID::EOR: return EOR_REFS;
    case PanelID::Reward: return REWARD_REFS;
    case PanelID::Settings: return SETTINGS_REFS;
    case PanelID::Store: return STORE_REFS;
    case PanelID::Currency: return CURRENCY_REFS;
    case PanelID::MainMenu: return MAIN_MENU_REFS;
    // CharacterDetails, Characters and CharacterEdit are three different panels with similar
    // names; each must keep its own table.
    case PanelID::CharacterDetails: return CHARACTER_DETAILS_REFS;
    case PanelID::Characters: return CHARACTERS_REFS;
    case PanelID::CharacterEdit: return CHARACTER_EDIT_REFS;
    case PanelID::CharacterUnlock: return CHARACTER_UNLOCK_REFS;
    case PanelID::CharacterUpgrade: return CHARACTER_UPGRADE_REFS;
    case PanelID::Stats: return STATS_REFS;
    // OfflineLeaderboard is the panel behind LEADERBOARD_REFS.
    case PanelID::OfflineLeaderboard: return LEADERBOARD_REFS;
    case PanelID::Loading: return LOADING_REFS;
    case PanelID::SplashCharacters: return SPLASH_REFS;
    case PanelID::Endless: return ENDLESS_REFS;
    case PanelID::Navigation: return NAVIGATION_REFS;
    case PanelID::ChallengeSelect: return CHALLENGE_SELECT_REFS;
    // Challenge is the popup for one challenge; ChallengeSelect, just above, is the map. Swapping
    // the two would still compile, as every table has the same element type.
    case PanelID::Challenge: return CHALLENGE_POPUP_REFS;
    case PanelID::Agreement: return AGREEMENT_REFS;
    case PanelID::DocumentViewer: return DOCUMENT_VIEWER_REFS;
    case PanelID::FTUE: return FTUE_REFS;
    // An empty span has size 0, so a loop over it simply does nothing. The caller cannot tell from
    // it whether the panel binds nothing or has no table yet.
    default: return {};
  }
}

}  // namespace popfall
