/*
 * Keeps the local position, rotation and scale as the source and works out world values from them
 * on demand. A setter writes local values and calls MarkChanged, which marks this node and its
 * whole subtree stale; the next read goes up through the parents and recomputes only what is
 * stale. World setters first convert their value into the parent's space and then end in the same
 * notice. A node sits in its parent's child list, or in the scene's root list when it has no
 * parent, and SetParent keeps that list and the parent pointer in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace brickfall {
namespace {

// Maps an angle into [0, 360), so -90 becomes 270. A tiny negative angle such as -0.0001 would
// wrap to almost 360, so results from 359.9995 up become 0.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    return wrapped >= 359.9995f ? 0.0f : wrapped;
}

// The world poses of every bone of every racer are rebuilt each step, so the products below
// run on four lanes at once. Each lane does the same operations in the same order as the
// library's own products (columns summed left to right; a point's terms summed in pairs), so
// every result, down to the sign of a zero, is the one it would give.
using Lanes = float __attribute__((vector_size(16)));

Lanes LanesOf(const glm::vec4& column) {
    Lanes lanes;
    // Copying the bytes asks for no 16-byte alignment of the glm vector and breaks no aliasing
    // rule, which a pointer cast would.
    std::memcpy(&lanes, &column, sizeof lanes);
    return lanes;
}

glm::vec4 ColumnOf(const Lanes& lanes) {
    glm::vec4 column;
    std::memcpy(&column, &lanes, sizeof column);
    return column;
}

// Each result column is the sum of a's columns weighted by the matching column of b, so this is a
// * b: a point goes through b first, then a.
glm::mat4 Product(const glm::mat4& a, const glm::mat4& b) {
    const Lanes a0 = LanesOf(a[0]);
    const Lanes a1 = LanesOf(a[1]);
    const Lanes a2 = LanesOf(a[2]);
    const Lanes a3 = LanesOf(a[3]);
    glm::mat4 result;
    for (int column = 0; column < 4; ++column) {
        const glm::vec4& factors = b[column];
        result[column] =
            ColumnOf(a0 * factors[0] + a1 * factors[1] + a2 * factors[2] + a3 * factors[3]);
    }
    return result;
}

// The point gets w = 1, so the translation in m[3] applies. The resulting w is dropped without a
// divide, which is right only for affine matrices.
glm::vec3 ProductPoint(const glm::mat4& m, const glm::vec3& point) {
    const Lanes pair0 = LanesOf(m[0]) * point.x + LanesOf(m[1]) * point.y;
    const Lanes pair1 = LanesOf(m[2]) * point.z + LanesOf(m[3]) * 1.0f;
    return glm::vec3(ColumnOf(pair0 + pair1));
}

// Used to solve for a local scale: an axis where the divisor is 0 has no answer, so it gets 0
// rather than infinity or NaN.
glm::vec3 SafeDivide(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 result;
    for (int axis = 0; axis < 3; ++axis) {
        result[axis] = b[axis] == 0.0f ? 0.0f : a[axis] / b[axis];
    }
    return result;
}

}  // namespace

glm::quat Transform::Euler(const glm::vec3& degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    const glm::quat aboutX = glm::angleAxis(radians.x, glm::vec3(1, 0, 0));
    const glm::quat aboutY = glm::angleAxis(radians.y, glm::vec3(0, 1, 0));
    const glm::quat aboutZ = glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
    return aboutY * aboutX * aboutZ;
}

glm::vec3 Transform::ToEuler(const glm::quat& rotation) {
    // R = Ry * Rx * Rz; m[column][row] in glm.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the matrix entry slightly past 1, where asin would return NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y;
    float z;
    // Near 90 degrees about x, cos(x) is almost 0, so both arguments of each atan2 would be little
    // more than rounding noise. There y and z turn about the same axis and only their combination
    // can be recovered: (90, 30, 10) comes back as about (90, 20, 0), the same rotation.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: put the whole turn on y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    const glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    return {WrapDegrees(degrees.x), WrapDegrees(degrees.y), WrapDegrees(degrees.z)};
}

glm::vec3 Transform::localEulerAngles() const {
    return ToEuler(_localRotation);
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    _localPosition = position;
    MarkChanged();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // Stored at unit length, because mat4_cast gives a pure rotation only for a unit quaternion.
    // It also stops rounding from building up over many Rotate calls.
    _localRotation = glm::normalize(rotation);
    MarkChanged();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    _localScale = scale;
    MarkChanged();
}

void Transform::SetLocalPose(const std::optional<glm::vec3>& position,
                             const std::optional<glm::quat>& rotation,
                             const std::optional<glm::vec3>& scale) {
    // With nothing to write there is no notice either, so the version and the changed flag of the
    // subtree stay as they are.
    if (!position && !rotation && !scale) {
        return;
    }
    if (position) {
        _localPosition = *position;
    }
    if (rotation) {
        _localRotation = glm::normalize(*rotation);
    }
    if (scale) {
        _localScale = *scale;
    }
    MarkChanged();
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(Euler(degrees));
}

// A root's local position is its world position, so only children use the cache. The known flag is
// needed beside the version: both version fields start at 0 and would match before anything had
// been worked out.
glm::vec3 Transform::position() const {
    if (!_parent) {
        return _localPosition;
    }
    // Every change of this transform or an ancestor moves the version on.
    if (!_worldPositionKnown || _worldPositionVersion != _version) {
        _worldPosition = _parent->TransformPoint(_localPosition);
        _worldPositionVersion = _version;
        _worldPositionKnown = true;
    }
    return _worldPosition;
}

glm::quat Transform::rotation() const {
    RefreshWorldRotation();
    return _worldRotation;
}

glm::vec3 Transform::eulerAngles() const {
    return ToEuler(rotation());
}

// Multiplies the scales axis by axis up the whole parent chain, leaving rotations out. Nothing is
// cached, so the cost grows with depth.
glm::vec3 Transform::lossyScale() const {
    return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(const glm::vec3& position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const glm::quat& rotation) {
    // World rotation is parent * local, so the parent's inverse goes on the left. With the parent
    // at 30 degrees and 90 wanted about the same axis, the local turn is 60.
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * rotation : rotation);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(Euler(degrees));
}

// One change notice for both: physics writes every moved body's pose this way.
void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
    _localRotation =
        glm::normalize(_parent ? glm::inverse(_parent->rotation()) * rotation : rotation);
    MarkChanged();
}

glm::mat4 Transform::localToWorldMatrix() const {
    RefreshWorldPose();
    return _localToWorld;
}

void Transform::RefreshWorldPose() const {
    if (!_worldPoseStale) {
        return;
    }
    // Translation * rotation * scale: a point is scaled first, then turned, then moved.
    const glm::mat4 local = Product(
        Product(glm::translate(glm::mat4(1.0f), _localPosition), glm::mat4_cast(_localRotation)),
        glm::scale(glm::mat4(1.0f), _localScale));
    _localToWorld = _parent ? Product(_parent->localToWorldMatrix(), local) : local;
    _worldPoseStale = false;
    // The inverse was made from the previous matrix, so it goes stale whenever the matrix is
    // rebuilt.
    _worldToLocalStale = true;
}

// Apart from the matrix: a bone that only its limb follows is asked for its rotation alone.
void Transform::RefreshWorldRotation() const {
    if (!_worldRotationStale) {
        return;
    }
    _worldRotation = _parent ? _parent->rotation() * _localRotation : _localRotation;
    _worldRotationStale = false;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    RefreshWorldToLocal();
    return _worldToLocal;
}

void Transform::RefreshWorldToLocal() const {
    // Must come before the test below, because rebuilding the pose is what marks the inverse
    // stale. Testing first would hand out the old inverse after a move.
    RefreshWorldPose();
    if (_worldToLocalStale) {
        _worldToLocal = glm::inverse(_localToWorld);
        _worldToLocalStale = false;
    }
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    RefreshWorldPose();
    return ProductPoint(_localToWorld, point);
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    RefreshWorldToLocal();
    return ProductPoint(_worldToLocal, point);
}

glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const {
    return rotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(rotation()) * direction;
}

void Transform::Translate(const glm::vec3& offset, Space relativeTo) {
    // A Self offset is turned but not scaled: on an object scaled by 2, an offset of length 1
    // still moves it 1 world unit.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    const glm::quat turn = Euler(eulerDegrees);
    // Multiplying the turn on the right rotates about the object's own axes; on the left, about
    // the world's.
    if (relativeTo == Space::Self) {
        SetLocalRotation(_localRotation * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 direction = target - position();
    // A target at nearly the same point gives no usable direction to normalize, so the rotation is
    // left alone.
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    // quatLookAt looks down -z; our forward is +z.
    SetRotation(glm::quatLookAt(-glm::normalize(direction), worldUp));
}

Transform& Transform::root() {
    Transform* node = this;
    while (node->_parent) {
        node = node->_parent;
    }
    return *node;
}

// The walk starts at this transform, so a transform counts as its own child. SetParent relies on
// that to refuse making an object its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* node = this; node; node = node->_parent) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

// The list is chosen by the current _parent, so a reference obtained before a parent change still
// means the old list.
std::vector<Transform*>& Transform::SiblingList() {
    return _parent ? _parent->_children : gameObject().scene()._roots;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) {
        return;
    }
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("Can't parent " + gameObject().name() + " under its own descendant " +
                       newParent->gameObject().name(),
                   this);
        return;
    }
    // Read while the old parent is still linked, since all three are derived through it.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();

    // Removal has to come before _parent changes and insertion after, because SiblingList follows
    // _parent. With a null parent the object becomes the last root of the scene it is in.
    auto& oldSiblings = SiblingList();
    oldSiblings.erase(std::find(oldSiblings.begin(), oldSiblings.end(), this));
    _parent = newParent;
    if (newParent) {
        gameObject().engine().MoveToScene(gameObject(), newParent->gameObject().scene());
    }
    SiblingList().push_back(this);

    // Solves for the local values that give the old world pose under the new parent: a world scale
    // of 3 under a parent scaled by 2 becomes 1.5.
    if (worldPositionStays) {
        _localPosition = _parent ? _parent->InverseTransformPoint(worldPosition) : worldPosition;
        _localRotation = glm::normalize(_parent ? glm::inverse(_parent->rotation()) * worldRotation
                                                : worldRotation);
        _localScale = _parent ? SafeDivide(worldScale, _parent->lossyScale()) : worldScale;
    }
    // Needed even when the local values were kept, since the same values under another parent give
    // another world pose.
    MarkChanged();
    gameObject().engine().HierarchyChanged(gameObject());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Child index " + std::to_string(index) + " is out of range for " +
                       gameObject().name() + " with " + std::to_string(childCount()) + " children",
                   this);
        return nullptr;
    }
    return _children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    auto& siblings = const_cast<Transform*>(this)->SiblingList();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    // The transform is taken out first, so the index counts places among the remaining siblings.
    // Of four siblings, last is 3, and both -1 and 9 put this one at the end.
    auto& siblings = SiblingList();
    siblings.erase(siblings.begin() + GetSiblingIndex());
    const int last = static_cast<int>(siblings.size());
    const int clamped = index < 0 || index > last ? last : index;
    siblings.insert(siblings.begin() + clamped, this);
    gameObject().engine().lifecycle().NoteStructureChanged();
}

// Consumes one name per round and looks only at direct children; among children with the same name
// the first in order wins. An empty path gives this transform itself, while an unmatched name or a
// step above the root gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (node && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (step == "..") {
            node = node->_parent;
            continue;
        }
        const auto found = std::find_if(node->_children.begin(), node->_children.end(),
                                        [&](Transform* child) { return child->name() == step; });
        node = found == node->_children.end() ? nullptr : *found;
    }
    return const_cast<Transform*>(node);
}

void Transform::MarkChanged() {
    _hasChanged = true;
    _worldPoseStale = true;
    _worldRotationStale = true;
    ++_version;
    // Does not stop at children that are already stale: each change must raise their version and
    // set their flag again. A stale matrix also doesn't mean a stale rotation, since a read may
    // have refreshed only the rotation.
    for (Transform* child : _children) {
        child->MarkChanged();
    }
}

}  // namespace brickfall
