#include "vendor_contact/company_info.h"

#include "common/log.h"
#include "common/strict_json.h"
#include "common/text_file.h"
#include "contract/vendor_contact.h"
#include "platform/known_folders.h"

#include <array>
#include <system_error>

namespace quorv {
namespace {

struct Row {
    const char* key;
    std::string CompanyInfo::*field;
};

constexpr std::array<Row, 6> kRows = {{
    {"name", &CompanyInfo::name},
    {"address", &CompanyInfo::address},
    {"phone", &CompanyInfo::phone},
    {"email", &CompanyInfo::email},
    {"www", &CompanyInfo::www},
    {"url", &CompanyInfo::url},
}};

bool read_row(const JsonValue& value, const char* key, std::string& out, std::string& error) {
    if (value.kind != JsonValue::Kind::String) return error = std::string("invalid `") + key + "`: expected a string", false;
    out = value.text;
    return true;
}

}  // namespace

CompanyInfo default_company_info() {
    const VendorContact& v = builtin_vendor_contact;
    return {
        .name = std::string(v.name),
        .address = std::string(v.address),
        .phone = std::string(v.phone),
        .email = std::string(v.email),
        .www = std::string(v.www),
        .url = std::string(v.url),
    };
}

std::filesystem::path company_info_path() {
    const auto beside = platform::executable_path().parent_path() / "company-info.json";
    std::error_code ec;
    if (!beside.parent_path().empty() && std::filesystem::is_regular_file(beside, ec)) return beside;
    return "company-info.json";
}

CompanyInfo load_company_info() { return load_company_info_from(company_info_path()); }

CompanyInfo load_company_info_from(const std::filesystem::path& file) {
    const TextFile content = read_text_file(file);
    if (content.status != TextFile::Status::ok) {
        log::info("Brak pliku " + file.string() + " — używam danych domyślnych firmy");
        return default_company_info();
    }
    CompanyInfo info;
    std::string error;
    if (!parse_company_info(content.text, info, error)) {
        log::warn("Nie można sparsować " + file.string() + ": " + error);
        return default_company_info();
    }
    return info;
}

bool parse_company_info(std::string_view text, CompanyInfo& out, std::string& error) {
    const auto document = parse_json_strict(text, RepeatedKeys::fault);
    if (!document) return error = document.error().message, false;
    CompanyInfo info = default_company_info();
    if (document->kind == JsonValue::Kind::Object) {
        for (const Row& row : kRows) {
            const JsonValue* value = document->find(row.key);
            if (value && !read_row(*value, row.key, info.*row.field, error)) return false;
        }
    } else if (document->kind == JsonValue::Kind::Array) {
        const auto& items = document->items;
        if (items.size() > kRows.size())
            return error = "expected at most " + std::to_string(kRows.size()) + " elements", false;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!read_row(items[i], kRows[i].key, info.*kRows[i].field, error)) return false;
    } else {
        return error = "expected an object or an array", false;
    }
    out = std::move(info);
    return true;
}

}  // namespace quorv
