// The files the program writes through a temporary file, through the real window and database
// worker: every name a folder takes can be written, the temporary file has a short name of its own
// in the target's folder and is private until it is complete, a file written over an older one
// keeps its permission bits, group and ACL, a new one gets what its folder gives a new file (a copy
// of the database the database's), and a read-only target is refused and kept, told with the
// folder's own cause.
#include "reports_window.h"

#include "contract/settings_global.h"
#include "controller/logo_handlers.h"
#include "controller/settings_handlers.h"
#include "controller/transfer_handlers.h"
#include "db/open_database.h"
#include "settings/settings_store.h"
#include "support/file_acl.h"
#include "support/folder_watch.h"
#include "support/full_disk.h"
#include "support/read_file.h"
#include "support/scripted_dialogs.h"
#include "support/temporary_mode_watch.h"
#include "support/umask.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace quorv::test {
namespace {

namespace fs = std::filesystem;

constexpr gid_t kOtherGroup = 4242;  // a group the older files are given where the test may give it
const std::string kOlder = "starsza zawartość";

// A writer of a file the user chooses in the save dialog: what starts it in the window once the
// dialog's answer is set, and a text only its new content holds.
struct Writer {
    const char* what;
    const char* extension;
    std::function<void()> start;
    std::string holds;
};

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

bool holds(const fs::path& file, const std::string& text) { return read_file(file).find(text) != std::string::npos; }

mode_t mode_of(const fs::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

gid_t group_of(const fs::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_gid : 0;
}

// A name of the most bytes a folder takes (255), Polish letters in it, ending in the extension.
std::string longest_name(const std::string& extension) {
    std::string name = "Raport_Zofia_Wiśniewska_";
    const std::size_t length = 255 - extension.size() - 1;
    while (name.size() + 2 <= length) name += "ś";
    name.append(length - name.size(), 'x');
    return name + "." + extension;
}

// Every name that appeared is a file written or a short temporary name (or the journal SQLite keeps
// beside a database copy it writes there), and one of those appeared.
void expect_short_temporaries(const std::vector<std::string>& appeared, const std::set<std::string>& written) {
    static const std::regex temporary(R"(\.quorv-\d+-\d+\.tmp(-journal)?)");
    int temporaries = 0;
    for (const std::string& name : appeared) {
        if (written.count(name)) continue;
        EXPECT_TRUE(std::regex_match(name, temporary)) << name;
        ++temporaries;
    }
    EXPECT_GT(temporaries, 0) << "written through a temporary file";
}

// The temporary files a write went through were private while they were written: each look at
// their bits then found 0600, their bits changed only after their last write (so a file written
// at one go, too soon over for a look, kept the bits it was made with till then), a file placed
// with other bits got them then, and no other file took the name of one on the way. A private
// folder of a temporary name (what is written in it is the owner's alone) is gone at the end.
void expect_private_while_written(TemporaryModeWatch& watch, mode_t placed) {
    const auto files = watch.files();
    EXPECT_FALSE(watch.overflowed()) << "events lost";
    int moved = 0;
    for (const auto& file : files) {
        SCOPED_TRACE(file.name + ": " + file.steps);
        if (file.folder) {
            EXPECT_EQ(file.steps.back(), 'd') << "a private folder removed once used";
            continue;
        }
        for (const mode_t mode : file.seen) EXPECT_EQ(mode, 0600u) << std::oct << mode;
        if (!file.name.ends_with(".tmp")) continue;  // SQLite's journal, made with its file's bits
        EXPECT_EQ(std::count(file.steps.begin(), file.steps.end(), 'c'), 1) << "made once";
        if (file.steps.back() == 'd') {
            // The empty file that shows what a new file gets in the folder, removed at once.
            EXPECT_EQ(file.steps, "cd") << "a temporary file removed after it was written or changed";
            continue;
        }
        const auto last_write = file.steps.rfind('w');
        const auto first_change = file.steps.find('a');
        if (last_write != std::string::npos && first_change != std::string::npos) {
            EXPECT_GT(first_change, last_write) << "its bits changed while it was written";
        }
        if (file.steps.back() != 'm') continue;
        ++moved;
        if (placed != 0600) {
            EXPECT_NE(first_change, std::string::npos) << "placed with the bits it was written with";
        }
    }
    EXPECT_GT(moved, 0) << "written through a temporary file";
}

// Where a file goes under ACLs: its folder's default ACL and the access ACL of the file it replaces.
struct AclPlace {
    const char* place;
    const char* folder_default;  // nullptr: none
    const char* older;           // nullptr: a new name
};

const AclPlace kAclPlaces[] = {
    {"a new name in a folder shared with the group", "u::rwx,g::rwx,o::---", nullptr},
    {"a new name in a folder with an entry for another user", "u::rwx,u:4242:r--,g::r-x,m::rwx,o::---", nullptr},
    {"an older file with an entry for another user", nullptr, "u::rw-,u:4242:rw-,g::r--,m::rw-,o::---"},
    {"an older file without one, in a folder with one", "u::rwx,u:4242:rwx,g::r-x,m::rwx,o::---", "u::rw-,g::r--,o::---"},
};

// Tests run as root, which no permission bit stops: a read-only file is one without write bits,
// and a read-only folder is a read-only file system.
struct ReadOnlyPlace {
    const char* place;
    bool older;           // a file stands under the target's name
    bool read_only_file;  // that file has no write bits
    bool read_only_folder;
    std::string told;
};

struct ReplacedFiles : ReportsWindow {
    ScriptedDialogs::Installed dialogs;

    void start_writers() {
        ASSERT_NO_FATAL_FAILURE(start());
        write(app_folder() / "quorv.log", "08:00:00 [INFO] Start\n");
        context.log_file = app_folder() / "quorv.log";
        context.documents = home() / "Documents";
        controller::register_transfer_handlers(context);
        controller::register_settings_handlers(context);
        controller::register_logo_handlers(context);
        choose({"Anna Nowak"});
    }
    UiSettings& settings() { return app->global<UiSettings>(); }
    // Every writer at each place: refused with the cause told, an older file left as it was.
    void expect_refused_at(const std::vector<ReadOnlyPlace>& places);

    std::vector<Writer> writers() {
        auto report = [this] { click(named("generate_report_button")); };
        return {
            {"CSV report", "csv", report, "Pracownik: Anna Nowak"},
            {"XLSX report", "xlsx", report, "PK\x03\x04"},
            {"PDF report", "pdf", report, "%PDF"},
            {"workers export", "csv", [this] { settings().invoke_export_workers(); }, "Nowak"},
            {"database export", "db", [this] { export_database(); }, "SQLite format 3"},
            {"log export", "log", [this] { settings().invoke_export_logs(); }, "[INFO] Start"},
        };
    }
    fs::path logo() const { return app_folder() / "company_image.png"; }
    // Copies a logo as the user does: the open dialog answers a picture open to all, of `bytes`.
    void import_logo(const std::string& bytes) {
        const fs::path source = home() / "pictures" / "logo.png";
        write(source, bytes);
        ASSERT_EQ(::chmod(source.c_str(), 0666), 0);
        dialogs->answers = {source};
        settings().invoke_import_logo();
        ASSERT_TRUE(wait_until([&] { return read_file(logo()) == bytes; }));
    }
    // Imports another database, a backup first as the settings say by default, and closes the
    // popup that tells it is done.
    void import_other_database() {
        const fs::path other = home() / "in" / "other.db";
        fs::create_directories(other.parent_path());
        ASSERT_TRUE(db::open_database(other).ok());
        settings().invoke_import_db_open();
        dialogs->answers = {other};
        click(named("confirm_button"));
        ASSERT_TRUE(wait_until([&] { return open_popup("ImportDbDonePopup") && named("close_button") != nullptr; }));
        click(named("close_button"));
        ASSERT_TRUE(wait_until([&] { return !open_popup("ImportDbDonePopup"); }));
    }
    // Readies `target`'s place as `place` has it (an older file is the one there, or one written)
    // and gives what the file placed there is to have: the older file's rights, or what any
    // program's plain create gets in the folder.
    FileRights ready_place(const fs::path& target, const AclPlace& place) {
        const fs::path folder = target.parent_path();
        fs::create_directories(folder);
        EXPECT_EQ(set_default_acl(folder, place.folder_default), 0);
        if (!place.older) {
            fs::remove(target);
            return plain_create_rights(folder);
        }
        if (!fs::exists(target)) write(target, kOlder);
        EXPECT_EQ(set_access_acl(target, place.older), 0);
        return rights_of(target);
    }
    void export_database() {
        settings().invoke_export_db_open();
        ASSERT_TRUE(wait_until([&] { return named("confirm_button") != nullptr; }));
        click(named("confirm_button"));
    }
    // Types into the settings view's company name field, key by key, as the user does.
    void type_company_name(const QString& text) {
        app->navigate(static_cast<int>(Page::Settings));
        auto tabs = all([](QObject* o) { return o->inherits("QQuickTabButton") && o->property("text").toString() == "Raporty"; });
        ASSERT_FALSE(tabs.empty());
        click(qobject_cast<QQuickItem*>(tabs.front()));
        ASSERT_TRUE(wait_until([&] { return named("company_name_row") != nullptr; }));
        click(child_of("company_name_row", 1));
        type(text);
        app->navigate(static_cast<int>(Page::Reports));
    }

    QObject* failure_popup() {
        for (const char* type : {"ReportFailedPopup", "ExportFailedPopup"})
            if (QObject* popup = open_popup(type)) return popup;
        return nullptr;
    }
    static QString text_in(QObject* popup, const char* name) {
        auto* item = popup ? popup->findChild<QQuickItem*>(name) : nullptr;
        return item ? item->property("text").toString() : QString("<missing %1>").arg(name);
    }
    std::string told() { return text_in(failure_popup(), "file_note").toStdString(); }
};

TEST_F(ReplacedFiles, EveryWriterTakesTheLongestNameAFolderTakesThroughAShortTemporaryFile) {
    ASSERT_NO_FATAL_FAILURE(start_writers());
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.what);
        const fs::path folder = home() / "long" / writer.what;
        fs::create_directories(folder);
        const std::string name = longest_name(writer.extension);
        ASSERT_EQ(name.size(), 255u);
        FolderWatch watch(folder);
        ASSERT_TRUE(watch.watching());
        dialogs->answers = {folder / name};
        writer.start();
        ASSERT_TRUE(wait_until([&] { return holds(folder / name, writer.holds) || failure_popup(); }));
        EXPECT_EQ(failure_popup(), nullptr) << told();
        EXPECT_EQ(names_in(folder), std::set<std::string>{name});
        expect_short_temporaries(watch.appeared(), {name});
    }

    // The files the program names itself go through a short temporary name in their folder too.
    {
        SCOPED_TRACE("settings.json");
        FolderWatch watch(app_folder());
        ASSERT_NO_FATAL_FAILURE(type_company_name("Firma"));
        ASSERT_TRUE(wait_until([&] { return load_settings().company_name == "Firma"; }));
        std::vector<std::string> appeared;
        for (const std::string& file : watch.appeared())
            if (!file.starts_with("quorv.db")) appeared.push_back(file);  // the database worker's own
        expect_short_temporaries(appeared, {"settings.json"});
    }
    {
        SCOPED_TRACE("backup");
        const fs::path backups = app_folder() / "Backups";
        fs::create_directories(backups);
        FolderWatch watch(backups);
        ASSERT_NO_FATAL_FAILURE(import_other_database());
        std::set<std::string> written;
        for (const std::string& file : names_in(backups)) written.insert(file);
        EXPECT_EQ(written.size(), 2u) << "the backup and the import's safety copy";
        EXPECT_EQ(written.count("temp_import.db"), 1u);
        expect_short_temporaries(watch.appeared(), written);
    }
}

TEST_F(ReplacedFiles, AFileWrittenOverAnOlderOneKeepsItsPermissionBitsAndGroup) {
    ASSERT_NO_FATAL_FAILURE(start_writers());
    const mode_t modes[] = {0640, 0600, 0660, 0604, 0620, 0664};
    const std::vector<Writer> all_writers = writers();
    for (std::size_t i = 0; i < all_writers.size(); ++i) {
        const Writer& writer = all_writers[i];
        SCOPED_TRACE(writer.what);
        const fs::path folder = home() / "kept" / writer.what;
        const std::string name = std::string("raport.") + writer.extension;
        const fs::path target = folder / name;
        write(target, kOlder);
        ASSERT_EQ(::chmod(target.c_str(), modes[i]), 0);
        const bool grouped = ::chown(target.c_str(), static_cast<uid_t>(-1), kOtherGroup) == 0;
        dialogs->answers = {target};
        writer.start();
        ASSERT_TRUE(wait_until([&] { return holds(target, writer.holds) || failure_popup(); }));
        EXPECT_EQ(failure_popup(), nullptr) << told();
        EXPECT_EQ(mode_of(target), modes[i]) << std::oct << mode_of(target);
        if (grouped) {
            EXPECT_EQ(group_of(target), kOtherGroup);
        }
        EXPECT_EQ(names_in(folder), std::set<std::string>{name});
    }

    SCOPED_TRACE("settings.json");
    ASSERT_NO_FATAL_FAILURE(type_company_name("Firma"));
    ASSERT_TRUE(wait_until([&] { return load_settings().company_name == "Firma"; }));
    ASSERT_EQ(::chmod(settings_file().c_str(), 0600), 0);
    const bool grouped = ::chown(settings_file().c_str(), static_cast<uid_t>(-1), kOtherGroup) == 0;
    ASSERT_NO_FATAL_FAILURE(type_company_name(" Nowa"));
    ASSERT_TRUE(wait_until([&] { return load_settings().company_name == "Firma Nowa"; }));
    EXPECT_EQ(mode_of(settings_file()), 0600u) << std::oct << mode_of(settings_file());
    if (grouped) {
        EXPECT_EQ(group_of(settings_file()), kOtherGroup);
    }
}

// Another user who opens a temporary file while it is written and keeps reading would read the
// whole file: so it is made private and given the older file's bits, or those of a new file, only
// once it is complete. Watched from another thread while every writer writes.
TEST_F(ReplacedFiles, EveryTemporaryFileIsPrivateUntilItIsComplete) {
    ASSERT_NO_FATAL_FAILURE(start_writers());
    const Umask umask(022);
    const bool acls = !refuses_acls(home());
    const struct {
        const char* place;
        std::optional<mode_t> older;  // the bits of the file under the target's name
        const char* folder_default;   // the folder's default ACL; nullptr: none
    } places[] = {
        {"a new name", std::nullopt, nullptr},
        {"an older file", 0640, nullptr},
        {"an older file open to all", 0666, nullptr},
        // The temporary file takes the named entry, its mask empty while it is written.
        {"a new name in a folder with an entry for another user", std::nullopt, "u::rwx,u:4242:rw-,g::rwx,m::rwx,o::r--"},
    };
    for (const Writer& writer : writers()) {
        for (const auto& place : places) {
            if (place.folder_default && !acls) continue;
            SCOPED_TRACE(std::string(writer.what) + ", " + place.place);
            const fs::path folder = home() / "private" / writer.what / place.place;
            fs::create_directories(folder);
            if (place.folder_default) {
                ASSERT_EQ(set_default_acl(folder, place.folder_default), 0);
            }
            const fs::path target = folder / (std::string("raport.") + writer.extension);
            if (place.older) {
                write(target, kOlder);
                ASSERT_EQ(::chmod(target.c_str(), *place.older), 0);
            }
            const mode_t placed = place.folder_default ? plain_create_rights(folder).bits : place.older.value_or(0644);
            TemporaryModeWatch watch(folder);
            ASSERT_TRUE(watch.watching());
            dialogs->answers = {target};
            writer.start();
            ASSERT_TRUE(wait_until([&] { return holds(target, writer.holds) || failure_popup(); }));
            EXPECT_EQ(failure_popup(), nullptr) << told();
            EXPECT_EQ(mode_of(target), placed) << std::oct << mode_of(target);
            expect_private_while_written(watch, mode_of(target));
        }
    }

    {
        SCOPED_TRACE("settings.json");
        ASSERT_NO_FATAL_FAILURE(type_company_name("Firma"));
        ASSERT_TRUE(wait_until([&] { return load_settings().company_name == "Firma"; }));
        ASSERT_EQ(::chmod(settings_file().c_str(), 0640), 0);
        TemporaryModeWatch watch(app_folder());
        ASSERT_TRUE(watch.watching());
        ASSERT_NO_FATAL_FAILURE(type_company_name(" Nowa"));
        ASSERT_TRUE(wait_until([&] { return load_settings().company_name == "Firma Nowa"; }));
        EXPECT_EQ(mode_of(settings_file()), 0640u) << std::oct << mode_of(settings_file());
        expect_private_while_written(watch, 0640);
    }
    for (const std::optional<mode_t> older : {std::optional<mode_t>(), std::optional<mode_t>(0640)}) {
        SCOPED_TRACE(older ? "logo copy over an older one" : "logo copy");
        if (older) {
            ASSERT_EQ(::chmod(logo().c_str(), *older), 0);  // the copy made before
        }
        TemporaryModeWatch watch(app_folder());
        ASSERT_TRUE(watch.watching());
        // Large enough to be seen while it is copied, in many writes.
        ASSERT_NO_FATAL_FAILURE(import_logo(std::string(4 << 20, 'P') + (older ? "2" : "1")));
        EXPECT_EQ(mode_of(logo()), older.value_or(0644)) << std::oct << mode_of(logo());
        expect_private_while_written(watch, mode_of(logo()));
    }
    {
        SCOPED_TRACE("backup and the import's safety copy");
        const fs::path backups = app_folder() / "Backups";
        fs::create_directories(backups);
        TemporaryModeWatch watch(backups);
        ASSERT_TRUE(watch.watching());
        ASSERT_NO_FATAL_FAILURE(import_other_database());
        const mode_t database = mode_of(app_folder() / "quorv.db");
        for (const auto& entry : fs::directory_iterator(backups))
            EXPECT_EQ(mode_of(entry.path()), database) << entry.path() << " " << std::oct << mode_of(entry.path());
        expect_private_while_written(watch, database);
    }
}

// A file under a new name gets what any program's plain create gets in its folder: the folder's
// default ACL with its named entries and mask where it has one, not the bits under the umask. A
// file over an older one gets the older file's ACL, and none of the entries the folder's default
// ACL gave the temporary file.
TEST_F(ReplacedFiles, EveryFileTakesTheAclItsFolderOrTheOlderFileGives) {
    if (refuses_acls(home())) GTEST_SKIP() << "the file system takes no ACL";
    ASSERT_NO_FATAL_FAILURE(start_writers());
    const Umask umask(022);
    for (const Writer& writer : writers()) {
        for (const AclPlace& place : kAclPlaces) {
            SCOPED_TRACE(std::string(writer.what) + ", " + place.place);
            const std::string name = std::string("raport.") + writer.extension;
            const fs::path target = home() / "acl" / writer.what / place.place / name;
            const FileRights expected = ready_place(target, place);
            dialogs->answers = {target};
            writer.start();
            ASSERT_TRUE(wait_until([&] { return holds(target, writer.holds) || failure_popup(); }));
            EXPECT_EQ(failure_popup(), nullptr) << told();
            EXPECT_EQ(rights_of(target), expected);
            EXPECT_EQ(names_in(target.parent_path()), std::set<std::string>{name});
        }
    }

    // The files the program names itself, in its own folder.
    std::string company;
    int logos = 0;
    const struct {
        const char* what;
        fs::path target;
        std::function<void()> write;
    } own_files[] = {
        {"settings.json", settings_file(),
         [&] {
             const std::string letter(1, static_cast<char>('A' + company.size()));
             company += letter;
             ASSERT_NO_FATAL_FAILURE(type_company_name(QString::fromStdString(letter)));
             ASSERT_TRUE(wait_until([&] { return load_settings().company_name == company; }));
         }},
        {"logo copy", logo(), [&] { ASSERT_NO_FATAL_FAILURE(import_logo("PNG " + std::to_string(++logos))); }},
    };
    for (const auto& file : own_files) {
        for (const AclPlace& place : kAclPlaces) {
            SCOPED_TRACE(std::string(file.what) + ", " + place.place);
            const FileRights expected = ready_place(file.target, place);
            ASSERT_NO_FATAL_FAILURE(file.write());
            EXPECT_EQ(rights_of(file.target), expected);
        }
    }
    // The backup and the import's safety copy are copies of the database: they take its rights,
    // not the folder's.
    ASSERT_EQ(set_access_acl(app_folder() / "quorv.db", "u::rw-,u:4242:r--,g::---,m::r--,o::---"), 0);
    const FileRights expected = rights_of(app_folder() / "quorv.db");
    for (const AclPlace& place : kAclPlaces) {
        if (place.older) continue;  // the backup and the safety copy are always new files
        SCOPED_TRACE(std::string("backup and the import's safety copy, ") + place.place);
        const fs::path backups = app_folder() / "Backups";
        fs::remove_all(backups);
        fs::create_directories(backups);
        ASSERT_EQ(set_default_acl(backups, place.folder_default), 0);
        ASSERT_NO_FATAL_FAILURE(import_other_database());
        EXPECT_EQ(names_in(backups).size(), 2u) << "the backup and the import's safety copy";
        for (const std::string& name : names_in(backups)) EXPECT_EQ(rights_of(backups / name), expected) << name;
    }
}

void ReplacedFiles::expect_refused_at(const std::vector<ReadOnlyPlace>& places) {
    ASSERT_NO_FATAL_FAILURE(start_writers());
    int folder_number = 0;
    for (const Writer& writer : writers()) {
        for (const auto& place : places) {
            SCOPED_TRACE(std::string(writer.what) + ", " + place.place);
            const fs::path folder = home() / "read-only" / std::to_string(folder_number++);
            std::optional<FullDisk> file_system;
            if (place.read_only_folder) {
                file_system.emplace(folder);
                if (!file_system->mounted()) GTEST_SKIP() << "no right to mount a tmpfs";
            }
            const std::string name = std::string("raport.") + writer.extension;
            const fs::path target = folder / name;
            const mode_t mode = place.read_only_file ? 0444 : 0644;
            if (place.older) {
                write(target, kOlder);
                ASSERT_EQ(::chmod(target.c_str(), mode), 0);
            }
            fs::create_directories(folder);
            if (place.read_only_folder) {
                ASSERT_TRUE(file_system->make_read_only());
            }

            dialogs->answers = {target};
            writer.start();
            QObject* popup = nullptr;
            ASSERT_TRUE(wait_until([&] { return (popup = failure_popup()) != nullptr; }));
            EXPECT_EQ(text_in(popup, "file_path").toStdString(), target.string());
            EXPECT_EQ(told(), place.told);
            if (place.older) {
                EXPECT_EQ(read_file(target), kOlder);
                EXPECT_EQ(mode_of(target), mode);
                EXPECT_EQ(names_in(folder), std::set<std::string>{name});
            } else {
                EXPECT_TRUE(names_in(folder).empty());
            }
            key(Qt::Key_Escape);
            ASSERT_TRUE(wait_until([&] { return failure_popup() == nullptr; }));
        }
    }
}

TEST_F(ReplacedFiles, AReadOnlyTargetIsRefusedAndKept) {
    expect_refused_at({{"read-only file", true, true, false, "Nie można zastąpić istniejącego pliku: Permission denied"}});
}

// Needs the right to mount a tmpfs.
TEST_F(ReplacedFiles, AReadOnlyFolderIsToldAsSuch) {
    const std::string read_only_folder = "Nie można utworzyć pliku w tym folderze: Read-only file system";
    expect_refused_at({
        {"read-only folder holding an older file", true, false, true, read_only_folder},
        {"read-only folder, a new name", false, false, true, read_only_folder},
    });
}

}  // namespace
}  // namespace quorv::test
