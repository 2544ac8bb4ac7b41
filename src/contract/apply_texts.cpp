/*
 * Copies language data into the UI texts through two tables of key and setter pairs, one for texts
 * and one for lists. Both tables are generated from the same texts_table.inc by redefining its
 * macros before each include, so an entry there reaches its setter without a change here.
 */
#include "contract/apply_texts.h"

#include "contract/texts_global.h"

#include <string>

namespace quorv {

namespace {

struct TextSetter {
    const char* key;
    void (UiTexts::*set)(const QString&);
};

struct ListSetter {
    const char* key;
    void (UiTexts::*set)(const QStringList&);
};

#define QUORV_TEXT(key, text) {#key, &UiTexts::set_##key},
#define QUORV_LOGIC_TEXT(key, text) {#key, &UiTexts::set_##key},
// Expands to nothing, which keeps private keys out of the table; it stays defined for the second
// include below.
#define QUORV_PRIVATE_TEXT(key, text)
#define QUORV_TEXT_LIST(key, ...)
constexpr TextSetter text_setters[] = {
#include "contract/texts_table.inc"
};
#undef QUORV_TEXT_LIST
#undef QUORV_TEXT
#undef QUORV_LOGIC_TEXT

#define QUORV_TEXT(key, text)
#define QUORV_LOGIC_TEXT(key, text)
#define QUORV_TEXT_LIST(key, ...) {#key, &UiTexts::set_##key},
constexpr ListSetter list_setters[] = {
#include "contract/texts_table.inc"
};
#undef QUORV_TEXT_LIST
#undef QUORV_PRIVATE_TEXT
#undef QUORV_LOGIC_TEXT
#undef QUORV_TEXT

// The pointer refers into `data`; it is null for a missing key or when `data` is not an object.
const nlohmann::json* value_of(const nlohmann::json& data, const char* key) {
    if (!data.is_object()) return nullptr;
    const auto found = data.find(key);
    return found == data.end() ? nullptr : &*found;
}

QString text_of(const nlohmann::json& data, const char* key) {
    const nlohmann::json* value = value_of(data, key);
    return value && value->is_string() ? QString::fromStdString(value->get_ref<const std::string&>()) : QString();
}

QStringList text_list_of(const nlohmann::json& data, const char* key) {
    QStringList list;
    const nlohmann::json* value = value_of(data, key);
    if (!value || !value->is_array()) return list;
    // Items that are not strings are skipped, so ["a", 5, "b"] gives a list of two.
    for (const auto& item : *value)
        if (item.is_string()) list << QString::fromStdString(item.get_ref<const std::string&>());
    return list;
}

}  // namespace

void apply_texts(UiTexts& texts, const nlohmann::json& data) {
    for (const auto& setter : text_setters) (texts.*setter.set)(text_of(data, setter.key));
    for (const auto& setter : list_setters) (texts.*setter.set)(text_list_of(data, setter.key));
}

}  // namespace quorv
