#include "platform/file_dialogs.h"

#include "platform/qt_text.h"

#include <QFileDialog>
#include <QString>
#include <QStringList>

namespace quorv::platform {
namespace {

// QFileDialog without an owner window, run with exec(): a nested event loop on the GUI thread.
class QtFileDialogs final : public FileDialogs {
public:
    std::optional<std::filesystem::path> open_file(const OpenFileRequest& request) override {
        QFileDialog dialog;
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        prepare(dialog, request.filters, request.start_folder);
        return run(dialog);
    }

    std::optional<std::filesystem::path> save_file(const SaveFileRequest& request) override {
        QFileDialog dialog;
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        prepare(dialog, request.filters, request.start_folder);
        dialog.setDefaultSuffix(to_qstring(request.default_extension));
        dialog.selectFile(to_qstring(request.default_name));
        return run(dialog);
    }

private:
    static void prepare(QFileDialog& dialog, const std::vector<FileFilter>& filters,
                        const std::optional<std::filesystem::path>& start_folder) {
        dialog.setNameFilter(to_qstring(qt_filter_text(filters)));
        if (start_folder) dialog.setDirectory(to_qstring(start_folder->string()));
    }

    static std::optional<std::filesystem::path> run(QFileDialog& dialog) {
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        const QStringList chosen = dialog.selectedFiles();
        if (chosen.isEmpty()) return std::nullopt;
        return std::filesystem::path(chosen.first().toStdString());
    }
};

std::unique_ptr<FileDialogs>& installed() {
    static std::unique_ptr<FileDialogs> dialogs;
    return dialogs;
}

}  // namespace

FileDialogs& file_dialogs() {
    auto& dialogs = installed();
    if (!dialogs) dialogs = std::make_unique<QtFileDialogs>();
    return *dialogs;
}

void set_file_dialogs(std::unique_ptr<FileDialogs> dialogs) { installed() = std::move(dialogs); }

std::string qt_filter_text(const std::vector<FileFilter>& filters) {
    std::string text;
    for (const FileFilter& filter : filters) {
        if (!text.empty()) text += ";;";
        text += filter.name + " (";
        for (std::size_t i = 0; i < filter.extensions.size(); ++i) text += (i ? " *." : "*.") + filter.extensions[i];
        text += ")";
    }
    return text;
}

}  // namespace quorv::platform
