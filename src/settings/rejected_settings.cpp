/*
 * Decides whether a settings file would be refused by the reader and, if so, copies its bytes
 * beside it. The check uses the same parse_settings as loading, so both agree on what is refused.
 * A caller about to overwrite the file must call keep_rejected_settings first and stop on an
 * error.
 */
#include "settings/rejected_settings.h"

#include "settings/settings_json.h"
#include "common/text_file.h"
#include "common/log.h"
#include "platform/atomic_file.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace quorv {
namespace {

std::optional<std::string> read_bytes(const std::filesystem::path& file) {
    std::error_code ec;
    // A missing file or a directory yields nullopt, which stays distinct from an empty file's
    // empty string.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (!in && !in.eof()) return std::nullopt;
    return bytes;
}

}  // namespace

std::filesystem::path rejected_settings_path(const std::filesystem::path& file) {
    // The suffix is added to the full name, so ".json" is kept.
    return file.parent_path() / (file.filename().string() + ".rejected");
}

Result<std::optional<std::filesystem::path>> keep_rejected_settings(const std::filesystem::path& file) {
    const TextFile content = read_text_file(file);
    if (content.status == TextFile::Status::cannot_open) return std::optional<std::filesystem::path>();
    Settings ignored;
    std::string parse_error;
    if (content.status == TextFile::Status::ok && parse_settings(content.text, ignored, parse_error))
        return std::optional<std::filesystem::path>();

    // Read again in binary, so that the copy has the file's exact bytes even when the text reader
    // reported a failure.
    const auto bytes = read_bytes(file);
    if (!bytes) return Error{"cannot read " + file.string()};
    const auto kept = rejected_settings_path(file);
    // A missing copy reads as nullopt, which never equals the bytes in hand, so it goes on to the
    // write.
    if (read_bytes(kept) == bytes) return std::optional(kept);  // kept already, at start-up
    if (auto error = platform::write_file_replacing(kept, *bytes))
        return Error{"cannot keep the rejected settings file as " + kept.string() + ": " + error->system_text};
    log::warn("Odrzucony plik settings.json zachowano jako " + kept.string());
    return std::optional(kept);
}

}  // namespace quorv
