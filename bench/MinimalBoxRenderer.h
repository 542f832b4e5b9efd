#pragma once

#include <vector>

// The yardstick for the renderer benchmark: the same boxes drawn the simplest fast way,
// one static instance buffer and one instanced draw call, plain lambert shading, no sky or fog.
class MinimalBoxRenderer {
  public:
    // One box: column-major model matrix then rgba, as uploaded.
    struct Box {
        float model[16];  // object to world
        float color[4];   // rgba
    };

    MinimalBoxRenderer(const std::vector<Box>& boxes, const float* viewProjection);
    ~MinimalBoxRenderer();
    MinimalBoxRenderer(const MinimalBoxRenderer&) = delete;
    MinimalBoxRenderer& operator=(const MinimalBoxRenderer&) = delete;

    void draw(int width, int height) const;

  private:
    unsigned int program_ = 0;
    unsigned int vertexArray_ = 0;
    unsigned int cubeBuffer_ = 0;
    unsigned int instanceBuffer_ = 0;
    int instances_ = 0;
    float viewProjection_[16];
};
