#pragma once

#include "sim/update/test_certificates.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class SSLServer;
}

namespace quorv::sim {

// The update server: HTTPS on 127.0.0.1 (any free port) with a certificate from a test CA made
// in `folder`. Paths answer what set_file gives them; every request's path is recorded.
class UpdateServerSim {
public:
    struct File {
        int status = 200;
        std::string body;
        std::string content_type = "application/octet-stream";
        std::optional<std::string> redirect;  // a Location answered with status 302
        bool silent = false;                  // reads the request and never answers
        std::optional<std::size_t> stall_after;  // sends this many bytes of the body, then nothing
        bool trickle = false;                    // sends the body 1024 bytes every 20 ms

        static File serve(std::string body, std::string content_type = "application/octet-stream", int status = 200) {
            File file;
            file.body = std::move(body);
            file.content_type = std::move(content_type);
            file.status = status;
            return file;
        }
        static File silence() {
            File file;
            file.silent = true;
            return file;
        }
        static File redirect_to(std::string location) {
            File file;
            file.status = 302;
            file.redirect = std::move(location);
            return file;
        }
        static File trickled(std::string body) {
            File file = serve(std::move(body));
            file.trickle = true;
            return file;
        }
        static File stalled(std::string body, std::size_t after) {
            File file = serve(std::move(body));
            file.stall_after = after;
            return file;
        }
    };

    explicit UpdateServerSim(const std::filesystem::path& folder);
    ~UpdateServerSim();
    UpdateServerSim(const UpdateServerSim&) = delete;
    UpdateServerSim& operator=(const UpdateServerSim&) = delete;

    int port() const { return port_; }
    // "https://127.0.0.1:<port>"
    std::string base_url() const;
    const TestCertificates& certificates() const { return certificates_; }

    void set_file(const std::string& path, File file);
    std::vector<std::string> requested() const;
    // Ends every silent or stalled answer.
    void release();

private:
    TestCertificates certificates_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, File> files_;
    std::vector<std::string> requested_;
    std::atomic<bool> released_{false};
};

// A minimal valid manifest body offering `version` of the application at `app_url`.
std::string manifest_json(const std::string& version, const std::string& app_url, const std::string& sha256,
                          std::uint64_t size, const std::string& extra = {});

}  // namespace quorv::sim
