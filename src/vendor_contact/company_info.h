#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The vendor's contact rows shown on the about page, from company-info.json beside the executable.
namespace quorv {

struct CompanyInfo {
    std::string name;
    std::string address;
    std::string phone;
    std::string email;
    std::string www;  // the web address as shown
    std::string url;  // the address the link opens
    bool operator==(const CompanyInfo&) const = default;
};

// The built-in rows, used for every field the file does not give.
CompanyInfo default_company_info();

// company-info.json beside the executable when that is a regular file, else the relative path.
std::filesystem::path company_info_path();

// The file's record: a JSON object with any of the six keys, or an array of up to six strings in
// field order. A missing file (info) or a broken one (warning) is logged and gives the defaults.
CompanyInfo load_company_info();
CompanyInfo load_company_info_from(const std::filesystem::path& file);

// Parses the text; false with the reason in `error` when it is not a CompanyInfo.
bool parse_company_info(std::string_view text, CompanyInfo& out, std::string& error);

}  // namespace quorv
