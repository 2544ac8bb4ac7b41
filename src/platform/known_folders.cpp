#include "platform/known_folders.h"

#include <QDir>
#include <QStandardPaths>

#include <system_error>

namespace quorv::platform {

std::optional<std::filesystem::path> documents_folder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) return std::nullopt;
    return std::filesystem::path(folder.toStdString());
}

std::optional<std::filesystem::path> desktop_folder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (folder.isEmpty()) return std::nullopt;
    return std::filesystem::path(folder.toStdString());
}

std::filesystem::path executable_path() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : path;
}

std::filesystem::path temp_folder() { return std::filesystem::path(QDir::tempPath().toStdString()); }

}  // namespace quorv::platform
