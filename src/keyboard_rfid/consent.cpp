#include "keyboard_rfid/consent.h"

#include "common/log.h"

namespace quorv::keyboard_rfid {

void ConsentSlot::handle_reader_consent(bool accepted) {
    std::optional<std::promise<bool>> answer;
    {
        std::lock_guard lock(mutex_);
        answer.swap(answer_);
    }
    if (answer) answer->set_value(accepted);
}

void request_reader_consent(ReaderUiPort& ui, std::shared_ptr<ConsentSlot> slot) {
    ui.request_consent([slot = std::move(slot)](bool accepted) { slot->handle_reader_consent(accepted); });
}

bool ask_reader_consent(const PostToReaderPort& post) {
    std::promise<bool> promise;
    std::future<bool> answer = promise.get_future();
    auto slot = std::make_shared<ConsentSlot>(std::move(promise));
    const bool posted = post([slot = std::move(slot)](ReaderUiPort& ui) mutable {
        request_reader_consent(ui, std::move(slot));
    });
    if (!posted) {
        log::error("[keyboard_rfid] Nie udało się pokazać popupu konfiguracji czytnika");
        return false;
    }
    try {
        return answer.get();
    } catch (const std::future_error&) {
        return false;
    }
}

}  // namespace quorv::keyboard_rfid
