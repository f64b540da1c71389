// Walking a tuning file's sections.
#include "game/services/tuning_sections.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/core/data_error.h"
#include "game/services/tuning_json.h"

namespace popfall {

// Walks a JSON object of sections and passes each value that matches a listed field to set, as the
// field's index and the checked number. A document of the wrong shape throws DataError, while a
// bad value goes to badValue if there is one. Values are set as they are read, so those delivered
// before a throw stay delivered.
void ReadTuningSections(std::string_view text, std::string_view fileName, const std::vector<TuningField>& fields,
                        const std::function<void(std::size_t field, double value)>& set,
                        const std::function<void(const DataError& fault)>& badValue) {
  namespace T = TuningJson;
  const nlohmann::json root = T::Parse(text, fileName);
  if (!root.is_object()) T::Fail(text, fileName, "", "", "an object of sections at the top");
  for (const auto& [section, values] : root.items()) {
    if (!values.is_object())
      T::Fail(text, fileName, section, section, "an object of values for section '" + Excerpt(section) + "'");
    for (const auto& [key, value] : values.items()) {
      const std::string& sectionName = section;  // a lambda may not capture a structured binding
      const std::string& keyName = key;
      auto field = std::find_if(fields.begin(), fields.end(),
                                [&](const TuningField& f) { return sectionName == f.section && keyName == f.tunable.name; });
      // An unknown name is logged and skipped, so it does not stop the rest from loading.
      if (field == fields.end()) {
        engine::Log::Warning(std::string(fileName) + ":" + std::to_string(T::LineOf(text, key)) + ": unknown value '" +
                             Excerpt(section + "." + key) + "' ignored");
        continue;
      }
      try {
        set(static_cast<std::size_t>(field - fields.begin()),
            T::Read(field->tunable, value, text, fileName, section + "." + key, key));
      } catch (const DataError& fault) {
        // Without a handler the first bad value ends the whole read; with one, the walk goes on to
        // the next key.
        if (!badValue) throw;
        badValue(fault);
      }
    }
  }
}

}  // namespace popfall
