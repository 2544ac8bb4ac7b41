#include "db/workers_file/text.h"

#include "common/windows1250.h"

#include <optional>

namespace quorv {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// WHATWG UTF-8 decoder: a bad sequence gives one U+FFFD and the byte that broke it
// is read again as the start of the next sequence.
void decode_utf8(std::string_view bytes, DecodedText& out) {
    char32_t code_point = 0;
    int needed = 0;
    int seen = 0;
    unsigned char lower = 0x80;
    unsigned char upper = 0xBF;
    auto fail = [&] {
        append_utf8(out.utf8, kReplacement);
        out.had_errors = true;
        code_point = 0;
        needed = seen = 0;
        lower = 0x80;
        upper = 0xBF;
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (needed == 0) {
            if (byte <= 0x7F) {
                out.utf8.push_back(static_cast<char>(byte));
            } else if (byte >= 0xC2 && byte <= 0xDF) {
                needed = 1;
                code_point = byte & 0x1F;
            } else if (byte >= 0xE0 && byte <= 0xEF) {
                if (byte == 0xE0) lower = 0xA0;
                if (byte == 0xED) upper = 0x9F;
                needed = 2;
                code_point = byte & 0x0F;
            } else if (byte >= 0xF0 && byte <= 0xF4) {
                if (byte == 0xF0) lower = 0x90;
                if (byte == 0xF4) upper = 0x8F;
                needed = 3;
                code_point = byte & 0x07;
            } else {
                fail();
            }
            continue;
        }
        if (byte < lower || byte > upper) {
            fail();
            --i;  // read this byte again
            continue;
        }
        lower = 0x80;
        upper = 0xBF;
        code_point = (code_point << 6) | (byte & 0x3F);
        if (++seen == needed) {
            append_utf8(out.utf8, code_point);
            code_point = 0;
            needed = seen = 0;
        }
    }
    if (needed != 0) fail();
}

// WHATWG UTF-16 decoder; an unpaired surrogate or a lone last byte gives U+FFFD.
void decode_utf16(std::string_view bytes, bool big_endian, DecodedText& out) {
    std::optional<char16_t> lead;
    auto fail = [&] {
        append_utf8(out.utf8, kReplacement);
        out.had_errors = true;
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        const auto unit = static_cast<char16_t>(big_endian ? (first << 8) | second : (second << 8) | first);
        if (lead) {
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                append_utf8(out.utf8, 0x10000 + ((char32_t{*lead} - 0xD800) << 10) + (unit - 0xDC00));
                lead.reset();
                continue;
            }
            lead.reset();
            fail();
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            lead = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            fail();
        } else {
            append_utf8(out.utf8, unit);
        }
    }
    if (lead || i < bytes.size()) fail();
}

bool starts_with(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

}  // namespace

DecodedText decode_windows1250_text(std::string_view bytes) {
    DecodedText out;
    if (starts_with(bytes, "\xEF\xBB\xBF")) {
        decode_utf8(bytes.substr(3), out);
    } else if (starts_with(bytes, "\xFE\xFF")) {
        decode_utf16(bytes.substr(2), true, out);
    } else if (starts_with(bytes, "\xFF\xFE")) {
        decode_utf16(bytes.substr(2), false, out);
    } else {
        out.utf8.reserve(bytes.size());
        for (char byte : bytes) append_utf8(out.utf8, windows1250::to_code_point(static_cast<unsigned char>(byte)));
    }
    return out;
}

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

char32_t next_code_point(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    int trailing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t cp = trailing == 3 ? lead & 0x07 : trailing == 2 ? lead & 0x0F : trailing == 1 ? lead & 0x1F : lead;
    for (; trailing > 0 && pos < text.size(); --trailing)
        cp = (cp << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    return cp;
}

}  // namespace quorv
