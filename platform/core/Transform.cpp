/*
 * Keeps a tree of local poses and derives world poses from it on demand by walking up the parents,
 * with no cached world values. World setters convert their input into the parent's frame and hand
 * it to the local setters, which end in poseChanged. That call stamps the transform and everything
 * below it and tells the watchers, so code that changes a pose or the tree must reach it.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace engine {

namespace {
// Shared by all transforms, so a stamp is not given out twice; starting at 1 keeps the first one
// distinct from the 0 of a transform that has never changed.
uint64_t nextPoseStamp = 1;

// Divides axis by axis. An axis scaled to 0 cannot be undone, so it yields 0 instead of an
// infinity or NaN that would spread through later poses.
Vector3 divide(const Vector3& v, const Vector3& s) {
    auto safe = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}
}  // namespace

// Children are visited even when this transform's watcher has already noted a change, because each
// child has its own stamp and watcher.
void Transform::poseChanged() {
    poseStamp_ = nextPoseStamp++;
    tellWatcher();
    for (Transform* child : children_) child->poseChanged();
}

void Transform::Watch(TransformWatcher& watcher) {
    watcher_ = &watcher;
    ++watches_;
}

void Transform::Unwatch() {
    // The first test keeps a surplus Unwatch from wrapping the unsigned count round to a huge
    // value.
    if (watches_ > 0 && --watches_ == 0) watcher_ = nullptr;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    poseChanged();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q.normalized();
    poseChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    poseChanged();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(const Vector3& p) {
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as local x = (14 -
    // 10) / 2 = 2.
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left to leave the
    // local part.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // Scale, then rotate, then move; the inverse functions depend on this order. With scale 2, no
    // rotation and position x = 1, local x = 3 becomes 3 * 2 + 1 = 7.
    Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ ? parent_->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // The outermost ancestor is undone first, the reverse of TransformPoint, and this transform's
    // own move, rotation and scale come last.
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return divide(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::InverseTransformVector(const Vector3& world) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformVector(world) : world;
    return divide(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 direction = target - position();
    // A target at this very position gives no direction to look in, so the rotation stays as it
    // is.
    if (direction.sqrMagnitude() == 0.0f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::Rotate(const Vector3& euler, Space space) {
    Quaternion delta = Quaternion::Euler(euler);
    // The side of the product picks the axes: delta on the right turns about the object's own
    // axes, delta on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * delta);
    else
        SetRotation(delta * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space space) {
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion delta = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the point by delta; the rotation below then turns by the same delta,
    // so the object keeps the same side towards the point.
    SetPosition(point + delta * (position() - point));
    SetRotation(delta * rotation());
}

void Transform::Translate(const Vector3& delta, Space space) {
    // TransformDirection rotates without scaling, so a Self move of length 1 covers 1 world unit
    // whatever the object's scale.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // The world pose must be read before parent_ changes, since these getters go through parent_.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // World scale 6 under a parent of scale 2 becomes local 3. The field is written directly,
        // and the poseChanged below announces it.
        localScale_ = parent_ ? divide(worldScale, parent_->lossyScale()) : worldScale;
    }
    // Needed without keepWorld too: the local values stand still there, but the new parent moves
    // the world pose.
    poseChanged();
    gameObject().parentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Takes the first child that matches each part and does not go back: if two children are named "a"
// and just the second has a "b", "a/b" gives null. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject().name == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

}  // namespace engine
