#include "settings/rejected_settings.h"

#include "settings/settings_json.h"
#include "common/text_file.h"
#include "common/log.h"
#include "platform/atomic_file.h"

#include <fstream>
#include <iterator>

namespace quorv {

std::filesystem::path rejected_settings_path(const std::filesystem::path& file) {
    return file.parent_path() / (file.filename().string() + ".rejected");
}

std::optional<std::string> keep_rejected_settings(const std::filesystem::path& file) {
    const TextFile content = read_text_file(file);
    if (content.status == TextFile::Status::cannot_open) return std::nullopt;
    Settings ignored;
    std::string parse_error;
    if (content.status == TextFile::Status::ok && parse_settings(content.text, ignored, parse_error))
        return std::nullopt;

    std::ifstream in(file, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (!in && !in.eof()) return "cannot read " + file.string();
    const auto kept = rejected_settings_path(file);
    if (auto error = platform::write_file_replacing(kept, bytes))
        return "cannot keep the rejected settings file as " + kept.string() + ": " + *error;
    log::warn("Odrzucony plik settings.json zachowano jako " + kept.string());
    return std::nullopt;
}

}  // namespace quorv
