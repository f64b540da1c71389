// Resource lookup: text by path and extension, sprites from PNG or factories, release.
#include "engine/res/resources.h"

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Checks how Resources turns a path into text or a texture, and where it finds its root directory.
// The fixture gives each test a fresh directory tree on disk and deletes it afterwards; tests add
// files, factories or an image loader, ask by path, and tell from the text or the image width
// which source answered. The root lookup test stands outside the fixture, since it works on an
// environment variable and a pretend install tree.
class ResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("popfall_res_" + std::to_string(::getpid()));
    fs::create_directories(root / "CSVs");
    fs::create_directories(root / "Art");
    res.SetRoot(root);
  }
  void TearDown() override { fs::remove_all(root); }
  // The stream is a temporary, so the file is flushed and closed when the statement ends, before
  // any lookup. It makes no directories: rel must lie in one that SetUp created, and a failure to
  // open goes unreported.
  void Write(const fs::path& rel, const std::string& text) { std::ofstream(root / rel) << text; }

  fs::path root;
  Resources res;
};

TEST_F(ResourcesTest, TextByPathWithExtensionOrder) {
  Write("CSVs/Characters.csv", "csv");
  Write("CSVs/Characters.txt", "txt");
  Write("CSVs/Notes.txt", "notes");
  Write("CSVs/Tuning.json", "{}");
  EXPECT_EQ(res.LoadText("CSVs/Characters"), "csv");  // .csv before .txt
  EXPECT_EQ(res.LoadText("CSVs/Characters.txt"), "txt");  // an exact name wins
  EXPECT_EQ(res.LoadText("CSVs/Notes"), "notes");
  EXPECT_EQ(res.LoadText("CSVs/Tuning"), "{}");
}

TEST_F(ResourcesTest, MissingResourcesNameThePathAndYieldNothing) {
  LogCapture log;
  Log::SetEcho(false);
  EXPECT_FALSE(res.LoadText("CSVs/Nope"));
  EXPECT_EQ(res.GetSprite("Art/Nope"), NO_TEXTURE);
  Log::SetEcho(true);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "CSVs/Nope"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Art/Nope"));
}

TEST_F(ResourcesTest, FactoriesByLongestPrefixAndCaching) {
  // Counts runs of the longer factory only. Asking twice for the same path must leave it at 1 and
  // give the same id, which shows the second answer was cached.
  int calls = 0;
  res.RegisterFactory("Balls/", [&](std::string_view) { return std::optional<Image>(Image(4, 4)); });
  res.RegisterFactory("Balls/Special/", [&](std::string_view p) {
    calls++;
    return p == "Balls/Special/Null" ? std::optional<Image>(Image(8, 2)) : std::nullopt;
  });
  TextureId id = res.GetSprite("Balls/Special/Null");
  ASSERT_NE(id, NO_TEXTURE);
  EXPECT_EQ(res.GetImage(id)->width, 8);
  EXPECT_EQ(res.GetSprite("Balls/Special/Null"), id);
  EXPECT_EQ(calls, 1);
  // The longer factory declines: the shorter prefix still serves it.
  TextureId other = res.GetSprite("Balls/Special/Other");
  ASSERT_NE(other, NO_TEXTURE);
  EXPECT_EQ(res.GetImage(other)->width, 4);
}

TEST_F(ResourcesTest, PngFileOverridesTheGeneratedSprite) {
  res.RegisterFactory("Art/", [](std::string_view) { return std::optional<Image>(Image(4, 4)); });
  // Only the file's presence matters, as the loader set below ignores the contents and returns a
  // 16 by 16 image. Art/Plain has no file, so the loader is asked once and the factory's 4 by 4
  // image serves.
  Write("Art/Logo.png", "not really a png");
  std::vector<fs::path> asked;
  res.SetImageLoader([&](const fs::path& file) {
    asked.push_back(file);
    return std::optional<Image>(Image(16, 16));
  });
  TextureId logo = res.GetSprite("Art/Logo");
  TextureId plain = res.GetSprite("Art/Plain");
  EXPECT_EQ(res.GetImage(logo)->width, 16);
  EXPECT_EQ(res.GetImage(plain)->width, 4);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], root / "Art/Logo.png");
}

TEST_F(ResourcesTest, ReleaseDropsPixelsAndTheNextGetMakesThemAgain) {
  res.RegisterFactory("Art/", [](std::string_view) { return std::optional<Image>(Image(2, 2)); });
  TextureId first = res.GetSprite("Art/A");
  // The name and the pixels go, but the factory stays registered, so a later request can build the
  // sprite under a new id.
  res.Release("Art/A");
  EXPECT_EQ(res.GetImage(first), nullptr);
  EXPECT_FALSE(res.HasSprite("Art/A"));
  TextureId second = res.GetSprite("Art/A");
  EXPECT_NE(second, first);  // ids are never reused
  EXPECT_NE(res.GetImage(second), nullptr);
}

TEST_F(ResourcesTest, UpdateBumpsTheVersion) {
  TextureId id = res.CreateTexture(Image(2, 2));
  uint32_t v = res.Version(id);
  EXPECT_TRUE(res.UpdateTexture(id, Image(3, 3)));
  EXPECT_GT(res.Version(id), v);
  res.DestroyTexture(id);
  EXPECT_FALSE(res.UpdateTexture(id, Image(1, 1)));
}

TEST(ResourcesRoot, LookupOrder) {
  const Resources::Lookup lookup{"POPFALL_RESOURCES", "popfall"};
  fs::path installedExe = fs::temp_directory_path() / ("popfall_root_" + std::to_string(::getpid())) / "bin" / "popfall";
  fs::path installed = installedExe.parent_path().parent_path() / "share" / "popfall" / "resources";
  fs::create_directories(installed);
  fs::create_directories(installedExe.parent_path());
  const char* old = std::getenv("POPFALL_RESOURCES");
  // Copied at once, since setenv and unsetenv may invalidate the pointer from getenv. After this,
  // old only tells a variable that was set, even to nothing, from one that was not.
  std::string saved = old ? old : "";
  ::unsetenv("POPFALL_RESOURCES");
  EXPECT_EQ(Resources::FindRoot(std::string("/from/cli"), installedExe, lookup), fs::path("/from/cli"));
  EXPECT_EQ(Resources::FindRoot(std::nullopt, installedExe, lookup), installed.lexically_normal());
  EXPECT_EQ(Resources::FindRoot(std::nullopt, "/nowhere/bin/popfall", lookup), fs::path(POPFALL_SOURCE_RESOURCES));
  ::setenv("POPFALL_RESOURCES", "/from/env", 1);
  EXPECT_EQ(Resources::FindRoot(std::nullopt, installedExe, lookup), fs::path("/from/env"));
  EXPECT_EQ(Resources::FindRoot(std::string("/from/cli"), installedExe, lookup), fs::path("/from/cli"));
  // The variable is still set and the installed directory still exists, so this shows that both
  // are skipped when the lookup has no names.
  EXPECT_EQ(Resources::FindRoot(std::nullopt, installedExe, {}), fs::path(POPFALL_SOURCE_RESOURCES))
      << "without names, only the command line and the build's own copy";
  if (old)
    ::setenv("POPFALL_RESOURCES", saved.c_str(), 1);
  else
    ::unsetenv("POPFALL_RESOURCES");
  fs::remove_all(installedExe.parent_path().parent_path());
}

}  // namespace
}  // namespace engine
