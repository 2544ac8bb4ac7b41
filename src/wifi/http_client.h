#pragma once

#include "common/result.h"
#include "wifi/link_timings.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace quorv::wifi {

struct HttpRequest {
    bool post = false;
    std::string url;
    std::string body;
    std::string content_type;  // only with a body
    std::chrono::milliseconds timeout{0};
};

// A blocking HTTP client for the recorders: no proxy, no redirects followed, no signals.
// One client may be used from several threads at once; each thread gets its own handle.
class HttpClient {
public:
    // Null when the HTTP library cannot be set up.
    static std::unique_ptr<HttpClient> create(LinkTimings timings, std::vector<std::string> connect_to);

    // The reply body of a status below 400; otherwise the error text.
    Result<std::string> perform(const HttpRequest& request) const;

    const LinkTimings& timings() const { return timings_; }

private:
    HttpClient(LinkTimings timings, std::vector<std::string> connect_to);

    LinkTimings timings_;
    std::vector<std::string> connect_to_;
};

// Sets up the HTTP library once for the process; call before starting any thread that
// uses it. False when it cannot be set up.
bool init_http_library();

// The entries of QUORV_CONNECT_TO ("HOST:PORT:CONNECT-TO-HOST:CONNECT-TO-PORT", comma-separated).
std::vector<std::string> connect_to_from_env();

}  // namespace quorv::wifi
