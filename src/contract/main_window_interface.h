#pragma once

#include "contract/calendar_date.h"
#include "contract/change_watch.h"
#include "contract/contract_macros.h"
#include "contract/field_typing.h"
#include "contract/not_stored_told.h"
#include "contract/popup_line.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QQmlEngine;

namespace quorv {

class SharedGlobals;

// The main window's own members: the properties the logic writes, the show-callbacks
// it invokes, the callbacks the window raises for the logic, the shell's state, the two
// one-second timers and the change watches that open popups. Popups are opened and
// closed through `popup_open_requested`/`popup_close_requested`, which the QML popup
// host serves. In QML the members are reached through the `MainWindow` singleton.
class MainWindowInterface : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MainWindow)
    QML_SINGLETON

    // The names of the popups the host opens (popup_names.h).
    Q_PROPERTY(QStringList popup_names READ popup_names CONSTANT)

    // Written by the logic.
    QUORV_PROPERTY(QString, app_version, {})
    QUORV_PROPERTY(int, connected_count, 0)
    QUORV_PROPERTY(bool, fetch_several_devices, false)
    QUORV_PROPERTY(QString, fetch_device_text, {})
    // The recorder being read is reached over the network, not by USB.
    QUORV_PROPERTY(bool, fetch_over_network, false)
    QUORV_PROPERTY(int, fetched_events_count, 0)
    QUORV_PROPERTY(int, fetched_devices_count, 0)

    // The window's own state.
    QUORV_PROPERTY(int, current_page, 0)
    QUORV_PROPERTY(bool, fetch_finished, false)
    // The downloads of the fetch run that the database did not store, each a line, and why, for its
    // summary.
    QUORV_PROPERTY(QStringList, fetch_not_stored_changes, {})
    QUORV_PROPERTY(QStringList, fetch_not_stored_reasons, {})
    // While fetch_step is raised: none of the download just read was stored.
    QUORV_PROPERTY(bool, fetch_download_refused, false)
    QUORV_PROPERTY(QString, wifi_result_code, {})
    QUORV_PROPERTY(QString, time_sync_code, {})
    QUORV_PROPERTY(QString, time_sync_text, {})
    QUORV_PROPERTY(QString, device_clear_code, {})
    QUORV_PROPERTY(int, scan_countdown, 5)
    QUORV_PROPERTY(bool, refresh_timer_running, true)
    QUORV_PROPERTY(int, refresh_timer_interval, 1000)
    QUORV_PROPERTY(bool, scan_timer_running, true)
    QUORV_PROPERTY(int, scan_timer_interval, 1000)
    QUORV_PROPERTY(bool, update_progress_open, false)
    // From a database import's sending to its result.
    QUORV_PROPERTY(bool, import_running, false)
    // A close of the window asked while an import ran waits for its result (its progress says so):
    // an import done lets it go on (close_after_import), a failed one once its popup is left.
    QUORV_PROPERTY(bool, close_waits_for_import, false)
    QUORV_PROPERTY(bool, settings_update_seen, false)
    QUORV_PROPERTY(bool, devices_update_seen, false)
    // The file an export did not write and why, for the export failure popup.
    QUORV_PROPERTY(QString, export_failed_path, {})
    QUORV_PROPERTY(QString, export_failed_reason, {})
    // The logo file a written report was made without.
    QUORV_PROPERTY(QString, report_logo_missing_file, {})
    // The changes the database did not store, and why each was not (the reason at the change's
    // place), for the popup that tells them; what a screen reader says of them.
    QUORV_PROPERTY(QStringList, not_stored_changes, {})
    QUORV_PROPERTY(QStringList, not_stored_reasons, {})
    QUORV_PROPERTY(QString, not_stored_spoken, {})

    // Raised by the window, handled by the logic.
    QUORV_CALLBACK(void, page_changed, (quorv::Page page), (page))
    QUORV_CALLBACK(void, fetch_devices_start, (), ())
    QUORV_CALLBACK(bool, fetch_step, (), ())
    QUORV_CALLBACK(void, register_events, (const QString& mac), (mac))
    QUORV_CALLBACK(void, discover_devices, (), ())
    QUORV_CALLBACK(void, refresh_tick, (), ())
    QUORV_CALLBACK(void, close_without_update, (), ())
    // The close that waited for the import goes on.
    QUORV_CALLBACK(void, close_after_import, (), ())

public:
    ~MainWindowInterface() override;

    // QML singleton factory: the instance published to `engine`.
    static MainWindowInterface* create(QQmlEngine* engine, QJSEngine*);

    // Binds to the globals and makes this the `MainWindow` of `engine` (null: no engine).
    void init(SharedGlobals& globals, QQmlEngine* engine);
    // Installs the change watches (their first values open nothing) and arms the timers.
    void user_init();

    // Show-callbacks the logic invokes.
    // A tag read outside a download at `device` (empty: the desktop reader): a known one is selected,
    // a new one asked about (invoke_show_new_tag). From the opening of an import's options to the
    // import's result every tag read is held in the line of questions and judged once its turn
    // comes, against the lists the import left (the current ones when no import was sent).
    void invoke_tag_read(const QString& tag, const QString& device);
    // A tag read at `device` (empty: the desktop reader). Its question waits while a page's popup
    // holds the keys, the user types into a page's field or another question is shown, each read
    // tag's own, in the order read; a tag whose question is shown or waits already is not asked
    // about twice.
    void invoke_show_new_tag(const QString& tag, const QString& device);
    // The file dialog of a database import (or a backup's restore) opened or closed; an import it
    // starts shows its progress before the dialog is told closed. From the opening of the import's
    // options to the dialog's close the questions the user did not ask for wait, as for a page's
    // panel; options left with no dialog after them end that wait too.
    void import_file_dialog(bool open);
    void invoke_show_fetch_events();
    void invoke_show_fetch_failed();
    // The download of the recorder `mac` is in UiReadState.downloaded_events: asks to register it.
    void invoke_events_downloaded(const QString& mac);
    void invoke_events_registered();
    void invoke_start_refresh_timer();
    void invoke_show_wifi_result(const QString& code);
    void invoke_show_time_sync(const QString& code, const QString& device);
    void invoke_show_device_clear(const QString& code);
    void invoke_show_firmware_done(const QString& key);
    void invoke_show_firmware_failed(const QString& key);
    void invoke_show_export_db();
    void invoke_show_import_db_options();
    // A database import (or a backup's restore) was sent to the database worker: its progress holds
    // the window until its result replaces it.
    void invoke_show_import_db_progress();
    // The import's result ends it; a close that waited for it goes on after one done at once, after
    // one failed once its popup is left.
    void invoke_show_import_db_done();
    void invoke_show_import_db_failed();
    void invoke_show_csv_import_done();
    void invoke_show_import_format_error();
    void invoke_show_close_update();
    void invoke_show_report_failed();
    // The settings.json read at start-up was refused and kept at `path`.
    void invoke_show_settings_rejected(const QString& path);
    // An export did not write `path`; `reason` says why.
    void invoke_show_export_failed(const QString& path, const QString& reason);
    // A report was written without its logo, the file `logo` that could not be read.
    void invoke_show_report_logo_missing(const QString& logo);
    // The database did not store the change `change` for `reason`. While the popup that tells such
    // changes is shown or waits, it gathers them, each with its reason; else it opens with this one.
    void invoke_show_change_not_stored(const QString& change, const QString& reason);
    // The download of the recorder being read was not stored (`change`, for `reason`), or only in
    // part (`some_stored`): the fetch run goes on to the next recorder. Once it is over, the run's
    // summary tells it when some recorder's download was stored; else the fetch popup closes, without
    // the fetch-failed popup, which would blame the recorder's link, and the popup of the changes
    // not stored tells the run's downloads.
    void invoke_events_not_stored(const QString& change, const QString& reason, bool some_stored);

    QStringList popup_names() const;
    // Whether `name` is a popup's name; an unknown one is logged as an error.
    Q_INVOKABLE bool is_popup_name(const QString& name) const;
    // The popup host's turns (popup_line.h): the popup to show now once `name` is asked for or
    // has closed; empty when none is to be shown anew.
    Q_INVOKABLE QString popup_opened(const QString& name);
    Q_INVOKABLE QString popup_closed(const QString& name);
    // Whether `name` shows over the popup shown, which stays open under it (popup_line.h).
    Q_INVOKABLE bool popup_over(const QString& name) const;
    // A page's popup opened or closed (a panel when it does not hold reports; a tag popup when it
    // holds them but for the refusals, popup_line.h); the one that waited for it is shown.
    Q_INVOKABLE void page_popup_opened(bool holds_reports, bool holds_refusals);
    Q_INVOKABLE void page_popup_closed(bool holds_reports, bool holds_refusals);
    // A text field of a page took the keys or they left the page's fields; a question that waited
    // for the typing into it is shown once the focus has left, or no key has reached the field for
    // typing_pause (the keys the window takes are counted by eventFilter).
    Q_INVOKABLE void page_field_focused(bool focused);

    // The shell's own actions.
    Q_INVOKABLE void navigate(int page);
    Q_INVOKABLE void fetch_all_clicked();

    // Starts, restarts or stops each timer as its running flag and interval say.
    void update_timers();

    bool refresh_timer_active() const { return refresh_timer_.isActive(); }
    bool scan_timer_active() const { return scan_timer_.isActive(); }

    // Installed on the root window: a key it takes while a page's field holds the keys is typing.
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    // Not public: QML must take the owner's instance through create(), never build one.
    MainWindowInterface();

signals:
    void popup_open_requested(const QString& name);
    void popup_close_requested(const QString& name);
    // A popup that waited is shown now: the line has taken its turn already.
    void popup_show_requested(const QString& name);

private:
    void open_popup(MainPopup popup);
    void close_popup(MainPopup popup);
    // The name of the popup the line shows now, once it has `waited` for its turn, or shows at once;
    // empty when none is. A new tag's question takes the first read tag waiting, and the next one's
    // question waits behind it; after a wait, the tags that are known by now are skipped, and with
    // no tag left to ask about it is not shown.
    QString shown_now(bool waited);
    // A tag's question that the line `before` showed and that now waits is asked again about the
    // same tag.
    void ask_put_aside_tag_again(const PopupLine& before);
    // Asks the host to show the popup the line shows now, or over it, when it was not shown in the
    // line `before`.
    void show_if_new(const PopupLine& before);
    // Holds the tags read and the questions the user did not ask for from an import's options on,
    // or lets them go; twice the same does nothing.
    void hold_for_import(bool held);
    // The import's options the line `before` showed and the line now leaves end the hold on a later
    // turn, unless the file dialog their "Wybierz" opens right after their close holds it by then.
    void follow_import_options(const PopupLine& before);
    void scan_tick();
    // Holds the questions back while the user types, lets them go once the typing ends.
    void follow_typing();
    // A deferred, coalesced watch of `read`, touched by `signal` of `source`.
    template <class T, class Source, class Signal>
    void watch(const Source* source, Signal signal, std::function<T()> read, std::function<void()> react);

    SharedGlobals* globals_ = nullptr;
    QTimer refresh_timer_;
    QTimer scan_timer_;
    FieldTyping typing_;
    // Runs until the typing ends unless another key comes.
    QTimer typing_timer_;
    std::vector<std::shared_ptr<void>> watches_;
    PopupLine popup_line_;
    struct TagRead {
        QString tag;
        QString device;
    };
    // The tags read whose question has not been shown yet, first read first. The line holds a new
    // tag's question in waiting while this is not empty (twice after a question was put aside).
    std::deque<TagRead> tag_reads_;
    bool import_file_dialog_open_ = false;
    bool held_for_import_ = false;
    // What the popup of the changes not stored tells now.
    NotStoredTold told_;
    // Starts a fetch run: nothing of it is told as not stored yet.
    void start_fetch_run();
    // Tells the run's downloads that were not stored in the popup of the changes not stored.
    void tell_refused_downloads();
    // The downloads of the fetch run that were not stored, in the order read, each with its reason.
    NotStoredTold refused_downloads_;
};

}  // namespace quorv
