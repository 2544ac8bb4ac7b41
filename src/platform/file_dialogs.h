#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The desktop's file open and save dialogs. The real dialogs run modally on the GUI thread in a
// nested event loop: closures that workers post keep running while a dialog is open, so the views
// stay current, and the handler that opened the dialog goes on only once it is closed. Tests
// install scripted answers.
namespace quorv::platform {

// A display name and the file extensions it shows, without dots.
struct FileFilter {
    std::string name;
    std::vector<std::string> extensions;
    bool operator==(const FileFilter&) const = default;
};

struct OpenFileRequest {
    std::vector<FileFilter> filters;  // the first is selected
    std::optional<std::filesystem::path> start_folder;
};

struct SaveFileRequest {
    std::string default_name;
    std::vector<FileFilter> filters;
    std::string default_extension;  // appended to a name typed without one
    std::optional<std::filesystem::path> start_folder;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen existing file; none when the user cancels.
    virtual std::optional<std::filesystem::path> open_file(const OpenFileRequest& request) = 0;
    // The chosen target (an existing one only after the user agreed to replace it); none on cancel.
    virtual std::optional<std::filesystem::path> save_file(const SaveFileRequest& request) = 0;
};

// The dialogs in use: the Qt dialogs unless others were installed.
FileDialogs& file_dialogs();
// Installs other dialogs (tests); null restores the Qt dialogs.
void set_file_dialogs(std::unique_ptr<FileDialogs> dialogs);

// Whether one of the Qt dialogs is open, from its showing to the return of the call that showed it
// (scripted dialogs never are). GUI thread only, as is the cancel.
bool file_dialog_open();
// Closes the open Qt dialog as cancelled, with any question of its own it shows (left unanswered):
// the call that showed it answers none, whatever was chosen in it, and `then` runs on a later turn
// of the event loop, once that call has returned. False, and nothing done, when no dialog is open or
// the open one is being cancelled already.
bool cancel_file_dialog(std::function<void()> then);

// "Name (*.a *.b)" entries joined by ";;", the form Qt's dialogs take.
std::string qt_filter_text(const std::vector<FileFilter>& filters);

}  // namespace quorv::platform
