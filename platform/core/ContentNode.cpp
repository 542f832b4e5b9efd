#include "platform/core/ContentNode.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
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
long long ContentNode::asInteger() const { return j(json_).get<long long>(); }
double ContentNode::asNumber() const { return j(json_).get<double>(); }
std::string ContentNode::asString() const { return j(json_).get<std::string>(); }
std::size_t ContentNode::size() const { return j(json_).is_array() ? j(json_).size() : 0; }
ContentNode ContentNode::at(std::size_t index) const { return ContentNode(&j(json_)[index]); }
bool ContentNode::has(std::string_view key) const { return j(json_).is_object() && j(json_).contains(key); }
ContentNode ContentNode::member(std::string_view key) const {
    return ContentNode(&j(json_).find(key).value());
}

std::vector<std::string> ContentNode::keys() const {
    std::vector<std::string> out;
    if (j(json_).is_object())
        for (auto& [key, value] : j(json_).items()) out.push_back(key);
    return out;
}

std::string ContentNode::brief() const {
    std::string text = j(json_).dump();
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

}  // namespace engine
