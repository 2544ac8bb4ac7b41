#pragma once

#include "platform/file_dialogs.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorv::test {

// Answers the file dialogs from a script (none once it runs out: a cancel) and records what they
// were asked.
class ScriptedDialogs final : public platform::FileDialogs {
public:
    std::deque<std::optional<std::filesystem::path>> answers;
    std::vector<std::optional<std::filesystem::path>> start_folders;
    std::vector<platform::OpenFileRequest> opens;
    std::vector<platform::SaveFileRequest> saves;
    // Runs while a dialog is open, before it is answered: what reaches the window meanwhile.
    std::function<void()> while_open;

    std::optional<std::filesystem::path> open_file(const platform::OpenFileRequest& request) override {
        start_folders.push_back(request.start_folder);
        opens.push_back(request);
        return next();
    }
    std::optional<std::filesystem::path> save_file(const platform::SaveFileRequest& request) override {
        start_folders.push_back(request.start_folder);
        saves.push_back(request);
        return next();
    }

    // Installs a fresh script as the program's dialogs until the guard is dropped.
    class Installed {
    public:
        Installed() {
            auto scripted = std::make_unique<ScriptedDialogs>();
            dialogs_ = scripted.get();
            platform::set_file_dialogs(std::move(scripted));
        }
        ~Installed() { platform::set_file_dialogs(nullptr); }
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;
        ScriptedDialogs* operator->() const { return dialogs_; }
        ScriptedDialogs& operator*() const { return *dialogs_; }

    private:
        ScriptedDialogs* dialogs_;
    };

private:
    std::optional<std::filesystem::path> next() {
        if (while_open) while_open();
        if (answers.empty()) return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace quorv::test
