#include "platform/evdev_record_reader.h"

#include <linux/input.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorv {

bool EvdevRecordReader::read_available(std::vector<EvdevRecord>& out) {
    unsigned char chunk[64 * sizeof(input_event)];
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n == 0) return false;
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    pending_.insert(pending_.end(), chunk, chunk + n);
    std::size_t used = 0;
    for (; pending_.size() - used >= sizeof(input_event); used += sizeof(input_event)) {
        input_event event;
        std::memcpy(&event, pending_.data() + used, sizeof event);
        out.push_back({event.type, event.code, event.value});
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
    return true;
}

}  // namespace quorv
