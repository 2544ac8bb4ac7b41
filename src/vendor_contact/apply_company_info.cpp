#include "vendor_contact/apply_company_info.h"

#include "contract/company_contact_global.h"
#include "vendor_contact/company_info.h"

namespace quorv {

void apply_company_info(CompanyContact& contact) {
    const CompanyInfo info = load_company_info();
    contact.set_company_name(QString::fromStdString(info.name));
    contact.set_address(QString::fromStdString(info.address));
    contact.set_phone(QString::fromStdString(info.phone));
    contact.set_email(QString::fromStdString(info.email));
    contact.set_website_text(QString::fromStdString(info.www));
    contact.set_website_url(QString::fromStdString(info.url));
}

}  // namespace quorv
