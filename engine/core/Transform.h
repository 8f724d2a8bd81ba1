#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

// Position, rotation and scale relative to the parent. World values are cached and recomputed
// when this transform or an ancestor changes.
class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);
    ~Transform() override;

    Vector3 position() const;
    void setPosition(Vector3 value);
    Quaternion rotation() const;
    void setRotation(Quaternion value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 value);
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion value);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 degrees) { setLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 value);
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);
    // The world scale, exact when no ancestor is both rotated and non-uniformly scaled.
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void setForward(Vector3 direction) { setRotation(Quaternion::LookRotation(direction)); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 local) const {
        return localToWorldMatrix().MultiplyPoint(local);
    }
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const;
    Vector3 TransformVector(Vector3 local) const {
        return localToWorldMatrix().MultiplyVector(local);
    }
    Vector3 InverseTransformVector(Vector3 world) const;

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }

    // Hierarchy. SetParent moves ownership of this object to the new parent (or to the root of
    // its scene when null) and keeps the world pose when asked.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    // The first descendant with this name, depth first.
    Transform* FindDeep(std::string_view name) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    void DetachChildren();

    // Bumped whenever this transform's world pose may have changed (an ancestor moved too), so
    // systems that mirror poses can tell at a glance.
    uint64_t poseVersion() const { return poseVersion_; }

    // Engine internals: ownership of child objects.
    std::unique_ptr<GameObject> ReleaseChild(GameObject* child);
    void AdoptChild(std::unique_ptr<GameObject> child, int index = -1);
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

protected:
    bool CanBeDisabled() const override { return false; }

private:
    void MarkDirty();
    void Recompute() const;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;

    mutable bool dirty_ = true;
    mutable Matrix4x4 localToWorld_;
    mutable Quaternion worldRotation_;
    uint64_t poseVersion_ = 0;
};

}  // namespace engine
