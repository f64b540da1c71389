// The game's state in a few numbers, so two runs that part show where: the
// level map's hash and the score in the trace, and the round ends in the state dump.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/playfield/kit_parser.h"

namespace engine {
class Engine;
}

namespace popfall {

// Every this many frames the trace carries a "hash" event (and at every round end).
inline constexpr uint64_t STATE_HASH_INTERVAL = 600;

// FNV-1a over the 770 map entries, each as four little-endian bytes: the same
// number on every machine and build.
uint64_t MapHash(const LevelMap& map);
// The hash as the trace and the dump write it: 16 hex digits (JSON numbers
// lose the low bits of a 64-bit value in many readers).
std::string HashText(uint64_t hash);

// Emits {"ev":"hash","map":H,"score":S} for the state now.
void EmitStateHash(engine::Engine& engine);

// Notes a round's end for the dump's "roundEnds": frame, state, score, the
// cells its shots landed in and the map hash. Called before the score resets.
void RecordRoundEnd(engine::Engine& engine, const std::string& state, int32_t score, const std::vector<int>& shotCells);

// The periodic hash event and the dump fields "mapHash" and "roundEnds".
void RegisterStateHash(engine::Engine& engine);

}  // namespace popfall
