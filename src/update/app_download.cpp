#include "update/app_download.h"

#include "common/log.h"
#include "update/https_get.h"
#include "update/rel_path.h"
#include "update/sha256.h"
#include "update/staging.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace quorv::update {
namespace {

std::string some_or_none(const std::optional<std::string>& value) { return value ? "Some(" + *value + ")" : "None"; }

std::string answer_line(const AnswerHead& head) {
    const std::string status = std::to_string(head.status) + (head.reason.empty() ? "" : " " + head.reason);
    return "DIAG: download_with_progress odpowiedź status=" + status +
           " content-length=" + some_or_none(head.content_length ? std::optional(std::to_string(*head.content_length)) : std::nullopt) +
           " content-type=" + some_or_none(head.content_type ? std::optional("\"" + *head.content_type + "\"") : std::nullopt);
}

bool write_file(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (out) out.close();
    if (!out) error = std::strerror(errno);
    return static_cast<bool>(out);
}

void fail_aux(UpdateResults& results, const std::string& rel_path, const std::string& error,
              std::vector<StagedAuxFile>& downloaded_aux) {
    const std::string message = "Pobieranie pliku " + rel_path + " nie powiodlo sie: " + error;
    log::error(message);
    results.download_failed(message);
    downloaded_aux.clear();
}

}  // namespace

DownloadResult download_aux_file(const AuxFileInfo& file, const UpdateTimings& timings) {
    WholeBody answer = https_get_whole(file.download_url, timings.aux_file, timings.aux_file);
    if (!answer.body) return {std::nullopt, answer.error};
    if (!digest_matches(sha256_hex(*answer.body), file.checksum_sha256))
        return {std::nullopt, "Weryfikacja sumy kontrolnej pliku " + file.rel_path + " nie powiodla sie"};
    std::string error;
    const auto folder = staging_folder(error);
    if (folder.empty()) return {std::nullopt, error};
    const auto path = folder / staged_aux_name(file.rel_path);
    if (!write_file(path, *answer.body, error)) return {std::nullopt, error};
    return {StagedFile{path, to_lower_ascii(file.checksum_sha256)}, {}};
}

DownloadResult download_with_progress(const std::string& url, std::uint64_t expected_size, const std::string& expected_digest,
                                      UpdateResults& results, const std::atomic<bool>& cancel,
                                      const UpdateTimings& timings) {
    log::info("DIAG: download_with_progress start url=" + url + " expected_size=" + std::to_string(expected_size) +
              " expected_checksum=" + expected_digest);
    std::filesystem::path partial;
    std::ofstream out;
    std::string file_error;
    std::uint64_t downloaded = 0;
    int last_percent = 0;
    Sha256 digest;

    const AnswerSink sink{
        [&](const AnswerHead& head) {
            log::info(answer_line(head));
            const auto folder = staging_folder(file_error);
            if (folder.empty()) return false;
            partial = folder / staged_app_partial_name;
            out.open(partial, std::ios::binary | std::ios::trunc);
            if (!out) {
                file_error = std::strerror(errno);
                partial.clear();
                return false;
            }
            return true;
        },
        [&](std::string_view chunk) {
            if (cancel.load(std::memory_order_acquire)) return false;
            out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            if (!out) {
                file_error = std::strerror(errno);
                return false;
            }
            digest.add(chunk.data(), chunk.size());
            downloaded += chunk.size();
            const int percent = expected_size == 0 ? 0 : static_cast<int>(downloaded * 100 / expected_size);
            if (percent != last_percent) {
                last_percent = percent;
                results.download_percent(percent);
            }
            return true;
        }};
    const GetLimits limits{.stall = timings.stall, .cancel = &cancel};
    const GetOutcome outcome = https_get(url, limits, sink);

    const auto cancelled = [&]() -> DownloadResult {
        out.close();
        std::error_code ignored;
        if (!partial.empty()) std::filesystem::remove(partial, ignored);
        return {std::nullopt, "Pobieranie anulowane"};
    };
    if (outcome.failure == GetFailure::Stopped) {
        if (!file_error.empty()) return {std::nullopt, file_error};
        return cancelled();
    }
    if (outcome.failure == GetFailure::Body) return {std::nullopt, "error decoding response body"};
    if (outcome.failure != GetFailure::None) return {std::nullopt, outcome.error};
    if (cancel.load(std::memory_order_acquire)) return cancelled();

    out.close();
    if (!out) return {std::nullopt, std::strerror(errno)};
    const std::string computed = digest.hex();
    log::info("DIAG: download_with_progress koniec downloaded=" + std::to_string(downloaded) +
              " bytes, computed_checksum=" + computed);
    if (!digest_matches(computed, expected_digest)) {
        log::warn("DIAG: checksum mismatch — expected=" + expected_digest + " computed=" + computed +
                  " downloaded_bytes=" + std::to_string(downloaded) + " expected_size=" + std::to_string(expected_size));
        std::error_code ec;
        std::filesystem::remove(partial, ec);
        if (ec) return {std::nullopt, ec.message()};
        return {std::nullopt, "Weryfikacja sumy kontrolnej nie powiodla sie"};
    }
    const auto complete = partial.parent_path() / staged_app_name;
    std::error_code ec;
    std::filesystem::rename(partial, complete, ec);
    if (ec) return {std::nullopt, ec.message()};
    return {StagedFile{complete, computed}, {}};
}

void download_app_update(UpdateResults& results, const AppUpdateInfo& build, const std::vector<AuxFileInfo>& files,
                         std::optional<StagedFile>& downloaded_app, std::vector<StagedAuxFile>& downloaded_aux,
                         const std::atomic<bool>& cancel, const UpdateTimings& timings) {
    results.download_started();
    for (const AuxFileInfo& file : files) {
        if (rel_path_allowed(file.rel_path)) continue;
        fail_aux(results, file.rel_path, "niedozwolona sciezka", downloaded_aux);
        return;
    }
    for (const AuxFileInfo& file : files) {
        DownloadResult result = download_aux_file(file, timings);
        if (!result.staged) {
            fail_aux(results, file.rel_path, result.error, downloaded_aux);
            return;
        }
        downloaded_aux.push_back({file.rel_path, std::move(*result.staged)});
    }
    DownloadResult app =
        download_with_progress(build.download_url, build.file_size_bytes, build.checksum_sha256, results, cancel, timings);
    if (app.staged) {
        downloaded_app = std::move(app.staged);
        results.download_done();
    } else if (cancel.load(std::memory_order_acquire)) {
        results.download_cancelled();
    } else {
        results.download_failed("Pobieranie nie powiodlo sie: " + app.error);
    }
}

}  // namespace quorv::update
