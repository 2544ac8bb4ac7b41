// The popups of the real program (its start-up wiring, window and threads) as a person meets them:
// the start-up until the first frame, then a synthesized click (or, for the popup host, a tag
// read) until the first frame swapped with the popup shown, for the first opening in the process
// and the openings after it, on 100,000 and 500,000 events. Each first opening is measured in a
// fresh process: the program runs itself once per popup, size and round, for a user of its own.
// Each start-up also times the window's first frame to the workers and to the tags shown (goal
// <= 1000 ms, beside the floor: a bare SELECT of the workers and of the tags of the same file).
// Run: ./build/bench/bench_popups [rounds]   (QT_QPA_PLATFORM=xcb under Xvfb for the GL renderer)
#include "../db/bench_data.h"
#include "../support/bare_select.h"
#include "../support/floor.h"
#include "app/startup_wiring.h"
#include "app/version.h"
#include "common/log.h"
#include "contract/app_window.h"
#include "contract/qt_text.h"
#include "db/open_database.h"
#include "db/schema.h"
#include "support/quick_driver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

Q_IMPORT_QML_PLUGIN(QuorvPlugin)

namespace quorv {
namespace {

constexpr int kLaterOpenings = 5;
constexpr int kSizes[] = {100000, 500000};
// How long a person looks at the window's data before the first click.
constexpr int kLookMs = 1500;

double ms_since(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

// One process: the program for a user of its own (HOME in a temporary folder, holding a copy of
// the seeded database), its start-up and one popup's openings. The threads are not joined: the
// process ends after its figures.
class PopupRun : public test::QuickDriver {
public:
    explicit PopupRun(const std::filesystem::path& database) {
        if (!home_.isValid()) throw std::runtime_error("no temporary folder");
        const std::filesystem::path home = home_.path().toStdString();
        const std::filesystem::path documents = home / "Documents";
        std::filesystem::create_directories(documents / "Brannomark");
        std::filesystem::copy_file(database, db::database_path(documents));
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        ::setenv("QUORV_UPDATE_URL", "https://127.0.0.1:9", 1);
        // The program's language files and contact data are beside the program, one folder up.
        std::filesystem::current_path(QCoreApplication::applicationDirPath().toStdString() + "/..");
    }

    // From the window's creation to its first frame, as the program starts it.
    double start_up() {
        QElapsedTimer timer;
        timer.start();
        std::string error;
        app_ = AppWindow::create(error);
        if (!app_) throw std::runtime_error(error);
        app_->set_app_version(to_qstring(app::app_version));
        wiring_ = app::wire_startup(*app_);
        set_window(app_->window());
        const double frame = until_frame(timer, [] { return true; }, [&] { app::show_main_window(*app_, *wiring_); });
        first_frame_.start();
        return frame;
    }
    // From the first frame until the workers, and the tags, are shown (-1 until then).
    double workers_shown_ms() const { return workers_shown_ms_; }
    double tags_shown_ms() const { return tags_shown_ms_; }

    // Waits until the tags are shown, then lets the person look for kLookMs; returns the longest
    // stretch the UI thread was busy from now on.
    double look_at_window() {
        double longest = 0;
        measure_stalls(longest, [&](QEventLoop& loop) {
            wait_for_tags(loop);
            QTimer::singleShot(kLookMs, &loop, &QEventLoop::quit);
            loop.exec();
        });
        return longest;
    }
    void pause(int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    void go_to(Page page) {
        app_->set_current_page(static_cast<int>(page));
        pause(300);
    }
    void select_tag(const std::string& tag) {
        const auto& rows = app_->global<UiTags>().get_visible_tags().rows();
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.tag == tag; });
        if (row == rows.end()) throw std::runtime_error("no tag " + tag);
        app_->global<UiTags>().set_selected_tag_index(static_cast<int>(row - rows.begin()));
        pause(100);
    }

    // From `act` until the first frame swapped with the popup of that title shown; then Escape
    // closes it.
    double open_and_close(const QString& title, const std::function<void()>& act) {
        QElapsedTimer timer;
        timer.start();
        const double opened = until_frame(timer, [&] { return shown_title(title); }, act);
        key(Qt::Key_Escape);
        while (shown_title(title)) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        pause(200);
        return opened;
    }

    AppWindow& app() { return *app_; }
    void remove_home() { home_.remove(); }

private:
    void wait_for_tags(QEventLoop& loop) {
        const auto shown = [&] {
            if (workers_shown_ms_ < 0 && app_->global<UiWorkers>().get_visible_workers().size() == bench::kWorkers)
                workers_shown_ms_ = ms_since(first_frame_);
            if (app_->global<UiTags>().get_visible_tags().size() != bench::kTags + 2) return false;
            if (tags_shown_ms_ < 0) tags_shown_ms_ = ms_since(first_frame_);
            return workers_shown_ms_ >= 0;
        };
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (shown()) loop.quit();
        });
        poll.start(5);
        if (!shown()) loop.exec();
    }
    // Runs `body` with a 1 ms timer noting the longest gap between its ticks.
    static void measure_stalls(double& longest, const std::function<void(QEventLoop&)>& body) {
        QElapsedTimer clock;
        clock.start();
        double last = 0;
        QTimer tick;
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const double now = ms_since(clock);
            longest = std::max(longest, now - last);
            last = now;
        });
        tick.start();
        QEventLoop loop;
        body(loop);
    }
    bool shown_title(const QString& title) const {
        for (QObject* o : of_type("PopupTitle")) {
            auto* item = qobject_cast<QQuickItem*>(o);
            if (item->isVisible() && item->property("title").toString() == title) return true;
        }
        return false;
    }
    // Runs `act`, then the event loop until a frame is swapped while `shown` holds.
    double until_frame(const QElapsedTimer& timer, const std::function<bool()>& shown, const std::function<void()>& act) {
        QEventLoop loop;
        double at = -1;
        const auto on_frame = QObject::connect(app_->window(), &QQuickWindow::frameSwapped, &loop, [&] {
            if (at < 0 && shown()) {
                at = ms_since(timer);
                loop.quit();
            }
        });
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        act();
        if (at < 0) loop.exec();
        QObject::disconnect(on_frame);
        if (at < 0) throw std::runtime_error("no frame with the popup");
        return at;
    }

    QTemporaryDir home_;
    QElapsedTimer first_frame_;
    double workers_shown_ms_ = -1;
    double tags_shown_ms_ = -1;
    std::unique_ptr<AppWindow> app_;
    std::unique_ptr<app::StartupWiring> wiring_;
};

struct Scenario {
    const char* name;
    const char* caption;
    QString title;
    // Brings the window to the state before the opening; returns the opening act.
    std::function<std::function<void()>(PopupRun&)> prepare;
};

std::vector<Scenario> scenarios() {
    return {
        {"add_worker", "workers page, \"Dodaj\" -> \"Dodaj pracownika\"", "Dodaj pracownika",
         [](PopupRun& run) -> std::function<void()> {
             run.go_to(Page::Workers);
             return [&run] { run.click(run.named("add_button")); };
         }},
        {"assign_tag", "tags page, \"Przypisz\" -> \"Przypisz znacznik\"", "Przypisz znacznik",
         [](PopupRun& run) -> std::function<void()> {
             run.go_to(Page::Tags);
             run.select_tag("00000000A1");
             return [&run] { run.click(run.named("assign_button")); };
         }},
        {"delete_tag", "tags page, \"Usuń\" -> \"Usuń znacznik\" (database worker asked)", "Usuń znacznik",
         [](PopupRun& run) -> std::function<void()> {
             run.go_to(Page::Tags);
             run.select_tag("00000000B2");
             return [&run] { run.click(run.named("delete_button")); };
         }},
        {"new_tag", "popup host, a tag read -> \"Wykryto nowy RFID\"", "Wykryto nowy RFID",
         [](PopupRun& run) -> std::function<void()> {
             return [&run] { run.app().invoke_show_new_tag("00000000C3", ""); };
         }},
    };
}

// The child: one scenario on a copy of `database`; prints "start stall workers tags first later..." in ms.
int run_one(const std::string& name, const std::filesystem::path& database) {
    for (const Scenario& scenario : scenarios()) {
        if (name != scenario.name) continue;
        PopupRun run(database);
        const double start = run.start_up();
        const double stall = run.look_at_window();
        const auto act = scenario.prepare(run);
        std::printf("%.1f %.1f %.1f %.1f", start, stall, run.workers_shown_ms(), run.tags_shown_ms());
        for (int i = 0; i <= kLaterOpenings; ++i) std::printf(" %.1f", run.open_and_close(scenario.title, act));
        std::printf("\n");
        std::fflush(stdout);
        run.remove_home();
        std::_Exit(0);
    }
    std::fprintf(stderr, "unknown popup %s\n", name.c_str());
    return 2;
}

// The caption padded to the table's first column (by characters, not bytes).
void print_caption(const char* caption) {
    std::printf("%s", qUtf8Printable(QString::fromUtf8(caption).leftJustified(64)));
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The bench data of `events` events, and tag A1 free and B2 assigned without events.
void seed(const std::filesystem::path& documents, int events) {
    std::filesystem::create_directories(documents / "Brannomark");
    auto conn = db::open_database(db::database_path(documents));
    if (!conn || !conn->exec(bench::bench_data_sql(events) +
                             "INSERT INTO cards(token, worker_id) VALUES ('00000000A1', NULL), ('00000000B2', 1);"))
        throw std::runtime_error("seed failed");
}

struct Figures {
    std::vector<double> starts, stalls, workers, tags, firsts, laters;
};

// The floor of the workers and tags shown: a bare SELECT of the workers and of the tags.
double workers_and_tags_floor_ms(const std::filesystem::path& database) {
    sqlite3* conn = nullptr;
    sqlite3_open_v2(database.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr);
    const double floor = bench::fastest_seconds([conn] {
        bench::bare_select(conn, "SELECT * FROM workers");
        bench::bare_select(conn, "SELECT * FROM cards");
    });
    sqlite3_close(conn);
    return floor * 1e3;
}

// One child run; false when it failed.
bool run_child(const QString& self, const Scenario& scenario, const std::filesystem::path& database, Figures& out) {
    QProcess child;
    child.start(self, {QStringLiteral("--popup"), QString::fromUtf8(scenario.name), QString::fromStdString(database.string())});
    if (!child.waitForFinished(180000) || child.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", scenario.name, child.readAllStandardError().constData());
        return false;
    }
    const QStringList figures = QString::fromUtf8(child.readAllStandardOutput()).simplified().split(' ');
    if (figures.size() != 5 + kLaterOpenings) {
        std::fprintf(stderr, "%s printed no figures\n", scenario.name);
        return false;
    }
    out.starts.push_back(figures[0].toDouble());
    out.stalls.push_back(figures[1].toDouble());
    out.workers.push_back(figures[2].toDouble());
    out.tags.push_back(figures[3].toDouble());
    out.firsts.push_back(figures[4].toDouble());
    for (int i = 5; i < figures.size(); ++i) out.laters.push_back(figures[i].toDouble());
    return true;
}

// The parent: every scenario `rounds` times per size in fresh processes, then the table.
int run_all(const QString& self, int rounds) {
    QTemporaryDir folder;
    print_caption("from the click to the first frame showing the popup, ms");
    for (int events : kSizes) std::printf("  %7d events", events);
    std::printf("\n");
    print_caption("");
    for (std::size_t size = 0; size < std::size(kSizes); ++size) std::printf("   first  later");
    std::printf("\n");
    std::vector<Figures> totals(std::size(kSizes));
    std::vector<std::filesystem::path> databases;
    for (int events : kSizes) {
        const std::filesystem::path documents = folder.path().toStdString() + "/" + std::to_string(events);
        seed(documents, events);
        databases.push_back(db::database_path(documents));
    }
    for (const Scenario& scenario : scenarios()) {
        print_caption(scenario.caption);
        for (std::size_t size = 0; size < databases.size(); ++size) {
            Figures figures;
            for (int round = 0; round < rounds; ++round)
                if (!run_child(self, scenario, databases[size], figures)) return 1;
            std::printf("  %6.0f %6.0f", median(figures.firsts), median(figures.laters));
            for (double s : figures.starts) totals[size].starts.push_back(s);
            for (double s : figures.stalls) totals[size].stalls.push_back(s);
            for (double s : figures.workers) totals[size].workers.push_back(s);
            for (double s : figures.tags) totals[size].tags.push_back(s);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    for (std::size_t size = 0; size < databases.size(); ++size)
        std::printf("start-up, %d events: window created -> first frame %.0f ms; the UI thread's longest stall from "
                    "then until %d ms after the tags are shown %.0f ms\n",
                    kSizes[size], median(totals[size].starts), kLookMs, median(totals[size].stalls));
    for (std::size_t size = 0; size < databases.size(); ++size) {
        const auto spread = [](std::vector<double> v) {
            return v.empty() ? 0 : *std::max_element(v.begin(), v.end()) - *std::min_element(v.begin(), v.end());
        };
        const double floor = workers_and_tags_floor_ms(databases[size]);
        std::printf("start-up, %d events: first frame -> workers shown %.0f ms, tags shown %.0f ms (spread %.0f, %.0f); "
                    "floor_ms %.2f (bare SELECT of the workers and tags), x_floor %.0f\n",
                    kSizes[size], median(totals[size].workers), median(totals[size].tags), spread(totals[size].workers),
                    spread(totals[size].tags), floor, median(totals[size].tags) / floor);
    }
    std::printf("goal: a first opening <= 150 ms from the click; the workers and tags shown <= 1000 ms from the first frame\n");
    std::printf("(medians of %d fresh processes per popup and size, %d later openings each; platform %s)\n", rounds,
                kLaterOpenings, qUtf8Printable(QGuiApplication::platformName()));
    return 0;
}

}  // namespace
}  // namespace quorv

int main(int argc, char** argv) {
    quorv::log::set_quiet(true);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    try {
        if (argc == 4 && std::string(argv[1]) == "--popup") return quorv::run_one(argv[2], argv[3]);
        return quorv::run_all(QCoreApplication::applicationFilePath(), argc == 2 ? std::max(1, std::atoi(argv[1])) : 5);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
