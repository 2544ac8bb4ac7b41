#pragma once

#include "platform/evdev_record_reader.h"
#include "platform/raw_keyboard_source.h"
#include "platform/wakeup_queue.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct udev;
struct udev_device;
struct udev_monitor;

namespace quorv {

// Keyboards of the "input" subsystem with an event node, found and watched through libudev;
// key records come from the nodes of the keyboards `read_keys` accepts (by name), which are
// read without being grabbed, so their keys still reach the focused window.
class EvdevKeyboardSource final : public RawKeyboardSource {
public:
    using NameFilter = std::function<bool(const std::string& name)>;
    // Told when an accepted node cannot be opened (its path and the system's error text).
    using Unreadable = std::function<void(const std::string& devnode, const std::string& error)>;

    EvdevKeyboardSource(NameFilter read_keys, Unreadable unreadable);
    ~EvdevKeyboardSource() override;
    EvdevKeyboardSource(const EvdevKeyboardSource&) = delete;
    EvdevKeyboardSource& operator=(const EvdevKeyboardSource&) = delete;

    bool start(std::string& error) override;
    std::vector<KeyboardDevice> present() override { return present_; }
    std::optional<KeyboardMessage> next() override;
    void post(ListenModeMessage message) override { wakeup_.post(message); }

private:
    struct Node {
        KeyboardDevice device;
        std::string devnode;
        int fd = -1;
        std::unique_ptr<EvdevRecordReader> reader;
    };

    // A new node for a keyboard event device; nothing for any other device.
    std::optional<KeyboardDevice> add_node(udev_device* device);
    void remove_node(const std::string& devnode);
    void close_node(Node& node);
    void read_node(Node& node);
    void receive_monitor();

    NameFilter read_keys_;
    Unreadable unreadable_;
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    WakeupQueue wakeup_;
    std::vector<Node> nodes_;
    std::vector<KeyboardDevice> present_;
    std::deque<KeyboardMessage> pending_;
    KeyboardHandle next_handle_ = 1;
};

}  // namespace quorv
