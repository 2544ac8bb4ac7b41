#include "platform/evdev_keyboard_source.h"

#include <fcntl.h>
#include <libudev.h>
#include <linux/input.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace quorv {
namespace {

std::string text_or_empty(const char* text) { return text ? text : ""; }

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool is_keyboard_event_node(udev_device* device) {
    const std::string devnode = text_or_empty(udev_device_get_devnode(device));
    if (!devnode.starts_with("/dev/input/event")) return false;
    return text_or_empty(udev_device_get_property_value(device, "ID_INPUT_KEYBOARD")) == "1";
}

// "<devnode> VID_XXXX&PID_XXXX <product>" from the USB parent; "<devnode> <input name>" otherwise.
std::string device_name(udev_device* device) {
    std::string name = text_or_empty(udev_device_get_devnode(device));
    if (udev_device* usb = udev_device_get_parent_with_subsystem_devtype(device, "usb", "usb_device")) {
        name += " VID_" + upper(text_or_empty(udev_device_get_sysattr_value(usb, "idVendor"))) + "&PID_" +
                upper(text_or_empty(udev_device_get_sysattr_value(usb, "idProduct")));
        const std::string product = text_or_empty(udev_device_get_sysattr_value(usb, "product"));
        if (!product.empty()) name += " " + product;
    } else if (udev_device* input = udev_device_get_parent(device)) {
        const std::string input_name = text_or_empty(udev_device_get_sysattr_value(input, "name"));
        if (!input_name.empty()) name += " " + input_name;
    }
    return name;
}

}  // namespace

EvdevKeyboardSource::EvdevKeyboardSource(NameFilter read_keys, Unreadable unreadable)
    : read_keys_(std::move(read_keys)), unreadable_(std::move(unreadable)) {}

EvdevKeyboardSource::~EvdevKeyboardSource() {
    for (Node& node : nodes_) close_node(node);
    if (monitor_) udev_monitor_unref(monitor_);
    if (udev_) udev_unref(udev_);
}

bool EvdevKeyboardSource::start(std::string& error) {
    udev_ = udev_new();
    if (!udev_) {
        error = "udev_new nieudane";
        return false;
    }
    monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    if (!monitor_ || udev_monitor_filter_add_match_subsystem_devtype(monitor_, "input", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor_) < 0) {
        error = std::string("udev_monitor nieudane: ") + std::strerror(errno);
        return false;
    }
    if (!wakeup_.open(error)) return false;

    udev_enumerate* enumerate = udev_enumerate_new(udev_);
    if (!enumerate) {
        error = "udev_enumerate_new nieudane";
        return false;
    }
    udev_enumerate_add_match_subsystem(enumerate, "input");
    udev_enumerate_scan_devices(enumerate);
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumerate)) {
        udev_device* device = udev_device_new_from_syspath(udev_, udev_list_entry_get_name(entry));
        if (!device) continue;
        if (auto added = add_node(device)) present_.push_back(*added);
        udev_device_unref(device);
    }
    udev_enumerate_unref(enumerate);
    return true;
}

std::optional<KeyboardDevice> EvdevKeyboardSource::add_node(udev_device* device) {
    if (!is_keyboard_event_node(device)) return std::nullopt;
    Node node;
    node.devnode = udev_device_get_devnode(device);
    if (std::any_of(nodes_.begin(), nodes_.end(), [&](const Node& n) { return n.devnode == node.devnode; }))
        return std::nullopt;
    node.device = {next_handle_++, device_name(device)};
    if (read_keys_(node.device.name)) {
        node.fd = ::open(node.devnode.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (node.fd < 0)
            unreadable_(node.devnode, std::strerror(errno));
        else
            node.reader = std::make_unique<EvdevRecordReader>(node.fd);
    }
    nodes_.push_back(std::move(node));
    return nodes_.back().device;
}

void EvdevKeyboardSource::close_node(Node& node) {
    if (node.fd >= 0) ::close(node.fd);
    node.fd = -1;
    node.reader.reset();
}

void EvdevKeyboardSource::remove_node(const std::string& devnode) {
    auto it = std::find_if(nodes_.begin(), nodes_.end(), [&](const Node& n) { return n.devnode == devnode; });
    if (it == nodes_.end()) return;
    close_node(*it);
    pending_.push_back(KeyboardRemoval{it->device.handle});
    nodes_.erase(it);
}

void EvdevKeyboardSource::read_node(Node& node) {
    std::vector<EvdevRecord> records;
    const bool open = node.reader->read_available(records);
    for (const EvdevRecord& record : records)
        if (record.type == EV_KEY) pending_.push_back(KeyRecord{node.device.handle, record.code, record.value});
    // A node that is gone ends its reading; its removal comes from udev.
    if (!open) close_node(node);
}

void EvdevKeyboardSource::receive_monitor() {
    udev_device* device = udev_monitor_receive_device(monitor_);
    if (!device) return;
    const std::string action = text_or_empty(udev_device_get_action(device));
    if (action == "add") {
        if (auto added = add_node(device)) pending_.push_back(KeyboardArrival{*added});
    } else if (action == "remove") {
        remove_node(text_or_empty(udev_device_get_devnode(device)));
    }
    udev_device_unref(device);
}

std::optional<KeyboardMessage> EvdevKeyboardSource::next() {
    for (;;) {
        if (auto mode = wakeup_.take()) return *mode;
        if (!pending_.empty()) {
            KeyboardMessage message = std::move(pending_.front());
            pending_.pop_front();
            return message;
        }
        std::vector<pollfd> fds{{wakeup_.fd(), POLLIN, 0}, {udev_monitor_get_fd(monitor_), POLLIN, 0}};
        for (const Node& node : nodes_)
            if (node.fd >= 0) fds.push_back({node.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        // The nodes first: a removal read from the monitor closes and drops its node.
        for (std::size_t i = 2; i < fds.size(); ++i) {
            if (!fds[i].revents) continue;
            auto node = std::find_if(nodes_.begin(), nodes_.end(), [&](const Node& n) { return n.fd == fds[i].fd; });
            if (node == nodes_.end()) continue;
            if (fds[i].revents & POLLIN)
                read_node(*node);
            else
                close_node(*node);
        }
        if (fds[1].revents & POLLIN) receive_monitor();
    }
}

}  // namespace quorv
