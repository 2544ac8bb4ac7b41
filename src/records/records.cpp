/*
 * Writes workers and events as one line of text for diagnostics. Their texts pass through quoted,
 * which decodes them code point by code point and escapes quotes, backslashes, line breaks and
 * invisible characters, so a field can neither end its quotes early nor break the line. Broken
 * UTF-8 is accepted and shown as a replacement mark.
 */
#include "records/records.h"

#include <cstdio>

namespace quorv {
namespace {

// Decodes one UTF-8 sequence at `pos`; an invalid byte decodes as U+FFFD and advances by one.
char32_t decode_utf8(const std::string& text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text; checked before the loop so that byte() stays
    // within the text.
    if (pos + length > text.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            // Advances by one only, so the byte that broke the sequence is decoded afresh: in E2
            // 41 42 the "A" and "B" survive.
            ++pos;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (next & 0x3F);
    }
    // The smallest code for each length, indexed by length; a lower one is an overlong form, such
    // as C0 80 for 0. Surrogates are refused too, as UTF-8 does not allow them.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += length;
    return code;
}

// Control and invisible formatting characters; letters of every alphabet print as they are.
bool is_unprintable(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0xAD || (code >= 0x200B && code <= 0x200F) ||
           (code >= 0x2028 && code <= 0x202E) || (code >= 0x2060 && code <= 0x206F) || code == 0xFEFF ||
           (code >= 0xFFF9 && code <= 0xFFFB) || (code >= 0xE000 && code <= 0xF8FF);
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t code = decode_utf8(text, pos);
        // In these cases continue goes on with the while loop, past the general handling below.
        switch (code) {
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        case 0: out += "\\0"; continue;
        default: break;
        }
        if (is_unprintable(code)) {
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "\\u{%x}", static_cast<unsigned>(code));
            out += buffer;
        } else if (code == 0xFFFD) {
            // A bad byte is not copied through, or the output would itself be invalid UTF-8.
            out += "\xEF\xBF\xBD";  // also stands for a byte that is not UTF-8
        } else {
            // Copies the original bytes, from start to where the decoder stopped, with no need to
            // encode again.
            out.append(text, start, pos - start);
        }
    }
    out += '"';
    return out;
}

// 7 gives "Some(7)", so an absent number stays distinct from 0.
std::string optional_number(const std::optional<std::int64_t>& value) {
    return value ? "Some(" + std::to_string(*value) + ")" : "None";
}

std::string text_list(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i) out += ", ";
        // Quoting keeps a comma inside a text apart from the separators; an empty list gives "[]".
        out += quoted(texts[i]);
    }
    return out + "]";
}

}  // namespace

std::string to_text(const Worker& worker) {
    return "Worker { id: " + std::to_string(worker.id) + ", firstName: " + quoted(worker.firstName) +
           ", lastName: " + quoted(worker.lastName) + ", position: " + quoted(worker.position) +
           ", department: " + quoted(worker.department) + ", temp_tags: " + text_list(worker.temp_tags) + " }";
}

std::string to_text(const Event& event) {
    return "Event { tagID: " + optional_number(event.tagID) + ", id: " + std::to_string(event.id) +
           ", workerID: " + optional_number(event.workerID) + ", temp_workerName: " + quoted(event.temp_workerName) +
           ", temp_tag: " + quoted(event.temp_tag) + ", temp_device_model: " + std::to_string(event.temp_device_model) +
           ", temp_device_connection: " + std::to_string(event.temp_device_connection) +
           ", temp_device_alias: " + quoted(event.temp_device_alias) + ", eventType: " + quoted(event.eventType) +
           ", eventMarker: " + quoted(event.eventMarker) + ", dateTime: " + quoted(event.dateTime) +
           ", eventSource: " + quoted(event.eventSource) + " }";
}

}  // namespace quorv
