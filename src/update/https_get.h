#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorv::update {

// The answer's head, as the download's diagnostics show it.
struct AnswerHead {
    long status = 0;
    std::string reason;  // "OK", "Not Found", ...
    std::optional<std::uint64_t> content_length;
    std::optional<std::string> content_type;
};

struct GetLimits {
    std::chrono::milliseconds answer{0};  // 0: no limit of our own
    std::chrono::milliseconds body{0};    // counted from the answer
    std::chrono::milliseconds stall{0};   // below 1 byte/s for this long ends the request
    const std::atomic<bool>* cancel = nullptr;  // set: the request ends at the next chance
};

// What a request's answer goes to; returning false ends the request.
struct AnswerSink {
    std::function<bool(const AnswerHead&)> head;
    std::function<bool(std::string_view chunk)> chunk;  // at most 8192 bytes at a time
};

enum class GetFailure { None, Builder, NoAnswer, Redirect, Body, Stopped };

struct GetOutcome {
    GetFailure failure = GetFailure::None;
    std::string error;  // the client's one-line text for NoAnswer, Redirect and Builder
};

// One HTTPS GET with verification (system roots and QUORV_CA_FILE); only https is allowed, for
// redirects too. The status is not judged. Body failures and stops leave `error` empty.
GetOutcome https_get(const std::string& url, const GetLimits& limits, const AnswerSink& sink);

// The whole body of an answer, or the error text ("error decoding response body" for a body
// that cannot be read within the limits).
struct WholeBody {
    std::optional<std::string> body;
    GetFailure failure = GetFailure::None;
    std::string error;
};
WholeBody https_get_whole(const std::string& url, std::chrono::milliseconds answer, std::chrono::milliseconds body);

}  // namespace quorv::update
