// Resource lookup by path: text files under the root, sprites from PNG or factories.
#include "engine/res/resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/read_file.h"
#include "engine/engine.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Paths are resolved against one root folder to text or sprites. Text is read afresh on each call,
// while a sprite is made once, stored as a texture and then found by its path. Textures live in
// one table keyed by id, whether they came from a path or straight from CreateTexture; the path
// table only points into it. Each texture carries a version, so a holder of the id can tell when
// its pixels were replaced.
bool IsDirectory(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}
// The error_code form turns a failed query into false instead of an exception.
bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}
}  // namespace

// With no arguments every earlier step of the lookup is skipped, so the root is the source tree's
// folder until SetRoot is called.
Resources::Resources() : root_(FindRoot(std::nullopt, {}, {})) {}

Resources& Resources::Of(Engine& engine) { return engine.Service<Resources>(); }

fs::path Resources::FindRoot(const std::optional<std::string>& cliDir, const fs::path& executable,
                             const Lookup& lookup) {
  // A folder given here or by the environment is taken without checking that it exists; an empty
  // string counts as not given.
  if (cliDir && !cliDir->empty()) return fs::path(*cliDir);
  if (!lookup.environmentVariable.empty())
    if (const char* env = std::getenv(lookup.environmentVariable.c_str()); env && *env) return fs::path(env);
  if (!executable.empty() && !lookup.programName.empty()) {
    fs::path installed = executable.parent_path() / ".." / "share" / lookup.programName / "resources";
    // Normalising folds the "..": /usr/bin/demo with program name demo gives
    // /usr/share/demo/resources.
    if (IsDirectory(installed)) return installed.lexically_normal();
  }
  return fs::path(POPFALL_SOURCE_RESOURCES);
}

std::optional<fs::path> Resources::FindTextFile(std::string_view path) const {
  fs::path base = root_ / fs::path(path);
  if (fs::path(path).has_extension() && IsFile(base)) return base;
  for (const char* ext : {".csv", ".txt", ".json"}) {
    fs::path candidate = base;
    // The extension is appended, not substituted, so a name with a dot such as "level1.2" is tried
    // as "level1.2.csv". The order of the list decides when several files exist.
    candidate += ext;
    if (IsFile(candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto file = FindTextFile(path);
  if (!file) {
    Log::Error("Resource not found: '" + std::string(path) + "' (looked in " + root_.string() + ")");
    return std::nullopt;
  }
  std::optional<std::string> text = ReadWholeFile(*file);
  if (!text) Log::Error("Resource could not be read: '" + file->string() + "'");
  return text;
}

void Resources::RegisterFactory(std::string prefix, SpriteFactory factory) {
  // Registering a prefix again replaces its earlier factory.
  factories_[std::move(prefix)] = std::move(factory);
}

std::optional<Image> Resources::MakeSprite(std::string_view path) {
  if (imageLoader_) {
    fs::path png = root_ / fs::path(path);
    png += ".png";
    if (IsFile(png)) {
      // A file that fails to decode is logged but does not end the search; the factories still get
      // their turn.
      if (auto image = imageLoader_(png); image && image->Valid()) return image;
      Log::Error("Sprite file could not be decoded: '" + png.string() + "'");
    }
  }
  // Descending order visits the longer of two matching prefixes first.
  for (auto& [prefix, factory] : factories_)
    if (path.starts_with(prefix))
      if (auto image = factory(path); image && image->Valid()) return image;
  return std::nullopt;
}

TextureId Resources::GetSprite(std::string_view path) {
  // Only successes are cached, so a missing sprite is searched for and logged again on each
  // request, and a factory registered later can still supply it.
  if (auto it = byPath_.find(std::string(path)); it != byPath_.end()) return it->second;
  auto image = MakeSprite(path);
  if (!image) {
    Log::Error("Sprite not found: '" + std::string(path) + "'");
    return NO_TEXTURE;
  }
  TextureId id = CreateTexture(std::move(*image));
  byPath_.emplace(std::string(path), id);
  return id;
}

// Tells whether GetSprite has already cached the path, not whether a file or factory could provide
// it.
bool Resources::HasSprite(std::string_view path) const { return byPath_.contains(std::string(path)); }

void Resources::Release(std::string_view path) {
  auto it = byPath_.find(std::string(path));
  if (it == byPath_.end()) return;
  textures_.erase(it->second);
  byPath_.erase(it);
}

void Resources::ReleaseAll() {
  // Only textures reached by path go; those made directly through CreateTexture stay until
  // DestroyTexture.
  for (auto& [path, id] : byPath_) textures_.erase(id);
  byPath_.clear();
}

TextureId Resources::CreateTexture(Image image) {
  TextureId id = nextId_++;
  textures_.emplace(id, Entry{std::move(image), 1});
  return id;
}

bool Resources::UpdateTexture(TextureId id, Image image) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return false;
  it->second.image = std::move(image);
  it->second.version++;
  return true;
}

void Resources::DestroyTexture(TextureId id) { textures_.erase(id); }

// The pointer survives other textures being added, since unordered_map does not move its elements,
// but not the removal of this one.
const Image* Resources::GetImage(TextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? nullptr : &it->second.image;
}

size_t Resources::ImageBytes() const {
  size_t bytes = 0;
  for (const auto& [id, entry] : textures_) bytes += entry.image.rgba.size();
  return bytes;
}

// Live textures start at version 1, so a fresh one reads differently from the 0 given for a
// missing id.
uint32_t Resources::Version(TextureId id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? 0 : it->second.version;
}

}  // namespace engine
