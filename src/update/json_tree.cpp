#include "update/json_tree.h"

#include <nlohmann/json.hpp>

namespace quorv::update {
namespace {

JsonNode node_of(JsonNode::Kind kind, std::string text = {}, std::uint64_t number = 0) {
    JsonNode node;
    node.kind = kind;
    node.text = std::move(text);
    node.unsigned_number = number;
    return node;
}

// Builds the tree from the reader's events; keeps what nlohmann::json would merge or convert.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return add(JsonNode{}); }
    bool boolean(bool value) override { return add(node_of(JsonNode::Kind::Boolean, {}, value ? 1 : 0)); }
    bool number_integer(number_integer_t value) override {
        return add(node_of(JsonNode::Kind::Signed, std::to_string(value)));
    }
    bool number_unsigned(number_unsigned_t value) override {
        return add(node_of(JsonNode::Kind::Unsigned, std::to_string(value), value));
    }
    bool number_float(number_float_t, const string_t& written) override {
        return add(node_of(JsonNode::Kind::Float, written));
    }
    bool string(string_t& value) override { return add(node_of(JsonNode::Kind::String, value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(JsonNode::Kind::Object); }
    bool key(string_t& value) override {
        pending_key_ = value;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(JsonNode::Kind::Array); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        error_ = ex.what();
        return false;
    }

    std::optional<JsonNode> take_root() { return std::move(root_); }
    const std::string& error() const { return error_; }

private:
    struct Open {
        JsonNode node;
        std::string key;  // the key it stands under in its parent object
    };

    bool add(JsonNode node) {
        if (stack_.empty()) {
            root_ = std::move(node);
            return true;
        }
        JsonNode& parent = stack_.back().node;
        if (parent.kind == JsonNode::Kind::Object)
            parent.members.emplace_back(std::move(pending_key_), std::move(node));
        else
            parent.items.push_back(std::move(node));
        return true;
    }
    bool open(JsonNode::Kind kind) {
        stack_.push_back({node_of(kind), std::move(pending_key_)});
        return true;
    }
    bool close() {
        Open done = std::move(stack_.back());
        stack_.pop_back();
        pending_key_ = std::move(done.key);
        return add(std::move(done.node));
    }

    std::vector<Open> stack_;
    std::string pending_key_;
    std::optional<JsonNode> root_;
    std::string error_;
};

}  // namespace

std::optional<JsonNode> parse_json_tree(std::string_view text, std::string& error) {
    TreeBuilder builder;
    const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json,
                                              /*strict=*/true);
    if (!ok) {
        error = builder.error().empty() ? "invalid JSON" : builder.error();
        return std::nullopt;
    }
    return builder.take_root();
}

}  // namespace quorv::update
