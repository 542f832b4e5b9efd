#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ContentNode.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/LoadContext.h"
#include "platform/core/PrefixedLoadContext.h"

namespace engine {

// Reads one content object (a settings group such as a particle module or an animator state) key by
// key. Keys not given keep their values, so template overrides can change one setting; a key that
// is not known is an error listing the known ones.
class ContentObjectReader {
  public:
    // what: how the object is named in messages ("a burst"); prefix: its place, may be empty.
    ContentObjectReader(const ContentNode& node, LoadContext& ctx, std::string what, std::string prefix = {});

    bool isObject() const { return isObject_; }
    bool has(std::string_view key) const { return isObject_ && node_.has(key); }
    ContentNode node(std::string_view key) const { return node_.member(key); }
    std::string place(std::string_view key) const;
    // An error about a key, or about the object itself when key is empty.
    void error(std::string_view key, std::string_view message) const;

    // Reads the key with its field reader when given.
    template <class T>
    ContentObjectReader& read(std::string_view key, T& out) {
        known_.emplace_back(key);
        if (!has(key)) return *this;
        PrefixedLoadContext at(ctx_, place(key));
        FieldCodec<T>::read(node_.member(key), out, at);
        return *this;
    }
    // As read, and an error when the key is missing.
    template <class T>
    ContentObjectReader& require(std::string_view key, T& out) {
        // Appended rather than "'" + std::string(key): GCC 12 at -O3 warns falsely on that form.
        if (isObject_ && !node_.has(key)) error({}, std::string("'").append(key).append("' is required"));
        return read(key, out);
    }
    // Declares keys the caller reads by hand, so they are not reported as unknown.
    ContentObjectReader& allow(std::initializer_list<std::string_view> keys);
    // Reports keys that no read or allow named.
    void finish() const;

  private:
    ContentNode node_;
    LoadContext& ctx_;
    std::string what_;
    std::string prefix_;
    bool isObject_ = false;
    std::vector<std::string> known_;
};

}  // namespace engine
