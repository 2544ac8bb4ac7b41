/*
 * Carries a logo import from the file dialog to the saved setting: pick a file, find the program's
 * folder, copy, then store the returned name in UiSettings and ask for a save. A cancelled dialog
 * or a failed copy returns before the settings are touched.
 */
#include "controller/logo_handlers.h"

#include "common/log.h"
#include "contract/app_window.h"
#include "contract/qt_text.h"
#include "contract/settings_global.h"
#include "controller/handler_context.h"
#include "controller/logo_copy.h"
#include "settings/app_folder.h"
#include "settings/file_pickers.h"

#include <QPointer>

namespace quorv::controller {

void register_logo_handlers(const HandlerContext& context) {
    if (!context.window) return;
    const QPointer<AppWindow> weak = context.window;
    context.window->global<UiSettings>().on_import_logo([weak] {
        const auto source = pick_open_file(dialog_filters("import_logo"), "import_logo");
        if (!source) return;
        const auto folder = app_folder();
        auto copied = folder ? copy_company_logo(*source, *folder)
                             : Result<std::string>(Error{"nie można ustalić folderu Dokumenty"});
        if (!copied) {
            log::error("Błąd kopiowania obrazu logo: " + copied.error().message);
            return;
        }
        // The QPointer reads null once the window is destroyed, so it is tested again here, after
        // the dialog and the copy, before UiSettings is reached through it.
        if (!weak) return;
        UiSettings& settings = weak->global<UiSettings>();
        settings.set_company_logo(to_qstring(*copied));
        settings.invoke_save_settings();
    });
}

}  // namespace quorv::controller
