// The update thread against the HTTPS update server: checks, downloads, cancels, installs.
#include "unit/update/update_rig.h"

#include "support/read_file.h"
#include "update/sha256.h"

#include <sys/stat.h>
#include <unistd.h>

namespace quorv::test {
namespace {

namespace fs = std::filesystem;
using update::sha256_hex;
using File = sim::UpdateServerSim::File;

// Repeats a to z, so bytes(5) is "abcde" and position 26 is 'a' again. The content depends only on
// the length, which lets a test compute the digest itself.
std::string bytes(std::size_t n) {
    std::string out(n, ' ');
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<char>('a' + i % 26);
    return out;
}

// Walks subfolders too and leaves out the folders themselves. The iterator throws if the folder
// does not exist.
std::vector<fs::path> files_under(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) out.push_back(entry.path());
    return out;
}

// Matches the file name alone, because the name of the staging folder is not known to the tests.
// With several matches the one returned depends on the order of the directory walk.
std::optional<fs::path> staged(const fs::path& tmp, const std::string& name) {
    for (const fs::path& file : files_under(tmp))
        if (file.filename() == name) return file;
    return std::nullopt;
}

using UpdateCheck = UpdateRig;
using UpdateDownload = UpdateRig;

// Each case spoils one thing, runs a single check and compares both the log line and the text on
// the window. The same thread serves all cases, so a failed check must leave it ready for the
// next.
TEST_F(UpdateCheck, FailuresShowTheirTextAndLogTheirWarning) {
    start();
    const std::string manifest = server->base_url() + "/manifest.json";
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string logged;
        std::string shown;
    };
    const std::string sending = "error sending request for url (" + manifest + ")";
    // The first case arranges nothing and so relies on being first: no manifest has been served
    // yet, and the server answers with a 404 page. That page is fetched without trouble and fails
    // only in decoding, hence the parse warning where the others log a fetch warning.
    const std::vector<Case> cases{
        {"404 html page", [] {}, "[WARN] Błąd parsowania manifestu aktualizacji: error decoding response body",
         "Nie udalo sie sprawdzic aktualizacji: error decoding response body"},
        {"untrusted CA", [] { ::unsetenv("QUORV_CA_FILE"); },
         "[WARN] Błąd pobierania manifestu aktualizacji (" + manifest + "): " + sending,
         "Nie udalo sie sprawdzic aktualizacji: " + sending},
        {"silent server", [&] { server->set_file("/manifest.json", File::silence()); },
         "[WARN] Błąd pobierania manifestu aktualizacji (" + manifest + "): " + sending,
         "Nie udalo sie sprawdzic aktualizacji: " + sending},
        {"redirect to http",
         [&] { server->set_file("/manifest.json", File::redirect_to("http://127.0.0.1:" + std::to_string(server->port()) + "/m")); },
         "[WARN] Błąd pobierania manifestu aktualizacji (" + manifest + "): error following redirect for url (" + manifest + ")",
         "Nie udalo sie sprawdzic aktualizacji: error following redirect for url (" + manifest + ")"},
    };
    for (const Case& c : cases) {
        ::setenv("QUORV_CA_FILE", server->certificates().ca.c_str(), 1);
        // Runs after the CA file is set again, since the second case unsets it and would otherwise
        // spoil the cases behind it. The worker picks up the changed environment at the next
        // check, without a restart.
        c.arrange();
        // The untrusted CA and the silent server log the same line, so without this the earlier
        // one would satisfy the later case.
        log.clear();
        const int before = results;
        ui().invoke_check_updates();
        ASSERT_TRUE(wait_for([&] { return results > before; })) << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << c.name << "\n" << ::testing::PrintToString(log.entries());
        EXPECT_EQ(ui().get_update_server_text().toStdString(), c.shown) << c.name;
        EXPECT_FALSE(ui().get_check_running());
    }

    // A closed port: nothing listens there.
    ::setenv("QUORV_UPDATE_URL", "https://127.0.0.1:9", 1);
    log.clear();
    const int before = results;
    ui().invoke_check_updates();
    ASSERT_TRUE(wait_for([&] { return results > before; }));
    EXPECT_TRUE(log.contains("[WARN] Błąd pobierania manifestu aktualizacji (https://127.0.0.1:9/manifest.json): "
                             "error sending request for url (https://127.0.0.1:9/manifest.json)"));
}

TEST_F(UpdateCheck, OfferFromAnyStatusAndKeptAfterALaterFailure) {
    start(/*auto_update=*/true);  // the first check is queued by the start itself
    // Status 500 with a readable manifest still makes an offer: the body decides, not the status.
    // The size is chosen beyond the range of a signed 32-bit integer.
    server->set_file("/manifest.json",
                     File::serve(sim::manifest_json("4.1.17", file_url("/app"), "00", 3000000000ull,
                                                 R"(, "app_debug": null)"), "application/json", 500));
    // Waits for the offer as well as the end of a check, because a finished check alone does not
    // prove that one was found.
    ASSERT_TRUE(wait_for([&] { return results > 0 && ui().get_release_available(); }));
    EXPECT_TRUE(ui().get_update_available());
    EXPECT_EQ(ui().get_latest_version(), "4.1.17");
    EXPECT_EQ(ui().get_release_notes(), "Poprawki");
    // The window holds the size as a signed 32-bit value, so it wraps: 3000000000 - 4294967296 =
    // -1294967296.
    EXPECT_EQ(ui().get_update_size(), -1294967296);
    // An app_debug of null counts as no development build.
    EXPECT_FALSE(ui().get_dev_build_available());
    EXPECT_EQ(ui().get_update_server_text(), "");

    // Valid JSON without the expected fields fails with the same decoding error as a page that is
    // no JSON.
    server->set_file("/manifest.json", File::serve("{}"));
    const int before = results;
    ui().invoke_check_updates();
    ASSERT_TRUE(wait_for([&] { return results > before; }));
    EXPECT_EQ(ui().get_update_server_text(), "Nie udalo sie sprawdzic aktualizacji: error decoding response body");
    EXPECT_TRUE(ui().get_update_available()) << "the earlier offer stays";
    EXPECT_EQ(ui().get_latest_version(), "4.1.17");

    // The development build decides the offer.
    check_with(sim::manifest_json("4.1.17", file_url("/app"), "00", 1,
                                  R"(, "app_debug": {"version":"4.1.15","download_url":"","checksum_sha256":"","file_size_bytes":1,"release_notes":"d"})"));
    // The release 4.1.17 is newer than the running 4.1.16, but the development build 4.1.15 takes
    // its place and is older, so there is no update, although a development build is reported.
    EXPECT_FALSE(ui().get_update_available());
    EXPECT_EQ(ui().get_latest_version(), "4.1.15");
    EXPECT_TRUE(ui().get_dev_build_available());
}

TEST_F(UpdateDownload, ProgressDigestDiagnosticsAndStaging) {
    start();
    const std::string body = bytes(20000);
    server->set_file("/app", File::serve(body));
    // The manifest carries the digest in capitals while the computed one is in small letters; the
    // download must succeed all the same.
    std::string upper = sha256_hex(body);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    check_with(sim::manifest_json("4.1.17", file_url("/app"), upper, 20000));
    // Drops what was recorded earlier, so that the list holds this download alone.
    percents.clear();
    ui().invoke_download_update();
    ASSERT_TRUE(wait_for([&] { return ui().get_download_done(); })) << ui().get_update_error().toStdString();
    ASSERT_FALSE(percents.empty());
    // Sorted and without equal neighbours together mean strictly rising: 10, 11, 12 passes, 10,
    // 10, 11 does not.
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()) &&
                std::adjacent_find(percents.begin(), percents.end()) == percents.end())
        << "posts only at a change of the whole percentage: " << ::testing::PrintToString(percents);
    EXPECT_EQ(percents.back(), 100);
    EXPECT_FALSE(ui().get_downloading());
    EXPECT_EQ(ui().get_update_error(), "");

    const auto app = staged(dir / "tmp", "app_update.exe");
    ASSERT_TRUE(app) << "the application is staged under the temporary folder";
    EXPECT_EQ(read_file(*app), body);
    struct stat info {};
    ASSERT_EQ(::stat(app->parent_path().c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type, leaving read, write and search
    // for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "the staging folder is private";
    EXPECT_EQ(app->parent_path().parent_path(), dir / "tmp");
    // The body is written under the .tmp name and has its final name only once complete, so
    // nothing may be left under the first.
    EXPECT_FALSE(staged(dir / "tmp", "app_update.exe.tmp"));
    EXPECT_TRUE(log.contains("[INFO] DIAG: download_with_progress start url=" + file_url("/app") + " expected_size=20000 expected_checksum="));
    EXPECT_TRUE(log.contains("[INFO] DIAG: download_with_progress odpowiedź status=200 OK content-length=Some(20000) "
                             "content-type=Some(\"application/octet-stream\")"));
    EXPECT_TRUE(log.contains("[INFO] DIAG: download_with_progress koniec downloaded=20000 bytes, computed_checksum=" +
                             sha256_hex(body)));
}

// The size in the manifest serves only for the percentage: a wrong one does not fail a download
// whose digest is right.
TEST_F(UpdateDownload, SizesThatDoNotMatchTheBody) {
    start();
    const std::string body = bytes(20000);
    server->set_file("/app", File::serve(body));
    // With size 0 there is nothing to divide by, so no percentage comes before the final 100.
    check_with(sim::manifest_json("4.1.17", file_url("/app"), sha256_hex(body), 0));
    percents.clear();
    ui().invoke_download_update();
    ASSERT_TRUE(wait_for([&] { return ui().get_download_done(); }));
    EXPECT_EQ(percents, std::vector<int>{100}) << "size 0: no progress until the end";

    // Half the real length: 20000 received bytes of 10000 give 200, and the end of the download
    // then sets 100.
    check_with(sim::manifest_json("4.1.17", file_url("/app"), sha256_hex(body), 10000));
    // Still true from the first download; left so, the wait below would return at once.
    ui().set_download_done(false);
    percents.clear();
    ui().invoke_download_update();
    ASSERT_TRUE(wait_for([&] { return ui().get_download_done(); }));
    // Needed before the index below, since size() - 2 would wrap around for a list with fewer than
    // two entries.
    ASSERT_GE(percents.size(), 2u);
    EXPECT_EQ(percents[percents.size() - 2], 200) << "a longer body counts past 100";
    EXPECT_EQ(percents.back(), 100);
}

TEST_F(UpdateDownload, DigestMismatchKeepsNothingAndSaysWhy) {
    start();
    server->set_file("/app", File::serve("not the build"));
    // As long as a real digest, and the size of 13 matches "not the build", so the digest alone
    // makes this download fail.
    const std::string expected(64, 'f');
    check_with(sim::manifest_json("4.1.17", file_url("/app"), expected, 13));
    ui().invoke_download_update();
    ASSERT_TRUE(wait_for([&] { return !ui().get_update_error().isEmpty(); }));
    EXPECT_EQ(ui().get_update_error(), "Pobieranie nie powiodlo sie: Weryfikacja sumy kontrolnej nie powiodla sie");
    EXPECT_TRUE(log.contains("[WARN] DIAG: checksum mismatch — expected=" + expected + " computed=" +
                             sha256_hex("not the build") + " downloaded_bytes=13 expected_size=13"));
    // Neither name may exist: the partial file is removed and never gets the name under which an
    // install would look for it.
    EXPECT_FALSE(staged(dir / "tmp", "app_update.exe.tmp"));
    EXPECT_FALSE(staged(dir / "tmp", "app_update.exe"));
    EXPECT_FALSE(ui().get_download_done());
}

TEST_F(UpdateDownload, AuxiliaryFilesFirstAndRefusedPathsBeforeAnyRequest) {
    start();
    const std::string app = bytes(100), aux = "lang";
    server->set_file("/app", File::serve(app));
    server->set_file("/aux", File::serve(aux));
    // The JSON text a/b\\c.dll decodes to a/b\c.dll. Both kinds of separator become an underscore
    // in the flat staging name, which gives app_update_aux_a_b_c.dll.
    const std::string aux_entry = R"({"rel_path":"a/b\\c.dll","download_url":")" + file_url("/aux") +
                                  R"(","checksum_sha256":")" + sha256_hex(aux) + R"(","file_size_bytes":4})";
    check_with(sim::manifest_json("4.1.17", file_url("/app"), sha256_hex(app), 100, R"(, "files": [)" + aux_entry + "]"));
    ui().invoke_download_update();
    ASSERT_TRUE(wait_for([&] { return ui().get_download_done(); }));
    const auto staged_aux = staged(dir / "tmp", "app_update_aux_a_b_c.dll");
    ASSERT_TRUE(staged_aux);
    EXPECT_EQ(read_file(*staged_aux), aux);
    // The application comes last, so by the time it is requested the auxiliary file has already
    // been fetched.
    EXPECT_EQ(server->requested(), (std::vector<std::string>{"/manifest.json", "/aux", "/app"}));

    // Parent steps, absolute paths, a drive letter, an empty piece, single dots and an empty path
    // are all refused. The one with backslashes is a\\..\\b in the JSON and a\..\b once decoded,
    // so the backslash counts as a separator here too.
    for (const std::string bad : {"../evil.dll", "/etc/x", "c:/x", "a//b", "./a", "a/./b", "a\\\\..\\\\b", ""}) {
        // The bad entry stands behind a good one. No request may go out even for the good one, so
        // the whole list has to be checked before the first download.
        const std::string entry = R"({"rel_path":")" + bad + R"(","download_url":")" + file_url("/aux") +
                                  R"(","checksum_sha256":")" + sha256_hex(aux) + R"(","file_size_bytes":4})";
        check_with(sim::manifest_json("4.1.17", file_url("/app"), sha256_hex(app), 100,
                                      R"(, "files": [)" + aux_entry + "," + entry + "]"));
        // Taken after the check, because the check itself requests the manifest.
        const auto requests = server->requested().size();
        // The text from the round before would end the wait below at once.
        ui().set_update_error({});
        ui().invoke_download_update();
        ASSERT_TRUE(wait_for([&] { return !ui().get_update_error().isEmpty(); })) << bad;
        std::string shown_path = bad;
        // Turns each doubled backslash of the JSON text into the single one shown to the user.
        // After the erase one backslash stays at this position, so the search goes on one further.
        for (std::size_t at = shown_path.find("\\\\"); at != std::string::npos; at = shown_path.find("\\\\", at + 1))
            shown_path.erase(at, 1);
        EXPECT_EQ(ui().get_update_error().toStdString(),
                  "Pobieranie pliku " + shown_path + " nie powiodlo sie: niedozwolona sciezka");
        EXPECT_TRUE(log.contains("[ERROR] Pobieranie pliku " + shown_path + " nie powiodlo sie: niedozwolona sciezka"));
        EXPECT_EQ(server->requested().size(), requests) << bad << ": no request at all";
    }
}

TEST_F(UpdateDownload, CancelOnAStalledBodyAndAStallThatEndsByItself) {
    start();
    const std::string body = bytes(40000);
    // The server stops after 16384 of 40000 bytes, so the display gets no further than 40 percent
    // and the download cannot end on its own before the cancel.
    server->set_file("/app", File::stalled(body, 16384));
    check_with(sim::manifest_json("4.1.17", file_url("/app"), sha256_hex(body), 40000));
    ui().set_close_pending(true);
    ui().invoke_download_update();
    // A percentage above zero proves that part of the body has arrived, so the cancel hits a
    // running download and not one still waiting to start.
    ASSERT_TRUE(wait_for([&] { return ui().get_download_percent() > 0; }));
    ASSERT_TRUE(staged(dir / "tmp", "app_update.exe.tmp"));
    ui().invoke_cancel_download();
    EXPECT_TRUE(worker.cancel_flag->load()) << "the flag is set before the command is read";
    ASSERT_TRUE(wait_for([&] { return !ui().get_downloading() && ui().get_download_percent() == 0; }));
    // The next checks are about things that must not happen, and would pass too early if the
    // thread still had the cancel command ahead of it.
    ASSERT_TRUE(update_caught_up());
    EXPECT_EQ(ui().get_update_error(), "") << "a cancel opens no failure";
    EXPECT_FALSE(ui().get_download_done());
    EXPECT_FALSE(ui().get_close_pending()) << "a cancelled download ends the install on closing";
    EXPECT_FALSE(staged(dir / "tmp", "app_update.exe.tmp"));

    // Without a cancel the stalled body ends the download after the stall limit.
    ui().invoke_download_update();
    // Longer than the default wait, as the download first has to run into the stall limit. The
    // manifest is still the one from the first check, so no new check is needed.
    ASSERT_TRUE(wait_for([&] { return !ui().get_update_error().isEmpty(); }, 15000));
    EXPECT_EQ(ui().get_update_error(), "Pobieranie nie powiodlo sie: error decoding response body");
}

TEST_F(UpdateDownload, CancelWhileTheBodyArrivesAndCommandsQueuedBehindRunAfterIt) {
    start();
    const std::string body = bytes(200000);
    // The body arrives slowly, which leaves time to queue commands and cancel before it is
    // complete.
    server->set_file("/app", File::trickled(body));
    check_with(sim::manifest_json("4.1.17", file_url("/app"), sha256_hex(body), 200000,
                                  R"(, "firmware": {"k512w": {"version":9,"download_url":"","checksum_sha256":"","file_size_bytes":0,"release_notes":""}})"));
    ui().invoke_download_update();
    // The last number is compared with version 9 of the manifest: 5 is older and gets an offer,
    // while 9 in the next command is already current.
    send(update::command::CheckFirmware{"AA:00:00:00:00:01", 512, 5});
    send(update::command::CheckFirmware{"AA:00:00:00:00:02", 512, 9});
    ASSERT_TRUE(wait_for([&] { return ui().get_download_percent() >= 5; }));
    EXPECT_FALSE(log.contains("Sprawdzanie dostępności")) << "the checks wait behind the download";
    // Any cancel command would stand behind both checks in the channel, so it is the shared flag
    // that stops the download here.
    ui().invoke_cancel_download();
    // This line comes from the second check, so by now the download has ended and both checks have
    // been taken up.
    ASSERT_TRUE(wait_for([&] { return log.contains("Firmware AA:00:00:00:00:02 jest aktualne"); }));
    EXPECT_LT(ui().get_download_percent(), 100);
    EXPECT_EQ(ui().get_update_error(), "");
    EXPECT_FALSE(ui().get_download_done());
    EXPECT_FALSE(staged(dir / "tmp", "app_update.exe.tmp"));
    // One copy for both searches, as iterators can only be compared when they belong to the same
    // container.
    const auto entries = log.entries();
    const auto first = std::find_if(entries.begin(), entries.end(), [](const std::string& e) {
        return e.find("Aktualizacja dostępna dla AA:00:00:00:00:01") != std::string::npos;
    });
    const auto second = std::find_if(entries.begin(), entries.end(), [](const std::string& e) {
        return e.find("Sprawdzanie dostępności aktualizacji firmware dla AA:00:00:00:00:02") != std::string::npos;
    });
    // If the first line were missing, the search would return end(), which is not before anything,
    // and the check would fail.
    EXPECT_TRUE(first < second) << "in the order they were sent";
}

TEST_F(UpdateDownload, CommandsThatFindNothingToWorkOnAreDropped) {
    start();
    // A marker: a download that began or a reset of the display would replace the 7.
    ui().set_download_percent(7);
    ui().invoke_download_update();  // no manifest yet
    send(update::command::ApplyUpdate{});  // nothing downloaded
    const std::string body = bytes(10);
    server->set_file("/app", File::serve(body));
    // Also works as a barrier. The two commands were sent earlier and the thread keeps their
    // order, so once this check has ended both have been handled.
    check_with(sim::manifest_json("4.1.17", file_url("/app"), sha256_hex(body), 10));
    EXPECT_EQ(ui().get_download_percent(), 7) << "the download display stays";
    EXPECT_EQ(server->requested(), std::vector<std::string>{"/manifest.json"});
    EXPECT_TRUE(recorded([&] { return started.empty(); }));

    ui().invoke_download_update();
    ASSERT_TRUE(wait_for([&] { return ui().get_download_done(); }));
    // The download is already complete, so there is nothing to stop; the cancel must still forget
    // the staged build and set the percentage back to 0.
    ui().invoke_cancel_download();
    send(update::command::ApplyUpdate{});
    ASSERT_TRUE(wait_for([&] { return ui().get_download_percent() == 0; }));
    // Again the barrier: the install command sent before it has been handled when this returns, so
    // an empty list means it was dropped.
    check_with(sim::manifest_json("4.1.17", file_url("/app"), sha256_hex(body), 10));
    EXPECT_TRUE(recorded([&] { return started.empty(); })) << "a cancel forgets the finished download";
}

TEST_F(UpdateDownload, InstallOnClosingStartsTheUpdaterWithItsArguments) {
    // The install needs this folder to exist and be writable, and the rig only names it.
    fs::create_directories(dir / "install");
    start();
    const std::string app = bytes(50), aux = "{}";
    server->set_file("/app", File::serve(app));
    server->set_file("/aux", File::serve(aux));
    // Here the file entry is an array instead of an object: path, address, digest and size are
    // taken by position, the size being 2 for "{}".
    check_with(sim::manifest_json("4.1.17", file_url("/app"), sha256_hex(app), 50,
                                  R"(, "files": [["lang/en.json",")" + file_url("/aux") + R"(",")" + sha256_hex(aux) + R"(",2]])"));

    // Makes the launcher fail. The comma and the 0 only give the lambda a simple value to return.
    recorded([&] { return start_error = "No such file or directory", 0; });
    // With this set the end of the download starts the install by itself, so no further call is
    // made before the launcher runs.
    ui().set_close_pending(true);
    ui().invoke_download_update();
    ASSERT_TRUE(wait_for([&] { return recorded([&] { return started.size(); }) == 1; }));
    EXPECT_FALSE(ui().get_close_pending());
    // The error is logged after the launcher has returned, so waiting for it keeps the exit count
    // below from being read too early.
    ASSERT_TRUE(wait_for([&] { return log.contains("[ERROR] Failed to apply elevated update: No such file or directory"); }));
    EXPECT_EQ(recorded([&] { return exits; }), 0);

    recorded([&] { return start_error.reset(), 0; });
    // Nothing is downloaded again: a failed launch keeps the staged files, and the second attempt
    // uses them.
    ui().invoke_download_finished();  // a second try
    ASSERT_TRUE(wait_for([&] { return recorded([&] { return exits; }) == 1; }));
    ASSERT_EQ(started.size(), 2u);
    const auto staged_app = staged(dir / "tmp", "app_update.exe");
    const auto staged_aux = staged(dir / "tmp", "app_update_aux_lang_en.json");
    ASSERT_TRUE(staged_app && staged_aux);
    EXPECT_EQ(started[1].program, dir / "install" / "quorv-updater");
    // The order is a contract with the updater: process id, installed program, staged program and
    // its digest, then three arguments for each auxiliary file, namely its path in the install
    // folder, its staged path and its digest.
    EXPECT_EQ(started[1].args, (std::vector<std::string>{std::to_string(::getpid()), (dir / "install" / "quorv").string(),
                                                         staged_app->string(), sha256_hex(app), "lang/en.json",
                                                         staged_aux->string(), sha256_hex(aux)}));
}

TEST_F(UpdateDownload, AnInstallFolderThatCannotBeWrittenIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    fs::create_directories(dir / "install");
    // Read and search without write: the folder can still be looked into, but no file can be put
    // there.
    fs::permissions(dir / "install", fs::perms::owner_read | fs::perms::owner_exec);
    start();
    const std::string app = bytes(5);
    server->set_file("/app", File::serve(app));
    check_with(sim::manifest_json("4.1.17", file_url("/app"), sha256_hex(app), 5));
    ui().invoke_download_update();
    ASSERT_TRUE(wait_for([&] { return ui().get_download_done(); }));
    ui().invoke_download_finished();
    ASSERT_TRUE(wait_for([&] { return log.contains("[ERROR] Failed to apply elevated update: install folder not writable: " +
                                                   (dir / "install").string()); }));
    // The refusal comes before the launcher is asked, so the running program does not end for an
    // install that cannot work.
    EXPECT_TRUE(recorded([&] { return started.empty(); }));
    // Gives the write permission back, without which the contents of the folder could not be
    // removed.
    fs::permissions(dir / "install", fs::perms::owner_all);
}

}  // namespace
}  // namespace quorv::test
