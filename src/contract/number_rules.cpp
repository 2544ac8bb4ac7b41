#include "contract/number_rules.h"

#include "common/number_text.h"

namespace quorv {

double NumberRules::number_from_text(const QString& text) { return quorv::number_from_text(text.toStdString()); }

int NumberRules::integer_from_number(double value) { return quorv::integer_from_number(value); }

QString NumberRules::number_text(double value) { return QString::fromStdString(quorv::number_text(value)); }

}  // namespace quorv
