#pragma once

#include "contract/contract_macros.h"

#include <QObject>

namespace quorv {

// The desktop RFID reader: asks the user whether a reader may be reconfigured.
class UiKeyboardReader : public QObject {
    Q_OBJECT
    QUORV_GLOBAL(UiKeyboardReader)
    QUORV_PROPERTY(int, config_open_tick, 0)
    QUORV_CALLBACK(void, reader_consent, (bool accepted), (accepted))

private:
    explicit UiKeyboardReader(SharedGlobals&) {}
};

}  // namespace quorv
