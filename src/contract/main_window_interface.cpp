/*
 * Decides which popup the main window shows and runs the flows that need one: tag reads,
 * downloads, imports, updates and firmware. Opening and closing are requested by signals;
 * popup_opened() and popup_closed() then update popup_line_, which holds the shown popup, one over
 * it and those waiting, and return the name to show next. Tags to ask about wait in tag_reads_
 * beside that line. Typing in a page field and page popups also feed the line. init() must run
 * before user_init(), which uses the globals it stores.
 */
#include "contract/main_window_interface.h"

#include "common/log.h"
#include "contract/known_tag.h"
#include "contract/shared_globals.h"
#include "contract/tinted_icon_provider.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QJSEngine>
#include <QQmlEngine>
#include <QVariant>

#include <algorithm>
#include <chrono>

namespace quorv {

namespace {

constexpr const char* engine_property = "_quorv_main_window";
constexpr int countdown_start = 5;

}  // namespace

MainWindowInterface::MainWindowInterface() {
    refresh_timer_.setTimerType(Qt::CoarseTimer);
    scan_timer_.setTimerType(Qt::CoarseTimer);
    connect(&refresh_timer_, &QTimer::timeout, this, [this] { invoke_refresh_tick(); });
    connect(&scan_timer_, &QTimer::timeout, this, [this] { scan_tick(); });
    typing_timer_.setSingleShot(true);
    // A coarse timer may fire a little early, while typing still counts, and would then have to be
    // started again.
    typing_timer_.setTimerType(Qt::PreciseTimer);
    connect(&typing_timer_, &QTimer::timeout, this, [this] { follow_typing(); });
}

MainWindowInterface::~MainWindowInterface() = default;

MainWindowInterface* MainWindowInterface::create(QQmlEngine* engine, QJSEngine*) {
    // The property holds an untyped pointer, so this cast must name the same type that init()
    // converted from.
    auto* self = engine ? static_cast<MainWindowInterface*>(engine->property(engine_property).value<void*>()) : nullptr;
    if (!self) {
        log::error("Błąd: brak obiektu okna głównego w silniku QML");
        return nullptr;
    }
    // Keeps the QML engine from deleting an object that it did not make.
    QJSEngine::setObjectOwnership(self, QJSEngine::CppOwnership);
    return self;
}

void MainWindowInterface::init(SharedGlobals& globals, QQmlEngine* engine) {
    globals_ = &globals;
    if (engine) {
        engine->setProperty(engine_property, QVariant::fromValue(static_cast<void*>(this)));
        // The engine takes ownership of the provider.
        engine->addImageProvider(QStringLiteral("tinted"), new TintedIconProvider);
    }
    // A window icon needs a GUI application; under a plain QCoreApplication this is skipped.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/Quorv/ui/icons/app_icon.png")));
    auto& firmware = globals.get<UiFirmware>();
    // Set once by hand, because the signal below tells only of later changes. The scan rests while
    // a recorder is busy.
    set_scan_timer_running(!firmware.get_any_device_busy());
    connect(&firmware, &UiFirmware::any_device_busy_changed, this,
            [this, &firmware] { set_scan_timer_running(!firmware.get_any_device_busy()); });
}

template <class T, class Source, class Signal>
void MainWindowInterface::watch(const Source* source, Signal signal, std::function<T()> read,
                                std::function<void()> react) {
    // The connection captures a bare pointer, so the entry in watches_ is what keeps the watch
    // alive. Dropping the entry while the source can still signal would leave that pointer
    // dangling.
    auto watch = std::make_shared<ChangeWatch<T>>(this, std::move(read), std::move(react));
    connect(source, signal, this, [raw = watch.get()] { raw->touch(); });
    watches_.push_back(std::move(watch));
}

void MainWindowInterface::user_init() {
    auto& update = globals_->get<UiUpdate>();
    auto& firmware = globals_->get<UiFirmware>();
    auto& reader = globals_->get<UiKeyboardReader>();

    watch<bool>(&update, &UiUpdate::update_available_changed, [&update] { return update.get_update_available(); },
                [this, &update] {
                    // The change back to false also lands here and must leave the seen mark as it
                    // is.
                    if (update.get_update_available()) set_settings_update_seen(false);
                });
    watch<bool>(&firmware, &UiFirmware::any_update_available_changed,
                [&firmware] { return firmware.get_any_update_available(); },
                [this, &firmware] {
                    if (firmware.get_any_update_available()) set_devices_update_seen(false);
                });
    watch<bool>(&update, &UiUpdate::download_done_changed, [&update] { return update.get_download_done(); },
                [this, &update] {
                    // Only a progress popup that is open turns into the done popup. The flag is
                    // cleared first, so an error that arrives later finds it unset and does not
                    // open a second ending.
                    if (!update.get_download_done() || !get_update_progress_open()) return;
                    set_update_progress_open(false);
                    close_popup(MainPopup::UpdateProgress);
                    open_popup(MainPopup::UpdateDone);
                });
    watch<QString>(&update, &UiUpdate::update_error_changed, [&update] { return update.get_update_error(); },
                   [this, &update] {
                       // Clearing the error text is a change as well, but not a failure, hence the
                       // check for empty text.
                       if (update.get_update_error().isEmpty() || !get_update_progress_open()) return;
                       set_update_progress_open(false);
                       close_popup(MainPopup::UpdateProgress);
                       open_popup(MainPopup::UpdateFailed);
                   });
    // The tick's value carries no meaning; a change of it is the request to open the popup.
    watch<int>(&update, &UiUpdate::progress_open_tick_changed, [&update] { return update.get_progress_open_tick(); },
               [this] {
                   set_update_progress_open(true);
                   open_popup(MainPopup::UpdateProgress);
               });
    watch<int>(&update, &UiUpdate::version_open_tick_changed, [&update] { return update.get_version_open_tick(); },
               [this] { open_popup(MainPopup::UpdateVersion); });
    watch<int>(&reader, &UiKeyboardReader::config_open_tick_changed,
               [&reader] { return reader.get_config_open_tick(); }, [this] { open_popup(MainPopup::KeyboardReaderConfig); });
    const auto timers = [this] { update_timers(); };
    watch<int>(this, &MainWindowInterface::refresh_timer_interval_changed,
               [this] { return get_refresh_timer_interval(); }, timers);
    watch<bool>(this, &MainWindowInterface::refresh_timer_running_changed,
                [this] { return get_refresh_timer_running(); }, timers);
    watch<int>(this, &MainWindowInterface::scan_timer_interval_changed, [this] { return get_scan_timer_interval(); },
               timers);
    watch<bool>(this, &MainWindowInterface::scan_timer_running_changed, [this] { return get_scan_timer_running(); },
                timers);
    watch<int>(&firmware, &UiFirmware::firmware_open_tick_changed,
               [&firmware] { return firmware.get_firmware_open_tick(); }, [this] { open_popup(MainPopup::FirmwareProgress); });

    // Starts the timers whose properties were set before these watches existed, such as the scan
    // timer's flag from init().
    update_timers();
}

void MainWindowInterface::update_timers() {
    const auto update = [](QTimer& timer, bool running, int interval) {
        if (!running) {
            timer.stop();
            return;
        }
        // Starting an active timer begins its interval anew. Without this check, a change to one
        // timer's property would also put off the other timer's next tick.
        if (!timer.isActive() || timer.interval() != interval) timer.start(interval);
    };
    update(refresh_timer_, get_refresh_timer_running(), get_refresh_timer_interval());
    update(scan_timer_, get_scan_timer_running(), get_scan_timer_interval());
}

void MainWindowInterface::scan_tick() {
    // Counting from 5, four ticks bring it to 1 and the fifth searches and goes back to 5. A value
    // of 0 or below searches at once.
    if (get_scan_countdown() <= 1) {
        set_scan_countdown(countdown_start);
        invoke_discover_devices();
        return;
    }
    set_scan_countdown(get_scan_countdown() - 1);
}

namespace {

QString to_qstring(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

// Only sends the request; popup_line_ changes when popup_opened() is called with the name.
void MainWindowInterface::open_popup(MainPopup popup) { emit popup_open_requested(to_qstring(popup_name(popup))); }

void MainWindowInterface::close_popup(MainPopup popup) { emit popup_close_requested(to_qstring(popup_name(popup))); }

QStringList MainWindowInterface::popup_names() const {
    QStringList names;
    for (const std::string_view name : main_popup_names) names << to_qstring(name);
    return names;
}

bool MainWindowInterface::is_popup_name(const QString& name) const {
    if (popup_names().contains(name)) return true;
    log::error("Błąd: nieznane okno " + name.toStdString());
    return false;
}

// Names the shown popup and, for a tag question, first loads the next tag into the read state. A
// popup must be shown, as the first line reads it unchecked. `waited` says that the popup comes
// from the line, so its tag may have become known meanwhile.
QString MainWindowInterface::shown_now(bool waited) {
    const MainPopup popup = *popup_line_.shown;
    // A question that did not wait and has no stored read keeps the tag already in the read state.
    if (popup == MainPopup::NewTag && (waited || !tag_reads_.empty())) {
        // A tag the tags list has come to know while its question waited (the data an import brought)
        // is selected as a known tag, not asked about.
        while (waited && !tag_reads_.empty() && !is_new_tag(*globals_, tag_reads_.front().tag.toStdString()))
            tag_reads_.pop_front();
        // A question that waited with no tag left to ask about (every one is known now, or the question
        // put aside waited in the line twice) is not shown.
        if (tag_reads_.empty()) {
            // The popup that moves up has waited too, so it goes through the same check. An empty
            // name means that nothing is left to show.
            popup_line_ = popup_line_closed(std::move(popup_line_), MainPopup::NewTag);
            return popup_line_.shown ? shown_now(true) : QString();
        }
        const TagRead read = tag_reads_.front();
        // From here the read state alone holds this tag; ask_put_aside_tag_again() takes it back
        // from there if another popup pushes the question aside.
        tag_reads_.pop_front();
        auto& read_state = globals_->get<UiReadState>();
        read_state.set_new_tag_token(read.tag);
        read_state.set_new_tag_device(read.device);
        set_refresh_timer_running(false);
        // One question serves one tag. With tags A and B stored, showing A leaves B in tag_reads_,
        // and the line is asked for another question to carry it.
        if (!tag_reads_.empty()) popup_line_ = popup_line_opened(std::move(popup_line_), MainPopup::NewTag);
    }
    return to_qstring(popup_name(popup));
}

// For changes that have no return value to carry a name: compares the line with its earlier state
// and announces a popup that has newly come up. One over the others goes first, and then the one
// beneath is not announced.
void MainWindowInterface::show_if_new(const PopupLine& before) {
    if (popup_line_.over && popup_line_.over != before.over)
        emit popup_show_requested(to_qstring(popup_name(*popup_line_.over)));
    else if (popup_line_.shown && popup_line_.shown != before.shown)
        emit popup_show_requested(shown_now(true));
}

// Returns the name to show now, or an empty text when the name is unknown, the popup has to wait,
// or it already lay over another.
QString MainWindowInterface::popup_opened(const QString& name) {
    const auto popup = main_popup_named(name.toStdString());
    if (!popup) return {};
    const bool over_before = popup_line_.over == popup;
    // Copied before the line is moved from; the two follow-up steps find out what happened by
    // comparing the states.
    const PopupLine before = popup_line_;
    popup_line_ = popup_line_opened(std::move(popup_line_), *popup);
    ask_put_aside_tag_again(before);
    follow_import_options(before);
    if (popup_line_.over == popup) return over_before ? QString() : name;
    // A popup can be both shown and waiting, as when a second tag is read during the first
    // question. The call then stands for the waiting one, and nothing new is shown.
    const bool shown = popup_line_.shown == popup && !popup_line_waits(popup_line_, *popup);
    return shown ? shown_now(false) : QString();
}

QString MainWindowInterface::popup_closed(const QString& name) {
    const auto popup = main_popup_named(name.toStdString());
    if (!popup) return {};
    // This and the popup over it must be read before the line changes, since closing can move
    // either of them.
    const bool was_shown = popup_line_.shown == popup;
    const auto over = popup_line_.over;
    const PopupLine before = popup_line_;
    popup_line_ = popup_line_closed(std::move(popup_line_), *popup);
    follow_import_options(before);
    // After a failed import, a program close that was waiting goes on only once the user has
    // closed the message.
    if (was_shown && popup == MainPopup::ImportDbFailed && get_close_waits_for_import()) invoke_close_after_import();
    // The popup that was over it is shown already.
    const bool shown_anew = was_shown && popup_line_.shown && popup_line_.shown != over;
    return shown_anew ? shown_now(true) : QString();
}

namespace {

// How many tags' questions wait in the line.
std::ptrdiff_t waiting_tag_questions(const PopupLine& line) {
    return std::count(line.waiting.begin(), line.waiting.end(), MainPopup::NewTag);
}

}  // namespace

// A tag question that is no longer shown was either closed or put aside. Only the second adds a
// question to the waiting ones: from 1 to 2 means put aside, while 1 staying 1 means closed and
// nothing is restored.
void MainWindowInterface::ask_put_aside_tag_again(const PopupLine& before) {
    if (before.shown != MainPopup::NewTag || popup_line_.shown == MainPopup::NewTag) return;
    if (waiting_tag_questions(popup_line_) <= waiting_tag_questions(before)) return;
    const auto& read_state = globals_->get<UiReadState>();
    // Goes to the front, ahead of tags read later. shown_now() had already removed it from the
    // list, so its data comes from the read state.
    tag_reads_.push_front({read_state.get_new_tag_token(), read_state.get_new_tag_device()});
}

bool MainWindowInterface::popup_over(const QString& name) const {
    const auto popup = main_popup_named(name.toStdString());
    return popup && popup_line_.over == popup;
}

void MainWindowInterface::page_popup_opened(bool holds_reports, bool holds_refusals) {
    popup_line_ = popup_line_page_popup(std::move(popup_line_), true, holds_reports, holds_refusals);
}

// Closing a page popup can let a held popup come up, which is then announced by signal.
void MainWindowInterface::page_popup_closed(bool holds_reports, bool holds_refusals) {
    const PopupLine before = popup_line_;
    popup_line_ = popup_line_page_popup(std::move(popup_line_), false, holds_reports, holds_refusals);
    show_if_new(before);
}

void MainWindowInterface::page_field_focused(bool focused) {
    typing_ = field_typing_focused(typing_, focused);
    follow_typing();
}

// Notes the key before the window handles it and lets the event pass on. Key releases do not
// prolong the typing.
bool MainWindowInterface::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        typing_ = field_typing_key(typing_, FieldTyping::Clock::now());
        follow_typing();
    }
    return QObject::eventFilter(watched, event);
}

// Brings the line up to date with the typing after a focus change, a key or the timer. The timer
// is needed because typing ends by silence, with no event of its own to report it.
void MainWindowInterface::follow_typing() {
    const auto now = FieldTyping::Clock::now();
    const bool typing = field_typing_at(typing_, now);
    // Rounded up, since rounding down would fire just before the end: 2999.4 ms left becomes 3000,
    // not 2999. The end time exists whenever typing is true.
    if (typing)
        typing_timer_.start(std::chrono::ceil<std::chrono::milliseconds>(*field_typing_ends(typing_) - now));
    else
        typing_timer_.stop();
    // Further keys in the same spell of typing only move the timer; the line changes just at the
    // start and the end.
    if (typing == popup_line_.typing) return;
    const PopupLine before = popup_line_;
    popup_line_ = popup_line_typing(std::move(popup_line_), typing);
    show_if_new(before);
}

void MainWindowInterface::navigate(int page) {
    // About bounds the range, so a page placed after it in the enum could not be reached.
    if (page < 0 || page > static_cast<int>(Page::About)) return;
    if (page == static_cast<int>(Page::Devices)) set_devices_update_seen(true);
    if (page == static_cast<int>(Page::Settings)) set_settings_update_seen(true);
    // Set before the callback, so its handler already finds the new page as the current one.
    set_current_page(page);
    invoke_page_changed(static_cast<Page>(page));
}

// Empties both the gathered refusals and the copies that the summary shows, or the last run's
// refusals would appear in this one.
void MainWindowInterface::start_fetch_run() {
    refused_downloads_.clear();
    set_fetch_not_stored_changes({});
    set_fetch_not_stored_reasons({});
}

void MainWindowInterface::tell_refused_downloads() {
    // Changes and reasons are parallel lists: entry i of one belongs to entry i of the other.
    for (qsizetype i = 0; i < refused_downloads_.changes().size(); ++i)
        invoke_show_change_not_stored(refused_downloads_.changes()[i], refused_downloads_.reasons()[i]);
}

void MainWindowInterface::fetch_all_clicked() {
    start_fetch_run();
    set_fetch_finished(false);
    open_popup(MainPopup::FetchEvents);
    // The refresh rests during the run. Each ending has to start it again:
    // invoke_events_registered(), invoke_show_fetch_failed() and invoke_events_not_stored() do so
    // once no further step follows.
    set_refresh_timer_running(false);
    // Without a handler no recorder can start: end the run the way a failed read does.
    if (!fetch_devices_start_.has_handler()) {
        invoke_show_fetch_failed();
        return;
    }
    invoke_fetch_devices_start();
}

void MainWindowInterface::invoke_show_fetch_events() {
    start_fetch_run();
    set_fetched_events_count(0);
    set_fetch_finished(false);
    open_popup(MainPopup::FetchEvents);
    set_refresh_timer_running(false);
}

void MainWindowInterface::invoke_show_fetch_failed() {
    // True means the run goes on, so its popup stays open and the refresh keeps resting.
    if (invoke_fetch_step()) return;
    close_popup(MainPopup::FetchEvents);
    set_refresh_timer_running(true);
    open_popup(MainPopup::FetchFailed);
    // The summary that listed the refused downloads has been closed, so they are told in their own
    // popup.
    tell_refused_downloads();
}

void MainWindowInterface::invoke_events_downloaded(const QString& mac) { invoke_register_events(mac); }

void MainWindowInterface::invoke_events_registered() {
    if (invoke_fetch_step()) return;
    set_fetch_finished(true);
    set_refresh_timer_running(true);
}

void MainWindowInterface::invoke_start_refresh_timer() { set_refresh_timer_running(true); }

void MainWindowInterface::invoke_tag_read(const QString& tag, const QString& device) {
    // During an import the tags list may be about to change, so the tag is queued without a look
    // at the list, and no selection moves. If the question waits, shown_now() checks the tag when
    // its turn comes.
    if (held_for_import_ || get_import_running() || is_new_tag(*globals_, tag.toStdString()))
        invoke_show_new_tag(tag, device);
}

void MainWindowInterface::import_file_dialog(bool open) {
    // Remembered apart from the hold, so that the delayed release in follow_import_options() can
    // see that a dialog is open again.
    import_file_dialog_open_ = open;
    hold_for_import(open);
}

void MainWindowInterface::hold_for_import(bool held) {
    // Both the file dialog and the options popup ask for the hold. Repeated requests are dropped,
    // so that each page popup opened in the line is matched by one closing.
    if (held == held_for_import_) return;
    held_for_import_ = held;
    if (held)
        page_popup_opened(false, false);
    else
        page_popup_closed(false, false);
}

void MainWindowInterface::follow_import_options(const PopupLine& before) {
    const auto options_in_line = [this] {
        return popup_line_.shown == MainPopup::ImportDbOptions ||
               popup_line_waits(popup_line_, MainPopup::ImportDbOptions);
    };
    // Acts only when the options popup was shown and has now left the line; one that merely went
    // back to waiting keeps the hold.
    if (before.shown != MainPopup::ImportDbOptions || options_in_line()) return;
    // Put off until control returns to the event loop, because closing the options may lead
    // straight to another file dialog or to the options again. Both are checked then, and the hold
    // is kept if either is there.
    QTimer::singleShot(0, this, [this, options_in_line] {
        if (!options_in_line() && !import_file_dialog_open_) hold_for_import(false);
    });
}

void MainWindowInterface::invoke_show_new_tag(const QString& tag, const QString& device) {
    const bool shown_already =
        popup_line_.shown == MainPopup::NewTag && globals_->get<UiReadState>().get_new_tag_token() == tag;
    const bool waits_already =
        std::any_of(tag_reads_.begin(), tag_reads_.end(), [&](const TagRead& read) { return read.tag == tag; });
    // A tag held to the reader repeatedly is asked about once, whether its question is shown or
    // still waits.
    if (shown_already || waits_already) return;
    // Stored before the request, as the popup may come up at once and shown_now() then takes the
    // tag from this list.
    tag_reads_.push_back({tag, device});
    open_popup(MainPopup::NewTag);
}

void MainWindowInterface::invoke_show_wifi_result(const QString& code) {
    // Here and in the functions below, what a popup shows is set before it is requested, so it
    // never opens with the values of the time before.
    set_wifi_result_code(code);
    open_popup(MainPopup::WifiResult);
}

void MainWindowInterface::invoke_show_time_sync(const QString& code, const QString& device) {
    set_time_sync_code(code);
    set_time_sync_text(device);
    open_popup(MainPopup::TimeSync);
}

void MainWindowInterface::invoke_show_device_clear(const QString& code) {
    set_device_clear_code(code);
    open_popup(MainPopup::DeviceClear);
}

void MainWindowInterface::invoke_show_firmware_done(const QString& key) {
    // A result for a recorder other than the one in the progress popup is ignored; otherwise it
    // would close the popup of an update still running.
    if (key != globals_->get<UiFirmware>().get_firmware_device_key()) return;
    close_popup(MainPopup::FirmwareProgress);
    open_popup(MainPopup::FirmwareDone);
}

void MainWindowInterface::invoke_show_firmware_failed(const QString& key) {
    if (key != globals_->get<UiFirmware>().get_firmware_device_key()) return;
    close_popup(MainPopup::FirmwareProgress);
    open_popup(MainPopup::FirmwareFailed);
}

void MainWindowInterface::invoke_show_export_db() {
    // Reset at each opening, so an earlier choice is not carried over unnoticed.
    globals_->get<UiSettings>().set_export_anonymized(false);
    open_popup(MainPopup::ExportDb);
}

void MainWindowInterface::invoke_show_import_db_options() {
    // Holds the line from here until the options popup has left it, when follow_import_options()
    // lets go.
    hold_for_import(true);
    globals_->get<UiSettings>().set_keep_devices(true);
    open_popup(MainPopup::ImportDbOptions);
}

void MainWindowInterface::invoke_show_import_db_progress() {
    globals_->get<UiSettings>().set_import_db_percent(-1);
    // While this is set, invoke_tag_read() queues tags without looking them up.
    set_import_running(true);
    open_popup(MainPopup::ImportDbProgress);
}

void MainWindowInterface::invoke_show_import_db_done() {
    set_import_running(false);
    open_popup(MainPopup::ImportDbDone);
    if (get_close_waits_for_import()) invoke_close_after_import();
}

void MainWindowInterface::invoke_show_import_db_failed() {
    // Unlike success, a failure does not go on with a waiting close here: popup_closed() does
    // that, so the message can be read first.
    set_import_running(false);
    open_popup(MainPopup::ImportDbFailed);
}
void MainWindowInterface::invoke_show_csv_import_done() { open_popup(MainPopup::CsvImportDone); }
void MainWindowInterface::invoke_show_import_format_error() { open_popup(MainPopup::ImportFormatError); }
void MainWindowInterface::invoke_show_close_update() { open_popup(MainPopup::CloseUpdate); }
void MainWindowInterface::invoke_show_report_failed() { open_popup(MainPopup::ReportFailed); }

void MainWindowInterface::invoke_show_settings_rejected(const QString& path) {
    globals_->get<UiSettings>().set_rejected_settings_path(path);
    open_popup(MainPopup::SettingsRejected);
}

void MainWindowInterface::invoke_show_export_failed(const QString& path, const QString& reason) {
    set_export_failed_path(path);
    set_export_failed_reason(reason);
    open_popup(MainPopup::ExportFailed);
}

void MainWindowInterface::invoke_show_report_logo_missing(const QString& logo) {
    set_report_logo_missing_file(logo);
    open_popup(MainPopup::ReportLogoMissing);
}

void MainWindowInterface::invoke_show_change_not_stored(const QString& change, const QString& reason) {
    const bool gathering = popup_line_.shown == MainPopup::ChangeNotStored ||
                           popup_line_.over == MainPopup::ChangeNotStored ||
                           popup_line_waits(popup_line_, MainPopup::ChangeNotStored);
    // While the popup is shown, lies over another or waits, new refusals join its list. Once it is
    // gone, the next refusal starts an empty list and requests the popup again.
    if (!gathering) told_.clear();
    told_.add(change, reason);
    set_not_stored_reasons(told_.reasons());  // before the changes, which make the popup's lines
    set_not_stored_changes(told_.changes());
    set_not_stored_spoken(told_.spoken());
    if (!gathering) open_popup(MainPopup::ChangeNotStored);
}

void MainWindowInterface::invoke_events_not_stored(const QString& change, const QString& reason, bool some_stored) {
    refused_downloads_.add(change, reason);
    set_fetch_not_stored_reasons(refused_downloads_.reasons());  // before the changes, which make the lines
    set_fetch_not_stored_changes(refused_downloads_.changes());
    // Set only around the step, for its handler to read, and cleared whether or not the run goes
    // on.
    set_fetch_download_refused(!some_stored);
    const bool goes_on = invoke_fetch_step();
    set_fetch_download_refused(false);
    if (goes_on) return;
    set_refresh_timer_running(true);
    // A run that stored something ends in its summary, which tells the rest.
    if (get_fetched_devices_count() > 0) {
        set_fetch_finished(true);
        return;
    }
    // With nothing stored there is no summary to show, so the refusals are told in their own popup
    // instead.
    close_popup(MainPopup::FetchEvents);
    tell_refused_downloads();
}

}  // namespace quorv
