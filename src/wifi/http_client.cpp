#include "wifi/http_client.h"

#include <curl/curl.h>

#include <cstdlib>
#include <mutex>
#include <sstream>

namespace quorv::wifi {
namespace {

// The easy handle of the calling thread, made on first use and freed when the thread ends.
class ThreadHandle {
public:
    ~ThreadHandle() {
        if (handle_) curl_easy_cleanup(handle_);
    }
    CURL* get() {
        if (!handle_) handle_ = curl_easy_init();
        else curl_easy_reset(handle_);
        return handle_;
    }

private:
    CURL* handle_ = nullptr;
};

thread_local ThreadHandle t_handle;

// Frees a curl_slist when it goes out of scope.
struct SList {
    curl_slist* list = nullptr;
    ~SList() { curl_slist_free_all(list); }
    bool append(const std::string& entry) {
        curl_slist* next = curl_slist_append(list, entry.c_str());
        if (!next) return false;
        list = next;
        return true;
    }
};

std::size_t collect_body(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

}  // namespace

bool init_http_library() {
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}

std::vector<std::string> connect_to_from_env() {
    std::vector<std::string> entries;
    const char* value = std::getenv("QUORV_CONNECT_TO");
    if (!value) return entries;
    std::stringstream stream(value);
    std::string entry;
    while (std::getline(stream, entry, ','))
        if (!entry.empty()) entries.push_back(entry);
    return entries;
}

std::unique_ptr<HttpClient> HttpClient::create(LinkTimings timings, std::vector<std::string> connect_to) {
    if (!init_http_library()) return nullptr;
    return std::unique_ptr<HttpClient>(new HttpClient(timings, std::move(connect_to)));
}

HttpClient::HttpClient(LinkTimings timings, std::vector<std::string> connect_to)
    : timings_(timings), connect_to_(std::move(connect_to)) {}

Result<std::string> HttpClient::perform(const HttpRequest& request) const {
    CURL* curl = t_handle.get();
    if (!curl) return Error{"cannot create an HTTP handle"};

    SList connect_to;
    for (const std::string& entry : connect_to_)
        if (!connect_to.append(entry)) return Error{"out of memory"};
    SList headers;
    if (request.post) {
        // Recorders do not answer "100 Continue"; send bodies at once.
        if (!headers.append("Expect:") || !headers.append("Content-Type: " + request.content_type))
            return Error{"out of memory"};
    }

    std::string body;
    char detail[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timings_.connect.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect_body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    if (connect_to.list) curl_easy_setopt(curl, CURLOPT_CONNECT_TO, connect_to.list);
    if (request.post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
    }

    const CURLcode code = curl_easy_perform(curl);
    // The lists die with this call: the handle must not keep pointers to them.
    curl_easy_setopt(curl, CURLOPT_CONNECT_TO, nullptr);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    if (code != CURLE_OK) {
        std::string message = curl_easy_strerror(code);
        if (detail[0]) message += std::string(": ") + detail;
        return Error{message + " (" + request.url + ")"};
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400 && status <= 599) return Error{"HTTP status " + std::to_string(status) + " (" + request.url + ")"};
    return body;
}

}  // namespace quorv::wifi
