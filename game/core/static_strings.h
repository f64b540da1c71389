// Fixed strings shared across the game: table paths, tags, resource path
// pieces, tutorial keys, leaderboard ids and default texts.
#pragma once

#include <string_view>

// The group of save-key names, StaticStrings::SaveKeys, belongs to the save
// store and is declared beside it in game/services/, not here.
namespace popfall::StaticStrings {

// Text tables, by resource path without extension.
namespace CSV {
inline constexpr std::string_view Characters = "CSVs/Characters";
inline constexpr std::string_view DifficultySets = "CSVs/DifficultySets";
inline constexpr std::string_view LocStrings = "CSVs/Loc_Strings";
}  // namespace CSV

// Object tags that code tests.
namespace Tags {
inline constexpr std::string_view Ball = "Ball";                // every bubble body
inline constexpr std::string_view CreatorBall = "CreatorBall";  // drawn above the others while in a cell
inline constexpr std::string_view Mesh = "Mesh";                // every grid cell object
inline constexpr std::string_view UICamera = "UICamera";        // the camera drawing the interface
}  // namespace Tags

// Path pieces; most are prefixes completed by an enumeration value's name.
namespace Resources {
inline constexpr std::string_view Levels = "Levels/";
inline constexpr std::string_view CharactersRoot = "Characters/";
inline constexpr std::string_view CharacterPrefabs = "Characters/Prefabs/";
inline constexpr std::string_view CharacterPortraits = "Characters/Portraits/Portrait_";
// Completed by a number, the level + 1 clamped to 1..13, then optionally the glow suffix.
inline constexpr std::string_view RankPortraits = "UI/RankPortraits/RankPortrait_";
inline constexpr std::string_view RankPortraitGlowSuffix = "_glow";
inline constexpr std::string_view PowerUps = "PowerUps/PowerUp_";
// Completed by a BackgroundIDs name: MainMenu, Loading or EOR.
inline constexpr std::string_view Backgrounds = "Backgrounds/BG_";
inline constexpr std::string_view AbilityBackgrounds = "AbilityBackgrounds/ABG_";
inline constexpr std::string_view AbilityBackgroundTintable = "AbilityBackgrounds/ABG_Tintable";
inline constexpr std::string_view UIRoot = "UI/";
inline constexpr std::string_view BubbleTextures = "UI/Bubbles/Textures/Bubble_";
inline constexpr std::string_view AbilityBubbleTextures = "UI/Bubbles/Textures/Bubble_Ability_";
inline constexpr std::string_view BubbleGameObjects = "UI/Bubbles/GameObjects/Bubble_GameObject_";
inline constexpr std::string_view BubbleGameObjectHighlight = "UI/Bubbles/GameObjects/Bubble_GameObject_Highlight";
inline constexpr std::string_view BubbleGameObjectInfectedHighlight =
    "UI/Bubbles/GameObjects/Bubble_GameObject_InfectedHighlight";
inline constexpr std::string_view BubbleGameObjectGeneric = "UI/Bubbles/GameObjects/Bubble_GameObject_Generic";
inline constexpr std::string_view AbilityBubbleGameObjects = "UI/Bubbles/GameObjects/Bubble_GameObject_Ability_";
inline constexpr std::string_view AbilityBubbleGameObjectsThrown =
    "UI/Bubbles/GameObjects/Bubble_GameObject_Ability_Thrown_";
inline constexpr std::string_view Popups = "UI/Popups/Popup_";
inline constexpr std::string_view PopupTutorialLetsPop = "UI/Popups/Popup_Tutorial_Lets_Pop";
inline constexpr std::string_view Traits = "UI/Traits/Trait_";
inline constexpr std::string_view StatBonus = "UI/StatBonus/StatBonus_";
inline constexpr std::string_view PointsDisplay = "Particles/PointsDisplay";
inline constexpr std::string_view BubbleExplosion = "Particles/BubbleExplosion";
inline constexpr std::string_view AbilityExplosion = "Particles/AbilityExplosion_";
inline constexpr std::string_view BubbleRicochet = "Particles/BubbleRicochet";
inline constexpr std::string_view BubbleChangeColor = "Particles/BubbleChangeColor";
}  // namespace Resources

// Tutorial keys: the tutorial kit and the screens that start or end its chapters.
namespace FTUE {
inline constexpr std::string_view TutorialKit = "tutorialKit";
inline constexpr std::string_view ChapterOneEnd = "Chapter_One_End";
inline constexpr std::string_view ChapterOneTouchToAimFour = "Chapter_One_Touch to Aim Four";
inline constexpr std::string_view ChapterOneSwapBall = "Chapter_One_Swap Ball";
inline constexpr std::string_view ChapterOneActivatePowerup = "Chapter_One_Activate Powerup";
inline constexpr std::string_view ChapterTwoEnd = "Chapter_Two_End";
inline constexpr std::string_view BlackHoleBubbleStart = "BlackHole_Bubble_Start";
inline constexpr std::string_view VirusBubbleStart = "Virus_Bubble_Start";
inline constexpr std::string_view NullBubbleStart = "Null_Bubble_Start";
inline constexpr std::string_view PowerupRainbowStart = "Powerup_Rainbow_Start";
inline constexpr std::string_view PowerupGatlingGunStart = "Powerup_GatlingGun_Start";
}  // namespace FTUE

// Leaderboard and achievement ids, and the all-time ability counter.
namespace GameCenter {
inline constexpr std::string_view EndlessHighscores = "endless_highscores";
inline constexpr std::string_view PuzzleModePrefix = "puzzle_mode_";  // + challenge id
inline constexpr std::string_view AchievementPrefix = "achievement_";
inline constexpr std::string_view AbilityUsedCount = "abilityUsedCount";
}  // namespace GameCenter

namespace DefaultVariables {
inline constexpr std::string_view DefaultClock = "00:00:00";
}  // namespace DefaultVariables

}  // namespace popfall::StaticStrings
