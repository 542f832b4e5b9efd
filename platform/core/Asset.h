#pragma once

#include <string>

#include "platform/core/Object.h"

namespace engine {

// Something content names rather than places: a clip, sprite, texture, material, mesh or template.
class Asset : public Object {
  public:
    explicit Asset(std::string assetName) : name(std::move(assetName)) {}
    const std::string& objectName() const override { return name; }
    std::string name;
};

}  // namespace engine
