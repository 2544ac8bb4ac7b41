#pragma once

#include "contract/company_contact_global.h"
#include "contract/devices_global.h"
#include "contract/events_global.h"
#include "contract/firmware_global.h"
#include "contract/format_global.h"
#include "contract/keyboard_reader_global.h"
#include "contract/read_state_global.h"
#include "contract/reports_global.h"
#include "contract/settings_global.h"
#include "contract/tags_global.h"
#include "contract/texts_global.h"
#include "contract/update_global.h"
#include "contract/workers_global.h"

#include <memory>
#include <tuple>

class QQmlEngine;

namespace quorv {

// The main window's record of the UI globals. Creates them in slot order, then lets
// those that refer to others initialise in the same order, and hands them to the QML
// singletons of every engine attached to it. The toolkit's palette globals are QML's.
class SharedGlobals {
public:
    SharedGlobals();
    ~SharedGlobals();
    SharedGlobals(const SharedGlobals&) = delete;
    SharedGlobals& operator=(const SharedGlobals&) = delete;

    template <class G>
    G& get() const {
        return *std::get<std::unique_ptr<G>>(slots_);
    }

    // From now on the QML singletons of `engine` are these globals.
    void attach(QQmlEngine& engine);

    QObject* find(const QMetaObject& type) const;

private:
    using Slots = std::tuple<std::unique_ptr<CompanyContact>, std::unique_ptr<UiDevices>, std::unique_ptr<UiReports>,
                             std::unique_ptr<UiEvents>, std::unique_ptr<UiFirmware>,
                             std::unique_ptr<UiKeyboardReader>, std::unique_ptr<UiSettings>,
                             std::unique_ptr<UiTags>, std::unique_ptr<UiTexts>, std::unique_ptr<UiUpdate>,
                             std::unique_ptr<UiReadState>, std::unique_ptr<UiWorkers>, std::unique_ptr<UiFormat>>;

    Slots slots_;
};

}  // namespace quorv
