/*
 * Keeps each object's local position, rotation and scale as the stored truth and derives the world
 * pose on demand. Setters for world values convert through the parent and end in the local
 * setters, which mark the subtree dirty; readers go through Recompute, which asks the parent
 * first, so a stale chain is rebuilt from the top down. A parent's children_ list owns the child
 * objects while parent_ is a plain back pointer, so reparenting moves a unique_ptr from one owner
 * to another.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Shared by all transforms, so no two markings get the same number; 0 is left for a transform that
// was never marked.
uint64_t nextPoseVersion = 1;
}

// Copies the local pose alone: the copy starts with no parent, no children and a dirty cache.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

// Defined here because freeing children_ needs the full GameObject type, which the header only
// declares.
Transform::~Transform() = default;

// [SECTION] world pose cache

void Transform::MarkDirty() {
    // Every descendant gets a new pose version, even one that is already dirty: a reader may
    // have taken its version without reading its pose since.
    poseVersion_ = nextPoseVersion++;
    dirty_ = true;
    for (const auto& child : children_)
        child->transform().MarkDirty();
}

void Transform::Recompute() const {
    if (!dirty_) return;
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_ != nullptr) {
        // The local matrix applies first: under a parent at (10, 0, 0) with scale 2 and no
        // rotation, a local (1, 0, 0) lands at (12, 0, 0).
        localToWorld_ = parent_->localToWorldMatrix() * local;
        worldRotation_ = (parent_->rotation() * localRotation_).normalized();
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    Recompute();
    return localToWorld_;
}

Vector3 Transform::position() const {
    return localToWorldMatrix().GetPosition();
}

Quaternion Transform::rotation() const {
    Recompute();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    Vector3 scale = localScale_;
    for (const Transform* at = parent_; at != nullptr; at = at->parent_) {
        scale = Vector3::Scale(scale, at->localScale_);
    }
    return scale;
}

void Transform::setPosition(Vector3 value) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(value) : value);
}

void Transform::setRotation(Quaternion value) {
    // World is parent times local, so local is the parent's inverse times world.
    setLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * value : value);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    setPosition(position);
    setRotation(rotation);
}

void Transform::setLocalPosition(Vector3 value) {
    localPosition_ = value;
    MarkDirty();
}

void Transform::setLocalRotation(Quaternion value) {
    localRotation_ = value.normalized();
    MarkDirty();
}

void Transform::setLocalScale(Vector3 value) {
    localScale_ = value;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    // setLocalRotation stores normalized values, so the input has to be normalized too before the
    // exact comparison below.
    Quaternion normalized = rotation.normalized();
    // The same pose again (an animation holding still) is no move: the subtree keeps its pose
    // version, so that the physics and renderers that follow it skip their work.
    const Quaternion& now = localRotation_;
    if (position == localPosition_ && normalized.x == now.x && normalized.y == now.y &&
        normalized.z == now.z && normalized.w == now.w)
        return;
    localPosition_ = position;
    localRotation_ = normalized;
    MarkDirty();
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return worldToLocalMatrix().MultiplyPoint(world);
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const {
    // Uses the rotation alone, so length is kept whatever the scale; InverseTransformVector below
    // goes through the matrix and does take scale in.
    return Quaternion::Inverse(rotation()) * world;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    return worldToLocalMatrix().MultiplyVector(world);
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    setPosition(position() +
                (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // A turn on the right acts about the object's own axes, one on the left about the world's.
        setLocalRotation(localRotation_ * turn);
    } else {
        setRotation(turn * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    Vector3 worldAxis = relativeTo == Space::Self ? TransformDirection(axis) : axis;
    setRotation(Quaternion::AngleAxis(degrees, worldAxis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the pivot: a half turn about Y around (1, 0, 0) takes (3, 0, 0) to
    // (-1, 0, 0).
    setPosition(point + turn * (position() - point));
    setRotation(turn * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 direction = worldPosition - position();
    // A target closer than about 1e-6 units gives no direction to face, so the rotation stays.
    if (direction.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::LookRotation(direction, worldUp));
}

// [SECTION] hierarchy

Transform* Transform::GetChild(int index) const {
    assert(index >= 0 && index < childCount() && "GetChild: index out of range");
    return &children_[index]->transform();
}

Transform& Transform::root() {
    Transform* at = this;
    while (at->parent_ != nullptr)
        at = at->parent_;
    return *at;
}

// Walks one name at a time and takes the first child that matches, without going back: if two
// children are called Arm and only the second holds Hand, Arm/Hand gives null. An empty path also
// gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : at->children_) {
            if (child->name == part) {
                next = &child->transform();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

// A match inside an earlier child's subtree wins over a later direct child.
Transform* Transform::FindDeep(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name == name) return &child->transform();
        if (Transform* found = child->transform().FindDeep(name)) return found;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (parent_ != nullptr) {
        const auto& siblings = parent_->children_;
        for (size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == &gameObject()) return static_cast<int>(i);
        }
        return -1;
    }
    Scene* scene = gameObject().scene();
    return scene ? scene->IndexOfRoot(&gameObject()) : 0;
}

void Transform::SetSiblingIndex(int index) {
    // Releasing first means the index counts the list without this object: moving A to 2 in A, B,
    // C leaves B, C and inserts at the end. The parent is held in a local because ReleaseChild
    // clears parent_.
    if (Transform* parent = parent_) {
        std::unique_ptr<GameObject> self = parent->ReleaseChild(&gameObject());
        parent->AdoptChild(std::move(self), std::clamp(index, 0, parent->childCount()));
        return;
    }
    if (Scene* scene = gameObject().scene()) scene->MoveRoot(&gameObject(), index);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(parent_ ? parent_->childCount()
                            : (gameObject().scene() ? gameObject().scene()->rootCount() : 0));
}

// A transform counts as a child of itself, which lets SetParent's assert reject parenting to
// itself too.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at != nullptr; at = at->parent_) {
        if (at == &ancestor) return true;
    }
    return false;
}

// Hands ownership to the caller. The cached pose is not marked dirty here; AdoptChild or SetParent
// does that.
std::unique_ptr<GameObject> Transform::ReleaseChild(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& c) { return c.get() == child; });
    assert(it != children_.end() && "ReleaseChild: not a child of this transform");
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    owned->transform().parent_ = nullptr;
    return owned;
}

void Transform::AdoptChild(std::unique_ptr<GameObject> child, int index) {
    child->transform().parent_ = this;
    child->transform().MarkDirty();
    // An index out of range, such as the default -1, appends.
    if (index < 0 || index > childCount()) index = childCount();
    children_.insert(children_.begin() + index, std::move(child));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    assert(!(newParent && newParent->IsChildOf(*this)) &&
           "SetParent: a transform cannot become its own descendant");
    // Read before detaching, while parent_ still gives the old world pose.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();

    GameObject& self = gameObject();
    std::unique_ptr<GameObject> owned = World::Current().DetachFromOwner(self);
    Scene* targetScene = newParent ? newParent->gameObject().scene() : self.scene();
    if (newParent != nullptr) {
        newParent->AdoptChild(std::move(owned));
        self.SetSceneRecursive(targetScene);
    } else {
        World::Current().AdoptAsRoot(std::move(owned), targetScene);
    }

    if (worldPositionStays) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        // World scale 6 under a parent scale of 2 becomes local 3; a zero parent scale leaves the
        // world value rather than dividing by zero.
        auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
        setLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    } else {
        MarkDirty();
    }
    // Comes last, once the new ancestors that decide the active state are in place.
    self.RefreshActiveInHierarchy();
}

void Transform::DetachChildren() {
    while (!children_.empty())
        children_.back()->transform().SetParent(nullptr, true);
}

}  // namespace engine
