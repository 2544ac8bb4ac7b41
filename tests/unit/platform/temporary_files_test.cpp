#include "platform/temporary_files.h"
#include "platform/atomic_file.h"
#include "platform/rights_calls.h"
#include "support/file_acl.h"
#include "support/read_file.h"
#include "support/temp_dir.h"
#include "support/umask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace quorv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t mode_of(const fs::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

void write(const fs::path& file, const std::string& text, mode_t mode) {
    std::ofstream(file) << text;
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
}

TEST(TemporaryFiles, OnlyTheProgramsOwnNamesAreRecognised) {
    const struct {
        const char* name;
        bool temporary;
    } cases[] = {
        {".quorv-4242-0.tmp", true},
        {".quorv-1-17.tmp", true},
        {"settings.json.quorv-4242-0.tmp", true},  // as earlier versions named them
        {"QUORV_2026-01-05-10-00-00.db.quorv-1-17.tmp", true},
        {".quorv-4242-0.tmp-journal", true},  // SQLite's files beside a copy written under that name
        {".quorv-4242-0.tmp-wal", true},
        {".quorv-4242-0.tmp-shm", true},
        {".quorv-4242-0.tmp-journal-journal", false},
        {"quorv.db-journal", false},
        {"notes.tmp", false},
        {".quorv-.tmp", false},
        {".quorv-12.tmp", false},
        {".quorv-12-x.tmp", false},
        {".quorv--3.tmp", false},
        {".quorv-12-3.tmp.bak", false},
        {".quorv-12-3-4.tmp", false},
        {"quorv-12-3.tmp", false},
        {"quorv.db", false},
        {".settings.json.4242.0.tmp", false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::is_temporary_name(c.name), c.temporary) << c.name;
}

// The name is short and in the target's folder whatever the target's own name, even one of the
// longest a folder takes.
TEST(TemporaryFiles, TheNameIsShortAndBesideTheTarget) {
    test::TempDir dir;
    const std::string longest = std::string(251, 'r').append(".pdf");
    for (const fs::path& target : {dir / "raport.pdf", dir / longest}) {
        const fs::path a = platform::temporary_path_beside(target);
        const fs::path b = platform::temporary_path_beside(target);
        EXPECT_NE(a, b);
        EXPECT_EQ(a.parent_path(), dir.path());
        EXPECT_LE(a.filename().string().size(), 32u) << a;
        EXPECT_TRUE(platform::is_temporary_name(a.filename().string())) << a;
    }
}

// A file an earlier run of the same process id left under the next name is passed over and kept;
// so is a link there, which leads nowhere new.
TEST(TemporaryFiles, ANameInUseIsPassedOver) {
    test::TempDir dir;
    const std::string next = platform::temporary_path_beside(dir / "a").filename().string();  // ".quorv-<pid>-<n>.tmp"
    const std::string stem = next.substr(0, next.rfind('-') + 1);
    const int n = std::stoi(next.substr(stem.size()));
    for (int taken = n + 1; taken <= n + 3; ++taken)
        std::ofstream(dir / (stem + std::to_string(taken) + ".tmp")) << "left by an earlier run";
    fs::create_symlink(dir / "elsewhere", dir / (stem + std::to_string(n + 4) + ".tmp"));

    const platform::TemporaryFile made = platform::create_temporary_beside(dir / "raport.pdf");
    ASSERT_GE(made.fd, 0) << made.error;
    ::close(made.fd);
    EXPECT_EQ(made.path, dir / (stem + std::to_string(n + 5) + ".tmp"));
    EXPECT_EQ(names_in(dir.path()).size(), 5u) << "nothing made where the link leads";
    for (int taken = n + 1; taken <= n + 3; ++taken) {
        std::ifstream in(dir / (stem + std::to_string(taken) + ".tmp"));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "left by an earlier run");
    }
}

// Another user could open a file readable to others the moment it is made and read on as it is
// written: whatever the umask and the file it is to replace, it is made for its owner alone.
TEST(TemporaryFiles, AFileIsMadeForItsOwnerAloneWhateverTheUmaskAndTheTarget) {
    test::TempDir dir;
    const std::optional<mode_t> older_files[] = {std::nullopt, 0666, 0644, 0640, 0604};
    for (const mode_t mask : {000, 022, 077}) {
        for (const auto& older : older_files) {
            SCOPED_TRACE(std::to_string(mask) + (older ? " over " + std::to_string(*older) : " new"));
            const fs::path target = dir / "raport.csv";
            fs::remove(target);
            if (older) {
                ASSERT_NO_FATAL_FAILURE(write(target, "starszy", *older));
            }
            const test::Umask umask(mask);
            const platform::TemporaryFile made = platform::create_temporary_beside(target);
            ASSERT_GE(made.fd, 0) << made.error;
            struct stat info {};
            ASSERT_EQ(::fstat(made.fd, &info), 0);
            ::close(made.fd);
            fs::remove(made.path);
            EXPECT_EQ(info.st_mode & 07777, 0600u) << std::oct << (info.st_mode & 07777);
        }
    }
}

// A private folder gives no one but its owner a way in, whatever the umask and a default ACL of
// its parent that opens new files to a user, a group and everyone, and nor does a file copied
// into it.
TEST(TemporaryFiles, APrivateFolderAndTheFilesCopiedIntoItAreTheOwnersAlone) {
    test::TempDir dir;
    const fs::path source = dir / "zrodlo.db";
    ASSERT_NO_FATAL_FAILURE(write(source, "treść", 0666));
    const bool acls = !test::refuses_acls(dir.path());
    int number = 0;
    for (const bool open_default : {false, true}) {
        if (open_default && !acls) continue;
        for (const mode_t mask : {000, 022, 077, 0277}) {
            SCOPED_TRACE(std::to_string(mask) + (open_default ? " under an open default ACL" : ""));
            const fs::path parent = dir / std::to_string(number++);
            fs::create_directory(parent);
            if (open_default) {
                ASSERT_EQ(test::set_default_acl(parent, "u::rwx,u:4242:rwx,g::rwx,g:4242:rwx,m::rwx,o::rwx"), 0);
            }
            const test::Umask umask(mask);
            const platform::TemporaryFolder made = platform::create_private_folder(parent);
            ASSERT_FALSE(made.path.empty()) << made.error;
            EXPECT_EQ(made.path.parent_path(), parent);
            EXPECT_TRUE(platform::is_temporary_name(made.path.filename().string())) << made.path;
            EXPECT_EQ(mode_of(made.path), 0700u) << std::oct << mode_of(made.path);
            EXPECT_EQ(platform::copy_into_new_file(source, made.path / "kopia.db"), 0);
            EXPECT_EQ(test::read_file(made.path / "kopia.db"), "treść");
            EXPECT_EQ(mode_of(made.path / "kopia.db"), 0600u) << std::oct << mode_of(made.path / "kopia.db");
            EXPECT_EQ(platform::copy_into_new_file(source, made.path / "kopia.db"), EEXIST) << "never over a file";
        }
    }
}

// The ways a file is placed: written at once, or copied into a temporary file and put in place
// over what stands there or added under a new name.
using Place = std::function<int(const fs::path& temporary, const fs::path& target)>;
struct Placer {
    const char* how;
    Place place;  // nothing: written by write_file_replacing
    bool new_only;
};

const Placer kPlacers[] = {
    {"written", {}, false},
    {"copied and put in place", platform::replace_with_temporary, false},
    {"copied and added", platform::add_with_temporary, true},
};

// Places "treść" at `target` as `placer` does, from `source` where it copies; a copy is private
// until it is placed.
void place_content(const Placer& placer, const fs::path& source, const fs::path& target) {
    if (!placer.place) {
        EXPECT_FALSE(platform::write_file_replacing(target, "treść"));
        return;
    }
    const platform::TemporaryFile made = platform::create_temporary_beside(target);
    ASSERT_GE(made.fd, 0) << made.error;
    ::close(made.fd);
    EXPECT_EQ(platform::copy_into_temporary(source, made.path), 0);
    EXPECT_EQ(mode_of(made.path), 0600u) << "copied, before it is placed: " << std::oct << mode_of(made.path);
    EXPECT_EQ(placer.place(made.path, target), 0);
}

// Written, copied into (from a source open to all) and placed in `dir`: private until placed,
// then with the replaced file's bits, or a new file's under the umask.
void expect_bits_once_placed(const fs::path& dir) {
    const fs::path source = dir / "zrodlo.log";
    ASSERT_NO_FATAL_FAILURE(write(source, "treść", 0666));
    const struct {
        std::optional<mode_t> older;
        mode_t mask;
        mode_t placed;
    } cases[] = {
        {0640, 022, 0640}, {0666, 022, 0666}, {0604, 077, 0604},
        {std::nullopt, 022, 0644}, {std::nullopt, 002, 0664}, {std::nullopt, 077, 0600}, {std::nullopt, 000, 0666},
    };
    int number = 0;
    for (const Placer& placer : kPlacers) {
        for (const auto& c : cases) {
            if (placer.new_only && c.older) continue;
            SCOPED_TRACE(std::string(placer.how) + ", umask " + std::to_string(c.mask) +
                         (c.older ? " over " + std::to_string(*c.older) : " new"));
            const fs::path target = dir / ("raport" + std::to_string(number++) + ".csv");
            if (c.older) {
                ASSERT_NO_FATAL_FAILURE(write(target, "starszy", *c.older));
            }
            const test::Umask umask(c.mask);
            ASSERT_NO_FATAL_FAILURE(place_content(placer, source, target));
            EXPECT_EQ(test::read_file(target), "treść");
            EXPECT_EQ(mode_of(target), c.placed) << std::oct << mode_of(target);
        }
    }
    EXPECT_EQ(names_in(dir).size(), static_cast<std::size_t>(number) + 1) << "no temporary file left";
}

TEST(TemporaryFiles, AFileTakesItsBitsOnlyOnceItIsPlaced) {
    test::TempDir dir;
    expect_bits_once_placed(dir.path());
}

// The calls a placed file's rights go through, others in their place for as long as this lives.
class SwappedRightsCalls {
public:
    explicit SwappedRightsCalls(const platform::RightsCalls& calls) { platform::rights_calls() = calls; }
    ~SwappedRightsCalls() { platform::rights_calls() = {}; }
    SwappedRightsCalls(const SwappedRightsCalls&) = delete;
    SwappedRightsCalls& operator=(const SwappedRightsCalls&) = delete;
};

template <int Error>
acl_t no_acl_of_fd(int) {
    errno = Error;
    return nullptr;
}
template <int Error>
acl_t no_acl_of_file(const char*, acl_type_t) {
    errno = Error;
    return nullptr;
}
template <int Error>
int no_acl_set(int, acl_t) {
    errno = Error;
    return -1;
}
template <int Error>
platform::TemporaryFile no_probe(const fs::path&, mode_t) {
    return {-1, {}, Error};
}

// The ACL calls fail as they do on a file system that keeps no ACL (vfat, some network shares;
// ENOTSUP is EOPNOTSUPP here): the bits alone are given, as on any other.
TEST(TemporaryFiles, OnAFileSystemWithoutAclsAFileTakesTheOlderFilesBitsOrTheUmasks) {
    test::TempDir dir;
    platform::RightsCalls calls;
    calls.acl_get_fd = no_acl_of_fd<ENOTSUP>;
    calls.acl_get_file = no_acl_of_file<ENOTSUP>;
    calls.acl_set_fd = no_acl_set<ENOTSUP>;
    const SwappedRightsCalls swapped(calls);
    expect_bits_once_placed(dir.path());
}

// A new file gets what any program's plain create of 0666 gets in its folder: under a default ACL
// that ACL's bits, named entries and mask, whatever the umask. A file over an older one gets the
// older file's ACL, and none of the entries the folder's default ACL gave the temporary file.
TEST(TemporaryFiles, AFileTakesTheAclItsFolderOrTheOlderFileGives) {
    test::TempDir dir;
    if (test::refuses_acls(dir.path())) GTEST_SKIP() << "the file system takes no ACL";
    const fs::path source = dir / "zrodlo.log";
    ASSERT_NO_FATAL_FAILURE(write(source, "treść", 0666));
    const struct {
        const char* place;
        const char* folder_default;  // the folder's default ACL; nullptr: none
        const char* older;           // the access ACL of the file under the target's name; nullptr: a new name
        mode_t mask;
        mode_t placed;
    } cases[] = {
        {"shared with the group", "u::rwx,g::rwx,o::---", nullptr, 022, 0660},
        {"shared with the group, umask 077", "u::rwx,g::rwx,o::---", nullptr, 077, 0660},
        {"an entry for another user", "u::rwx,u:4242:r--,g::r-x,m::rwx,o::---", nullptr, 022, 0660},
        {"an entry for another group", "u::rwx,g::---,g:4242:rwx,m::rwx,o::r--", nullptr, 022, 0664},
        {"no default ACL", nullptr, nullptr, 022, 0644},
        {"no default ACL, umask 077", nullptr, nullptr, 077, 0600},
        {"over a file with an entry for another user", nullptr, "u::rw-,u:4242:rw-,g::r--,m::rw-,o::---", 022, 0660},
        {"over a file with an entry for another group, in a folder with one for a user",
         "u::rwx,u:4242:rwx,g::r-x,m::rwx,o::---", "u::rw-,g::---,g:4242:r--,m::r--,o::---", 022, 0640},
        {"over a file without one, in a folder with one", "u::rwx,u:4242:rwx,g::r-x,m::rwx,o::r--",
         "u::rw-,g::r--,o::---", 022, 0640},
    };
    int number = 0;
    for (const Placer& placer : kPlacers) {
        for (const auto& c : cases) {
            if (placer.new_only && c.older) continue;
            SCOPED_TRACE(std::string(placer.how) + ", " + c.place);
            const fs::path folder = dir / std::to_string(number++);
            fs::create_directory(folder);
            if (c.folder_default) {
                ASSERT_EQ(test::set_default_acl(folder, c.folder_default), 0);
            }
            const fs::path target = folder / "raport.csv";
            if (c.older) {
                ASSERT_NO_FATAL_FAILURE(write(target, "starszy", 0644));
                ASSERT_EQ(test::set_access_acl(target, c.older), 0);
            }
            const test::Umask umask(c.mask);
            const test::FileRights expected = c.older ? test::rights_of(target) : test::plain_create_rights(folder);
            ASSERT_NO_FATAL_FAILURE(place_content(placer, source, target));
            EXPECT_EQ(test::read_file(target), "treść");
            EXPECT_EQ(test::rights_of(target), expected);
            EXPECT_EQ(mode_of(target), c.placed) << std::oct << mode_of(target);
            EXPECT_EQ(names_in(folder), std::vector<std::string>{"raport.csv"}) << "no temporary file left";
        }
    }
}

// No empty file can be made beside a new name to show what a plain create gets there (the
// temporary file took the folder's last inode, or the process's last descriptor): the placed file
// gets what the folder's default ACL gives a new file, the bits under the umask where it has
// none, and stays private where that ACL cannot be read; never more open than a plain create.
TEST(TemporaryFiles, WhereNoProbeCanBeMadeAFileTakesWhatTheFoldersDefaultAclGivesOrStaysPrivate) {
    test::TempDir dir;
    if (test::refuses_acls(dir.path())) GTEST_SKIP() << "the file system takes no ACL";
    const fs::path source = dir / "zrodlo.log";
    ASSERT_NO_FATAL_FAILURE(write(source, "treść", 0666));
    using GetFile = acl_t (*)(const char*, acl_type_t);
    const GetFile system = ::acl_get_file;
    const struct {
        const char* place;
        const char* folder_default;  // nullptr: none
        GetFile acl_get_file;
        platform::TemporaryFile (*create_probe)(const fs::path&, mode_t);
        mode_t mask;
        mode_t placed;
        bool private_file;  // the owner's alone, not a plain create's
    } cases[] = {
        {"a default ACL for the owner alone", "u::rwx,g::---,o::---", system, no_probe<ENOSPC>, 022, 0600, false},
        {"an entry for another user", "u::rwx,u:4242:r--,g::r-x,m::rwx,o::---", system, no_probe<EMFILE>, 022, 0660,
         false},
        {"a default ACL more open than the umask", "u::rwx,g::rwx,o::r-x", system, no_probe<EEXIST>, 077, 0664, false},
        {"no default ACL", nullptr, system, no_probe<EACCES>, 022, 0644, false},
        {"no default ACL, umask 077", nullptr, system, no_probe<EDQUOT>, 077, 0600, false},
        {"a default ACL that cannot be read", "u::rwx,g::rwx,o::rwx", no_acl_of_file<EIO>, no_probe<ENOSPC>, 000,
         0600, true},
        {"a file system without ACLs", nullptr, no_acl_of_file<ENOTSUP>, no_probe<ENOSPC>, 022, 0644, false},
    };
    int number = 0;
    for (const Placer& placer : kPlacers) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(placer.how) + ", " + c.place);
            const fs::path folder = dir / std::to_string(number++);
            fs::create_directory(folder);
            if (c.folder_default) {
                ASSERT_EQ(test::set_default_acl(folder, c.folder_default), 0);
            }
            const test::Umask umask(c.mask);
            test::FileRights expected = test::plain_create_rights(folder);
            if (c.private_file) expected = {0600, "u::rw-,g::---,o::---"};
            platform::RightsCalls calls;
            calls.acl_get_file = c.acl_get_file;
            calls.create_probe = c.create_probe;
            {
                const SwappedRightsCalls swapped(calls);
                ASSERT_NO_FATAL_FAILURE(place_content(placer, source, folder / "raport.csv"));
            }
            EXPECT_EQ(test::read_file(folder / "raport.csv"), "treść");
            EXPECT_EQ(test::rights_of(folder / "raport.csv"), expected);
            EXPECT_EQ(mode_of(folder / "raport.csv"), c.placed) << std::oct << mode_of(folder / "raport.csv");
            EXPECT_EQ(names_in(folder), std::vector<std::string>{"raport.csv"}) << "no temporary file left";
        }
    }
}

// Files and private folders of the temporary form written before the start go, a folder with what
// it holds; those of the running process, other names, links and what lies in other folders stay.
TEST(TemporaryFiles, TheSweepRemovesOnlyOlderTemporaryFilesAndFoldersOfTheFolderItself) {
    test::TempDir dir;
    fs::create_directories(dir / "sub");
    const auto started = fs::file_time_type::clock::now();
    auto write = [&](const fs::path& file, fs::file_time_type at) {
        std::ofstream(file) << "x";
        fs::last_write_time(file, at);
    };
    auto folder = [&](const fs::path& path, fs::file_time_type at) {
        fs::create_directory(path);
        write(path / "kopia.db", at);
        write(path / "kopia.db-journal", at);
        fs::last_write_time(path, at);
    };
    write(dir / ".quorv-4242-0.tmp", started - 1h);
    write(dir / ".quorv-4242-0.tmp-journal", started - 1h);  // SQLite's, beside a copy cut off
    write(dir / ".quorv-4243-2.tmp-journal", started + 1s);
    write(dir / "notes.tmp", started - 1h);
    write(dir / ".quorv-4243-2.tmp", started + 1s);  // written by the running process
    write(dir / "sub" / ".quorv-4242-1.tmp", started - 1h);
    folder(dir / ".quorv-4242-3.tmp", started - 1h);
    folder(dir / ".quorv-4243-4.tmp", started + 1s);
    folder(dir / "kopie", started - 1h);
    write(dir / "cel", started - 1h);
    fs::create_symlink(dir / "cel", dir / ".quorv-4242-5.tmp");

    const auto sweep = platform::remove_temporary_files(dir.path(), started);
    std::vector<fs::path> removed = sweep.removed;
    std::ranges::sort(removed);
    EXPECT_EQ(removed, (std::vector<fs::path>{dir / ".quorv-4242-0.tmp", dir / ".quorv-4242-0.tmp-journal"}));
    EXPECT_EQ(sweep.removed_folders, std::vector<fs::path>{dir / ".quorv-4242-3.tmp"});
    EXPECT_TRUE(sweep.failed.empty());
    EXPECT_TRUE(sweep.failed_folders.empty());
    EXPECT_EQ(names_in(dir.path()),
              (std::vector<std::string>{".quorv-4242-5.tmp", ".quorv-4243-2.tmp", ".quorv-4243-2.tmp-journal",
                                        ".quorv-4243-4.tmp", "cel", "kopie", "notes.tmp", "sub"}));
    EXPECT_EQ(names_in(dir / "sub"), std::vector<std::string>{".quorv-4242-1.tmp"});
    EXPECT_EQ(names_in(dir / "kopie"), (std::vector<std::string>{"kopia.db", "kopia.db-journal"}));

    EXPECT_TRUE(platform::remove_temporary_files(dir / "missing", started).removed.empty());
}

}  // namespace
}  // namespace quorv
