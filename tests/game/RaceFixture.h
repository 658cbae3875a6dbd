#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Instantiator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/level/FinishLineChunk.h"
#include "game/level/LevelTypes.h"
#include "game/race/RaceEndHandler.h"
#include "game/race/RaceInfoProvider.h"
#include "game/race/RaceTypes.h"
#include "tests/characters/CharacterFixture.h"
#include "tests/support/TemporaryFolder.h"
#include "world/WorldTypes.h"

namespace brickfall::testing {

// Refreshes the standings every frame, as the gameplay state does during a race.
class StandingsTicker : public Behaviour {
public:
    Ref<RaceInfoProvider> standings;

protected:
    void Update() override {
        if (RaceInfoProvider* live = standings.Get()) {
            live->UpdateInfo();
        }
    }
};

// Rolling racers on five lanes of one long slab, and a finish chunk loaded through the real
// loader: its line trigger at z kFinishZ and three podium places 26 past it, so close that
// the racers put in front of the podium start on the line or before it.
class RaceFixture : public CharacterFixture {
protected:
    static constexpr float kFinishZ = 20.0f;
    static constexpr float kRacerY = 0.35f;
    static constexpr std::array<float, 5> kLanes{-3.6f, -1.8f, 0.0f, 1.8f, 3.6f};

    RaceFixture() {
        TypeRegistry& registry = TypeRegistry::Of(engine);
        PhysicsTypes::Register(registry);
        WorldTypes::Register(registry);
        LevelTypes::Register(registry);
        RaceTypes::Register(registry);
        assets.Put("finish.json", kFinishChunk);
        AssetDatabase& database = AssetDatabase::Install(engine, assets.path());
        GroundSlab(0, -20, 80);
        GameObject& chunk = Instantiator::Instantiate(*database.LoadTemplate("finish"),
                                                      {0, 0, kFinishZ}, glm::quat(1, 0, 0, 0));
        finish = chunk.GetComponent<FinishLineChunk>();
        GameObject& race = engine.CreateGameObject("Race");
        standings = race.AddComponent<RaceInfoProvider>();
        handler = race.AddComponent<RaceEndHandler>();
        race.AddComponent<StandingsTicker>()->standings = Ref<RaceInfoProvider>(standings);
        handler->AddFinishLevel([this](RaceEndHandler&, Collider& collider) {
            ++finishLevelRaised;
            finishedCollider = Ref<Collider>(collider);
        });
    }

    // A racer standing at z on that lane, its capsule tagged as every racer's is.
    TestRacer& Entrant(float x, float z) {
        TestRacer& racer = Racer({x, kRacerY, z});
        racer.capsuleCollider()->gameObject().SetTag(CharacterController::kPlayerTag);
        return racer;
    }

    // The player first, then the bots in spawn order, as the game manager hands them over.
    void Launch(const std::vector<TestRacer*>& racers) {
        field->clear();
        std::vector<CharacterController*> bots;
        for (TestRacer* racer : racers) {
            field->emplace_back(racer);
            if (racer != racers.front()) {
                bots.push_back(racer);
            }
            racer->SetRaceInfoProvider(standings);
        }
        racers.front()->gameObject().SetTag(CharacterController::kPlayerTag);
        standings->Setup(*racers.front(), bots, finish->transform().position());
        handler->Setup(*finish, nullptr, field, *standings);
    }

    void StartRace(const std::vector<TestRacer*>& racers) {
        for (TestRacer* racer : racers) {
            racer->StartRace();
        }
    }

    bool StepsUntil(const std::function<bool()>& done, int limit = 1000) {
        return HeadlessDriver(engine, kStep).RunUntil(done, limit);
    }

    glm::vec3 podium(int place) const {
        return finish->GetPodiumTransforms()[static_cast<std::size_t>(place)]->position();
    }

    static constexpr const char* kFinishChunk = R"({ "name": "FinishChunk",
  "components": [ { "type": "Chunk" },
    { "type": "FinishLineChunk", "_podium": "Podium", "_confettiFX": "Confetti",
      "_podiumTransforms": ["Podium/Place_1", "Podium/Place_2", "Podium/Place_3"] } ],
  "children": [
    { "name": "FinishLine", "tag": "FinishLine", "position": [0, 1, 0],
      "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [10, 2, 0.5] },
                      { "type": "TriggerCollidersActions" } ] },
    { "name": "Podium", "active": false, "position": [0, 0, 26], "children": [
      { "name": "Place_1", "tag": "Podium", "position": [0, 1.6, 0] },
      { "name": "Place_2", "tag": "Podium", "position": [-2.2, 1.1, 0] },
      { "name": "Place_3", "tag": "Podium", "position": [2.2, 0.8, 0] } ] },
    { "name": "Confetti", "active": false } ] })";

    TemporaryFolder assets;
    FinishLineChunk* finish = nullptr;
    RaceInfoProvider* standings = nullptr;
    RaceEndHandler* handler = nullptr;
    std::shared_ptr<RaceEndHandler::Characters> field =
        std::make_shared<RaceEndHandler::Characters>();
    int finishLevelRaised = 0;
    Ref<Collider> finishedCollider;
};

}  // namespace brickfall::testing
