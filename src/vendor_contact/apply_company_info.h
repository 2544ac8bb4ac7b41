#pragma once

namespace quorv {

class CompanyContact;

// Puts the vendor's contact rows of company-info.json into the contact global.
void apply_company_info(CompanyContact& contact);

}  // namespace quorv
