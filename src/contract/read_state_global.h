#pragma once

#include "contract/contract_macros.h"
#include "contract/row_records.h"

#include <QObject>
#include <QString>

namespace quorv {

// Data read from recorders and readers: one recorder's downloaded events, and the tag
// of the new-tag popup.
class UiReadState : public QObject {
    Q_OBJECT
    QUORV_GLOBAL(UiReadState)
    QUORV_ROWS(FetchedEvent, downloaded_events)
    QUORV_PROPERTY(QString, new_tag_token, {})
    QUORV_PROPERTY(QString, new_tag_device, {})
    QUORV_CALLBACK(void, new_tag_done, (), ())

private:
    explicit UiReadState(SharedGlobals&) {}
};

}  // namespace quorv
