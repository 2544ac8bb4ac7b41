#include "sim/usb/pty_recorder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace quorv::sim {

PtyRecorder::PtyRecorder(std::shared_ptr<RecorderCore> core) : core_(std::move(core)) {
    master_fd_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_fd_ < 0 || grantpt(master_fd_) != 0 || unlockpt(master_fd_) != 0)
        throw std::runtime_error("posix_openpt failed");
    slave_path_ = ptsname(master_fd_);
    // Keep one slave descriptor open so the line stays up between the program's opens.
    slave_fd_ = ::open(slave_path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    tcgetattr(slave_fd_, &tio);
    cfmakeraw(&tio);
    tcsetattr(slave_fd_, TCSANOW, &tio);
    thread_ = std::thread([this] { serve(); });
}

PtyRecorder::~PtyRecorder() { unplug(); }

void PtyRecorder::unplug() {
    stop_ = true;
    core_->release_replies();
    if (thread_.joinable()) thread_.join();
    if (master_fd_ >= 0) ::close(master_fd_);
    if (slave_fd_ >= 0) ::close(slave_fd_);
    master_fd_ = slave_fd_ = -1;
}

void PtyRecorder::send(const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

void PtyRecorder::serve() {
    Frame64 frame{};
    std::size_t filled = 0;
    while (!stop_) {
        pollfd p{master_fd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        if (!(p.revents & POLLIN)) continue;
        const ssize_t n = ::read(master_fd_, frame.data() + filled, frame.size() - filled);
        if (n <= 0) continue;
        filled += static_cast<std::size_t>(n);
        if (filled < frame.size()) continue;
        filled = 0;
        for (const ReplyChunk& chunk : core_->answer(frame)) {
            if (chunk.delay.count() > 0) std::this_thread::sleep_for(chunk.delay);
            send(chunk.bytes);
        }
    }
}

}  // namespace quorv::sim
