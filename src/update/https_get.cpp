#include "update/https_get.h"

#include "update/update_source.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <cctype>
#include <charconv>
#include <memory>

namespace quorv::update {
namespace {

using Clock = std::chrono::steady_clock;

struct Transfer {
    const GetLimits& limits;
    const AnswerSink& sink;
    Clock::time_point started = Clock::now();
    Clock::time_point answered_at{};
    AnswerHead head;
    bool location = false;
    bool redirected = false;
    bool final_head = false;  // the head of the answer that carries the body has ended
    bool head_delivered = false;
    bool stopped = false;     // the sink or the cancel flag ended the request
};

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

void read_status_line(Transfer& t, std::string_view line) {
    t.head = AnswerHead{};
    t.location = false;
    const auto first = line.find(' ');
    if (first == std::string_view::npos) return;
    std::string_view rest = line.substr(first + 1);
    const auto second = rest.find(' ');
    const std::string_view code = rest.substr(0, second);
    std::from_chars(code.data(), code.data() + code.size(), t.head.status);
    if (second != std::string_view::npos) t.head.reason = std::string(trim(rest.substr(second + 1)));
}

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    const std::string_view text = trim(line);
    if (text.starts_with("HTTP/")) {
        read_status_line(t, text);
    } else if (text.empty()) {
        const bool interim = t.head.status / 100 == 1;
        const bool redirect = t.head.status / 100 == 3 && t.location;
        if (redirect) t.redirected = true;
        if (!interim && !redirect && !t.final_head) {
            t.final_head = true;
            t.answered_at = Clock::now();
        }
    } else if (const auto colon = text.find(':'); colon != std::string_view::npos) {
        const std::string name = lower(text.substr(0, colon));
        const std::string_view value = trim(text.substr(colon + 1));
        if (name == "content-length") {
            std::uint64_t length = 0;
            if (std::from_chars(value.data(), value.data() + value.size(), length).ec == std::errc())
                t.head.content_length = length;
        } else if (name == "content-type") {
            t.head.content_type = std::string(value);
        } else if (name == "location") {
            t.location = true;
        }
    }
    return size * count;
}

bool cancelled(const Transfer& t) { return t.limits.cancel && t.limits.cancel->load(std::memory_order_acquire); }

bool deliver_head(Transfer& t) {
    if (t.head_delivered) return true;
    t.head_delivered = true;
    if (t.sink.head && !t.sink.head(t.head)) return false;
    return !cancelled(t);
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (!deliver_head(t) || cancelled(t) || (t.sink.chunk && !t.sink.chunk(std::string_view(data, bytes)))) {
        t.stopped = true;
        return 0;
    }
    return bytes;
}

int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto& t = *static_cast<Transfer*>(user);
    if (cancelled(t)) {
        t.stopped = true;
        return 1;
    }
    const auto now = Clock::now();
    if (!t.final_head && t.limits.answer.count() > 0 && now - t.started > t.limits.answer) return 1;
    if (t.final_head && t.limits.body.count() > 0 && now - t.answered_at > t.limits.body) return 1;
    return 0;
}

CURLcode add_extra_ca(CURL*, void* ssl_context, void*) {
    if (const auto file = extra_ca_file()) {
        X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(ssl_context));
        X509_STORE_load_file(store, file->c_str());
    }
    return CURLE_OK;
}

struct EasyDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

bool configure(CURL* curl, const std::string& url, const GetLimits& limits, Transfer& t) {
    bool ok = curl_easy_setopt(curl, CURLOPT_URL, url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, add_extra_ca) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, 8192L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, on_header) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t) == CURLE_OK;
    if (limits.stall.count() > 0) {
        ok = ok && curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L) == CURLE_OK;
        ok = ok && curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME,
                                    static_cast<long>(std::max<std::int64_t>(1, limits.stall.count() / 1000))) == CURLE_OK;
    }
    if (limits.answer.count() > 0 || limits.body.count() > 0)
        ok = ok && curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS,
                                    static_cast<long>((limits.answer + limits.body).count() + 1000)) == CURLE_OK;
    return ok;
}

}  // namespace

GetOutcome https_get(const std::string& url, const GetLimits& limits, const AnswerSink& sink) {
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    Transfer t{limits, sink, Clock::now(), {}, {}};
    if (!curl || !configure(curl.get(), url, limits, t)) return {GetFailure::Builder, "builder error"};
    const CURLcode code = curl_easy_perform(curl.get());
    if (code == CURLE_OK) {
        if (!deliver_head(t)) return {GetFailure::Stopped, {}};
        return {};
    }
    if (t.stopped) return {GetFailure::Stopped, {}};
    if (t.final_head) return {GetFailure::Body, {}};
    if (t.redirected) return {GetFailure::Redirect, "error following redirect for url (" + url + ")"};
    return {GetFailure::NoAnswer, "error sending request for url (" + url + ")"};
}

WholeBody https_get_whole(const std::string& url, std::chrono::milliseconds answer, std::chrono::milliseconds body) {
    std::string received;
    const AnswerSink sink{nullptr, [&received](std::string_view chunk) {
                              received.append(chunk);
                              return true;
                          }};
    const GetOutcome outcome = https_get(url, GetLimits{.answer = answer, .body = body}, sink);
    if (outcome.failure == GetFailure::None) return {std::move(received), GetFailure::None, {}};
    if (outcome.failure == GetFailure::Body) return {std::nullopt, GetFailure::Body, "error decoding response body"};
    return {std::nullopt, outcome.failure, outcome.error};
}

}  // namespace quorv::update
