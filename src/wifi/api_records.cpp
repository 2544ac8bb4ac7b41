#include "wifi/api_records.h"

#include "wifi/record_reader.h"

#include <nlohmann/json.hpp>

namespace quorv::wifi {
namespace {

using record_reader::Failure;
using record_reader::ObjectFields;
using record_reader::read_body;

void fill(const JsonValue& value, IdResponse& out) {
    ObjectFields fields(value, "IdResponse");
    fields.required("id", out.id);
}

void fill(const JsonValue& value, SystemInfo& out) {
    ObjectFields fields(value, "SystemInfo");
    fields.optional("hw_version", out.hw_version);
    fields.optional("sw_version", out.sw_version);
    fields.optional("idf_version", out.idf_version);
    fields.optional("cores", out.cores);
    fields.optional("device", out.device);
}

void fill(const JsonValue& value, StatusResponse& out) {
    ObjectFields fields(value, "StatusResponse");
    fields.required("status", out.status);
}

void fill(const JsonValue& value, OtaDataResponse& out) {
    ObjectFields fields(value, "OtaDataResponse");
    fields.required("status", out.status);
    fields.required("received", out.received);
}

void fill(const JsonValue& value, WifiScanNetwork& out) {
    ObjectFields fields(value, "WifiScanNetwork");
    fields.optional("ssid", out.ssid);
    fields.optional("rssi", out.rssi);
}

void fill(const JsonValue& value, WifiScanResponse& out) {
    ObjectFields fields(value, "WifiScanResponse");
    fields.optional_list("networks", out.networks,
                         [](const JsonValue& item, WifiScanNetwork& network) { fill(item, network); });
}

void fill(const JsonValue& value, WifiStatusResponse& out) {
    ObjectFields fields(value, "WifiStatusResponse");
    fields.optional("net_connected", out.net_connected);
    fields.optional("ssid", out.ssid);
}

void fill(const JsonValue& value, EventsMeta& out) {
    ObjectFields fields(value, "EventsMeta");
    fields.required("_total", out.total);
    fields.required("_start", out.start);
    fields.required("_sent", out.sent);
}

void fill(const JsonValue& value, RfidEvent& out) {
    ObjectFields fields(value, "RfidEvent");
    fields.required("idx", out.idx);
    fields.required("rfid", out.rfid);
    fields.required("year", out.year);
    fields.required("month", out.month);
    fields.required("day", out.day);
    fields.required("hour", out.hour);
    fields.required("minute", out.minute);
    fields.required("second", out.second);
    fields.required("type", out.type);
}

// An element is an event when it reads as one, else a paging record when it reads as one.
AllEventsItem read_item(const JsonValue& value) {
    try {
        RfidEvent event;
        fill(value, event);
        return event;
    } catch (const Failure&) {
    }
    try {
        EventsMeta meta;
        fill(value, meta);
        return meta;
    } catch (const Failure&) {
    }
    throw Failure{"data did not match any variant of untagged enum AllEventsItem", value.end_offset};
}

void fill(const JsonValue& value, std::vector<AllEventsItem>& out) {
    if (value.kind != JsonValue::Kind::Array) record_reader::fail_type(value, "a sequence");
    out.reserve(value.items.size());
    for (const JsonValue& item : value.items) out.push_back(read_item(item));
}

template <typename T>
Result<T> read(std::string_view body) {
    return read_body<T>(body, [](const JsonValue& value, T& out) { fill(value, out); });
}

std::string dump(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

Result<IdResponse> read_id_response(std::string_view body) { return read<IdResponse>(body); }
Result<SystemInfo> read_system_info(std::string_view body) { return read<SystemInfo>(body); }
Result<StatusResponse> read_status_response(std::string_view body) { return read<StatusResponse>(body); }
Result<OtaDataResponse> read_ota_data_response(std::string_view body) { return read<OtaDataResponse>(body); }
Result<WifiScanResponse> read_wifi_scan_response(std::string_view body) { return read<WifiScanResponse>(body); }
Result<WifiStatusResponse> read_wifi_status_response(std::string_view body) {
    return read<WifiStatusResponse>(body);
}
Result<std::vector<AllEventsItem>> read_all_events(std::string_view body) {
    return read<std::vector<AllEventsItem>>(body);
}

std::string write_json(const OtaStartRequest& request) {
    nlohmann::ordered_json json;
    json["size"] = request.size;
    json["version"] = request.version;
    return dump(json);
}

std::string write_json(const DateRequest& request) {
    nlohmann::ordered_json json;
    json["year"] = request.year;
    json["month"] = request.month;
    json["day"] = request.day;
    json["hour"] = request.hour;
    json["minute"] = request.minute;
    json["second"] = request.second;
    return dump(json);
}

std::string write_json(const TimeRequest& request) {
    nlohmann::ordered_json json;
    json["time"] = request.time;
    return dump(json);
}

std::string write_json(const AliasRequest& request) {
    nlohmann::ordered_json json;
    json["alias"] = request.alias;
    return dump(json);
}

std::string write_json(const WifiDataRequest& request) {
    nlohmann::ordered_json json;
    json["ssid"] = request.ssid;
    json["password"] = request.password;
    return dump(json);
}

}  // namespace quorv::wifi
