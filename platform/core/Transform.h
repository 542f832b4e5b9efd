#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

class Transform;

// Hears that a watched transform's world pose may have changed (moved itself, through an ancestor or by a
// new parent), that its object's layer was assigned or that the object gained or lost a component: a system
// keeps a list of what changed instead of polling every object each frame.
class TransformWatcher {
  public:
    // True when the watcher took note; it then hears nothing more of this transform until it calls
    // Transform::WatchHandled.
    virtual bool transformChanged(Transform& transform) = 0;

  protected:
    ~TransformWatcher() = default;
};

// Position, rotation and scale of a game object relative to its parent.
class Transform final : public Component {
  public:
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 TransformVector(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return Quaternion::Inverse(rotation()) * world;
    }
    Vector3 InverseTransformVector(const Vector3& world) const;

    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }
    void Rotate(const Vector3& euler, Space space = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void Translate(const Vector3& delta, Space space = Space::Self);

    Transform* parent() const { return parent_; }
    // keepWorld: the object keeps its world pose; otherwise its local values stay as they are.
    void SetParent(Transform* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    Transform& root();
    Transform* Find(std::string_view path) const;  // child path "a/b/c"
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const;

    // Bumped whenever this transform's world pose may have changed (also through an ancestor);
    // lets the renderer notice moves without callbacks (the physics watches instead, see Watch).
    uint64_t poseStamp() const { return poseStamp_; }

    // One watcher hears of this transform's changes (the physics, for its colliders and bodies). Watching is
    // counted, so each component that needs it can start and stop on its own; the watcher stays until the
    // last Unwatch.
    void Watch(TransformWatcher& watcher);
    void Unwatch();
    // The watcher has dealt with the change it noted: it hears of the next one.
    void WatchHandled() { watchNoted_ = false; }

  private:
    friend class GameObject;
    friend class Engine;
    friend class ObjectLayer;
    void poseChanged();
    void tellWatcher() {
        if (watcher_ && !watchNoted_) watchNoted_ = watcher_->transformChanged(*this);
    }

    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t poseStamp_ = 0;
    TransformWatcher* watcher_ = nullptr;
    uint32_t watches_ = 0;     // Watch calls not yet undone
    bool watchNoted_ = false;  // the watcher noted a change and has not handled it yet
};

}  // namespace engine
