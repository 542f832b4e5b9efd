#pragma once

#include <memory>
#include <string>

#include "platform/core/Asset.h"

namespace engine {

// A named object description that Instantiate copies. Content keeps each in its own file.
class Template : public Asset {
  public:
    static constexpr const char* kKindName = "template";
    Template(std::string name, std::string file, std::shared_ptr<const void> document)
        : Asset(std::move(name)), file_(std::move(file)), document_(std::move(document)) {}

    const std::string& file() const { return file_; }
    const void* document() const { return document_.get(); }  // the parsed object description

  private:
    std::string file_;
    std::shared_ptr<const void> document_;
};

}  // namespace engine
