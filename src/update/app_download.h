#pragma once

#include "update/manifest.h"
#include "update/update_timings.h"
#include "update/update_results.h"

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorv::update {

// A downloaded file in the staging folder and its verified digest (lower case).
struct StagedFile {
    std::filesystem::path path;
    std::string sha256;
};

// One downloaded auxiliary file and its manifest `rel_path`.
struct StagedAuxFile {
    std::string rel_path;
    StagedFile file;
};

// Either the staged file or the error's text.
struct DownloadResult {
    std::optional<StagedFile> staged;
    std::string error;
};

// Downloads the auxiliary files, then the application with progress; reports the outcome.
// `downloaded_app` changes only on success.
void download_app_update(UpdateResults& results, const AppUpdateInfo& build, const std::vector<AuxFileInfo>& files,
                         std::optional<StagedFile>& downloaded_app, std::vector<StagedAuxFile>& downloaded_aux,
                         const std::atomic<bool>& cancel, const UpdateTimings& timings);

DownloadResult download_aux_file(const AuxFileInfo& file, const UpdateTimings& timings);

DownloadResult download_with_progress(const std::string& url, std::uint64_t expected_size, const std::string& expected_digest,
                                      UpdateResults& results, const std::atomic<bool>& cancel,
                                      const UpdateTimings& timings);

}  // namespace quorv::update
