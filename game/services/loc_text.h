// Text operations of localised labels: "[0]"-style substitutions and upper case.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace popfall {

// For i = 0, 1, ...: every "[i]" in the text becomes substitutes[i], in that
// order. A placeholder with no substitute stays as it is.
std::string ReplacePlaceholders(std::string text, const std::vector<std::string>& substitutes);

// The numbers n of every "[n]" in the text (decimal digits between brackets).
std::set<int> PlaceholdersIn(std::string_view text);

// UTF-8 upper case for the scripts that have case in our languages: Basic Latin,
// Latin-1, Latin Extended-A and Cyrillic. Other characters, and bytes that are
// not valid UTF-8, pass through unchanged. "ß" stays, as on most labels.
std::string ToUpperCase(std::string_view text);

}  // namespace popfall
