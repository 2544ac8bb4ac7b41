#pragma once

// Macros that declare the members of a UI global in one line each, so every global
// follows the same form: a property with get_/set_ and a change signal, a callback
// with on_/invoke_ and a QML-callable raise, a row list held as a RowModel and its order.

#include "contract/callback.h"
#include "contract/row_model.h"
#include "records/row_order.h"

#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QQmlEngine;
class QJSEngine;

namespace quorv {

class SharedGlobals;

// The instance of `type` held by the globals attached to `engine` (null when none are).
QObject* shared_global_for(QQmlEngine* engine, const QMetaObject& type);

}  // namespace quorv

// Singleton boilerplate: the engine gets the instance that SharedGlobals owns, never a
// second one (the constructor is private).
#define QUORV_GLOBAL(Class)                                                         \
    QML_ELEMENT                                                                     \
    QML_SINGLETON                                                                   \
public:                                                                             \
    static Class* create(QQmlEngine* engine, QJSEngine*) {                         \
        return static_cast<Class*>(::quorv::shared_global_for(engine, staticMetaObject)); \
    }                                                                               \
    Class(const Class&) = delete;                                                   \
    Class& operator=(const Class&) = delete;                                        \
                                                                                    \
private:                                                                            \
    friend class ::quorv::SharedGlobals;

// A property; the setter notifies only when the value differs.
#define QUORV_PROPERTY(Type, name, initial)                                         \
    Q_PROPERTY(Type name READ get_##name WRITE set_##name NOTIFY name##_changed)    \
public:                                                                             \
    Type get_##name() const { return name##_; }                                     \
    void set_##name(const Type& value) {                                            \
        if (name##_ == value) return;                                               \
        name##_ = value;                                                            \
        emit name##_changed();                                                      \
    }                                                                               \
    Q_SIGNAL void name##_changed();                                                 \
                                                                                    \
private:                                                                            \
    Type name##_ = initial;

// The selected row of a table. What the views write is the user's choice, counted
// (`name_choices`), also when it is the row already selected; the program selects through set_,
// uncounted, and through show_ where it chooses a row anew, which raises `name_shown_tick` for the
// table to bring the row into view.
#define QUORV_CHOSEN_INDEX(name, initial)                                           \
    Q_PROPERTY(int name READ get_##name WRITE choose_##name NOTIFY name##_changed)  \
    Q_PROPERTY(int name##_shown_tick READ get_##name##_shown_tick                   \
                   NOTIFY name##_shown_tick_changed)                                \
public:                                                                             \
    int get_##name() const { return name##_; }                                      \
    void set_##name(int value) {                                                    \
        if (name##_ == value) return;                                               \
        name##_ = value;                                                            \
        emit name##_changed();                                                      \
    }                                                                               \
    void choose_##name(int value) {                                                 \
        ++name##_choices_;                                                          \
        set_##name(value);                                                          \
    }                                                                               \
    void show_##name(int value) {                                                   \
        set_##name(value);                                                          \
        ++name##_shown_tick_;                                                       \
        emit name##_shown_tick_changed();                                           \
    }                                                                               \
    std::uint64_t name##_choices() const { return name##_choices_; }                \
    int get_##name##_shown_tick() const { return name##_shown_tick_; }              \
    Q_SIGNAL void name##_changed();                                                 \
    Q_SIGNAL void name##_shown_tick_changed();                                      \
                                                                                    \
private:                                                                            \
    int name##_ = initial;                                                          \
    std::uint64_t name##_choices_ = 0;                                              \
    int name##_shown_tick_ = 0;

// A row list: one model object for the global's life; set_ replaces its rows.
#define QUORV_ROWS(Row, name)                                                       \
    Q_PROPERTY(quorv::RowModelBase* name READ name##_model CONSTANT)                \
public:                                                                             \
    ::quorv::RowModel<Row>& get_##name() { return name##_; }                        \
    const ::quorv::RowModel<Row>& get_##name() const { return name##_; }            \
    void set_##name(std::vector<Row> rows) { name##_.assign(std::move(rows)); }     \
                                                                                    \
private:                                                                            \
    ::quorv::RowModelBase* name##_model() { return &name##_; }                      \
    ::quorv::RowModel<Row> name##_{this};

// The header sorts a row list was given, applied again whenever its rows are replaced (not seen
// by QML).
#define QUORV_ROW_ORDER(name)                                                       \
public:                                                                             \
    ::quorv::RowOrder& name() { return name##_; }                                   \
    const ::quorv::RowOrder& name() const { return name##_; }                       \
                                                                                    \
private:                                                                            \
    ::quorv::RowOrder name##_;

// A callback handled by the logic. PARAMS is the parenthesised parameter list,
// ARGS the parenthesised argument names.
#define QUORV_CALLBACK(R, name, PARAMS, ARGS)                                       \
public:                                                                             \
    void on_##name(std::function<R PARAMS> handler) { name##_.set(std::move(handler)); } \
    R invoke_##name PARAMS const { return name##_ ARGS; }                           \
    Q_INVOKABLE R name PARAMS const { return name##_ ARGS; }                        \
                                                                                    \
private:                                                                            \
    ::quorv::Callback<R PARAMS> name##_;
