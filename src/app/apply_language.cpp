/*
 * Fills two UI globals from files: the language texts and the vendor's contact rows, asking the
 * loader again on each call.
 */
#include "app/apply_language.h"

#include "app/company_info.h"
#include "app/language_files.h"
#include "contract/apply_texts.h"
#include "contract/company_contact_global.h"

namespace quorv {

void apply_language(UiTexts& texts, const std::string& code) { apply_texts(texts, load_language_file(code)); }

void apply_company_info(CompanyContact& contact) {
    const CompanyInfo info = load_company_info();
    // fromStdString reads the bytes as UTF-8, so the loaded info must hold UTF-8 for Polish
    // letters to show correctly.
    contact.set_company_name(QString::fromStdString(info.name));
    contact.set_address(QString::fromStdString(info.address));
    contact.set_phone(QString::fromStdString(info.phone));
    contact.set_email(QString::fromStdString(info.email));
    contact.set_website_text(QString::fromStdString(info.www));
    contact.set_website_url(QString::fromStdString(info.url));
}

}  // namespace quorv
