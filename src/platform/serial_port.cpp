#include "platform/serial_port.h"

#include <QSerialPort>

namespace quorv {
namespace {

using Clock = std::chrono::steady_clock;

int remaining_ms(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

SerialPort::SerialPort(std::unique_ptr<QSerialPort> port, std::string name, std::chrono::milliseconds timeout)
    : port_(std::move(port)), name_(std::move(name)), timeout_(timeout) {}

SerialPort::~SerialPort() = default;

std::unique_ptr<SerialPort> SerialPort::open(const std::string& name, std::int32_t baud_rate,
                                             std::chrono::milliseconds timeout, std::string& error) {
    auto port = std::make_unique<QSerialPort>();
    port->setPortName(QString::fromStdString(name));
    if (!port->open(QIODevice::ReadWrite)) {
        error = port->errorString().toStdString();
        return nullptr;
    }
    if (!port->setBaudRate(baud_rate)) {
        error = port->errorString().toStdString();
        return nullptr;
    }
    return std::unique_ptr<SerialPort>(new SerialPort(std::move(port), name, timeout));
}

std::string SerialPort::take_error() {
    std::string text = port_->errorString().toStdString();
    port_->clearError();
    return text;
}

bool SerialPort::clear_input() {
    const bool ok = port_->clear(QSerialPort::Input);
    if (!ok) port_->clearError();
    return ok;
}

bool SerialPort::write_all(std::span<const std::uint8_t> bytes, std::string& error) {
    const auto deadline = Clock::now() + timeout_;
    if (port_->write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size())) {
        error = take_error();
        return false;
    }
    port_->flush();
    while (port_->bytesToWrite() > 0) {
        if (!port_->waitForBytesWritten(remaining_ms(deadline))) {
            error = port_->error() == QSerialPort::TimeoutError ? std::string("Operation timed out") : take_error();
            port_->clearError();
            return false;
        }
    }
    return true;
}

SerialPort::ReadStatus SerialPort::read_exact(std::span<std::uint8_t> buffer, std::string& error) {
    const auto deadline = Clock::now() + timeout_;
    const auto wanted = static_cast<qint64>(buffer.size());
    while (port_->bytesAvailable() < wanted) {
        if (port_->waitForReadyRead(remaining_ms(deadline))) continue;
        if (port_->error() == QSerialPort::TimeoutError || Clock::now() >= deadline) {
            port_->clearError();
            port_->readAll();
            return ReadStatus::TimedOut;
        }
        error = take_error();
        return ReadStatus::Failed;
    }
    port_->read(reinterpret_cast<char*>(buffer.data()), wanted);
    return ReadStatus::Ok;
}

long SerialPort::read_some(std::span<std::uint8_t> buffer, std::chrono::milliseconds wait, std::string& error) {
    if (port_->bytesAvailable() == 0 && !port_->waitForReadyRead(static_cast<int>(wait.count()))) {
        if (port_->error() == QSerialPort::TimeoutError) {
            port_->clearError();
            return 0;
        }
        error = take_error();
        return -1;
    }
    return static_cast<long>(
        port_->read(reinterpret_cast<char*>(buffer.data()), static_cast<qint64>(buffer.size())));
}

}  // namespace quorv
