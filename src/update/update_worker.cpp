#include "update/update_worker.h"

#include "update/app_check.h"
#include "update/app_download.h"
#include "update/firmware.h"

#include <QThread>

namespace quorv::update {
namespace {

// The thread's own state between commands.
class UpdateState {
public:
    UpdateState(UpdateResults& results, std::atomic<bool>& cancel, const UpdateWorkerConfig& config)
        : results_(results), cancel_(cancel), config_(config) {}

    void operator()(const command::CheckForUpdate&) { check_for_update(results_, manifest_cache_, config_.timings); }

    void operator()(const command::DownloadUpdate& c) {
        if (!manifest_cache_) return;
        const AppUpdateInfo& build =
            c.use_dev_build && manifest_cache_->app_debug ? *manifest_cache_->app_debug : manifest_cache_->app;
        downloaded_aux_files_.clear();
        cancel_.store(false, std::memory_order_release);
        download_app_update(results_, build, manifest_cache_->files.value_or(std::vector<AuxFileInfo>{}), downloaded_app_,
                            downloaded_aux_files_, cancel_, config_.timings);
    }

    void operator()(const command::ApplyUpdate&) {
        if (!downloaded_app_) return;
        apply_update(results_, *downloaded_app_, downloaded_aux_files_, config_.launcher);
    }

    void operator()(const command::CancelDownload&) {
        cancel_.store(true, std::memory_order_release);
        downloaded_app_.reset();
        downloaded_aux_files_.clear();
        results_.download_reset();
    }

    void operator()(const command::CheckFirmware& c) {
        check_firmware_for_device(results_, manifest_cache_, c.mac, c.model, c.firmware, config_.timings);
    }

    void operator()(const command::UpdateFirmware& c) {
        if (!manifest_cache_) {
            // No manifest yet: the update ends here, failed, and a network recorder's discovery resumes.
            if (c.address && config_.links.resume_discovery) config_.links.resume_discovery();
            results_.firmware_missing(c.mac);
            return;
        }
        download_firmware_for_device(results_, *manifest_cache_, c.mac, c.model, c.address, config_.links, config_.timings);
    }

private:
    UpdateResults& results_;
    std::atomic<bool>& cancel_;
    const UpdateWorkerConfig& config_;
    std::optional<UpdateManifest> manifest_cache_;
    std::optional<StagedFile> downloaded_app_;
    std::vector<StagedAuxFile> downloaded_aux_files_;
};

}  // namespace

void update_worker_loop(Receiver<UpdateCommand>& commands, UpdateResults& results, std::atomic<bool>& cancel_flag,
                        const UpdateWorkerConfig& config) {
    UpdateState state(results, cancel_flag, config);
    while (auto command = commands.recv()) std::visit(state, *command);
}

UpdateWorker spawn_update_worker(std::shared_ptr<UpdateResults> results, bool auto_update, Sender<UpdateCommand> sender,
                                 Receiver<UpdateCommand> receiver, UpdateWorkerConfig config) {
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    struct Owned {
        Receiver<UpdateCommand> commands;
        std::shared_ptr<UpdateResults> results;
        UpdateWorkerConfig config;
    };
    auto owned = std::make_shared<Owned>(Owned{std::move(receiver), std::move(results), std::move(config)});
    QThread* thread = QThread::create([owned, cancel]() mutable {
        const auto mine = std::move(owned);  // let go of the links' senders when the loop ends
        update_worker_loop(mine->commands, *mine->results, *cancel, mine->config);
    });
    thread->start();
    if (auto_update) static_cast<void>(sender.send(command::CheckForUpdate{}));
    std::shared_ptr<void> stop(nullptr, [closer = sender](void*) { closer.close(); });
    return {std::move(sender), std::move(cancel), thread, std::move(stop)};
}

}  // namespace quorv::update
