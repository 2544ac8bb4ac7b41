#include "keyboard_rfid/current_reader.h"

namespace quorv::keyboard_rfid {

bool CurrentReaderSlot::try_store(KeyboardHandle handle) {
    std::lock_guard lock(mutex_);
    if (reader_) return false;
    reader_ = CurrentReader{handle, std::nullopt, true, ReaderState::Checking};
    return true;
}

bool CurrentReaderSlot::remove(KeyboardHandle handle) {
    std::lock_guard lock(mutex_);
    if (!reader_ || reader_->handle != handle) return false;
    reader_.reset();
    return true;
}

std::optional<CurrentReader> CurrentReaderSlot::copy() const {
    std::lock_guard lock(mutex_);
    return reader_;
}

bool CurrentReaderSlot::accepts_keys(KeyboardHandle handle) const {
    std::lock_guard lock(mutex_);
    return !reader_ || (reader_->handle == handle && reader_->enabled);
}

bool CurrentReaderSlot::is_current_reader(KeyboardHandle handle) const {
    std::lock_guard lock(mutex_);
    return reader_ && reader_->handle == handle;
}

std::optional<std::string> CurrentReaderSlot::path_of(KeyboardHandle handle) const {
    std::lock_guard lock(mutex_);
    if (!reader_ || reader_->handle != handle) return std::nullopt;
    return reader_->path;
}

bool CurrentReaderSlot::set_reader_path(KeyboardHandle handle, std::string path) {
    std::lock_guard lock(mutex_);
    if (!reader_ || reader_->handle != handle) return false;
    reader_->path = std::move(path);
    return true;
}

void CurrentReaderSlot::set_reader_enabled(KeyboardHandle handle, bool enabled) {
    std::lock_guard lock(mutex_);
    if (reader_ && reader_->handle == handle) reader_->enabled = enabled;
}

void CurrentReaderSlot::set_reader_state(KeyboardHandle handle, ReaderState state, ReaderWindow& window) {
    {
        std::lock_guard lock(mutex_);
        if (reader_ && reader_->handle == handle) reader_->state = state;
    }
    window.post_listen_mode(state == ReaderState::FormatOk);
}

}  // namespace quorv::keyboard_rfid
