#pragma once

#include "platform/core/EnumNames.h"

namespace engine {

// Which of the player's volume controls a source answers to.
enum class AudioGroup { Effects, Music };

template <>
struct EnumTable<AudioGroup> {
    static constexpr const char* name = "audio group";
    static constexpr std::pair<const char*, AudioGroup> entries[] = {{"Effects", AudioGroup::Effects},
                                                                     {"Music", AudioGroup::Music}};
};

}  // namespace engine
