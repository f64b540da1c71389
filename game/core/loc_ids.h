// Localisation ids: each value is the line of its row in the string table, so
// the numbers are data; unlisted numbers are rows no code asks for by id.
#pragma once

#include "game/core/enum_names.h"

namespace popfall {

// The names are data too: screens build names such as "Trait_" + trait + "_Title"
// and parse them back, so the spellings "Reward_Unocked", "Popup_Unlock_Promt"
// and, in the per-character blocks, "EmberJolt" stay as they are.
#define POPFALL_LOC_IDS_(X) \
  X(None, 0) X(Confirm_Yes, 2) X(Confirm_No, 3) \
  X(Confirm_Ok, 4) X(Confirm_Cancel, 5) X(Language, 7) \
  X(Power_Rainbow_Title, 25) X(Power_Rainbow_Description, 26) X(Power_BlackHole_Title, 27) \
  X(Power_BlackHole_Description, 28) X(Power_LineExtender_Title, 29) X(Power_LineExtender_Description, 30) \
  X(CharName_Mireth, 31) X(CharName_Tavik, 32) X(CharName_Fennick, 33) \
  X(CharName_Bolund, 34) X(CharName_Ostrel, 35) X(CharName_Pomble, 36) \
  X(CharName_Sparkmane, 37) X(CharName_Vorra, 38) X(CharName_Shardcrown, 39) \
  X(CharName_Brakk, 40) X(CharName_Wildkin, 41) X(CharName_Grumbletrio, 42) \
  X(CharName_EmberJolt, 43) X(CharName_Nyxa, 44) \
  X(CharDescription_Mireth, 45) X(CharDescription_Tavik, 46) X(CharDescription_Fennick, 47) \
  X(CharDescription_Bolund, 48) X(CharDescription_Ostrel, 49) X(CharDescription_Pomble, 50) \
  X(CharDescription_Sparkmane, 51) X(CharDescription_Vorra, 52) X(CharDescription_Shardcrown, 53) \
  X(CharDescription_Brakk, 54) X(CharDescription_Wildkin, 55) X(CharDescription_Grumbletrio, 56) \
  X(CharDescription_EmberJolt, 57) X(CharDescription_Nyxa, 58) \
  X(AbilityName_Mireth, 59) X(AbilityName_Tavik, 60) X(AbilityName_Fennick, 61) \
  X(AbilityName_Bolund, 62) X(AbilityName_Ostrel, 63) X(AbilityName_Pomble, 64) \
  X(AbilityName_Sparkmane, 65) X(AbilityName_Vorra, 66) X(AbilityName_Shardcrown, 67) \
  X(AbilityName_Brakk, 68) X(AbilityName_Wildkin, 69) X(AbilityName_Grumbletrio, 70) \
  X(AbilityName_EmberJolt, 71) X(AbilityName_Nyxa, 72) \
  X(AbilityDescription_Mireth, 73) X(AbilityDescription_Tavik, 74) X(AbilityDescription_Fennick, 75) \
  X(AbilityDescription_Bolund, 76) X(AbilityDescription_Ostrel, 77) X(AbilityDescription_Pomble, 78) \
  X(AbilityDescription_Sparkmane, 79) X(AbilityDescription_Vorra, 80) X(AbilityDescription_Shardcrown, 81) \
  X(AbilityDescription_Brakk, 82) X(AbilityDescription_Wildkin, 83) X(AbilityDescription_Grumbletrio, 84) \
  X(AbilityDescription_EmberJolt, 85) X(AbilityDescription_Nyxa, 86) \
  X(General_OutOfEnergyTitle, 87) X(General_OutOfEnergyMessage, 88) X(General_Value, 89) \
  X(Trait_VirusBonus_Title, 90) X(Trait_VirusBonus_Description, 91) X(Trait_RainbowBonus_Title, 92) \
  X(Trait_RainbowBonus_Description, 93) X(Trait_NullBonus_Title, 94) X(Trait_NullBonus_Description, 95) \
  X(Trait_LineExtenderBonus_Title, 96) X(Trait_LineExtenderBonus_Description, 97) X(Trait_BlackHoleBonus_Title, 98) \
  X(Trait_BlackHoleBonus_Description, 99) X(Trait_ComboBonus_Title, 100) X(Trait_ComboBonus_Description, 101) \
  X(Trait_GatlingGunBonus_Title, 102) X(Trait_GatlingGunBonus_Description, 103) X(Trait_SecondChance_Title, 104) \
  X(Trait_SecondChance_Description, 105) X(BonusText_CloseCall, 106) X(BonusText_WallBounce, 107) \
  X(Tutorial_Popup_BlackHole, 108) X(Tutorial_Popup_KillLine, 109) X(Stats_Ability_Title, 110) \
  X(Stats_Ability_Description, 111) X(Stats_Speed_Title, 112) X(Stats_Speed_Description, 113) \
  X(Stats_Energy_Title, 114) X(Stats_Energy_Description, 115) X(Reward_Unocked, 119) \
  X(Reward_Earned, 120) X(EOR_Bonus_HighCombo, 121) X(EOR_Bonus_BubblesDropped, 122) \
  X(EOR_Bonus_LargestPop, 123) X(EOR_Bonus_CloseCalls, 124) X(EOR_Bonus_WallBounces, 125) \
  X(Tutorial_Popup_ChapterTwoStart, 128) X(Tutorial_Popup_UnlockMireth, 129) X(Tutorial_Popup_Stats, 130) \
  X(Tutorial_Popup_Traits, 131) X(Rarity_Common, 132) X(Rarity_Epic, 133) \
  X(Rarity_Legendary, 134) X(Ad_Network_Error_Title, 135) X(Ad_Network_Error_Message, 136) \
  X(Popup_FTUE_Bubble_Null_Title, 139) X(Popup_FTUE_Bubble_Null, 140) X(Popup_FTUE_Bubble_Blackhole_Title, 141) \
  X(Popup_FTUE_Bubble_Blackhole, 142) X(Popup_FTUE_Bubble_Virus_Title, 143) X(Popup_FTUE_Bubble_Virus, 144) \
  X(EOR_Bonus_HighCombo_Desc, 145) X(EOR_Bonus_BubblesDropped_Desc, 146) X(EOR_Bonus_LargestPop_Desc, 147) \
  X(EOR_Bonus_CloseCalls_Desc, 148) X(EOR_Bonus_WallBounces_Desc, 149) X(Cost_Free, 150) \
  X(Nav_Back, 151) X(Popup_Unlock_Promt, 159) X(Popup_Upgrade_Title, 160) \
  X(Popup_Purchase_Confirmation, 161) X(Power_GatlingGun_Title, 232) X(Power_GatlingGun_Description, 233)
// Turns the single list above into the enumeration, so a name and its number are edited in one
// place. Each number must match its row's line: a row inserted into the string table shifts the
// ids of all rows below it. The numbers have gaps, such as 5 to 7 and 161 to 232, so they cannot
// be walked by counting. The character blocks are four runs of fourteen in the same order,
// starting at 31, 45, 59 and 73; Tavik, for example, has 32, 46, 60 and 74.
POPFALL_ENUM(LocIDs, "LocIDs", POPFALL_LOC_IDS_)
#undef POPFALL_LOC_IDS_

}  // namespace popfall
