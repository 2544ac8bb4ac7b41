#pragma once

#include <cstdint>
#include <string>

// What the settings view may store of the company's texts. Characters are Unicode code points;
// dropped characters are removed where they stand.
namespace quorv {

// Letters, numbers and - / & _ + " ' @ ( ) . and the space; at most 48 of them.
std::string clean_company_name(const std::string& text);
// Letters, numbers and . , " ' & ( ) - / and the space; at most 48 of them.
std::string clean_company_address(const std::string& text);
// identifier_type 1: the ASCII digits, at most 10; any other type: the first 32 characters.
std::string clean_tax_identifier(const std::string& text, std::int32_t identifier_type);

}  // namespace quorv
