// The popup host: fresh instance per opening, centred, modal, one at a time, and the
// conditions and stores of the show-callbacks.
#include "shell_fixture.h"
#include "contract/popup_names.h"
#include "support/log_capture.h"
#include "support/told_not_stored.h"

#include <QFile>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>

namespace quorv::test {
namespace {

using PopupsTest = ShellTest;

// Walks from the popup's own type up through its base types. The name is matched by prefix because
// the QML engine adds a suffix to the class names it generates, as in CardPopup_QMLTYPE_7, so an
// exact comparison would miss the card.
bool is_card(QObject* popup) {
    for (const QMetaObject* type = popup->metaObject(); type; type = type->superClass())
        if (QString(type->className()).startsWith("CardPopup")) return true;
    return false;
}

// Collects the non-empty "text" property of every QObject descendant and joins the values with
// '|', in the order findChildren gives. Objects without such a property return an invalid QVariant
// and are skipped. Tests may therefore look for one text, or for neighbours as "first|second".
// Visibility is not checked.
QString shown_texts(QObject* popup) {
    QStringList texts;
    for (auto* child : popup->findChildren<QObject*>()) {
        const QVariant text = child->property("text");
        if (text.isValid() && !text.toString().isEmpty()) texts << text.toString();
    }
    return texts.join('|');
}

// Opens the same popup twice with different codes. The first instance is held in a QPointer, which
// turns null when its object is destroyed, so the later check proves deletion and not just
// closing. A plain pointer would dangle there.
TEST_F(PopupsTest, EachOpeningIsAFreshCentredModalInstance) {
    app().invoke_show_wifi_result("INVALID_WIFI");
    settle();
    QPointer<QObject> first = popup("WifiResultPopup");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->property("modal").toBool());
    EXPECT_EQ(first->property("closePolicy").toInt(), 0) << "no automatic close";
    const double w = first->property("width").toDouble();
    const double h = first->property("height").toDouble();
    // The window is 1280 by 900, so a card 420 wide has to start at 640 - 210 = 430. Width and
    // height are read from the popup itself because its size depends on its content.
    EXPECT_DOUBLE_EQ(first->property("x").toDouble(), 1280 * 0.5 - w * 0.5);
    EXPECT_DOUBLE_EQ(first->property("y").toDouble(), 900 * 0.5 - h * 0.5);
    EXPECT_TRUE(shown_texts(first).contains("Niepoprawne dane sieci WiFi"));

    app().invoke_show_wifi_result("OK_WIFI_RESET");
    settle();
    QObject* second = popup("WifiResultPopup");
    EXPECT_FALSE(first) << "the earlier instance is gone";
    ASSERT_TRUE(second);
    EXPECT_TRUE(shown_texts(second).contains("Przywrócono fabryczną konfigurację Wi-Fi."));
    // The whole list of open names is compared, so a leftover popup of any other kind would fail
    // here too.
    EXPECT_EQ(open_popups(), QStringList{"WifiResultPopup"});

    // Its own button closes it.
    QMetaObject::invokeMethod(second, "close");
    settle();
    EXPECT_TRUE(open_popups().isEmpty());
}

// The new-tag popup waits for an answer, so the reports called meanwhile queue up behind it.
// Device clear comes first, Wi-Fi second, and the repeated device clear adds no third entry.
// Closing one popup at a time then brings out the queue in that order.
TEST_F(PopupsTest, AReportWaitsForTheAnswerPopupAndThenShowsInTurn) {
    int new_tag_done = 0;
    global<UiReadState>().on_new_tag_done([&] { ++new_tag_done; });
    app().invoke_show_new_tag("00AB12CD34", "");
    settle();
    EXPECT_EQ(open_popups(), QStringList{"NewTagPopup"});
    EXPECT_EQ(global<UiReadState>().get_new_tag_token(), "00AB12CD34");
    EXPECT_FALSE(app().get_refresh_timer_running());

    app().invoke_show_device_clear("OK_ERASE_FLASH");
    app().invoke_show_wifi_result("OK_WIFI_RESET");
    app().invoke_show_device_clear("OK_ERASE_FLASH");  // asked again: keeps its place
    settle();
    EXPECT_EQ(open_popups(), QStringList{"NewTagPopup"}) << "reports do not close a popup that waits for an answer";
    // The code is already stored although its popup is still waiting; only the opening is delayed.
    EXPECT_EQ(app().get_device_clear_code(), "OK_ERASE_FLASH");

    // Each entry is the list expected after one more close. The empty last entry proves that the
    // repeated device clear was not queued a second time.
    const QStringList after_each_close[] = {{"DeviceClearPopup"}, {"WifiResultPopup"}, {}};
    for (const QStringList& next : after_each_close) {
        QMetaObject::invokeMethod(popup(open_popups().value(0)), "close");
        settle();
        EXPECT_EQ(open_popups(), next);
    }
}

// Follows one report through two questions: the report opens, the new-tag question puts it aside,
// the close-update question replaces the new-tag one, and closing that brings the report back. A
// question that gets replaced does not return, while a report put aside does.
TEST_F(PopupsTest, AnAnswerPopupPutsAReportAsideAndAnotherAnswerPopupReplacesIt) {
    int new_tag_done = 0;
    global<UiReadState>().on_new_tag_done([&] { ++new_tag_done; });
    app().invoke_show_import_db_done();
    settle();
    app().invoke_show_new_tag("00AB12CD34", "");
    settle();
    EXPECT_EQ(open_popups(), QStringList{"NewTagPopup"});

    app().invoke_show_close_update();  // another question: the new-tag popup goes, as before
    settle();
    EXPECT_EQ(open_popups(), QStringList{"CloseUpdatePopup"});
    // The handler counts calls, so zero shows that replacing a popup is not treated as answering
    // it.
    EXPECT_EQ(new_tag_done, 0) << "none of the removed popup's actions runs";
    EXPECT_FALSE(app().get_refresh_timer_running()) << "the removed new-tag popup restarts nothing";

    QMetaObject::invokeMethod(popup("CloseUpdatePopup"), "close");
    settle();
    EXPECT_EQ(open_popups(), QStringList{"ImportDbDonePopup"}) << "the report put aside comes back";
}

// The first tag is read with a device and the later ones without, so both the order of the queue
// and the change of the stored token and device can be checked.
TEST_F(PopupsTest, TagsReadWhileATagsQuestionIsShownAreAskedAboutOnceEachInTheOrderRead) {
    const auto& read_state = global<UiReadState>();
    app().invoke_show_new_tag("00000000A1", "K513W");
    settle();
    QPointer<QObject> first = popup("NewTagPopup");
    ASSERT_TRUE(first);
    // While A1 is shown, B2, A1, B2 and C3 are read. A1 is the question on screen and the second
    // B2 is already waiting, so just B2 and C3 remain to be asked, in that order.
    for (const char* tag : {"00000000B2", "00000000A1", "00000000B2", "00000000C3"}) app().invoke_show_new_tag(tag, "");
    settle();
    EXPECT_EQ(popup("NewTagPopup"), first.data()) << "the question shown stays";
    // The stored token and device still belong to the question shown. If a waiting tag overwrote
    // them early, the user would answer for the wrong tag.
    EXPECT_EQ(read_state.get_new_tag_token(), "00000000A1");
    EXPECT_EQ(read_state.get_new_tag_device(), "K513W");

    for (const char* next : {"00000000B2", "00000000C3"}) {
        QMetaObject::invokeMethod(popup("NewTagPopup"), "close");
        settle();
        ASSERT_EQ(open_popups(), QStringList{"NewTagPopup"}) << next;
        EXPECT_EQ(read_state.get_new_tag_token(), next);
        // The queued tags were read without a device, so the empty value shows that "K513W" from
        // the first question was not carried over.
        EXPECT_EQ(read_state.get_new_tag_device(), "");
    }
    QMetaObject::invokeMethod(popup("NewTagPopup"), "close");
    settle();
    EXPECT_TRUE(open_popups().isEmpty()) << "one question for each tag";

    // Whatever comes and goes later brings back no question about a tag asked about already.
    app().invoke_show_wifi_result("OK_WIFI_RESET");
    settle();
    QMetaObject::invokeMethod(popup("WifiResultPopup"), "close");
    settle();
    EXPECT_TRUE(open_popups().isEmpty());
}

// Both calls come before a single settle(), so the second report arrives before the event loop has
// run for the first. It still has to wait its turn and not replace the first.
TEST_F(PopupsTest, TwoReportsAtOnceAreShownOneAfterTheOther) {
    app().invoke_show_export_failed("/dane/kopia.db", "Brak miejsca na dysku");
    app().invoke_show_report_logo_missing("/dane/logo.png");
    settle();
    ASSERT_EQ(open_popups(), QStringList{"ExportFailedPopup"});
    // The '|' is the separator of shown_texts(), so this checks that path and reason are
    // neighbouring texts in the popup.
    EXPECT_TRUE(shown_texts(popup("ExportFailedPopup")).contains("/dane/kopia.db|Brak miejsca na dysku"));
    QMetaObject::invokeMethod(popup("ExportFailedPopup"), "close");
    settle();
    ASSERT_EQ(open_popups(), QStringList{"ReportLogoMissingPopup"});
    EXPECT_TRUE(shown_texts(popup("ReportLogoMissingPopup")).contains("/dane/logo.png|raport bez logo"));
}

// Changes the database did not store while their popup is shown or waits are told in it, each with
// its own reason, a change told again for the same reason once and for another reason again; once
// it is closed, the next one opens it anew with only itself.
TEST_F(PopupsTest, ChangesNotStoredGatherInTheirPopupUntilItCloses) {
    // Two reasons are needed because an entry is identified by change and reason together, not by
    // the change alone.
    const QString held = "Baza danych jest używana przez inny program. Spróbuj ponownie.";
    const QString failed = "Baza danych zgłosiła błąd: disk I/O error";
    app().invoke_show_wifi_result("OK_WIFI_RESET");
    app().invoke_show_change_not_stored("Dodanie pracownika Olga Wrona", held);
    app().invoke_show_change_not_stored("Dodanie znacznika 00000000C9", failed);
    settle();
    EXPECT_EQ(open_popups(), QStringList{"WifiResultPopup"}) << "it waits behind another report";
    // Told again while the popup still waits: the same change with the same reason adds nothing,
    // while the next line has a new reason and adds an entry.
    app().invoke_show_change_not_stored("Dodanie pracownika Olga Wrona", held);
    app().invoke_show_change_not_stored("Dodanie pracownika Olga Wrona", failed);
    QMetaObject::invokeMethod(popup("WifiResultPopup"), "close");
    settle();
    ASSERT_EQ(open_popups(), QStringList{"ChangeNotStoredPopup"});
    QPointer<QObject> shown = popup("ChangeNotStoredPopup");
    // Told while the popup is on screen: the entry joins the open instance, and the pointer
    // comparison below proves that no new one was created.
    app().invoke_show_change_not_stored("Usunięcie zdarzenia Anna Nowak, 02-01-2025 08:00", held);
    settle();
    EXPECT_EQ(popup("ChangeNotStoredPopup"), shown.data()) << "the popup shown stays";
    // Five calls give four entries, in the order they were first told: Olga with held, the tag
    // with failed, Olga with failed, and the deleted event with held. The repeated Olga with held
    // is the one left out.
    EXPECT_EQ(told_not_stored(shown), (QStringList{"Dodanie pracownika Olga Wrona|" + held,
                                              "Dodanie znacznika 00000000C9|" + failed,
                                              "Dodanie pracownika Olga Wrona|" + failed,
                                              "Usunięcie zdarzenia Anna Nowak, 02-01-2025 08:00|" + held}));

    QMetaObject::invokeMethod(shown, "close");
    settle();
    EXPECT_TRUE(open_popups().isEmpty());
    // After the close the list starts empty, so the popup that opens now holds this single entry
    // and none of the four before.
    app().invoke_show_change_not_stored("Zmiana zdarzenia Anna Nowak, 02-01-2025 08:00", held);
    settle();
    ASSERT_EQ(open_popups(), QStringList{"ChangeNotStoredPopup"});
    EXPECT_EQ(told_not_stored(popup("ChangeNotStoredPopup")),
              QStringList{"Zmiana zdarzenia Anna Nowak, 02-01-2025 08:00|" + held});
}

// The progress popup belongs to the recorder whose key is stored in UiFirmware. A result replaces
// it only when its key equals that one exactly.
TEST_F(PopupsTest, FirmwareResultsFollowOnlyTheRecorderBeingUpdated) {
    auto& firmware = global<UiFirmware>();
    firmware.set_firmware_device_key("AA:BB:CC:00:11:22");
    // Raising the tick is the request to open the popup. A counter changes with each request,
    // whereas writing an equal value to a global sends no notification.
    firmware.set_firmware_open_tick(firmware.get_firmware_open_tick() + 1);
    settle();
    EXPECT_EQ(open_popups(), QStringList{"FirmwareProgressPopup"});

    app().invoke_show_firmware_done("AA:BB:CC:00:11:99");
    // This is the right recorder's key in lower case, and it is ignored as well: the comparison is
    // case-sensitive.
    app().invoke_show_firmware_failed("aa:bb:cc:00:11:22");
    settle();
    EXPECT_EQ(open_popups(), QStringList{"FirmwareProgressPopup"}) << "other keys are ignored";

    app().invoke_show_firmware_done("AA:BB:CC:00:11:22");
    settle();
    EXPECT_EQ(open_popups(), QStringList{"FirmwareDonePopup"});
}

// Each option is first set to the opposite of what its callback should store, so a callback that
// wrote nothing would be noticed. The options are read before any settle(), which shows that they
// are stored within the call itself.
TEST_F(PopupsTest, ShowCallbacksStoreTheirInputsBeforeOpening) {
    auto& settings = global<UiSettings>();
    settings.set_export_anonymized(true);
    app().invoke_show_export_db();
    EXPECT_FALSE(settings.get_export_anonymized());
    settings.set_keep_devices(false);
    app().invoke_show_import_db_options();
    EXPECT_TRUE(settings.get_keep_devices());
    QMetaObject::invokeMethod(popup("ImportDbOptionsPopup"), "close");
    app().invoke_show_time_sync("OK_TIME_SYNC", "Biuro");
    settle();
    EXPECT_EQ(open_popups(), QStringList{"TimeSyncPopup"});
    EXPECT_TRUE(shown_texts(popup("TimeSyncPopup")).contains("Biuro"));

    // Callbacks without arguments, each paired with the popup it must open. The list is worked
    // through in one window, so the entries follow each other as they would in a running program.
    const std::vector<std::pair<std::function<void()>, QString>> plain = {
        {[&] { app().invoke_show_import_db_done(); }, "ImportDbDonePopup"},
        {[&] { app().invoke_show_import_db_failed(); }, "ImportDbFailedPopup"},
        {[&] { app().invoke_show_csv_import_done(); }, "CsvImportDonePopup"},
        {[&] { app().invoke_show_import_format_error(); }, "ImportFormatErrorPopup"},
        {[&] { app().invoke_show_close_update(); }, "CloseUpdatePopup"},
    };
    for (const auto& [show, name] : plain) {
        // Whatever is open is closed first, so that the next popup does not have to wait behind
        // it. open_popups() returns a copy of the names, which makes closing popups inside the
        // loop harmless to the iteration.
        for (const QString& shown : open_popups()) QMetaObject::invokeMethod(popup(shown), "close");
        show();
        settle();
        EXPECT_EQ(open_popups(), QStringList{name});
    }
}

// Presses and releases the mouse over a navigation item while a popup is open. Being modal, the
// popup must keep the click from the item, so neither the page nor the open popup changes.
TEST_F(PopupsTest, ClicksOutsideAPopupReachNothing) {
    int pages = 0;
    app().on_page_changed([&](Page) { ++pages; });
    app().invoke_show_import_db_done();
    settle();
    QQuickItem* about = item("nav_about");
    // The point is given in the item's own coordinates and mapped to the scene, because the events
    // go to the window and not to the item.
    const QPointF centre = about->mapToScene({95, 20});
    QMouseEvent press(QEvent::MouseButtonPress, centre, centre, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The last button argument is the state after the event: the left button is down after the
    // press, and none is after the release.
    QMouseEvent release(QEvent::MouseButtonRelease, centre, centre, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(app().window(), &press);
    QCoreApplication::sendEvent(app().window(), &release);
    settle();
    EXPECT_EQ(pages, 0);
    EXPECT_EQ(app().get_current_page(), 0);
    EXPECT_EQ(open_popups(), QStringList{"ImportDbDonePopup"});
}


// Takes the names the window offers and opens each one directly through the host, without the
// show-callbacks. A name passes when its QML file exists, it opens alone and its instance derives
// from the card type, so a new popup needs both its name and its file. QUORV_SOURCE_DIR must point
// to the source tree.
TEST_F(PopupsTest, EveryPopupNameHasItsFileAndOpensACard) {
    const char* source_dir = std::getenv("QUORV_SOURCE_DIR");
    ASSERT_TRUE(source_dir);
    const QStringList names = app().property("popup_names").toStringList();
    EXPECT_EQ(names.size(), static_cast<qsizetype>(main_popup_names.size()));
    for (const QString& name : names) {
        EXPECT_TRUE(QFile::exists(QString(source_dir) + "/ui/popups/" + name + ".qml")) << name.toStdString();
        for (const QString& shown : open_popups()) QMetaObject::invokeMethod(host(), "close", Q_ARG(QString, shown));
        QMetaObject::invokeMethod(host(), "open", Q_ARG(QString, name));
        settle();
        EXPECT_EQ(open_popups(), QStringList{name});
        QObject* shown = popup(name);
        ASSERT_TRUE(shown) << name.toStdString();
        EXPECT_TRUE(is_card(shown)) << name.toStdString();
    }
}

TEST_F(PopupsTest, AnUnknownNameIsLoggedAndOpensNothing) {
    test::LogCapture log;
    app().invoke_show_import_db_done();
    settle();
    // The first name lacks the "Popup" ending, the second does not exist and the third is a
    // relative path to a page outside the popup folder. All three must be refused by name, so that
    // no other QML file can be opened as a popup.
    for (const char* name : {"ImportDbDone", "NoSuchPopup", "../workers/WorkersPage"}) {
        // The signal is emitted directly, which lets the test send names that the show-callbacks
        // used in these tests do not.
        emit app().popup_open_requested(name);
        settle();
        EXPECT_TRUE(log.contains(std::string("[ERROR] Błąd: nieznane okno ") + name)) << name;
        EXPECT_EQ(open_popups(), QStringList{"ImportDbDonePopup"}) << "the open popup stays: " << name;
    }
    QMetaObject::invokeMethod(popup("ImportDbDonePopup"), "close");
    app().invoke_show_wifi_result("OK_WIFI_RESET");  // the program goes on
    settle();
    EXPECT_EQ(open_popups(), QStringList{"WifiResultPopup"});
}

// Compares a short card with one whose text cannot fit. The short one takes its height from its
// content; the long one is limited by the window and follows its height, while its position stays
// as it was at opening. The end checks that neither Return nor Escape closes a result popup.
TEST_F(PopupsTest, ACardIsCentredOnceFollowsTheWindowHeightAndNoKeyClosesAResult) {
    QString long_text;  // makes the card taller than the window allows
    // 200 repeats of 35 characters make a text of 7000 characters.
    for (int i = 0; i < 200; ++i) long_text += "Serwer aktualizacji nie odpowiada. ";
    app().invoke_show_import_db_done();
    settle();
    QObject* short_card = popup("ImportDbDonePopup");
    ASSERT_TRUE(short_card);
    EXPECT_EQ(short_card->property("width").toDouble(), 420);
    const double short_height = short_card->property("height").toDouble();
    EXPECT_GT(short_height, 30 + 28);
    EXPECT_LT(short_height, 300) << "a short card is as high as its content";
    QMetaObject::invokeMethod(short_card, "close");

    // The progress popup has to be open first, because the test is about the failure popup taking
    // its place once an error text is set.
    global<UiUpdate>().set_progress_open_tick(global<UiUpdate>().get_progress_open_tick() + 1);
    settle();
    global<UiUpdate>().set_update_error(long_text);  // the progress popup gives way to the failure popup
    settle();
    QObject* card = popup("UpdateFailedPopup");
    ASSERT_TRUE(card);
    // The height limit is 900 - 40 = 860, and centring that gives y = (900 - 860) / 2 = 20. With a
    // width of 420, x is 430.
    EXPECT_EQ(card->property("height").toDouble(), 900 - 40);
    EXPECT_EQ(card->property("y").toDouble(), 20);
    EXPECT_EQ(card->property("x").toDouble(), (1280 - 420) / 2);

    app().window()->resize(1400, 1000);
    settle();
    EXPECT_EQ(card->property("height").toDouble(), 1000 - 40) << "the height follows the window";
    EXPECT_EQ(card->property("y").toDouble(), 20) << "the place is kept";
    // This is the check that proves the place is kept: centring again in a window 1400 wide would
    // give x = 490, while y would be 20 either way.
    EXPECT_EQ(card->property("x").toDouble(), (1280 - 420) / 2);
    QMetaObject::invokeMethod(card, "close");

    app().invoke_show_wifi_result("ERR_WIFI_RESET");
    settle();
    ASSERT_EQ(open_popups(), QStringList{"WifiResultPopup"});
    // The spy uses the signal's text form because the popup is known here just as a QObject, with
    // no C++ member to point to. It is set up before both key presses, so its count covers Return
    // as well as Escape.
    QSignalSpy accepted(popup("WifiResultPopup"), SIGNAL(accepted()));
    QTest::keyClick(app().window(), Qt::Key_Return);
    settle();
    EXPECT_EQ(open_popups(), QStringList{"WifiResultPopup"}) << "Return accepts only where the popup asks for it";
    QTest::keyClick(app().window(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(open_popups(), QStringList{"WifiResultPopup"}) << "a result popup closes only by its button";
    EXPECT_EQ(accepted.count(), 0) << "Escape never confirms";
}

}  // namespace
}  // namespace quorv::test
