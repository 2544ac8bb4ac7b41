/*
 * Starts from the member defaults and overrides the language and the date format that follows from
 * it: "cs" gives 0, "en" gives 1, no detected language gives "pl" and 0.
 */
#include "settings/settings.h"

#include "language/language_files.h"

namespace quorv {

Settings default_settings() { return default_settings_for(detect_system_language()); }

Settings default_settings_for(const std::optional<std::string>& detected_language) {
    Settings settings;
    settings.language = detected_language.value_or("pl");
    const auto& language = settings.language;
    settings.date_format = (language == "pl" || language == "cs" || language == "sk") ? 0 : 1;
    return settings;
}

}  // namespace quorv
