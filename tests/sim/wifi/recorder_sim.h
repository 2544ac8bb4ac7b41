#pragma once

#include "sim/held_gate.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace quorv::sim {

// A network recorder's HTTP API on 127.0.0.1 (any free port). Tests reach it under a
// ".local" name through a libcurl connect-to entry.
class RecorderSim {
public:
    struct Request {
        std::string method;
        std::string target;  // path and query
        std::string body;
        std::string content_type;
    };
    struct Reply {
        int status = 200;
        std::string body;
    };

    explicit RecorderSim(std::string id = "a1b2c3d4e5f6");
    ~RecorderSim();
    RecorderSim(const RecorderSim&) = delete;
    RecorderSim& operator=(const RecorderSim&) = delete;

    int port() const { return port_; }
    // "host:80:127.0.0.1:port": makes http://host reach this simulator.
    std::string connect_to(const std::string& host) const;

    void set_id(std::string id);
    void set_system_info(std::string body);
    void set_event_count(std::uint32_t count);
    // Pages that start at `start` or later answer with status 500.
    void fail_event_pages_from(std::uint32_t start);
    void set_ota_start_status(std::string status);
    // How many bytes of a chunk of the given size the recorder acknowledges.
    void set_ota_ack(std::function<std::uint32_t(std::size_t)> ack);
    // A fixed reply for a path (without query), in place of the normal one.
    void set_reply(const std::string& path, Reply reply);

    // Requests for `path` wait, not yet answered, until release(); held() of them wait now.
    void hold(const std::string& path);
    void release();
    std::size_t held() const { return gate_.waiting(); }

    std::vector<Request> requests() const;
    std::vector<std::string> targets() const;
    std::string uploaded() const;

    // The JSON text of the simulator's event number i.
    static std::string event_json(std::uint32_t i);

private:
    void install_routes();
    Reply answer(const Request& request);
    Reply events_page(std::uint32_t start, std::uint32_t count);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::string id_;
    std::string system_info_ = R"({"hw_version":3,"sw_version":17,"idf_version":"v5.1","cores":2,"device":"K513"})";
    std::uint32_t event_count_ = 0;
    std::uint32_t fail_pages_from_ = UINT32_MAX;
    std::string ota_start_status_ = "ok";
    std::function<std::uint32_t(std::size_t)> ota_ack_;
    std::map<std::string, Reply> replies_;
    std::vector<Request> requests_;
    std::string uploaded_;
    std::string held_path_;
    HeldGate gate_;
};

// A loopback port that never answers: the connection is accepted by the kernel but no
// reply comes (`Mode::Silent`), or the connection itself never completes (`Mode::NoConnect`).
class DeadPort {
public:
    enum class Mode { Silent, NoConnect };
    explicit DeadPort(Mode mode);
    ~DeadPort();
    DeadPort(const DeadPort&) = delete;
    DeadPort& operator=(const DeadPort&) = delete;

    int port() const { return port_; }
    std::string connect_to(const std::string& host) const;

private:
    int listener_ = -1;
    std::vector<int> fillers_;
    int port_ = 0;
};

}  // namespace quorv::sim
