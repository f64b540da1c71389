// The landing ghost against the real flight: every shot lands where its ghost showed, and how often the aim's own rule agrees.
#include <cstdio>
#include <vector>

#include "engine/time/random.h"
#include "tests/game/shooting/shooting_scene_fixture.h"

namespace popfall::testing {
namespace {

using engine::Vec2;

LevelMap Grid(const std::function<int(int row, int col)>& cell) {
  LevelMap map{};
  for (int row = 0; row < grid::MAX_ROWS; ++row)
    for (int col = 0; col < grid::MAX_COLS; ++col)
      if (!grid::IsOutsideWall(row, col)) map[grid::Index(row, col)] = cell(row, col);
  return map;
}

// Three grids that give different shots: a dense wall, pockets to bank into,
// and thin hanging columns that shots graze past.
std::vector<std::pair<const char*, LevelMap>> FixtureGrids() {
  engine::Random colors(11);
  return {
      {"dense", Grid([&](int row, int) { return row < 9 ? colors.Range(1, 5) : 0; })},
      {"pockets", Grid([&](int row, int col) {
         if (row >= 10) return 0;
         const bool hole = row >= 3 && (col + row) % 4 == 0;
         return hole ? 0 : colors.Range(1, 5);
       })},
      {"columns", Grid([&](int row, int col) {
         if (row == 0) return colors.Range(1, 5);
         return row < 11 && col % 4 == 1 ? colors.Range(1, 5) : 0;
       })},
  };
}

constexpr int DIRECTIONS_PER_GRID = 70;

TEST_F(ShootingSceneTest, EveryShotLandsInItsGhostCell) {
  StartRound();
  int shots = 0, complete = 0, completeAgree = 0;
  for (const auto& [name, map] : FixtureGrids()) {
    for (int i = 0; i < DIRECTIONS_PER_GRID; ++i) {
      SCOPED_TRACE(std::string(name) + " direction " + std::to_string(i));
      ASSERT_TRUE(RunUntil([&] { return ReadyToShoot(); }, 1500));
      LoadGrid(map);
      Frames(1);
      const float degrees = 22 + 136.0f * i / (DIRECTIONS_PER_GRID - 1);
      const size_t before = shooter().Shots().size();
      Fire(Vec2::FromAngle(degrees));
      ASSERT_TRUE(WaitForLanding(before));
      const ShotRecord& shot = shooter().Shots().back();
      EXPECT_GE(shot.ghost, 0);
      EXPECT_EQ(shot.landed, shot.ghost) << "direction " << shot.direction.x << "," << shot.direction.y;
      ++shots;
      if (shot.complete) {
        ++complete;
        completeAgree += shot.predicted == shot.landed;
      }
    }
  }
  EXPECT_GE(shots, 200);
  std::printf("[ghost] %d shots, all landed in the ghost cell; %d complete paths, %d of them (%.0f%%) "
              "landed in the aim's target cell\n",
              shots, complete, completeAgree, complete ? 100.0 * completeAgree / complete : 0.0);
}

}  // namespace
}  // namespace popfall::testing
