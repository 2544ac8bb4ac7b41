#include "keyboard_rfid/reader_listener.h"

#include "common/log.h"
#include "keyboard_rfid/detached_thread.h"
#include "keyboard_rfid/format_check.h"
#include "keyboard_rfid/reader_identity.h"
#include "keyboard_rfid/reader_rows.h"

#include <QThread>

namespace quorv::keyboard_rfid {

ReaderListener::ReaderListener(ReaderContext context) : context_(std::move(context)) {
    state_.last_key = context_.clock();
    state_.current = context_.current;
}

void ReaderListener::on_reader_arrival(const KeyboardDevice& device) {
    if (!context_.current->try_store(device.handle)) {
        log::info("[keyboard_rfid] Wykryto kolejny czytnik RFID (klawiatura), ale obsługujemy tylko jeden naraz — ignoruję.");
        return;
    }
    post_reader_rows(context_);
    log::info("[keyboard_rfid] Wykryto czytnik RFID (klawiatura) — sprawdzam format wyjścia w tle.");
    start_detached_thread([context = context_, handle = device.handle] { check_reader_format(context, handle); });
}

void ReaderListener::on_reader_removal(KeyboardHandle handle) {
    if (!context_.current->remove(handle)) return;
    state_.device_cache.erase(handle);
    context_.window->post_listen_mode(false);
    log::info("[keyboard_rfid] Czytnik RFID (klawiatura) odłączony — usuwam kafelek.");
    post_reader_rows(context_);
}

void ReaderListener::enumerate_readers_at_start(const std::vector<KeyboardDevice>& present) {
    for (const KeyboardDevice& device : present) {
        state_.names[device.handle] = device.name;
        if (!is_reader_name(device.name)) continue;
        log::info("[keyboard_rfid] Już podłączone przy starcie, pasujące do VID/PID (uchwyt " +
                  handle_text(device.handle) + "): " + device.name);
        on_reader_arrival(device);
    }
}

void ReaderListener::arrival_notice(const KeyboardDevice& device) {
    state_.names[device.handle] = device.name;
    if (!is_reader_name(device.name)) return;
    log::info("[keyboard_rfid] Podłączenie pasujące do VID/PID (uchwyt " + handle_text(device.handle) +
              "): " + device.name);
    on_reader_arrival(device);
}

void ReaderListener::key(const KeyRecord& record) {
    // Light mode passes keys only while the program is the active application.
    if (!full_mode_ && !context_.app_active->load()) return;
    if (auto tag = on_raw_input(state_, record, context_.clock(), context_.timings.key_gap))
        on_card_read(*context_.results, *tag);
}

void ReaderListener::handle(const KeyboardMessage& message) {
    std::visit(
        [this](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, KeyboardArrival>)
                arrival_notice(m.device);
            else if constexpr (std::is_same_v<M, KeyboardRemoval>)
                on_reader_removal(m.handle);
            else if constexpr (std::is_same_v<M, KeyRecord>)
                key(m);
            else
                full_mode_ = m.full;
        },
        message);
}

void keyboard_reader_thread(ReaderContext context, std::shared_ptr<RawKeyboardSource> source) {
    std::string error;
    if (!source->start(error)) {
        log::error("Czytnik RFID (klawiatura) nie wystartował: " + error);
        return;
    }
    context.window->set(source);
    log::info("Czytnik RFID (klawiatura) nasłuchuje (VID FFFF / PID 0035).");
    ReaderListener listener(context);
    listener.enumerate_readers_at_start(source->present());
    while (auto message = source->next()) listener.handle(*message);
}

QThread* start_keyboard_listener(ReaderContext context, std::shared_ptr<RawKeyboardSource> source) {
    QThread* thread = QThread::create([context = std::move(context), source = std::move(source)]() mutable {
        keyboard_reader_thread(std::move(context), std::move(source));
    });
    thread->start();
    return thread;
}

}  // namespace quorv::keyboard_rfid
