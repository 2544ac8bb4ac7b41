#include "common/strict_json.h"

#include <nlohmann/json.hpp>

#include <iterator>
#include <set>

namespace quorv {
namespace {

// Walks the input for the parser and records the offset of the last character it read,
// so that each parse event knows where it happened.
class TrackingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackingIterator(const char* begin, const char* at, std::size_t* last) : begin_(begin), at_(at), last_(last) {}

    reference operator*() const {
        *last_ = static_cast<std::size_t>(at_ - begin_);
        return *at_;
    }
    TrackingIterator& operator++() {
        ++at_;
        return *this;
    }
    TrackingIterator operator++(int) {
        TrackingIterator old = *this;
        ++at_;
        return old;
    }
    bool operator==(const TrackingIterator& other) const { return at_ == other.at_; }
    bool operator!=(const TrackingIterator& other) const { return at_ != other.at_; }

private:
    const char* begin_;
    const char* at_;
    std::size_t* last_;
};

JsonValue value_of(JsonValue::Kind kind) {
    JsonValue value;
    value.kind = kind;
    return value;
}

// Builds a JsonValue tree from the parser's events.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    TreeBuilder(const std::size_t* last, RepeatedKeys repeated) : last_(last), repeated_(repeated) {}

    bool null() override { return add(JsonValue{}); }
    bool boolean(bool value) override {
        JsonValue v = value_of(JsonValue::Kind::Boolean);
        v.boolean = value;
        return add(std::move(v));
    }
    bool number_integer(number_integer_t value) override {
        JsonValue v = value_of(JsonValue::Kind::Signed);
        v.signed_number = value;
        return add(std::move(v));
    }
    bool number_unsigned(number_unsigned_t value) override {
        JsonValue v = value_of(JsonValue::Kind::Unsigned);
        v.unsigned_number = value;
        return add(std::move(v));
    }
    bool number_float(number_float_t value, const string_t& written) override {
        JsonValue v = value_of(JsonValue::Kind::Float);
        v.float_number = value;
        v.text = written;
        return add(std::move(v));
    }
    bool string(string_t& value) override {
        JsonValue v = value_of(JsonValue::Kind::String);
        v.text = std::move(value);
        return add(std::move(v));
    }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override {
        open_.push_back({value_of(JsonValue::Kind::Object), {}, {}});
        return true;
    }
    bool key(string_t& value) override {
        Open& object = open_.back();
        if (repeated_ == RepeatedKeys::fault && !object.keys.insert(value).second) {
            error_ = "duplicate key \"" + value + "\"";
            return false;
        }
        object.pending_key = std::move(value);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override {
        open_.push_back({value_of(JsonValue::Kind::Array), {}, {}});
        return true;
    }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        error_ = ex.what();
        return false;
    }

    JsonValue& root() { return root_; }
    const std::string& error() const { return error_; }

private:
    struct Open {
        JsonValue value;
        std::string pending_key;
        std::set<std::string> keys;  // only while repeated keys are faults
    };

    bool add(JsonValue value) {
        value.end_offset = *last_;
        if (open_.empty()) {
            root_ = std::move(value);
            return true;
        }
        Open& parent = open_.back();
        if (parent.value.kind == JsonValue::Kind::Object)
            parent.value.members.emplace_back(std::move(parent.pending_key), std::move(value));
        else
            parent.value.items.push_back(std::move(value));
        return true;
    }

    bool close() {
        JsonValue done = std::move(open_.back().value);
        open_.pop_back();
        return add(std::move(done));
    }

    const std::size_t* last_;
    RepeatedKeys repeated_;
    std::vector<Open> open_;
    JsonValue root_;
    std::string error_;
};

}  // namespace

JsonValue::~JsonValue() {
    std::vector<JsonValue> pending;
    const auto take_children = [&pending](JsonValue& value) {
        for (JsonValue& item : value.items) pending.push_back(std::move(item));
        for (auto& member : value.members) pending.push_back(std::move(member.second));
        value.items.clear();
        value.members.clear();
    };
    take_children(*this);
    while (!pending.empty()) {
        JsonValue last = std::move(pending.back());
        pending.pop_back();
        take_children(last);
    }
}

const JsonValue* JsonValue::find(std::string_view key) const {
    for (const auto& [name, value] : members)
        if (name == key) return &value;
    return nullptr;
}

Result<JsonValue> parse_json_strict(std::string_view text, RepeatedKeys repeated) {
    std::size_t last = 0;
    TreeBuilder builder(&last, repeated);
    const char* begin = text.data();
    const bool parsed = nlohmann::json::sax_parse(TrackingIterator(begin, begin, &last),
                                                  TrackingIterator(begin, begin + text.size(), &last), &builder);
    if (!parsed) return Error{builder.error().empty() ? "invalid JSON" : builder.error()};
    return std::move(builder.root());
}

std::string without_library_tag(const std::string& message) {
    if (!message.starts_with("[json.exception.")) return message;
    const auto tag_end = message.find("] ");
    return tag_end == std::string::npos ? message : message.substr(tag_end + 2);
}

std::string describe_position(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + " column " + std::to_string(column);
}

}  // namespace quorv
