#include "platform/file_dialogs.h"

#include "platform/qt_text.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QString>
#include <QStringList>

#include <utility>

namespace quorv::platform {
namespace {

// The Qt dialog open now, and what runs once a cancel of it has ended the call that showed it.
struct OpenDialog {
    QFileDialog* dialog;
    bool cancelled = false;
    std::function<void()> after_cancel{};
};

OpenDialog* g_open = nullptr;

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
        OpenDialog open{&dialog};
        OpenDialog* const outer = std::exchange(g_open, &open);
        const int result = dialog.exec();
        g_open = outer;
        if (open.cancelled) {
            if (open.after_cancel)
                QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(open.after_cancel),
                                          Qt::QueuedConnection);
            return std::nullopt;
        }
        if (result != QDialog::Accepted) return std::nullopt;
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

bool file_dialog_open() { return g_open != nullptr; }

bool cancel_file_dialog(std::function<void()> then) {
    if (!g_open || g_open->cancelled) return false;
    g_open->cancelled = true;
    g_open->after_cancel = std::move(then);
    // A question of the dialog's own (a file to replace, a file not found) runs a loop nested in the
    // dialog's: it is ended too, unanswered, or the dialog's call would wait for its answer.
    for (QDialog* question : g_open->dialog->findChildren<QDialog*>())
        if (question->isVisible()) question->reject();
    g_open->dialog->reject();
    return true;
}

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
