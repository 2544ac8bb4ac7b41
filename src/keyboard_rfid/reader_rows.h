#pragma once

#include "keyboard_rfid/current_reader.h"
#include "records/row_records.h"

#include <optional>
#include <vector>

namespace quorv::keyboard_rfid {

struct ReaderContext;

// The tile's rows: one for a served reader, none for an empty slot.
std::vector<UiReaderRow> reader_rows(const std::optional<CurrentReader>& reader);

// Hands on the rows of the slot's content now.
void post_reader_rows(const ReaderContext& context);

}  // namespace quorv::keyboard_rfid
