// Map hash, the periodic hash event and the record of round ends.
#include "game/core/state_hash.h"

#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "game/core/master_manager.h"
#include "game/playfield/level_data.h"
#include "game/progression/score_manager.h"

namespace popfall {

namespace {

// The round ends of this run, kept by the engine so they outlive scene loads.
struct RoundEndLog {
  // Starts as an empty array because a default JSON value is null: a dump taken before any round
  // has ended shows [] instead of null.
  nlohmann::json ends = nlohmann::json::array();
};

int32_t CurrentScore() {
  const ScoreManager* score = MasterManager::ScoreManager();
  // Without a score manager the score reads 0, which looks the same as a real score of 0.
  return score ? score->GetCurrentScore() : 0;
}

}  // namespace

uint64_t MapHash(const LevelMap& map) {
  uint64_t hash = 0xcbf29ce484222325ull;
  for (int value : map) {
    // Unsigned, so the shifts below bring in zeros for negative entries too: -1 becomes
    // 0xffffffff, four bytes of 0xff.
    const auto bits = static_cast<uint32_t>(value);
    // Low byte first, taken by shifts and so independent of the machine's byte order: 258 feeds 2,
    // 1, 0, 0. The xor comes before the multiply, and the product wraps at 64 bits; changing
    // either order changes every hash.
    for (int shift = 0; shift < 32; shift += 8) hash = (hash ^ ((bits >> shift) & 0xffu)) * 0x100000001b3ull;
  }
  return hash;
}

std::string HashText(uint64_t hash) {
  // 16 digits and the terminating null; leading zeros are kept, so 255 gives 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

void EmitStateHash(engine::Engine& engine) {
  engine.trace().Emit("hash", {{"map", HashText(MapHash(LevelData::Of(engine).map))}, {"score", CurrentScore()}});
}

void RecordRoundEnd(engine::Engine& engine, const std::string& state, int32_t score, const std::vector<int>& shotCells) {
  engine.Service<RoundEndLog>().ends.push_back({{"frame", engine.time().frameCount},
                                                {"state", state},
                                                {"score", score},
                                                {"shots", shotCells},
                                                {"mapHash", HashText(MapHash(LevelData::Of(engine).map))}});
  // This event takes its score from the score manager, not from the `score` argument.
  EmitStateHash(engine);
}

void RegisterStateHash(engine::Engine& engine) {
  engine.OnLateFrame([](engine::Engine& e) {
    // Frames 600, 1200 and so on; a round ending on such a frame puts two hash events in the
    // trace.
    if (e.time().frameCount % STATE_HASH_INTERVAL == 0) EmitStateHash(e);
  });
  // Holds a reference to the level data, so each call hashes the map as it is then; that object
  // must outlive the dump field.
  engine.stateDump().Set("mapHash", [&levelData = LevelData::Of(engine)] { return HashText(MapHash(levelData.map)); });
  engine.stateDump().Set("roundEnds", [&engine] { return engine.Service<RoundEndLog>().ends; });
}

}  // namespace popfall
