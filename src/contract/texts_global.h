/*
 * Turns each entry of texts_table.inc into a QML-readable property with its own change signal and
 * a member holding the default text. The macro an entry uses decides who can reach it: QUORV_TEXT
 * adds a public setter, QUORV_LOGIC_TEXT a public getter as well, and QUORV_PRIVATE_TEXT neither.
 * Setters return early on an equal value, so only a real change reaches the bindings. The macros
 * have to be defined before the table is included and are undefined right after it; each leaves
 * the access at private, so an entry does not depend on the one before it.
 */
#pragma once

#include "contract/contract_macros.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace quorv {

// Every caption and message of the views and popups, Polish by default; language files
// replace the public ones by key. The members come from texts_table.inc.
class UiTexts : public QObject {
    Q_OBJECT
    QUORV_GLOBAL(UiTexts)

#define QUORV_TEXT_MEMBER(key, text)                                  \
    Q_PROPERTY(QString key READ read_##key NOTIFY key##_changed)      \
public:                                                               \
    Q_SIGNAL void key##_changed();                                    \
                                                                      \
private:                                                              \
    QString read_##key() const { return key##_; }                     \
    QString key##_ = QString::fromUtf8(text);

#define QUORV_TEXT_SETTER(key)                                        \
public:                                                               \
    void set_##key(const QString& value) {                            \
        if (key##_ == value) return;                                  \
        key##_ = value;                                               \
        emit key##_changed();                                         \
    }                                                                 \
                                                                      \
private:

#define QUORV_TEXT(key, text) QUORV_TEXT_MEMBER(key, text) QUORV_TEXT_SETTER(key)
#define QUORV_LOGIC_TEXT(key, text) \
    QUORV_TEXT(key, text)           \
public:                             \
    QString get_##key() const { return key##_; } \
                                    \
private:
#define QUORV_PRIVATE_TEXT(key, text) QUORV_TEXT_MEMBER(key, text)
#define QUORV_TEXT_LIST(key, ...)                                     \
    Q_PROPERTY(QStringList key READ read_##key NOTIFY key##_changed)  \
public:                                                               \
    Q_SIGNAL void key##_changed();                                    \
    void set_##key(const QStringList& value) {                        \
        if (key##_ == value) return;                                  \
        key##_ = value;                                               \
        emit key##_changed();                                         \
    }                                                                 \
                                                                      \
private:                                                              \
    QStringList read_##key() const { return key##_; }                 \
    QStringList key##_ = utf8_list({__VA_ARGS__});

private:
    // Static because the default initialisers of the list members call it while the object is
    // still being constructed. The items keep their order, and each is decoded as UTF-8, so a
    // Polish letter stored as two bytes, such as "ł", becomes one character.
    static QStringList utf8_list(std::initializer_list<const char*> items) {
        QStringList list;
        for (const char* item : items) list << QString::fromUtf8(item);
        return list;
    }

#include "contract/texts_table.inc"

#undef QUORV_TEXT_LIST
#undef QUORV_PRIVATE_TEXT
#undef QUORV_LOGIC_TEXT
#undef QUORV_TEXT
#undef QUORV_TEXT_SETTER
#undef QUORV_TEXT_MEMBER

private:
    // The parameter is there because SharedGlobals passes itself to every global it creates; the
    // texts need no other global, so it stays unnamed. The body is empty since each text already
    // has its default from its member initialiser.
    explicit UiTexts(SharedGlobals&) {}
};

}  // namespace quorv
