// The font faces the text engine uses, found by file name under a list of
// folders, and the family order it asks for per language.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/draw_types.h"

namespace engine {

struct FontFaceFile {
  std::string_view file;   // "NotoSansThai-Bold.ttf"
  std::vector<int> faces;  // face indices inside a collection; empty for every face
  // The same faces cut down to the string table's characters at build time,
  // one file per face; used instead of `file` when every one of them is found.
  std::vector<std::string_view> cutFaces;
};

// Every face the game may draw with: Latin, Greek and Cyrillic, Arabic (sans
// and Naskh), Hebrew, Thai (loopless and looped), the four CJK forms, symbols.
const std::vector<FontFaceFile>& GameFontFiles();

// Folders searched for the files, first match wins: the resources' Fonts/
// (an install puts the cut faces there), the build's cut faces, then the
// system's Noto folders.
std::vector<std::filesystem::path> DefaultFontDirs(const std::filesystem::path& resourcesRoot);

// The families, in the order a character looks for its glyph, for a label
// in `language` drawn with `font`: "Noto Sans,Noto Sans Arabic,...". The CJK
// form of the language (JP, KR, SC or TC) comes before the other three.
std::string FamilyList(TextFont font, TextLanguage language);

}  // namespace engine
