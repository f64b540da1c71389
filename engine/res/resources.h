// Resources by path: text files, sprites generated in code or read from PNG, release.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/res/image.h"

namespace engine {

class Engine;

class Resources {
 public:
  // Produces the pixels for a path under the factory's prefix, or nothing.
  using SpriteFactory = std::function<std::optional<Image>(std::string_view path)>;
  // Decodes an image file; the SDL backend provides one for PNG.
  using ImageLoader = std::function<std::optional<Image>(const std::filesystem::path& file)>;

  // The root starts at the default lookup (environment, then the source tree).
  Resources();
  // The engine's instance (engine.Service<Resources>()).
  static Resources& Of(Engine& engine);

  // Where a program looks for its resources besides the command line: an
  // environment variable naming the folder, and its name under <prefix>/share.
  struct Lookup {
    std::string environmentVariable;
    std::string programName;
  };
  // Lookup order: cliDir when given, else $<environmentVariable>, else
  // <exe dir>/../share/<programName>/resources when it exists, else the source
  // tree's resources/ (the build's own copy). Empty names skip their step.
  static std::filesystem::path FindRoot(const std::optional<std::string>& cliDir,
                                        const std::filesystem::path& executable, const Lookup& lookup);
  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
  const std::filesystem::path& root() const { return root_; }

  // "CSVs/Characters" reads <root>/CSVs/Characters.csv, .txt or .json; a path
  // with its extension is read as is. Missing: an error naming the path, and nothing.
  std::optional<std::string> LoadText(std::string_view path);
  // The file LoadText would read, if any.
  std::optional<std::filesystem::path> FindTextFile(std::string_view path) const;

  // A texture for the sprite path: <root>/<path>.png when it exists (so art can
  // be replaced without a rebuild), else the factory registered for the longest
  // matching prefix. Cached by path. Missing: an error naming the path, NO_TEXTURE.
  TextureId GetSprite(std::string_view path);
  bool HasSprite(std::string_view path) const;
  void Release(std::string_view path);
  void ReleaseAll();

  // Factories register by path prefix ("Balls/" serves "Balls/Red").
  void RegisterFactory(std::string prefix, SpriteFactory factory);
  void SetImageLoader(ImageLoader loader) { imageLoader_ = std::move(loader); }
  // Decodes an image file with the backend's reader; nothing without one or when it cannot.
  std::optional<Image> DecodeImageFile(const std::filesystem::path& file) const {
    return imageLoader_ ? imageLoader_(file) : std::nullopt;
  }

  // Textures made at run time without a path (text atlases, render caches).
  TextureId CreateTexture(Image image);
  // Replaces the pixels; the backend re-uploads on its next draw.
  bool UpdateTexture(TextureId id, Image image);
  void DestroyTexture(TextureId id);

  // Backend side: pixels and a version that changes whenever they do.
  const Image* GetImage(TextureId id) const;
  // The pixels of every image held, in bytes.
  size_t ImageBytes() const;
  uint32_t Version(TextureId id) const;
  size_t TextureCount() const { return textures_.size(); }

 private:
  struct Entry {
    Image image;
    uint32_t version = 1;
  };
  std::optional<Image> MakeSprite(std::string_view path);

  std::filesystem::path root_;
  std::map<std::string, SpriteFactory, std::greater<>> factories_;  // longest prefix first
  ImageLoader imageLoader_;
  std::unordered_map<std::string, TextureId> byPath_;
  std::unordered_map<TextureId, Entry> textures_;
  TextureId nextId_ = 1;
};

}  // namespace engine
