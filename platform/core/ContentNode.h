#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A read-only view of one value in a content file. Keeps the JSON library out of the headers that
// every behaviour includes.
class ContentNode {
  public:
    explicit ContentNode(const void* json) : json_(json) {}

    bool isNull() const;
    bool isBool() const;
    bool isNumber() const;
    bool isInteger() const;
    bool isString() const;
    bool isArray() const;
    bool isObject() const;

    // Callers check the kind first; these do not convert.
    bool asBool() const;
    long long asInteger() const;
    double asNumber() const;
    std::string asString() const;

    std::size_t size() const;  // elements of an array
    ContentNode at(std::size_t index) const;
    bool has(std::string_view key) const;
    ContentNode member(std::string_view key) const;  // callers check has() first
    std::vector<std::string> keys() const;

    // A short rendering of the value for error messages.
    std::string brief() const;
    const void* raw() const { return json_; }

  private:
    const void* json_;
};

}  // namespace engine
