#pragma once

#include <vector>

#include "platform/core/ComponentList.h"
#include "platform/core/EngineSystem.h"

namespace engine {

class Engine;
class Minimap;
class MinimapItem;

// The engine's enabled minimaps and map items, in scene order.
class MinimapSystem : public EngineSystem {
  public:
    void add(Minimap& map);
    void add(MinimapItem& item);
    void remove(const Minimap& map);
    void remove(const MinimapItem& item);
    std::vector<Minimap*> minimaps() const;
    std::vector<MinimapItem*> items() const;

  private:
    ComponentList<Minimap> maps_;
    ComponentList<MinimapItem> items_;
};

}  // namespace engine
