// The event download popups in the real window: their title, the running and finished lines,
// the close button that acts only once the download is over, and one failure popup at a time.
#include "shell_fixture.h"
#include "support/quick_driver.h"
#include "support/told_not_stored.h"

namespace quorv::test {
namespace {

class FetchPopups : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The base SetUp comes first because the driver needs the window of the app.
        driver.set_window(app().window());
    }
    QString text_of(const char* name) const {
        QQuickItem* line = driver.named(name);
        return line ? line->property("text").toString() : QString("<none>");
    }
    QString title_of(const QString& popup_name) const {
        QObject* shown = popup(popup_name);
        return shown ? shown->property("title").toString() : QString("<none>");
    }
    QuickDriver driver;
};

TEST_F(FetchPopups, TitleNamesSeveralRecordersTheRecorderOrThePopup) {
    struct Case {
        bool several;
        QString device;
        QString progress;
        QString failure;
    };
    // The first row sets a recorder text as well, which shows that the flag for several recorders
    // wins over the name. With neither, each popup falls back to a title of its own, and that is
    // the one row where the two titles differ.
    const std::vector<Case> cases{
        {true, "K513W (Hala A)", "Wiele rejestratorów", "Wiele rejestratorów"},
        {false, "K513W (Hala A)", "Rejestrator K513W (Hala A)", "Rejestrator K513W (Hala A)"},
        {false, "", "Pobieranie zdarzeń", "Pobieranie zdarzeń zakończone niepowodzeniem"},
    };
    // False says that no recorder is left, so the failure shown below ends the run instead of
    // passing on to another recorder.
    app().on_fetch_step([] { return false; });
    for (const Case& c : cases) {
        app().set_fetch_several_devices(c.several);
        app().set_fetch_device_text(c.device);
        app().invoke_show_fetch_events();
        settle();
        EXPECT_EQ(title_of("FetchEventsPopup"), c.progress);
        app().invoke_show_fetch_failed();
        settle();
        EXPECT_EQ(title_of("FetchFailedPopup"), c.failure);
    }
}

TEST_F(FetchPopups, RunningThenFinishedAndClosableOnlyWhenOver) {
    app().invoke_show_fetch_events();
    app().set_fetched_events_count(12);
    settle();
    QObject* progress = popup("FetchEventsPopup");
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->property("width").toReal(), 420);
    EXPECT_EQ(text_of("notice_line"), "Nie odłączaj urządzenia od komputera...");
    app().set_fetch_over_network(true);
    settle();
    EXPECT_EQ(text_of("notice_line"), "Nie odłączaj urządzenia!") << "a recorder on the network";
    EXPECT_EQ(text_of("count_line"), "Pobrano 12 zdarzeń");
    QQuickItem* close = driver.named("close_button");
    ASSERT_TRUE(close);
    EXPECT_EQ(close->width(), 160);
    EXPECT_EQ(close->height(), 30);
    // Half opacity is the look of the button while it does not act. It turns to 1 once the run is
    // finished.
    EXPECT_EQ(close->opacity(), 0.5);
    // Title 14 + 30, the 8.9 px spacer and the spacing: the layout puts the line on the pixel grid.
    auto* card = qobject_cast<QQuickItem*>(progress->property("contentItem").value<QObject*>());
    EXPECT_NEAR(driver.item("notice_line")->mapToItem(card, QPointF()).y(), 72.9, 0.5);
    // All three ways of closing are tried before the events are processed, and the single check
    // after settle covers them together.
    driver.click(close);
    driver.key(Qt::Key_Escape);
    driver.key(Qt::Key_Return);
    settle();
    EXPECT_EQ(open_popups(), QStringList{"FetchEventsPopup"}) << "neither a click nor a key closes it while running";

    // The counts are in place before the flag that switches the popup to its finished lines, as in
    // a real run where the totals come with the last step.
    app().set_fetched_events_count(57);
    app().set_fetched_devices_count(3);
    app().set_fetch_finished(true);
    settle();
    EXPECT_EQ(text_of("done_title"), "Pobieranie zdarzeń zakończone");
    EXPECT_EQ(text_of("summary_line"), "Pobrano 57 zdarzeń z 3 rejestratorów.");
    // The notice leaves the popup at the end, while the button stays the same item: the pointer
    // taken during the run is still used for the opacity and the click.
    EXPECT_EQ(driver.named("notice_line"), nullptr);
    EXPECT_EQ(close->opacity(), 1);
    driver.key(Qt::Key_Escape);
    settle();
    EXPECT_EQ(open_popups(), QStringList{"FetchEventsPopup"}) << "no key handling";
    driver.click(close);
    settle();
    EXPECT_TRUE(open_popups().isEmpty());
}

// A run that stored some recorder's events ends in its summary, which also tells the download the
// database did not store, each with its own reason; nothing waits behind it.
TEST_F(FetchPopups, TheSummaryTellsTheDownloadTheDatabaseDidNotStore) {
    // The first call answers true, as if another recorder were waiting. The next one sets the
    // totals and answers false, which ends the run.
    int steps = 0;
    app().on_fetch_step([this, &steps] {
        if (++steps == 1) return true;  // the run goes on to the next recorder
        app().set_fetched_events_count(6);
        app().set_fetched_devices_count(1);
        return false;
    });
    // A first run with everything stored serves as the measure: it has none of the extra lines,
    // and its height is kept to compare with the second run.
    app().invoke_show_fetch_events();
    app().set_fetched_events_count(6);
    app().set_fetched_devices_count(1);
    app().set_fetch_finished(true);
    settle();
    EXPECT_EQ(driver.named("summary_not_stored_title"), nullptr) << "all stored: the summary alone";
    EXPECT_EQ(driver.named("summary_not_stored_0"), nullptr);
    const qreal all_stored = popup("FetchEventsPopup")->property("height").toReal();

    app().invoke_show_fetch_events();
    // Each report carries what was not stored and the reason for it. The two reasons differ, so
    // the lines below show that each stays with its own download.
    app().invoke_events_not_stored("Zdarzenia pobrane z rejestratora K513W (Hala A) — pozostały w jego pamięci",
                                   "Baza danych jest używana przez inny program. Spróbuj ponownie.", false);
    app().invoke_events_not_stored("Zdarzenia pobrane z rejestratora K512W (Brama) — pozostały w jego pamięci",
                                   "Baza danych zgłosiła błąd: disk I/O error", false);
    settle();
    // The reports open no popup of their own while the summary is there to carry them.
    EXPECT_EQ(open_popups(), QStringList{"FetchEventsPopup"});
    EXPECT_EQ(text_of("summary_line"), "Pobrano 6 zdarzeń z 1 rejestratorów.");
    EXPECT_EQ(text_of("summary_not_stored_title"), "Nie zapisano w bazie danych");
    QObject* summary = popup("FetchEventsPopup");
    ASSERT_TRUE(summary);
    // The helper gives one string per download, what was lost and why, joined by a bar, in the
    // order of the reports.
    EXPECT_EQ(told_not_stored(summary, "summary_not_stored_"),
              (QStringList{"Zdarzenia pobrane z rejestratora K513W (Hala A) — pozostały w jego pamięci|"
                           "Baza danych jest używana przez inny program. Spróbuj ponownie.",
                           "Zdarzenia pobrane z rejestratora K512W (Brama) — pozostały w jego pamięci|"
                           "Baza danych zgłosiła błąd: disk I/O error"}));
    EXPECT_GT(summary->property("height").toReal(), all_stored + 30) << "the lines take their room";
    QQuickItem* close = driver.named("close_button");
    ASSERT_TRUE(close);
    // The button and the lines may have different parents, so both positions are mapped to the
    // card before they are compared. The button has to lie below the last line.
    auto* card = qobject_cast<QQuickItem*>(summary->property("contentItem").value<QObject*>());
    EXPECT_GT(close->mapToItem(card, QPointF()).y(),
              driver.item("summary_not_stored_1")->mapToItem(card, QPointF()).y());
    driver.click(close);
    settle();
    EXPECT_TRUE(open_popups().isEmpty()) << "the popup of the changes not stored does not follow";
}

TEST_F(FetchPopups, FailurePopupReplacesTheProgressAndTwoFailuresLeaveOne) {
    app().on_fetch_step([] { return false; });
    app().invoke_show_fetch_events();
    settle();
    app().invoke_show_fetch_failed();
    // The second failure comes before the event loop had a turn, so the first popup may still be
    // on its way. It must not stack another one on top.
    app().invoke_show_fetch_failed();
    settle();
    EXPECT_EQ(open_popups(), QStringList{"FetchFailedPopup"});
    QObject* failed = popup("FetchFailedPopup");
    ASSERT_TRUE(failed);
    const qreal height = failed->property("height").toReal();
    // The popup is 210 high unless the window leaves less than that after a margin of 40: a window
    // 240 high would give 200.
    EXPECT_EQ(height, std::min(210.0, app().window()->height() - 40.0));
    EXPECT_EQ(text_of("failed_line"), "Pobranie zdarzeń nie powiodło się");
    EXPECT_EQ(text_of("reason_line"), "Utrata połączenia z urządzeniem");
    QQuickItem* close = driver.named("close_button");
    ASSERT_TRUE(close);
    EXPECT_EQ(close->size(), QSizeF(160, 36));
    // The button is placed from the bottom edge. Of the 59.12 its own height takes 36, which
    // leaves 23.12 below it, also when a low window makes the popup shorter.
    EXPECT_NEAR(close->y(), height - 59.12, 1e-9);
    // 130 on either side of a button 160 wide makes 420, the width of the progress popup.
    EXPECT_EQ(close->x(), 130);
    driver.key(Qt::Key_Escape);
    settle();
    EXPECT_EQ(open_popups(), QStringList{"FetchFailedPopup"});
    driver.click(close);
    settle();
    EXPECT_TRUE(open_popups().isEmpty());
}

}  // namespace
}  // namespace quorv::test
