// The level map mirroring the grid, the kit cache, the colour shuffle, stacking, the colour pool and the turn limit.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/ball_types.h"
#include "game/playfield/kit_parser.h"

namespace engine {
class Engine;
class Random;
}  // namespace engine

namespace popfall {

// One level map (and kit cache) per engine.
class LevelData {
 public:
  static LevelData& Of(engine::Engine& engine);

  static constexpr int MaxCols = grid::MAX_COLS;
  static constexpr int MaxRows = grid::MAX_ROWS;
  static constexpr int ENDLESS_LIMIT = 9999999;
  using ColorPermutation = std::array<BallColors, 6>;
  // Reads a kit's text by name ("Kits/Easy_Arch"); nothing when there is no such resource.
  using TextSource = std::function<std::optional<std::string>(std::string_view kit)>;

  LevelMap map{};
  std::map<std::string, LevelMap, std::less<>> loadedMaps;  // parsed, before shuffling
  std::vector<BallColors> colorsDict;  // a list: a colour may appear several times
  int limitAmount = 40;

  // Turns left: the stored value in challenge mode, ENDLESS_LIMIT otherwise.
  int LimitAmount() const;
  void SetLimitAmount(int value) { limitAmount = value < 0 ? 0 : value; }

  // Parses into the cache on first use. A missing or broken kit is logged with
  // its name (and line) and answers false, once: it is remembered as broken.
  bool CacheKit(std::string_view kit, const TextSource& source);
  // The cached kit, colour-shuffled when `shuffle`, becomes the map. False (map
  // unchanged) for a kit that is missing or broken.
  bool ProcessGameDataFromString(std::string_view kit, const TextSource& source, engine::Random& random,
                                 bool shuffle);
  // As above, then callback(rows, columns).
  bool LoadLevel(std::string_view kit, const TextSource& source, engine::Random& random, bool shuffle,
                 const std::function<void(int, int)>& callback);

  // Six colours drawn one by one without replacement, each uniformly from the rest.
  static ColorPermutation DrawColorPermutation(engine::Random& random);
  // Values 1..6 become permutation[v - 1]; specials, Random and empty cells stay.
  static LevelMap ShuffleColors(const LevelMap& source, const ColorPermutation& permutation);

  // Rows from the top down to the first entirely empty row.
  int GetLastRowIndex() const;
  // Lays `previous` below the kit now in `map`, keeping row parity, and closes the
  // gaps of the seam row; answers the kit's row count.
  int AddToEndOfLevel(const LevelMap& previous);
  // The pool: plain colours other than avoidColor, once per cell, in the up to
  // three rows just above the lowest non-empty row.
  void UpdateColors(BallColors avoidColor);

  // Indices outside the map (the spare row 70) read 0 and are never written.
  void SetBall(int index, int value);
  void KillBall(int index) { SetBall(index, 0); }
  int GetBallValue(int index) const;
  bool MeshEmpty() const;

  void Clear() { map.fill(0); }

 private:
  std::set<std::string, std::less<>> brokenKits_;
};

}  // namespace popfall
