/*
 * Checks the extension, builds the fixed target name and writes the copy through a pending file
 * that publish puts in place, so a failing step returns its error without a name.
 */
#include "controller/logo_copy.h"

#include "common/utf8.h"
#include "db/backup_files.h"

namespace quorv::controller {

namespace fs = std::filesystem;

Result<std::string> copy_company_logo(const fs::path& source, const fs::path& folder) {
    const std::string extension = source.extension().string();
    // The extension includes its dot: "scan." gives just ".", refused here, while "scan.PNG" gives
    // ".PNG" and the name "company_image.PNG".
    if (extension.size() < 2) return Error{"plik bez rozszerzenia: " + to_valid_utf8(source.string())};
    if (!is_valid_utf8(extension)) return Error{"rozszerzenie pliku nie jest tekstem UTF-8"};
    const std::string name = "company_image" + extension;
    const fs::path target = folder / name;
    // Tested before the pending file is made, so choosing the present copy again never writes a
    // file onto itself.
    if (same_file(source, target)) return name;

    auto pending = PendingFile::create_beside(target);
    if (!pending) return pending.error();
    if (auto copied = pending->copy_from(source); !copied) return Error{copied.error().message};
    if (auto status = pending->publish(true); !status) return status.error();
    return name;
}

}  // namespace quorv::controller
