/*
 * Reads one content object into the caller's variables and reports mistakes with their dotted
 * place. Each read, require and allow call adds to a shared list of known keys. The finish call
 * compares the object's own keys with that list, so it has to come after them all.
 */
#include "platform/core/ContentObjectReader.h"

#include <algorithm>

namespace engine {

ContentObjectReader::ContentObjectReader(const ContentNode& node, LoadContext& ctx, std::string what,
                                         std::string prefix)
    : node_(node), ctx_(ctx), what_(std::move(what)), prefix_(std::move(prefix)), isObject_(node.isObject()) {
    if (!isObject_) error({}, "expected " + what_ + " as an object {...}, got " + node.brief());
}

std::string ContentObjectReader::place(std::string_view key) const {
    if (prefix_.empty()) return std::string(key);
    if (key.empty()) return prefix_;
    return prefix_ + "." + std::string(key);
}

void ContentObjectReader::error(std::string_view key, std::string_view message) const {
    const std::string where = place(key);
    ctx_.error(where.empty() ? std::string(message) : where + ": " + std::string(message));
}

ContentObjectReader& ContentObjectReader::allow(std::initializer_list<std::string_view> keys) {
    for (std::string_view key : keys) known_.emplace_back(key);
    return *this;
}

void ContentObjectReader::finish() const {
    // The constructor has already reported a value that is not an object, so one mistake gives one
    // error.
    if (!isObject_) return;
    for (const std::string& key : node_.keys()) {
        if (std::find(known_.begin(), known_.end(), key) != known_.end()) continue;
        std::string list;
        for (const std::string& k : known_) list += (list.empty() ? "" : ", ") + k;
        error(key, "unknown key in " + what_ + " (known: " + list + ")");
    }
}

}  // namespace engine
