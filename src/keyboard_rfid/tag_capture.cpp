#include "keyboard_rfid/tag_capture.h"

#include "common/log.h"
#include "keyboard_rfid/key_map.h"
#include "keyboard_rfid/reader_identity.h"

#include <algorithm>
#include <cctype>

namespace quorv::keyboard_rfid {
namespace {

constexpr std::size_t tag_length = 10;

bool is_reader_device(ListenerState& state, KeyboardHandle handle) {
    if (auto cached = state.device_cache.find(handle); cached != state.device_cache.end()) return cached->second;
    const auto name = state.names.find(handle);
    const bool reader = name != state.names.end() && is_reader_name(name->second);
    state.device_cache[handle] = reader;
    return reader;
}

}  // namespace

std::optional<std::string> on_raw_input(ListenerState& state, const KeyRecord& key,
                                        std::chrono::steady_clock::time_point now,
                                        std::chrono::milliseconds key_gap) {
    if (!is_key_down(key.value)) return std::nullopt;
    if (!is_reader_device(state, key.handle)) return std::nullopt;
    if (!state.current->accepts_keys(key.handle)) return std::nullopt;
    // A clock that seems to run backwards counts as no time passed.
    if (now > state.last_key && now - state.last_key > key_gap) state.key_buffer.clear();
    state.last_key = now;
    const auto c = vk_to_hex_char(key.code);
    if (!c) {
        state.key_buffer.clear();
        return std::nullopt;
    }
    state.key_buffer += *c;
    if (state.key_buffer.size() < tag_length) return std::nullopt;
    std::string tag;
    tag.swap(state.key_buffer);
    return tag;
}

void on_card_read(ReaderResults& results, const std::string& tag) {
    if (tag.size() != tag_length ||
        !std::all_of(tag.begin(), tag.end(), [](unsigned char c) { return std::isxdigit(c) != 0; }))
        return;
    log::info("Czytnik RFID (klawiatura) odczytał kartę: " + tag);
    results.card_read(tag);
}

}  // namespace quorv::keyboard_rfid
