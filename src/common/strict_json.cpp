#include "common/strict_json.h"

#include <set>
#include <vector>

namespace quorv {
namespace {

using json = nlohmann::json;

// Builds the document from SAX events, keeping one key set per open object.
class StrictDomBuilder : public json::json_sax_t {
public:
    explicit StrictDomBuilder(json& root) : root_(root) {}

    bool null() override { return put(json(nullptr)); }
    bool boolean(bool value) override { return put(json(value)); }
    bool number_integer(number_integer_t value) override { return put(json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return put(json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return put(json(value)); }
    bool string(string_t& value) override { return put(json(std::move(value))); }
    bool binary(binary_t& value) override { return put(json::binary(std::move(value))); }

    bool start_object(std::size_t) override {
        json* object = put_container(json::object());
        keys_.emplace_back();
        return object != nullptr;
    }
    bool key(string_t& name) override {
        if (!keys_.back().insert(name).second) {
            error_ = "duplicate key \"" + name + "\"";
            return false;
        }
        key_ = name;
        return true;
    }
    bool end_object() override {
        keys_.pop_back();
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return put_container(json::array()) != nullptr; }
    bool end_array() override {
        open_.pop_back();
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        error_ = ex.what();
        return false;
    }

    const std::string& error() const { return error_; }

private:
    // Places a value into the open container (or as the root); returns where it now lives.
    json* place(json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        json& slot = parent[key_];
        slot = std::move(value);
        return &slot;
    }
    bool put(json value) {
        place(std::move(value));
        return true;
    }
    json* put_container(json value) {
        json* container = place(std::move(value));
        open_.push_back(container);
        return container;
    }

    json& root_;
    std::vector<json*> open_;
    std::vector<std::set<std::string>> keys_;
    std::string key_;
    std::string error_;
};

}  // namespace

bool parse_json_strict(std::string_view text, nlohmann::json& out, std::string& error) {
    json root;
    StrictDomBuilder builder(root);
    if (!json::sax_parse(text, &builder, json::input_format_t::json, true, false)) {
        error = builder.error().empty() ? std::string("invalid JSON") : builder.error();
        return false;
    }
    out = std::move(root);
    return true;
}

}  // namespace quorv
