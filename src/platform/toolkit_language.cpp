/*
 * Keeps at most one toolkit translator installed, owned by a static pointer because Qt does not
 * take ownership of it.
 */
#include "platform/toolkit_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include <memory>

namespace quorv::platform {

bool use_toolkit_language(const std::string& code) {
    static std::unique_ptr<QTranslator> installed;
    // Done before loading, so a failed load leaves the built-in texts, not the previous language.
    if (installed) QCoreApplication::removeTranslator(installed.get());
    installed.reset();

    auto translator = std::make_unique<QTranslator>();
    const QLocale locale(QString::fromStdString(code).replace('-', '_'));
    // qt_<language> names the catalogues of every toolkit module that has one.
    if (!translator->load(locale, "qt", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

}  // namespace quorv::platform
