#include "keyboard_rfid/reader_rows.h"

#include "keyboard_rfid/reader_context.h"
#include "keyboard_rfid/reader_identity.h"

namespace quorv::keyboard_rfid {

std::vector<UiReaderRow> reader_rows(const std::optional<CurrentReader>& reader) {
    if (!reader) return {};
    return {UiReaderRow{reader_key(reader->handle), "Czytnik RFID K620", reader->state == ReaderState::FormatOk,
                      reader->state == ReaderState::ConnectFailed, reader->state == ReaderState::Checking,
                      !reader->enabled}};
}

void post_reader_rows(const ReaderContext& context) {
    context.results->reader_rows(reader_rows(context.current->copy()));
}

}  // namespace quorv::keyboard_rfid
