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

bool ask_reader_consent(ReaderResults& results) {
    std::promise<bool> promise;
    std::future<bool> answer = promise.get_future();
    auto slot = std::make_shared<ConsentSlot>(std::move(promise));
    const bool posted =
        results.consent_requested([slot = std::move(slot)](bool accepted) { slot->handle_reader_consent(accepted); });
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
