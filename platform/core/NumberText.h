#pragma once

#include <string>

namespace engine {

// A float as log lines and labels show it: the shortest decimal that reads back as the same float,
// so 100 prints "100", 97.5 "97.5" and 0.1f "0.1" rather than "0.100000001".
std::string NumberText(float value);

}  // namespace engine
