#include "contract/shared_globals.h"

#include "common/log.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QVariant>

namespace quorv {

namespace {

constexpr const char* engine_property = "_quorv_shared_globals";

}  // namespace

SharedGlobals::SharedGlobals() {
    make<CompanyContact>();
    make<UiKeyboardReader>();
    make<UiTexts>();
    make<UiReadState>();
    make<UiFormat>();
}

SharedGlobals::~SharedGlobals() {
    // Reverse of the creation order.
    std::get<std::unique_ptr<UiFormat>>(slots_).reset();
    std::get<std::unique_ptr<UiReadState>>(slots_).reset();
    std::get<std::unique_ptr<UiTexts>>(slots_).reset();
    std::get<std::unique_ptr<UiKeyboardReader>>(slots_).reset();
    std::get<std::unique_ptr<CompanyContact>>(slots_).reset();
}

void SharedGlobals::attach(QQmlEngine& engine) {
    engine.setProperty(engine_property, QVariant::fromValue(static_cast<void*>(this)));
}

QObject* SharedGlobals::find(const QMetaObject& type) const {
    QObject* found = nullptr;
    std::apply([&](const auto&... slot) {
        ((found = (!found && slot && slot->metaObject() == &type) ? slot.get() : found), ...);
    }, slots_);
    return found;
}

QObject* shared_global_for(QQmlEngine* engine, const QMetaObject& type) {
    const auto* globals = engine ? static_cast<SharedGlobals*>(engine->property(engine_property).value<void*>()) : nullptr;
    QObject* global = globals ? globals->find(type) : nullptr;
    if (!global) {
        log::error(std::string("Błąd: brak globalnego obiektu interfejsu ") + type.className());
        return nullptr;
    }
    QJSEngine::setObjectOwnership(global, QJSEngine::CppOwnership);
    return global;
}

}  // namespace quorv
