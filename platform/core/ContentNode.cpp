/*
 * Implements the read-only view by casting its untyped pointer back to a JSON value and asking the
 * library. Child nodes point into the same document and copy nothing, so the document must outlive
 * them and stay unchanged.
 */
#include "platform/core/ContentNode.h"

#include <climits>
#include <nlohmann/json.hpp>

namespace engine {

namespace {
// The cast cannot check anything: the pointer must be non-null and really point to an
// nlohmann::json.
const nlohmann::json& j(const void* p) { return *static_cast<const nlohmann::json*>(p); }
}  // namespace

bool ContentNode::isNull() const { return j(json_).is_null(); }
bool ContentNode::isBool() const { return j(json_).is_boolean(); }
bool ContentNode::isNumber() const { return j(json_).is_number(); }
bool ContentNode::isInteger() const { return j(json_).is_number_integer(); }
bool ContentNode::isString() const { return j(json_).is_string(); }
bool ContentNode::isArray() const { return j(json_).is_array(); }
bool ContentNode::isObject() const { return j(json_).is_object(); }
bool ContentNode::asBool() const { return j(json_).get<bool>(); }
// For example, 18446744073709551615 is stored as unsigned and comes back as 9223372036854775807.
long long ContentNode::asInteger() const {
    // No field holds more; readers then report it as out of range instead of seeing it wrap.
    if (j(json_).is_number_unsigned() && j(json_).get<unsigned long long>() > LLONG_MAX) return LLONG_MAX;
    return j(json_).get<long long>();
}
double ContentNode::asNumber() const { return j(json_).get<double>(); }
std::string ContentNode::asString() const { return j(json_).get<std::string>(); }
std::size_t ContentNode::size() const { return j(json_).is_array() ? j(json_).size() : 0; }
// There is no bounds check here, so index must be below size().
ContentNode ContentNode::at(std::size_t index) const { return ContentNode(&j(json_)[index]); }
bool ContentNode::has(std::string_view key) const { return j(json_).is_object() && j(json_).contains(key); }
// find gives the end iterator for an absent key, and that has no value to point to.
ContentNode ContentNode::member(std::string_view key) const {
    return ContentNode(&j(json_).find(key).value());
}

std::vector<std::string> ContentNode::keys() const {
    std::vector<std::string> out;
    // Anything but an object gives an empty list.
    if (j(json_).is_object())
        for (auto& [key, value] : j(json_).items()) out.push_back(key);
    return out;
}

namespace {
// Renders at most a little past `limit` characters: a huge or deeply nested value costs no more
// than a small one, and the recursion ends within `limit` levels.
void AppendBrief(const nlohmann::json& value, std::string& out, size_t limit) {
    if (out.size() > limit) return;
    if (value.is_array() || value.is_object()) {
        out += value.is_array() ? '[' : '{';
        bool first = true;
        // Stops taking elements once past the limit, but the closing bracket is still added, so
        // out can run over; brief trims it.
        for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
            if (!first) out += ',';
            first = false;
            if (value.is_object()) {
                // Cut before dumping, so a huge key is not escaped whole. The cut may split a
                // UTF-8 sequence, on which dump would throw by default; replace substitutes a
                // character instead.
                out += nlohmann::json(it.key().substr(0, limit))
                           .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                out += ':';
            }
            AppendBrief(*it, out, limit);
        }
        out += value.is_array() ? ']' : '}';
    } else if (value.is_string()) {
        out += nlohmann::json(value.get_ref<const std::string&>().substr(0, limit))
                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } else {
        out += value.dump();
    }
}
}  // namespace

std::string ContentNode::brief() const {
    constexpr size_t kLimit = 60;
    std::string text;
    AppendBrief(j(json_), text, kLimit);
    // A text of 61 or more becomes 57 plus three dots, 60 in all; one of exactly 60 is kept whole.
    if (text.size() > kLimit) text = text.substr(0, kLimit - 3) + "...";
    return text;
}

}  // namespace engine
