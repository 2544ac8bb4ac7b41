#pragma once

#include <cstdint>
#include <vector>

namespace quorv {

// One evdev record: type, code and value of a struct input_event.
struct EvdevRecord {
    std::uint16_t type = 0;
    std::uint16_t code = 0;
    std::int32_t value = 0;
};

// Reads struct input_event records from a descriptor, keeping a record split across reads
// until its remaining bytes come.
class EvdevRecordReader {
public:
    explicit EvdevRecordReader(int fd) : fd_(fd) {}

    // Reads what the descriptor has now (it may be non-blocking) and appends the complete
    // records. False at the end of input or on an error other than "try again".
    bool read_available(std::vector<EvdevRecord>& out);

private:
    int fd_;
    std::vector<unsigned char> pending_;
};

}  // namespace quorv
