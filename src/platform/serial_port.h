#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

class QSerialPort;

namespace quorv {

// A serial port used in blocking mode on the calling thread: QSerialPort opens and
// configures it. One time-out applies to reads and writes, as on the recorders' link.
class SerialPort {
public:
    enum class ReadStatus { Ok, TimedOut, Failed };

    // Opens `name` (a device path such as /dev/ttyACM0) at `baud_rate`; nullptr with `error` set on failure.
    static std::unique_ptr<SerialPort> open(const std::string& name, std::int32_t baud_rate,
                                            std::chrono::milliseconds timeout, std::string& error);
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    const std::string& name() const { return name_; }
    std::chrono::milliseconds timeout() const { return timeout_; }
    void set_timeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

    // Discards input already received. False when the port refuses.
    bool clear_input();

    // Writes every byte within the time-out.
    bool write_all(std::span<const std::uint8_t> bytes, std::string& error);

    // Fills the whole buffer within the time-out. On a time-out the bytes of the
    // incomplete read are dropped.
    ReadStatus read_exact(std::span<std::uint8_t> buffer, std::string& error);

    // Waits at most `wait` for input and reads what is there, up to the buffer's size.
    // Returns the number of bytes read (0 when none came) or -1 with `error` set.
    long read_some(std::span<std::uint8_t> buffer, std::chrono::milliseconds wait, std::string& error);

private:
    SerialPort(std::unique_ptr<QSerialPort> port, std::string name, std::chrono::milliseconds timeout);
    int fd() const;

    std::unique_ptr<QSerialPort> port_;
    std::string name_;
    std::chrono::milliseconds timeout_;
};

}  // namespace quorv
