#pragma once

// The rows of the views' tables and of the recorder list, as plain values. Texts are UTF-8.

#include <cstdint>
#include <string>

namespace quorv {

struct UiWorkerRow {
    std::string department;
    std::string first_name;
    std::string full_name;
    std::string last_name;
    std::string position;
    std::string tags;  // tag numbers joined by line feeds
    int tag_lines = 0;
    std::int64_t id = 0;  // the stored worker's row id

    bool operator==(const UiWorkerRow&) const = default;
};

struct UiEventRow {
    std::string date_text;
    std::string occurred_at;
    std::string id;
    std::string marker;
    std::string source;
    std::string notes;
    std::string source_text;
    std::string tag;
    std::string type_text;
    std::string worker;
    std::int64_t worker_id = -1;  // the worker of the event's tag, -1 for none

    bool operator==(const UiEventRow&) const = default;
};

struct UiTagRow {
    std::string tag;
    std::string worker;
    bool has_events = false;
    std::int64_t worker_id = -1;  // -1 for a tag without a worker

    bool operator==(const UiTagRow&) const = default;
};

struct UiReportRow {
    std::string duration;
    std::string end_text;
    std::string end_at;
    std::string notes;
    std::string start_text;
    std::string start_at;
    std::string type_text;
    std::string worker;

    bool operator==(const UiReportRow&) const = default;
};

struct UiDeviceRow {
    std::string alias;
    bool wifi_reachable = false;
    bool usb_attached = false;
    int connect_order = 0;
    bool aux_flag_a = false;  // connecting: a link is being set up
    int connection = 0;  // 1 HID, 2 CDC, 3 WiFi
    int firmware_number = 0;
    std::string firmware_text;
    int download_percent = 0;
    std::string status_text;
    int aux_number_b = 0;     // file size of the offered firmware
    bool aux_flag_b = false;  // checking: a firmware check of the update server runs
    bool downloading = false;
    bool restarting = false;
    bool uploading = false;
    std::string mac;  // the recorder key
    int model_number = 0;
    int aux_number_c = 0;     // build number of the offered firmware
    std::string available_firmware;
    int restart_percent = 0;
    std::string aux_text;     // release notes of the offered firmware
    bool update_available = false;
    bool update_done = false;
    int upload_percent = 0;
    bool firmware_check_failed = false;  // the last firmware check could not fetch the manifest

    bool operator==(const UiDeviceRow&) const = default;
};


// Firmware information waiting for its recorder's row.
struct UiDeviceInfo {
    std::string mac;
    std::string version_text;
    int version_number = 0;

    bool operator==(const UiDeviceInfo&) const = default;
};

// The tile of one keyboard RFID reader.
struct UiReaderRow {
    std::string reader_key;
    std::string name;
    bool format_ok = false;
    bool unreachable = false;
    bool checking = false;
    bool ignored = false;

    bool operator==(const UiReaderRow&) const = default;
};

}  // namespace quorv
