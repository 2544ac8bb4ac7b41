#include "sim/wifi/recorder_sim.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace quorv::sim {

RecorderSim::RecorderSim(std::string id) : server_(std::make_unique<httplib::Server>()), id_(std::move(id)) {
    server_->set_keep_alive_max_count(1);  // no idle connection holds up stop()
    install_routes();
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

RecorderSim::~RecorderSim() {
    release();
    server_->stop();
    thread_.join();
}

void RecorderSim::hold(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        held_path_ = path;
    }
    gate_.hold();
}

void RecorderSim::release() {
    {
        std::lock_guard lock(mutex_);
        held_path_.clear();
    }
    gate_.release();
}

std::string RecorderSim::connect_to(const std::string& host) const {
    return host + ":80:127.0.0.1:" + std::to_string(port_);
}

void RecorderSim::set_id(std::string id) {
    std::lock_guard lock(mutex_);
    id_ = std::move(id);
}

void RecorderSim::set_system_info(std::string body) {
    std::lock_guard lock(mutex_);
    system_info_ = std::move(body);
}

void RecorderSim::set_event_count(std::uint32_t count) {
    std::lock_guard lock(mutex_);
    event_count_ = count;
}

void RecorderSim::fail_event_pages_from(std::uint32_t start) {
    std::lock_guard lock(mutex_);
    fail_pages_from_ = start;
}

void RecorderSim::set_ota_start_status(std::string status) {
    std::lock_guard lock(mutex_);
    ota_start_status_ = std::move(status);
}

void RecorderSim::set_ota_ack(std::function<std::uint32_t(std::size_t)> ack) {
    std::lock_guard lock(mutex_);
    ota_ack_ = std::move(ack);
}

void RecorderSim::set_reply(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
}

std::vector<RecorderSim::Request> RecorderSim::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<std::string> RecorderSim::targets() const {
    std::vector<std::string> out;
    for (const auto& request : requests()) out.push_back(request.method + " " + request.target);
    return out;
}

std::string RecorderSim::uploaded() const {
    std::lock_guard lock(mutex_);
    return uploaded_;
}

std::string RecorderSim::event_json(std::uint32_t i) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer,
                  R"({"idx":%u,"rfid":"0a%08x","year":2025,"month":%u,"day":%u,"hour":%u,"minute":%u,"second":%u,"type":%u})",
                  i, i, 1 + i % 12, 1 + i % 28, i % 24, i % 60, (i * 7) % 60, i % 6);
    return buffer;
}

void RecorderSim::install_routes() {
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        std::string target = req.path;
        if (!req.params.empty()) {
            std::string query;
            for (const char* key : {"start", "count"}) {
                if (!req.has_param(key)) continue;
                query.push_back(query.empty() ? '?' : '&');
                query.append(key).append("=").append(req.get_param_value(key));
            }
            target += query;
        }
        bool held = false;
        {
            std::lock_guard lock(mutex_);
            held = req.path == held_path_;
        }
        if (held) gate_.pass();
        const Reply reply =
            answer(Request{req.method, target, req.body, req.get_header_value("Content-Type")});
        res.status = reply.status;
        res.set_content(reply.body, "application/json");
    };
    server_->Get(".*", handle);
    server_->Post(".*", handle);
}

RecorderSim::Reply RecorderSim::answer(const Request& request) {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    const std::string path = request.target.substr(0, request.target.find('?'));
    if (const auto fixed = replies_.find(path); fixed != replies_.end()) return fixed->second;

    if (path == "/id") return {200, R"({"id":")" + id_ + R"("})"};
    if (path == "/api/systeminfo") return {200, system_info_};
    if (path == "/api/wifistatus") return {200, R"({"net_connected":true,"ssid":"Biuro","ip":"10.0.0.7"})"};
    if (path == "/api/wifiscan") return {200, R"({"networks":[{"ssid":"Biuro","rssi":-40}]})"};
    if (path == "/api/allevents") {
        unsigned start = 0, count = 0;
        std::sscanf(request.target.c_str(), "/api/allevents?start=%u&count=%u", &start, &count);
        return events_page(start, count);
    }
    if (path == "/api/ota/start") {
        uploaded_.clear();
        return {200, R"({"status":")" + ota_start_status_ + R"("})"};
    }
    if (path == "/api/ota/data") {
        const std::uint32_t taken =
            ota_ack_ ? ota_ack_(request.body.size()) : static_cast<std::uint32_t>(request.body.size());
        uploaded_ += request.body.substr(0, std::min<std::size_t>(taken, request.body.size()));
        return {200, R"({"status":"ok","received":)" + std::to_string(taken) + "}"};
    }
    if (path == "/api/date" || path == "/time" || path == "/api/alias" || path == "/wifidata")
        return {200, R"({"status":"ok"})"};
    return {404, "not found"};
}

RecorderSim::Reply RecorderSim::events_page(std::uint32_t start, std::uint32_t count) {
    if (start >= fail_pages_from_) return {500, "busy"};
    const std::uint32_t end = std::min(event_count_, start + count);
    std::string body = "[";
    for (std::uint32_t i = start; i < end; ++i) body += event_json(i) + ",";
    const std::uint32_t sent = end > start ? end - start : 0;
    body += R"({"_total":)" + std::to_string(event_count_) + R"(,"_start":)" + std::to_string(start) +
            R"(,"_sent":)" + std::to_string(sent) + "}]";
    return {200, body};
}

DeadPort::DeadPort(Mode mode) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // With a backlog of 0 the accept queue is full after one connection; later SYNs are dropped.
    ::listen(listener_, mode == Mode::NoConnect ? 0 : 16);
    if (mode == Mode::NoConnect) {
        for (int i = 0; i < 2; ++i) {
            const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
            fillers_.push_back(filler);
        }
        ::usleep(50000);
    }
}

DeadPort::~DeadPort() {
    for (int filler : fillers_) ::close(filler);
    ::close(listener_);
}

std::string DeadPort::connect_to(const std::string& host) const {
    return host + ":80:127.0.0.1:" + std::to_string(port_);
}

}  // namespace quorv::sim
