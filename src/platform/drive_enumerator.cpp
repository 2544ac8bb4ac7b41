#include "platform/drive_enumerator.h"

#include <QFile>
#include <QStorageInfo>

namespace quorv {

std::vector<DriveInfo> StorageDriveEnumerator::drives() {
    std::vector<DriveInfo> found;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid()) continue;
        const QByteArray root = QFile::encodeName(volume.rootPath());
        found.push_back({std::filesystem::path(root.toStdString()), volume.isReady() ? volume.name().toStdString() : ""});
    }
    return found;
}

}  // namespace quorv
