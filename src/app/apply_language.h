#pragma once

#include <string>

namespace quorv {

class CompanyContact;
class UiTexts;

// Loads the language file of `code` (completed from pl.json) and puts its texts into UiTexts.
void apply_language(UiTexts& texts, const std::string& code);

// Puts the vendor's contact rows of company-info.json into the contact global.
void apply_company_info(CompanyContact& contact);

}  // namespace quorv
