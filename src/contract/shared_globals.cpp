/*
 * Builds the UI globals in two passes, tears them down in reverse, and lets QML find them through
 * its engine. `attach` leaves the record's address on the engine as a dynamic property;
 * `shared_global_for` reads it back and looks the object up by its meta-object. An engine must
 * therefore be attached before a global is asked for, and the record must outlive that use,
 * because the property is a bare pointer.
 */
#include "contract/shared_globals.h"

#include "common/log.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QVariant>

#include <utility>

namespace quorv {

namespace {

constexpr const char* engine_property = "_quorv_shared_globals";

template <class G>
concept HasInit = requires(G& global) { global.init(); };

}  // namespace

SharedGlobals::SharedGlobals() {
    // Plain `new`, because constructors such as that of UiSettings are private and
    // std::make_unique could not call them.
    std::apply([this](auto&... slot) {
        ((slot.reset(new typename std::remove_reference_t<decltype(slot)>::element_type(*this))), ...);
    }, slots_);
    // A second pass, since an `init` may fetch another global with `get`, which dereferences its
    // slot; by now the later slots are filled as well.
    std::apply([](auto&... slot) {
        const auto init = [](auto& global) {
            if constexpr (HasInit<decltype(global)>) global.init();
        };
        (init(*slot), ...);
    }, slots_);
}

SharedGlobals::~SharedGlobals() {
    // Reverse of the creation order.
    [this]<std::size_t... I>(std::index_sequence<I...>) {
        // The standard leaves the order in which a tuple destroys its elements open, so the slots
        // are emptied by hand: 13 slots give `last` = 12 and run from 12 down to 0.
        constexpr std::size_t last = std::tuple_size_v<Slots> - 1;
        (std::get<last - I>(slots_).reset(), ...);
    }(std::make_index_sequence<std::tuple_size_v<Slots>>{});
}

void SharedGlobals::attach(QQmlEngine& engine) {
    engine.setProperty(engine_property, QVariant::fromValue(static_cast<void*>(this)));
}

QObject* SharedGlobals::find(const QMetaObject& type) const {
    QObject* found = nullptr;
    // Meta-object addresses are compared, so only the exact class matches, not a base such as
    // QObject. An empty slot is passed over.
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
    // The slot's unique_ptr owns the object; without this the engine could take ownership and
    // delete it a second time.
    QJSEngine::setObjectOwnership(global, QJSEngine::CppOwnership);
    return global;
}

}  // namespace quorv
