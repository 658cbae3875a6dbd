/*
 * Provides the scene building blocks and the contact recorder that physics tests share. Tests
 * create named objects in an engine owned by the fixture, attach journals to those they want to
 * hear from, and advance time with fixed steps. All journals attached through the fixture write
 * into one list, so the order of notices across different objects can be checked as plain text.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveFactory.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace brickfall::testing {

// Static means no Rigidbody at all; the other two have one and differ in its kinematic flag.
enum class Kind { Static, Kinematic, Dynamic };

// Writes every contact notice it hears as "label:Notice:other@step".
class ContactJournal : public Behaviour, public CollisionListener {
public:
    // While this is null, notices are not written down, but collisions are still collected and the
    // callback still runs.
    std::vector<std::string>* lines = nullptr;
    // Filled by enter and stay notices, not by exits, in the order they arrive.
    std::vector<Collision> collisions;
    std::function<void(ContactJournal&, const Collision&)> onCollisionEnter;

    void OnCollisionEnter(const Collision& collision) override {
        Note("CollisionEnter", collision.gameObject ? collision.gameObject->name() : "?");
        collisions.push_back(collision);
        // Runs after the collision is recorded, so the callback can already find it at the end of
        // the collisions list.
        if (onCollisionEnter) {
            onCollisionEnter(*this, collision);
        }
    }
    void OnCollisionStay(const Collision& collision) override {
        Note("CollisionStay", collision.gameObject ? collision.gameObject->name() : "?");
        collisions.push_back(collision);
    }
    void OnCollisionExit(const Collision& collision) override {
        Note("CollisionExit", collision.gameObject ? collision.gameObject->name() : "?");
    }
    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other.name()); }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other.name()); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other.name()); }
    // The force is cut to a whole number: 150.7 is written as 150.
    void OnJointBreak(float force) override { Note("JointBreak", std::to_string(int(force))); }

private:
    void Note(const std::string& what, const std::string& other) {
        if (lines) {
            // A ball that lands on the ground in frame 12 gives "ball:CollisionEnter:ground@12".
            lines->push_back(name() + ":" + what + ":" + other + "@" +
                             std::to_string(engine().time().frameCount()));
        }
    }
};

// A world of boxes, balls and capsules stepped one physics step per frame.
class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    PhysicsWorld& world() { return PhysicsWorld::Of(engine); }
    // The frame time equals the step length, so Steps(50) covers one second.
    void Steps(int count) { HeadlessDriver(engine, kStep).RunFrames(count); }

    GameObject& Object(const std::string& name, const glm::vec3& position, Kind kind) {
        GameObject& object = engine.CreateGameObject(name);
        object.transform().SetPosition(position);
        if (kind != Kind::Static) {
            // The body is added here, before Box or Ball adds the collider, and after the position
            // is set.
            object.AddComponent<Rigidbody>()->SetIsKinematic(kind == Kind::Kinematic);
        }
        return object;
    }
    GameObject& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                    Kind kind = Kind::Static) {
        GameObject& object = Object(name, position, kind);
        object.AddComponent<BoxCollider>()->SetSize(size);
        return object;
    }
    GameObject& Ball(const std::string& name, const glm::vec3& position, float radius,
                     Kind kind = Kind::Dynamic) {
        GameObject& object = Object(name, position, kind);
        object.AddComponent<SphereCollider>()->SetRadius(radius);
        return object;
    }
    // One unit thick and centred at -0.5, so its upper face lies at y = 0 and heights in tests
    // count from there.
    GameObject& Ground() { return Box("ground", {0, -0.5f, 0}, {40, 1, 200}); }
    ContactJournal& Listen(GameObject& object) {
        auto* journal = object.AddComponent<ContactJournal>();
        journal->lines = &lines;
        return *journal;
    }

    // Declared before the engine and so destroyed after it: journals hold a pointer to this list
    // and live in the engine.
    std::vector<std::string> lines;
    Engine engine;
};

}  // namespace brickfall::testing
