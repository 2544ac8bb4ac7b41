/*
 * Serves files over HTTPS on the loopback address from a table the test can change while the
 * server runs. Requests are handled on the server library's threads, so a mutex guards the table
 * and the list of requested paths. A file can also answer badly: in silence, by redirect, by
 * stalling or in a slow trickle, with the first that applies in that order winning. Answers held
 * back wait for release(), which the destructor therefore calls before stopping the server and
 * joining its thread.
 */
#include "sim/update/update_server_sim.h"

#include <httplib.h>

namespace quorv::sim {

UpdateServerSim::UpdateServerSim(const std::filesystem::path& folder)
    : certificates_(make_test_certificates(folder)),
      server_(std::make_unique<httplib::SSLServer>(certificates_.server_certificate.c_str(),
                                                   certificates_.server_key.c_str())) {
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        File file;
        {
            std::lock_guard lock(mutex_);
            // Recorded before the lookup, so paths answered with 404 are listed too.
            requested_.push_back(request.path);
            const auto found = files_.find(request.path);
            if (found == files_.end()) {
                response.status = 404;
                response.set_content("<html><body>Not Found</body></html>", "text/html");
                return;
            }
            // Copied so that the lock is not held during the waits below; otherwise one silent
            // file would block set_file(), requested() and every other request.
            file = found->second;
        }
        const auto wait_for_release = [this] {
            while (!released_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        };
        if (file.silent) {
            wait_for_release();
            return;
        }
        response.status = file.status;
        if (file.redirect) {
            response.set_redirect(*file.redirect);
            return;
        }
        if (file.stall_after) {
            // With a body of 1000 bytes and a stall after 400, the first call sends 400. The next,
            // at offset 400, waits for the release and then returns false, which breaks off the
            // answer short of its announced length. The body is captured by value because the
            // provider runs after this handler has returned.
            const std::size_t first = std::min(*file.stall_after, file.body.size());
            response.set_content_provider(file.body.size(), file.content_type,
                                          [body = file.body, first, wait_for_release](std::size_t offset, std::size_t,
                                                                                       httplib::DataSink& sink) {
                                              if (offset < first) return sink.write(body.data() + offset, first - offset);
                                              wait_for_release();
                                              return false;
                                          });
            return;
        }
        if (file.trickle) {
            response.set_content_provider(file.body.size(), file.content_type,
                                          [this, body = file.body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              if (released_) return false;
                                              std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                              // At most 1024 bytes go out per 20 ms, so a body of
                                              // 10240 bytes takes ten calls and at least 200 ms.
                                              return sink.write(body.data() + offset, std::min<std::size_t>(1024, body.size() - offset));
                                          });
            return;
        }
        response.set_content(file.body, file.content_type);
    });
    // Binding before the thread starts makes the port known for base_url(). The constructor then
    // waits until the server runs, so a request can follow at once.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

UpdateServerSim::~UpdateServerSim() {
    release();
    server_->stop();
    thread_.join();
}

std::string UpdateServerSim::base_url() const { return "https://127.0.0.1:" + std::to_string(port_); }

void UpdateServerSim::set_file(const std::string& path, File file) {
    std::lock_guard lock(mutex_);
    files_[path] = std::move(file);
}

std::vector<std::string> UpdateServerSim::requested() const {
    std::lock_guard lock(mutex_);
    return requested_;
}

void UpdateServerSim::release() { released_ = true; }

// The texts are inserted without JSON escaping. `extra` lands after the closed "app" object, so it
// must begin with a comma, as in `, "x": 1`.
std::string manifest_json(const std::string& version, const std::string& app_url, const std::string& sha256,
                          std::uint64_t size, const std::string& extra) {
    return R"({"app": {"version": ")" + version + R"(", "download_url": ")" + app_url + R"(", "checksum_sha256": ")" +
           sha256 + R"(", "file_size_bytes": )" + std::to_string(size) + R"(, "release_notes": "Poprawki"})" + extra + "}";
}

}  // namespace quorv::sim
