#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Template.h"

namespace engine {

// A template read from content: its own file, kept parsed for every copy made of it.
class ContentTemplate final : public Template {
  public:
    ContentTemplate(std::string name, std::string file, std::shared_ptr<const void> document)
        : Template(std::move(name)), file_(std::move(file)), document_(std::move(document)) {}

    const std::string& file() const { return file_; }
    const void* document() const { return document_.get(); }  // the parsed object description

    bool build(Engine& engine, std::vector<std::unique_ptr<GameObject>>& out,
               std::string& error) const override;

  private:
    std::string file_;
    std::shared_ptr<const void> document_;
};

}  // namespace engine
