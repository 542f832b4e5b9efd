#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Specialise for an enum that content names:
//   template <> struct EnumTable<Mode> {
//       static constexpr const char* name = "Mode";
//       static constexpr std::pair<const char*, Mode> entries[] = {{"Walk", Mode::Walk}, ...};
//   };
template <class E>
struct EnumTable;

template <class E>
struct EnumNames {
    static std::string typeName() { return EnumTable<E>::name; }
    static bool parse(std::string_view text, E& out) {
        for (const auto& [label, value] : EnumTable<E>::entries) {
            if (text == label) {
                out = value;
                return true;
            }
        }
        return false;
    }
    static const char* nameOf(E value) {
        for (const auto& [label, v] : EnumTable<E>::entries)
            if (v == value) return label;
        return "?";
    }
    static std::string list() {
        std::string out;
        for (const auto& [label, value] : EnumTable<E>::entries) {
            if (!out.empty()) out += ", ";
            out += label;
        }
        return out;
    }
};

}  // namespace engine
