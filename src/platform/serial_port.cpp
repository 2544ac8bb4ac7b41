#include "platform/serial_port.h"

#include "platform/qt_text.h"

#include <QSerialPort>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

// QSerialPort opens and configures the line; the blocking reads and writes go straight to
// its descriptor, which keeps each exchange to the four system calls the link needs.
namespace quorv {
namespace {

using Clock = std::chrono::steady_clock;

int remaining_ms(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

enum class Wait { Ready, TimedOut, Failed };

// Waits for `events`; a hang-up or error on the line without them is a failure.
Wait wait_for(int fd, short events, int timeout_ms) {
    pollfd p{fd, events, 0};
    for (;;) {
        const int n = ::poll(&p, 1, timeout_ms);
        if (n == 0) return Wait::TimedOut;
        if (n < 0) {
            if (errno == EINTR) continue;
            return Wait::Failed;
        }
        if (p.revents & events) return Wait::Ready;
        errno = EIO;
        return Wait::Failed;
    }
}

bool would_block(int error) { return error == EAGAIN || error == EWOULDBLOCK || error == EINTR; }

}  // namespace

SerialPort::SerialPort(std::unique_ptr<QSerialPort> port, std::string name, std::chrono::milliseconds timeout)
    : port_(std::move(port)), name_(std::move(name)), timeout_(timeout) {}

SerialPort::~SerialPort() = default;

std::unique_ptr<SerialPort> SerialPort::open(const std::string& name, std::int32_t baud_rate,
                                             std::chrono::milliseconds timeout, std::string& error) {
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(platform::to_qstring(name));
    if (!port->open(QIODevice::ReadWrite) || !port->setBaudRate(baud_rate)) {
        error = port->errorString().toStdString();
        return nullptr;
    }
    return std::unique_ptr<SerialPort>(new SerialPort(std::move(port), name, timeout));
}

int SerialPort::fd() const { return static_cast<int>(port_->handle()); }

bool SerialPort::clear_input() { return ::tcflush(fd(), TCIFLUSH) == 0; }

bool SerialPort::write_all(std::span<const std::uint8_t> bytes, std::string& error) {
    const auto deadline = Clock::now() + timeout_;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd(), bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && !would_block(errno)) {
            error = std::strerror(errno);
            return false;
        }
        const Wait wait = wait_for(fd(), POLLOUT, remaining_ms(deadline));
        if (wait == Wait::TimedOut) {
            error = "Operation timed out";
            return false;
        }
        if (wait == Wait::Failed) {
            error = std::strerror(errno);
            return false;
        }
    }
    return true;
}

SerialPort::ReadStatus SerialPort::read_exact(std::span<std::uint8_t> buffer, std::string& error) {
    const auto deadline = Clock::now() + timeout_;
    std::size_t got = 0;
    while (got < buffer.size()) {
        const long n = read_some(buffer.subspan(got), std::chrono::milliseconds(remaining_ms(deadline)), error);
        if (n < 0) return ReadStatus::Failed;
        if (n == 0 && Clock::now() >= deadline) return ReadStatus::TimedOut;
        got += static_cast<std::size_t>(n);
    }
    return ReadStatus::Ok;
}

long SerialPort::read_some(std::span<std::uint8_t> buffer, std::chrono::milliseconds wait, std::string& error) {
    // The line returns at once (0 bytes when none are there), so the wait is a poll.
    auto read_now = [&]() -> long {
        const ssize_t n = ::read(fd(), buffer.data(), buffer.size());
        if (n >= 0) return static_cast<long>(n);
        if (would_block(errno)) return 0;
        error = std::strerror(errno);
        return -1;
    };
    if (const long n = read_now(); n != 0) return n;
    switch (wait_for(fd(), POLLIN, static_cast<int>(wait.count()))) {
    case Wait::TimedOut: return 0;
    case Wait::Failed: error = std::strerror(errno); return -1;
    case Wait::Ready: break;
    }
    const long n = read_now();
    if (n == 0) error = std::strerror(EIO);  // readable yet empty: the line has hung up
    return n == 0 ? -1 : n;
}

}  // namespace quorv
