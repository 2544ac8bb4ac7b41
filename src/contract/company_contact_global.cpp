/*
 * Fills the about page's contact rows from the built-in vendor record and opens the website in the
 * desktop's browser. The address is checked at the moment of opening, because website_url can be
 * set after construction.
 */
#include "contract/company_contact_global.h"

#include "common/log.h"
#include "contract/qt_text.h"
#include "contract/vendor_contact.h"

#include <QDesktopServices>
#include <QUrl>

namespace quorv {

CompanyContact::CompanyContact(SharedGlobals&)
    : address_(to_qstring(builtin_vendor_contact.address)),
      email_(to_qstring(builtin_vendor_contact.email)),
      company_name_(to_qstring(builtin_vendor_contact.name)),
      phone_(to_qstring(builtin_vendor_contact.phone)),
      website_url_(to_qstring(builtin_vendor_contact.url)),
      website_text_(to_qstring(builtin_vendor_contact.www)) {}

bool CompanyContact::is_web_address(const QString& url) {
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && (scheme == "http" || scheme == "https") && !parsed.host().isEmpty();
}

bool CompanyContact::open_website() const {
    if (!is_web_address(website_url_)) {
        log::warn("Pominięto adres strony, który nie jest adresem http ani https: " + website_url_.toStdString());
        return false;
    }
    return QDesktopServices::openUrl(QUrl(website_url_, QUrl::StrictMode));
}

}  // namespace quorv
