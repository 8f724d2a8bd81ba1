#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

// A polyline drawn as a band that faces the camera, its width and colour running from the start
// values to the end values. Points are in world space, or in the object's space when
// useWorldSpace is false.
class LineRenderer : public Component {
public:
    float startWidth = 0.05f;
    float endWidth = 0.05f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;
    bool loop = false;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin; fewer points drop the last ones.
    void setPositionCount(int count);
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& positions) { positions_ = positions; }
    const std::vector<Vector3>& positions() const { return positions_; }
    // The points in world space.
    std::vector<Vector3> WorldPositions() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
