#pragma once

#include "contract/contract_macros.h"

#include <QObject>
#include <QString>

namespace quorv {

// The vendor's contact rows of the about page.
class CompanyContact : public QObject {
    Q_OBJECT
    QUORV_GLOBAL(CompanyContact)
    QUORV_PROPERTY(QString, address, {})
    QUORV_PROPERTY(QString, email, {})
    QUORV_PROPERTY(QString, company_name, {})
    QUORV_PROPERTY(QString, phone, {})
    QUORV_PROPERTY(QString, website_url, {})
    QUORV_PROPERTY(QString, website_text, {})
public:
    // Only http and https addresses are web sites that the about page may open.
    static bool is_web_address(const QString& url);

    // Opens `website_url` with the desktop's browser when it is a web address.
    Q_INVOKABLE bool open_website() const;

private:
    explicit CompanyContact(SharedGlobals&);
};

}  // namespace quorv
