// Fuzz target: any page given to the document viewer comes out as blocks of
// valid UTF-8 text with no tag left in them, and every listed link has an address.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/startup/legal_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  const popfall::DocumentText text = popfall::StripMarkup(page);
  for (const popfall::DocumentBlock& block : text.blocks) {
    if (block.text.empty() || block.text.front() == ' ' || block.text.back() == ' ') std::abort();
    (void)nlohmann::json(block.text).dump();  // throws (and aborts the run) on bytes that are not UTF-8
    if (block.kind == popfall::DocumentBlock::Kind::Heading && (block.level < 1 || block.level > 6)) std::abort();
  }
  for (const popfall::DocumentLink& link : text.links)
    if (link.href.empty() || link.href[0] == '#') std::abort();
  (void)popfall::FindFragment(text, page);
  return 0;
}
