// The update popups in the real window, driven with the pointer and keys, against the real update
// thread and the HTTPS update server.
#include "unit/update/update_rig.h"

#include "controller/close_handlers.h"
#include "support/quick_driver.h"
#include "update/sha256.h"

#include <QJSValue>
#include <QQuickWindow>

namespace quorv::test {
namespace {

using update::sha256_hex;

// Joins the update rig with the pointer and key driver, so a test can click in the window and then
// look at the update state and the server's requests.
struct UpdatePopups : UpdateRig, QuickDriver {
    void SetUp() override {
        // The home directory and its variables are in place before the base set-up, so what that
        // creates already sees the test's own home. `dir` must therefore be ready before `SetUp`
        // runs.
        std::filesystem::create_directories(dir / "home" / "Documents" / "Brannomark");
        save_env("HOME", (dir / "home").string());
        save_env("XDG_CONFIG_HOME", (dir / "home" / ".config").string());
        std::filesystem::create_directories(dir / "install");
        UpdateRig::SetUp();
        controller::HandlerContext context;
        context.window = window.get();
        // The closing tests below depend on these handlers when they call `close()` on the window.
        controller::register_close_handlers(context);
        ui().set_app_version("4.1.16");  // as start-up sets it
        window->show();
        set_window(window->window());
        // Clicks and keys need a window that is on screen. A fatal failure in `SetUp` also keeps
        // the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(driven_window()));
        start();
        server->set_file("/app", File::serve(app_body));
        server->set_file("/dev", File::serve(app_body));
    }
    void TearDown() override {
        // The rig is taken down first, while the test's home is still set. Variables that did not
        // exist before are removed again rather than left empty.
        UpdateRig::TearDown();
        for (const auto& [name, value] : saved_env) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }
    // Remembers the old value and sets the new one. Save a name only once per test: a second save
    // would record the test's own value, and `TearDown` would restore that one last.
    void save_env(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        // The old value is copied before `setenv`, which may invalidate the pointer from `getenv`.
        saved_env.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name.c_str(), value.c_str(), 1);
    }

    // The offer of 4.1.17 with a development build; `sha` is the release build's digest.
    void offer(const std::string& sha) {
        // The development build has its correct digest here, so a wrong `sha` makes just the
        // release download fail. The section text starts with a comma because it is added after
        // other members.
        check_with(sim::manifest_json(
            "4.1.17", file_url("/app"), sha, app_body.size(),
            R"(, "app_debug": {"version":"4.1.17","download_url":")" + file_url("/dev") + R"(","checksum_sha256":")" +
                sha256_hex(app_body) + R"(","file_size_bytes":)" + std::to_string(app_body.size()) + R"(,"release_notes":""})"));
    }

    // Asks the popup host in QML for its open popups. The answer is a JavaScript array inside a
    // variant, so it is unwrapped through `QJSValue` before it becomes a string list.
    QStringList open_popups() const {
        QObject* host = driven_window()->findChild<QObject*>(QStringLiteral("popup_host"));
        QVariant names;
        QMetaObject::invokeMethod(host, "open_names", Q_RETURN_ARG(QVariant, names));
        return names.value<QJSValue>().toVariant().toStringList();
    }
    // Looks for an instance that is open, as one may exist while closed. Null means that none is
    // open.
    QObject* popup(const char* name) const {
        for (QObject* o : of_type(name))
            if (o->property("opened").toBool()) return o;
        return nullptr;
    }
    static void settle() { EXPECT_TRUE(queued_work_done()); }
    // Returns false for a missing option as well as for a hidden dot, so a test expecting false
    // should also make sure that the options are listed.
    bool dot_shown(const char* option) const {
        QQuickItem* row = named(option);
        if (!row) return false;
        for (QQuickItem* dot : row->findChildren<QQuickItem*>())
            if (dot->objectName() == "mark_dot") return dot->isVisible();
        return false;
    }
    // Escape, Enter and a click beside the popup change nothing.
    void poke_outside() const {
        key(Qt::Key_Escape);
        key(Qt::Key_Return);
        key(Qt::Key_Enter);
        click_at({8, 8});
        // Lets queued reactions run, so that a popup closed by the input is already gone when the
        // caller looks.
        settle();
    }
    std::string shown_text(const char* object) const {
        QQuickItem* item = named(object);
        // The marker keeps a missing item apart from one whose text is empty.
        return item ? item->property("text").toString().toStdString() : std::string("<none>");
    }

    const std::string app_body = std::string(20000, 'Q');
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_env;
};

TEST_F(UpdatePopups, VersionChoiceBeforeAndAfterACheck) {
    // Raising the counter is the request to open the popup, so it can be opened again later by
    // another step up.
    ui().set_version_open_tick(ui().get_version_open_tick() + 1);
    settle();
    ASSERT_TRUE(popup("UpdateVersionPopup"));
    EXPECT_TRUE(named("release_option") == nullptr) << "no build offered: the note only";
    QQuickItem* update_button = named("update_button");
    ASSERT_TRUE(update_button);
    // Half opacity marks the button as inactive; the click below must then leave the progress
    // counter alone.
    EXPECT_DOUBLE_EQ(update_button->opacity(), 0.5);
    const int ticks = ui().get_progress_open_tick();
    click(update_button);
    poke_outside();
    EXPECT_EQ(open_popups(), QStringList{"UpdateVersionPopup"});
    EXPECT_EQ(ui().get_progress_open_tick(), ticks);

    // A check that finds both builds turns the note into the list while the popup is open.
    offer(sha256_hex(app_body));
    settle();
    // The options are asserted to exist before the dots are read, which gives the false result for
    // the release option its meaning.
    ASSERT_TRUE(named("dev_option"));
    EXPECT_TRUE(dot_shown("dev_option")) << "the development build is the default";
    EXPECT_FALSE(dot_shown("release_option"));
    click(named("release_option"));
    settle();
    EXPECT_TRUE(dot_shown("release_option"));
    EXPECT_FALSE(dot_shown("dev_option"));

    // A change of language keeps the pick.
    window->global<UiTexts>().set_opt_version_release("Release");
    window->global<UiTexts>().set_opt_version_dev("Debug");
    settle();
    EXPECT_TRUE(dot_shown("release_option"));

    click(named("version_cancel_button"));
    settle();
    EXPECT_TRUE(open_popups().isEmpty());
    EXPECT_EQ(ui().get_progress_open_tick(), ticks) << "cancel starts nothing";

    // A fresh opening has nothing picked: "Aktualizuj" downloads the development build.
    ui().set_version_open_tick(ui().get_version_open_tick() + 1);
    settle();
    // The release pick was cancelled and must not carry over to this opening.
    EXPECT_TRUE(dot_shown("dev_option"));
    click(named("update_button"));
    ASSERT_TRUE(wait_for([&] { return popup("UpdateDonePopup") != nullptr; }));
    EXPECT_TRUE(ui().get_use_dev_build());
    // The last request shows which build was fetched, apart from what the flag in the window says.
    EXPECT_EQ(server->requested().back(), "/dev");
    EXPECT_EQ(open_popups(), QStringList{"UpdateDonePopup"});
    poke_outside();
    EXPECT_EQ(open_popups(), QStringList{"UpdateDonePopup"});
    click(named("close_button"));
    settle();
    EXPECT_TRUE(open_popups().isEmpty());
}

TEST_F(UpdatePopups, ProgressCancelAndFailure) {
    // Holding the transfer after 8192 of 20000 bytes, about 41 percent, keeps the download running
    // while the popup is examined and cancelled.
    server->set_file("/app", File::stalled(app_body, 8192));
    offer(sha256_hex(app_body));
    ui().set_version_open_tick(ui().get_version_open_tick() + 1);
    settle();
    click(named("release_option"));
    click(named("update_button"));
    ASSERT_TRUE(wait_for([&] { return ui().get_download_percent() > 0; }));
    settle();
    ASSERT_TRUE(popup("UpdateProgressPopup"));
    EXPECT_EQ(shown_text("old_version"), "4.1.16");
    EXPECT_EQ(shown_text("new_version"), "4.1.17");
    QQuickItem* bar = named("download_bar");
    ASSERT_TRUE(bar);
    // The bar runs from 0 to 1 and the state from 0 to 100, so 41 percent is 0.41 on the bar.
    EXPECT_NEAR(bar->property("value").toDouble(), ui().get_download_percent() / 100.0, 1e-9);
    EXPECT_GT(bar->property("value").toDouble(), 0.3);
    poke_outside();
    ASSERT_TRUE(popup("UpdateProgressPopup"));

    click(named("cancel_button"));
    ASSERT_TRUE(wait_for([&] { return !ui().get_downloading() && ui().get_download_percent() == 0; }));
    // A result popup could still be on its way when the percentage falls to 0, so the update
    // thread catches up before their absence is checked.
    ASSERT_TRUE(update_caught_up());
    EXPECT_TRUE(open_popups().isEmpty()) << "a cancel opens no result";

    // A digest that does not match: the failed popup with the reason.
    server->set_file("/app", File::serve(app_body));
    // 64 characters is the length of a SHA-256 digest in hex, so this one is well formed and
    // simply does not match the body served.
    offer(std::string(64, 'a'));
    ui().set_version_open_tick(ui().get_version_open_tick() + 1);
    settle();
    click(named("release_option"));
    click(named("update_button"));
    ASSERT_TRUE(wait_for([&] { return popup("UpdateFailedPopup") != nullptr; }));
    settle();
    EXPECT_EQ(open_popups(), QStringList{"UpdateFailedPopup"});
    EXPECT_EQ(shown_text("reason"), "Pobieranie nie powiodlo sie: Weryfikacja sumy kontrolnej nie powiodla sie");
    poke_outside();
    EXPECT_EQ(open_popups(), QStringList{"UpdateFailedPopup"});
    click(named("close_button"));
    settle();
    EXPECT_TRUE(open_popups().isEmpty());
    EXPECT_FALSE(ui().get_update_error().isEmpty()) << "closing changes no update state";
}

TEST_F(UpdatePopups, ClosingWithAPendingUpdateInstallsTheReleaseBuild) {
    window->global<UiSettings>().set_auto_update(true);
    offer(sha256_hex(app_body));
    // Without an offer, closing would have nothing to ask, and the steps below would fail for an
    // unrelated reason.
    ASSERT_TRUE(ui().get_update_available());
    ui().set_use_dev_build(true);  // an earlier choice does not count here

    driven_window()->close();
    settle();
    // The close request is held back: the window stays while the popup waits for an answer.
    EXPECT_TRUE(driven_window()->isVisible());
    ASSERT_TRUE(popup("CloseUpdatePopup"));
    EXPECT_EQ(shown_text("update_text"), "Dostępna jest nowsza wersja aplikacji (4.1.17)");
    poke_outside();
    ASSERT_TRUE(popup("CloseUpdatePopup"));

    click(named("install_button"));
    // The exit is recorded by the rig instead of ending the test process, and so is the updater's
    // start, which is read below.
    ASSERT_TRUE(wait_for([&] { return recorded([&] { return exits; }) == 1; }));
    EXPECT_FALSE(ui().get_use_dev_build());
    EXPECT_EQ(server->requested().back(), "/app") << "the release build";
    EXPECT_FALSE(ui().get_close_pending());
    const auto args = recorded([&] { return started.at(0).args; });
    // The count is asserted before the arguments are indexed.
    ASSERT_EQ(args.size(), 4u);
    // The updater gets this process's id, the installed program, the downloaded file and its
    // digest, in that order. The application runs inside the test, hence `getpid()`.
    EXPECT_EQ(args[0], std::to_string(::getpid()));
    EXPECT_EQ(args[1], (dir / "install" / "quorv").string());
    EXPECT_EQ(std::filesystem::path(args[2]).filename(), "app_update.exe");
    EXPECT_EQ(args[3], sha256_hex(app_body));
    EXPECT_EQ(recorded([&] { return started.at(0).program; }), dir / "install" / "quorv-updater");
}

TEST_F(UpdatePopups, ClosingWithoutInstallHidesTheWindow) {
    window->global<UiSettings>().set_auto_update(true);
    offer(sha256_hex(app_body));
    driven_window()->close();
    settle();
    ASSERT_TRUE(popup("CloseUpdatePopup"));
    click(named("close_without_install_button"));
    // The update thread catches up first, so a download started by mistake would already be among
    // the server's requests.
    ASSERT_TRUE(update_caught_up());
    EXPECT_FALSE(driven_window()->isVisible());
    // The one request is the manifest fetched by `offer`.
    EXPECT_EQ(server->requested(), std::vector<std::string>{"/manifest.json"}) << "nothing is downloaded";
}

}  // namespace
}  // namespace quorv::test
