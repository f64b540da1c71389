// Level map state, kit cache and shuffle, the colour pool and the turn limit.
#include "game/playfield/level_data.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/time/random.h"
#include "game/core/master_manager.h"
#include "game/playfield/mesh_manager.h"

namespace popfall {

LevelData& LevelData::Of(engine::Engine& engine) { return engine.Service<LevelData>(); }

// Without a mesh manager the round counts as endless. The stored amount is not touched, so it is
// there again once challenge mode is on.
int LevelData::LimitAmount() const {
  MeshManager* mesh = MasterManager::MeshManager();
  return mesh && mesh->isChallengeMode ? limitAmount : ENDLESS_LIMIT;
}

bool LevelData::CacheKit(std::string_view kit, const TextSource& source) {
  // Both look-ups come before the source is asked, so a kit name is read and parsed at most once,
  // whether it ends up cached or remembered as broken.
  if (loadedMaps.find(kit) != loadedMaps.end()) return true;
  if (brokenKits_.find(kit) != brokenKits_.end()) return false;
  std::optional<std::string> text = source ? source(kit) : std::nullopt;
  if (!text) {
    engine::Log::Error("Kit '" + std::string(kit) + "' could not be loaded; it is skipped");
    brokenKits_.emplace(kit);
    return false;
  }
  KitParse parse = ParseKit(*text, kit);
  for (const DataError& note : parse.emptied) engine::Log::Warning(std::string(note.what()) + "; that cell is left empty");
  if (!parse.ok()) {
    for (const DataError& fault : parse.faults)
      engine::Log::Error(std::string(fault.what()) + "; the kit is skipped");
    brokenKits_.emplace(kit);
    return false;
  }
  // Here the pool holds each plain colour of the kit once; UpdateColors later replaces it with one
  // entry per cell.
  colorsDict = parse.colors;
  loadedMaps.emplace(std::string(kit), parse.map);
  return true;
}

bool LevelData::ProcessGameDataFromString(std::string_view kit, const TextSource& source, engine::Random& random,
                                          bool shuffle) {
  if (!CacheKit(kit, source)) return false;
  // The look-up cannot miss, since CacheKit answers true only with the kit in loadedMaps. The
  // cached map stays unshuffled, so each shuffled load starts from the kit's own colours.
  const LevelMap& cached = loadedMaps.find(kit)->second;
  map = shuffle ? ShuffleColors(cached, DrawColorPermutation(random)) : cached;
  return true;
}

bool LevelData::LoadLevel(std::string_view kit, const TextSource& source, engine::Random& random, bool shuffle,
                          const std::function<void(int, int)>& callback) {
  if (!ProcessGameDataFromString(kit, source, random, shuffle)) return false;
  if (callback) callback(MaxRows, MaxCols);
  return true;
}

LevelData::ColorPermutation LevelData::DrawColorPermutation(engine::Random& random) {
  std::vector<BallColors> remaining = {BallColors::Red,  BallColors::Yellow, BallColors::Green,
                                       BallColors::Blue, BallColors::Purple, BallColors::Pink};
  ColorPermutation permutation{};
  for (BallColors& slot : permutation) {
    // The pick indexes `remaining`, so the upper bound has to be exclusive. The list shrinks from
    // six to one, which leaves the last slot no choice and keeps the six results distinct.
    int pick = random.Range(0, static_cast<int>(remaining.size()));
    slot = remaining[pick];
    remaining.erase(remaining.begin() + pick);
  }
  return permutation;
}

LevelMap LevelData::ShuffleColors(const LevelMap& source, const ColorPermutation& permutation) {
  LevelMap out = source;
  // One permutation serves the whole map, so cells of equal colour stay equal and different
  // colours stay different: the kit's groups keep their shape.
  for (int& value : out)
    if (value >= 1 && value <= 6) value = static_cast<int>(permutation[value - 1]);
  return out;
}

int LevelData::GetLastRowIndex() const {
  // The count is also the index of the first empty row: 70 for a full map, 0 when the top row is
  // empty. Bubbles below an empty row are not counted.
  int rows = 0;
  for (; rows < MaxRows; ++rows) {
    const auto begin = map.begin() + rows * MaxCols;
    if (std::all_of(begin, begin + MaxCols, [](int v) { return v == 0; })) break;
  }
  return rows;
}

int LevelData::AddToEndOfLevel(const LevelMap& previous) {
  const int n = GetLastRowIndex();
  // The start row is even because odd rows sit half a cell sideways, and the old rows must keep
  // their offset. With n = 6 they start at row 6 (cell 66); with n = 5 at row 4 (cell 44), where
  // the old top row shares the kit's last row. Empty old cells do not erase kit bubbles, and rows
  // past the map's end are dropped.
  const int start = (n % 2 == 1 ? n - 1 : n) * MaxCols;
  // Cell 0 is never written from the previous map: with a kit of 0 or 1 rows the
  // kit's own first cell stands.
  for (int i = 0; start + i < grid::MAP_SIZE && i < static_cast<int>(previous.size()); ++i)
    if (previous[i] != 0 && start + i >= 1) map[start + i] = previous[i];
  // Seam repair: no gaps between the outermost bubbles of the seam row (none
  // when a full 70-row kit leaves no room below it).
  if (start >= grid::MAP_SIZE) return n;
  int first = -1, last = -1;
  for (int c = 0; c < MaxCols; ++c) {
    if (map[start + c] == 0) continue;
    if (first < 0) first = c;
    last = c;
  }
  if (first >= 0 && last - first > 1) {
    for (int c = first + 1; c < last; ++c) {
      int& cell = map[start + c];
      // The right neighbour is preferred, else the left one, which is never empty here because the
      // walk starts beside a filled cell and fills as it goes. A seam of 3 0 0 5 becomes 3 3 5 5.
      if (cell == 0) cell = map[start + c + 1] != 0 ? map[start + c + 1] : map[start + c - 1];
    }
  }
  return n;
}

void LevelData::UpdateColors(BallColors avoidColor) {
  colorsDict.clear();
  const int n = GetLastRowIndex();
  // 44 cells are four rows, and the lowest of them is left out by `to`. With n = 10 the scan
  // covers cells 66 to 98, rows 6 to 8. With n of 0 or 1 the range is empty and so is the pool.
  const int from = std::max(n * MaxCols - 44, 0);
  const int to = (n - 1) * MaxCols;
  for (int i = from; i < to; ++i) {
    const int value = map[i];
    if (value >= 1 && value <= 6 && static_cast<BallColors>(value) != avoidColor)
      colorsDict.push_back(static_cast<BallColors>(value));
  }
}

void LevelData::SetBall(int index, int value) {
  if (grid::InMap(index)) map[index] = value;
}

int LevelData::GetBallValue(int index) const { return grid::InMap(index) ? map[index] : 0; }

bool LevelData::MeshEmpty() const {
  // Every cell is checked, so a bubble below an empty row still counts, unlike in GetLastRowIndex.
  return std::all_of(map.begin(), map.end(), [](int v) { return v == 0; });
}

}  // namespace popfall
