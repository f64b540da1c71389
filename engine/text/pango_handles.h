// RAII owners for the Pango, GLib and fontconfig objects of the text engine (internal).
#pragma once

#include <memory>

#include <fontconfig/fontconfig.h>
#include <pango/pangoft2.h>

namespace engine::text {

// Ties each library object to a unique_ptr whose deleter calls the release function for that type.
// The pointer handed in must carry a reference or allocation the holder owns, since a borrowed one
// would be released twice. Layouts, font maps and contexts share one deleter because all three are
// GObjects.
struct GObjectDeleter {
  void operator()(gpointer p) const { g_object_unref(p); }
};
struct FontDescriptionDeleter {
  void operator()(PangoFontDescription* p) const { pango_font_description_free(p); }
};
// Drops one reference; a layout given the list keeps its own.
struct AttrListDeleter {
  void operator()(PangoAttrList* p) const { pango_attr_list_unref(p); }
};
struct LayoutIterDeleter {
  void operator()(PangoLayoutIter* p) const { pango_layout_iter_free(p); }
};
struct FcConfigDeleter {
  void operator()(FcConfig* p) const { FcConfigDestroy(p); }
};

using LayoutPtr = std::unique_ptr<PangoLayout, GObjectDeleter>;
using FontMapPtr = std::unique_ptr<PangoFontMap, GObjectDeleter>;
using ContextPtr = std::unique_ptr<PangoContext, GObjectDeleter>;
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, FontDescriptionDeleter>;
using AttrListPtr = std::unique_ptr<PangoAttrList, AttrListDeleter>;
using LayoutIterPtr = std::unique_ptr<PangoLayoutIter, LayoutIterDeleter>;
using FcConfigPtr = std::unique_ptr<FcConfig, FcConfigDeleter>;

}  // namespace engine::text
