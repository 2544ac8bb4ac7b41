/*
 * Bridges QML to the plain number functions: text crosses as std::string, and their enum results
 * are matched case by case to the enums QML sees.
 */
#include "contract/number_rules.h"

#include "common/number_text.h"
#include "common/number_typing.h"

namespace quorv {

NumberRules::Typed NumberRules::typed_key(bool decimal, const QString& kept, const QString& typed) {
    switch (typed_into_number_field(decimal, kept.toStdString(), typed.toStdString())) {
    case TypedKey::Taken: return Taken;
    case TypedKey::Dropped: return Dropped;
    case TypedKey::Refused: return Refused;
    }
    // Reached only by a value outside the listed cases; with no default, compilers can warn when
    // an enumerator is added.
    return Taken;
}

NumberRules::Refusal NumberRules::refusal(bool decimal, const QString& text) {
    switch (refusal_of_field_text(decimal, text.toStdString())) {
    case FieldRefusal::None: return NotRefused;
    case FieldRefusal::NoNumber: return NoNumber;
    case FieldRefusal::NotWhole: return NotWhole;
    case FieldRefusal::OutOfRange: return OutOfRange;
    }
    return NotRefused;
}

double NumberRules::decimal_from_text(const QString& text) { return quorv::decimal_from_text(text.toStdString()); }

double NumberRules::number_from_text(const QString& text) { return quorv::number_from_text(text.toStdString()); }

// The quorv:: prefix picks the free function; without it this member would call itself without
// end.
int NumberRules::integer_from_number(double value) { return quorv::integer_from_number(value); }

QString NumberRules::number_text(double value) { return QString::fromStdString(quorv::number_text(value)); }

}  // namespace quorv
