#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/GameAssets.h"
#include "characters/powerups/PowerupStarController.h"
#include "data/settings/BotSpawningSettingsBase.h"
#include "data/settings/LevelSettingsBase.h"
#include "data/settings/OtherSettingsSystem.h"
#include "data/settings/ZoningSettingsBase.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerTable.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "framework/PoolSystem.h"
#include "framework/ServiceLocator.h"
#include "game/level/Chunk.h"
#include "game/level/EnvironmentTile.h"
#include "game/level/FinishLineChunk.h"
#include "game/level/LevelController.h"
#include "game/level/LevelPieceEditor.h"
#include "game/level/RacingLines.h"
#include "world/BuildingController.h"
#include "world/TriggerCollidersActions.h"

namespace brickfall::testing {
namespace {

// The stretch of world x a collider covers: boxes by their corners, spheres by their radius
// at the largest world scale; none for other shapes.
struct Span {
    float low = 0.0f;
    float high = 0.0f;

    bool Overlaps(const Span& other) const {
        constexpr float kTouching = 1e-3f;
        return low < other.high - kTouching && other.low < high - kTouching;
    }
};

std::optional<Span> XSpanOf(const Collider& collider) {
    const Transform& at = collider.transform();
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        const glm::vec3 scale = glm::abs(at.lossyScale());
        const float radius = sphere->radius() * std::max({scale.x, scale.y, scale.z});
        const float x = at.TransformPoint(sphere->center()).x;
        return Span{x - radius, x + radius};
    }
    const auto* box = dynamic_cast<const BoxCollider*>(&collider);
    if (!box) {
        return std::nullopt;
    }
    Span span{1e9f, -1e9f};
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                             (corner & 4) ? 0.5f : -0.5f);
        const float x = at.TransformPoint(box->center() + sign * box->size()).x;
        span.low = std::min(span.low, x);
        span.high = std::max(span.high, x);
    }
    return span;
}

// Stars on the bot lines are switched off: they are no part of those lanes.
bool IsSwitchedOffStar(const Collider& collider, const Transform& chunk) {
    for (const Transform* at = &collider.transform(); at && at != &chunk; at = at->parent()) {
        if (at->gameObject().CompareTag("Cheering") && !at->gameObject().activeSelf()) {
            return true;
        }
    }
    return false;
}

// The folder of a zone look's pieces and tiles, as the zone's type is named.
std::string ZoneFolder(ZoningType type) {
    constexpr std::array<const char*, 7> kFolders = {"city",   "desert",   "forest", "abstract",
                                                     "castle", "mountain", "beach"};
    return kFolders.at(static_cast<std::size_t>(type));
}

std::string ReadAsset(const std::string& path) {
    std::ifstream file(std::filesystem::path(BRICKFALL_SOURCE_ASSETS) / (path + ".json"));
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The chunks a piece lays and the building templates those chunks hold.
void CollectLaid(const GameObject& piece, std::set<std::string>& laid) {
    const auto* editor = piece.GetComponent<LevelPieceEditor>();
    ASSERT_NE(editor, nullptr) << piece.name();
    for (const LevelPieceEditor::ChunkInfo& info : editor->chunks()) {
        if (!laid.insert(info.chunk.path()).second) {
            continue;
        }
        const std::string text = ReadAsset(info.chunk.path());
        const std::string marker = "\"templates/buildings/";
        for (std::size_t at = text.find(marker); at != std::string::npos;
             at = text.find(marker, at + 1)) {
            const std::size_t end = text.find('"', at + 1);
            laid.insert(text.substr(at + 1, end - at - 1));
        }
    }
}

// Lays out every level of the shipped settings the way the game manager does and checks
// that the track can be raced: pieces chained without gaps on continuous ground, every
// chunk standing on the ground with room before the next, stars on the player's line, and
// a finish with its line, three podium places and confetti that wait for the finish.
class ShippedTrackTest : public ::testing::Test {
protected:
    ShippedTrackTest() : database(GameAssets::Open(engine, BRICKFALL_SOURCE_ASSETS)) {
        ServiceLocator::Instance(engine);
        ServiceLocator::AddSystem<PoolSystem>(engine);
        auto* other = ServiceLocator::AddSystem<OtherSettingsSystem>(engine);
        other->settingsBase = AssetRef<OtherSettingsBase>(
            "settings/other", database.LoadAsset<OtherSettingsBase>("settings/other"));
        tuning = other->SettingsBase();
        start = tuning->initialEnvironmentTilePosition;
        levels = database.LoadAsset<LevelSettingsBase>("settings/levels");
        zoning = database.LoadAsset<ZoningSettingsBase>("settings/zoning");
        bots = database.LoadAsset<BotSpawningSettingsBase>("settings/bot_spawning");
    }

    // Custom levels list their pieces; generated ones draw this many from the zone.
    template <class Pieces>
    LevelController& Build(const LevelSettingsBase::LevelData& level, const Pieces& pieces) {
        const auto* zone = zoning->zoningData.GetZoningFromLevelNum(level.Id);
        const auto* spawning = bots->botSpawningData.FindAndGetZonning(level.Id);
        EXPECT_NE(zone, nullptr) << "no zone serves level " << level.Id;
        EXPECT_NE(spawning, nullptr) << "no bot band serves level " << level.Id;
        auto* controller =
            engine.CreateGameObject("LevelController").AddComponent<LevelController>();
        if (!zone || !spawning) {
            return *controller;
        }
        controller->Init(*zone, spawning->maxBotLines);
        controller->GenerateLevel(pieces);
        return *controller;
    }

    // Buildings have their own physics test; keeping their thousands of joints out of the
    // physics world the ground queries fill keeps this one quick.
    static void SetBuildingsAside(const LevelController& level) {
        for (BuildingController* building :
             level.GetComponentsInChildren<BuildingController>(true)) {
            building->gameObject().SetActive(false);
        }
    }

    // Every brick of every building laid wears the zone's bricks; the stars keep their paint.
    void ExpectBuildingsInTheZonesBricks(const LevelController& level, int levelId) {
        const auto* zone = zoning->zoningData.GetZoningFromLevelNum(levelId);
        ASSERT_TRUE(zone && zone->bricksMaterial) << "the zone of level " << levelId;
        const auto& bricks = zone->bricksMaterial->SharedMaterial();
        for (const BuildingController* building :
             level.GetComponentsInChildren<BuildingController>(true)) {
            for (const MeshRenderer* mesh : building->GetComponentsInChildren<MeshRenderer>(true)) {
                const Transform* parent = mesh->transform().parent();
                if (!(parent && parent->gameObject().CompareTag("Cheering"))) {
                    EXPECT_EQ(mesh->sharedMaterial(), bricks)
                        << building->name() << "/" << mesh->name();
                }
            }
        }
    }

    // Every star laid wears its zone's star look: each of its meshes is the zone's paint or
    // its glow, and both show.
    void ExpectStarsInTheZonesLook(const LevelController& level, int levelId) {
        const auto* zone = zoning->zoningData.GetZoningFromLevelNum(levelId);
        ASSERT_TRUE(zone && zone->starMaterial && zone->starGlowMaterial)
            << "the zone of level " << levelId << " has no star look";
        const auto& paint = zone->starMaterial->SharedMaterial();
        const auto& glow = zone->starGlowMaterial->SharedMaterial();
        int stars = 0;
        for (const PowerupStarController* star :
             level.GetComponentsInChildren<PowerupStarController>(true)) {
            ++stars;
            std::set<const Material*> worn;
            for (const MeshRenderer* mesh : star->GetComponentsInChildren<MeshRenderer>(true)) {
                worn.insert(mesh->sharedMaterial().get());
            }
            EXPECT_EQ(worn, (std::set<const Material*>{paint.get(), glow.get()}))
                << star->gameObject().name();
        }
        EXPECT_GT(stars, 0);
    }

    // The height of the ground straight below `point`, if there is ground.
    std::optional<float> GroundBelow(const glm::vec3& point) {
        const std::uint32_t ground = 1u << engine.layers().NameToLayer("Ground");
        const auto hit = PhysicsWorld::Of(engine).Raycast(point + glm::vec3(0, 3, 0),
                                                          glm::vec3(0, -1, 0), 10.0f, ground);
        if (!hit) {
            return std::nullopt;
        }
        return hit->point.y;
    }

    void ExpectContinuous(const LevelController& level, glm::vec3 start) {
        for (const Ref<LevelPieceEditor>& piece : level.allSpawnedLevelPieces()) {
            ASSERT_TRUE(piece);
            const glm::vec3 at = piece->transform().position();
            EXPECT_LT(glm::distance(at, start), 1e-3f)
                << piece->gameObject().name() << " starts at z " << at.z << ", y " << at.y
                << " instead of z " << start.z << ", y " << start.y;
            EXPECT_GT(piece->GetExitPos().z, start.z) << piece->gameObject().name();
            ExpectGroundFromEntryToExit(*piece);
            start = piece->GetExitPos();
        }
    }

    // A tile's ground must begin at the tile and end at its exit marker, or the next tile
    // starts off a step.
    void ExpectGroundFromEntryToExit(const LevelPieceEditor& piece) {
        constexpr glm::vec3 kInside{0.0f, 0.0f, 0.05f};
        for (const Ref<EnvironmentTile>& tile : piece.myEnvironmentTiles()) {
            const glm::vec3 entry = tile->transform().position() + kInside;
            const glm::vec3 exit = tile->GetGlobalExit() - kInside;
            for (const glm::vec3& end : {entry, exit}) {
                const std::optional<float> ground = GroundBelow(end);
                ASSERT_TRUE(ground) << tile->gameObject().name() << " has no ground at z " << end.z;
                EXPECT_NEAR(*ground, end.y, 0.02f)
                    << tile->gameObject().name() << " at z " << end.z;
            }
        }
    }

    void ExpectChunksOnTheGround(const LevelController& level) {
        for (const Ref<LevelPieceEditor>& piece : level.allSpawnedLevelPieces()) {
            for (const Ref<GameObject>& group : piece->myChunkGroups()) {
                const glm::vec3 at = group->transform().position();
                const std::optional<float> ground = GroundBelow(at);
                ASSERT_TRUE(ground) << piece->gameObject().name() << "/" << group->name()
                                    << " has no ground below it at z " << at.z;
                EXPECT_NEAR(*ground, at.y, 0.02f)
                    << piece->gameObject().name() << "/" << group->name() << " at z " << at.z;
            }
        }
    }

    // A racer needs the chunk's own spacing to land and roll on before the next one.
    void ExpectChunksSpacedOut(const LevelController& level) {
        const GameObject* previous = nullptr;
        for (const Ref<LevelPieceEditor>& piece : level.allSpawnedLevelPieces()) {
            for (const Ref<GameObject>& group : piece->myChunkGroups()) {
                const auto* centre = group->GetComponentInChildren<Chunk>();
                ASSERT_NE(centre, nullptr) << group->name() << " holds no chunk";
                if (previous) {
                    const int spacing =
                        previous->GetComponentInChildren<Chunk>()->minMaxDistanceFromNextObstacle.x;
                    EXPECT_GE(group->transform().position().z - previous->transform().position().z,
                              static_cast<float>(spacing))
                        << piece->gameObject().name() << "/" << group->name()
                        << " follows the last chunk too closely";
                }
                previous = group.Get();
            }
        }
    }

    // Stars are triggers on the pickups layer; every piece between start and finish offers
    // the player at least one.
    void ExpectStarsOnThePlayersLine(const LevelController& level) {
        const int pickups = engine.layers().NameToLayer("Pickups");
        const auto& pieces = level.allSpawnedLevelPieces();
        int inTheRace = 0;
        for (std::size_t index = 1; index + 1 < pieces.size(); ++index) {
            int stars = 0;
            for (const Ref<GameObject>& group : pieces[index]->myChunkGroups()) {
                group->transform().GetChild(0)->gameObject().ForEachInHierarchy(
                    [&](GameObject& object) {
                        if (!object.CompareTag("Cheering")) {
                            return;
                        }
                        const auto* trigger = object.GetComponent<Collider>();
                        EXPECT_TRUE(trigger && trigger->isTrigger() && object.layer() == pickups)
                            << object.name() << " is no pickup trigger";
                        EXPECT_NE(object.GetComponent<PowerupStarController>(), nullptr)
                            << object.name() << " grants nothing";
                        stars += object.activeInHierarchy() ? 1 : 0;
                    });
            }
            EXPECT_GT(stars, 0) << pieces[index]->gameObject().name() << " offers no star";
            inTheRace += stars;
        }
        EXPECT_GE(inTheRace, 2) << "a race offers at least two stars";
    }

    void ExpectFinish(const LevelController& level) {
        Chunk* finish = level.GetFinishLine();
        ASSERT_NE(finish, nullptr);
        auto* podium = finish->GetComponent<FinishLineChunk>();
        ASSERT_NE(podium, nullptr);
        const std::vector<Transform*> places = podium->GetPodiumTransforms();
        ASSERT_EQ(places.size(), 3u);
        for (const Transform* place : places) {
            ASSERT_NE(place, nullptr);
            EXPECT_EQ(place->gameObject().tag(), "Podium");
        }
        const auto* line = finish->GetComponentInChildren<TriggerCollidersActions>();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->gameObject().tag(), "FinishLine");
        // The podium and the confetti wait for the finish.
        EXPECT_FALSE(places.front()->gameObject().activeInHierarchy());
        EXPECT_EQ(finish->GetComponentInChildren<ParticleSystem>(), nullptr);
        podium->TriggerFinish();
        EXPECT_TRUE(places.front()->gameObject().activeInHierarchy());
        EXPECT_NE(finish->GetComponentInChildren<ParticleSystem>(), nullptr);
    }

    float RacerRadius() const { return tuning->rollCapsuleRadius; }
    float LaneX(int line) const {
        return RacingLines::LateralOffset(line, tuning->distanceBetweenPlayers);
    }

    // Every line's chunk lies in its own lane: its buildings never overlap another line's,
    // and nothing of it, solid or trigger, reaches into the path of another line's racer.
    void ExpectEveryLineInItsOwnLane(const LevelController& level) {
        for (const Ref<LevelPieceEditor>& piece : level.allSpawnedLevelPieces()) {
            for (const Ref<GameObject>& group : piece->myChunkGroups()) {
                const std::string where = piece->gameObject().name() + "/" + group->name();
                const Transform& chunks = group->transform();
                if (chunks.childCount() > 1) {
                    ASSERT_EQ(chunks.childCount(), level.linesCount() + 1) << where;
                }
                std::vector<std::vector<Span>> solids;
                std::vector<std::vector<Span>> everything;
                for (int line = 0; line < chunks.childCount(); ++line) {
                    const Transform& chunk = *chunks.GetChild(line);
                    EXPECT_FLOAT_EQ(chunk.position().x, LaneX(line)) << where << " line " << line;
                    solids.push_back(Spans(chunk, false));
                    everything.push_back(Spans(chunk, true));
                }
                for (int line = 0; line < chunks.childCount(); ++line) {
                    for (int other = 0; other < chunks.childCount(); ++other) {
                        if (other == line) {
                            continue;
                        }
                        const Span path{LaneX(other) - RacerRadius(), LaneX(other) + RacerRadius()};
                        EXPECT_FALSE(FirstOverlap(everything[line], {path}))
                            << where << ": line " << line << " reaches into the lane of line "
                            << other << " at x " << *FirstOverlap(everything[line], {path});
                        EXPECT_TRUE(other < line || !FirstOverlap(solids[line], solids[other]))
                            << where << ": the buildings of lines " << line << " and " << other
                            << " overlap at x " << *FirstOverlap(solids[line], solids[other]);
                    }
                }
            }
        }
    }

    // The x spans of the chunk's colliders, the triggers too when asked.
    static std::vector<Span> Spans(const Transform& chunk, bool withTriggers) {
        std::vector<Span> spans;
        for (const Collider* collider :
             chunk.gameObject().GetComponentsInChildren<Collider>(true)) {
            const std::optional<Span> span = XSpanOf(*collider);
            if (span && (withTriggers || !collider->isTrigger()) &&
                !IsSwitchedOffStar(*collider, chunk)) {
                spans.push_back(*span);
            }
        }
        return spans;
    }

    // Where two lists of spans first overlap, if they do.
    static std::optional<float> FirstOverlap(const std::vector<Span>& mine,
                                             const std::vector<Span>& theirs) {
        for (const Span& one : mine) {
            for (const Span& other : theirs) {
                if (one.Overlaps(other)) {
                    return std::max(one.low, other.low);
                }
            }
        }
        return std::nullopt;
    }

    // The ground, the holes and the finish line reach across the widest field the level
    // has, so a racer on the outermost line rolls, falls and finishes like the player.
    // How far from the centre the outermost racer of the level reaches.
    float FieldHalfWidth(const LevelController& level) const {
        return std::abs(LaneX(level.linesCount())) + RacerRadius();
    }

    void ExpectTheTrackAsWideAsTheField(const LevelController& level) {
        const Chunk* finish = level.GetFinishLine();
        ASSERT_NE(finish, nullptr);
        const Span field{-FieldHalfWidth(level), FieldHalfWidth(level)};
        for (const Ref<LevelPieceEditor>& piece : level.allSpawnedLevelPieces()) {
            for (const Ref<EnvironmentTile>& tile : piece->myEnvironmentTiles()) {
                ExpectGroundAcross(*tile, field, finish->transform().position().z);
                ExpectHolesAcross(*tile, field);
            }
        }
        const auto* line = finish->GetComponentInChildren<TriggerCollidersActions>();
        ASSERT_NE(line, nullptr);
        const std::optional<Span> span = XSpanOf(*line->gameObject().GetComponent<Collider>());
        ASSERT_TRUE(span);
        EXPECT_TRUE(span->low <= field.low && field.high <= span->high)
            << "the finish line spans x " << span->low << " to " << span->high;
    }

    // Halfway along the tile the outermost lanes roll on the centre line's ground, up to
    // the finish line (the podium stands beyond it).
    void ExpectGroundAcross(const EnvironmentTile& tile, const Span& field, float finishZ) {
        const glm::vec3 middle = (tile.transform().position() + tile.GetGlobalExit()) * 0.5f;
        if (middle.z > finishZ) {
            return;
        }
        const std::optional<float> centre = GroundBelow(middle);
        ASSERT_TRUE(centre) << tile.gameObject().name() << " has no ground at z " << middle.z;
        for (const float x : {field.low, field.high}) {
            const std::optional<float> ground = GroundBelow(middle + glm::vec3(x, 0.0f, 0.0f));
            ASSERT_TRUE(ground) << tile.gameObject().name() << " has no ground at x " << x << ", z "
                                << middle.z;
            EXPECT_NEAR(*ground, *centre, 0.02f)
                << tile.gameObject().name() << " at x " << x << ", z " << middle.z;
        }
    }

    static void ExpectHolesAcross(const EnvironmentTile& tile, const Span& field) {
        tile.gameObject().ForEachInHierarchy([&](GameObject& object) {
            const auto* trigger = object.GetComponent<Collider>();
            if (!object.CompareTag("Hole") || !trigger) {
                return;
            }
            const std::optional<Span> span = XSpanOf(*trigger);
            ASSERT_TRUE(span);
            EXPECT_TRUE(span->low <= field.low && field.high <= span->high)
                << tile.gameObject().name() << "'s hole spans x " << span->low << " to "
                << span->high;
        });
    }

    CapturingLogSink log;
    Engine engine;
    AssetDatabase& database;
    const OtherSettingsBase* tuning = nullptr;
    glm::vec3 start{0.0f};
    std::shared_ptr<LevelSettingsBase> levels;
    std::shared_ptr<ZoningSettingsBase> zoning;
    std::shared_ptr<BotSpawningSettingsBase> bots;
};

TEST_F(ShippedTrackTest, EveryLevelBuildsARaceableTrack) {
    ASSERT_TRUE(levels && zoning && bots);
    levels->levelsData.InitLevels();
    ASSERT_FALSE(levels->levelsData.allLevels.empty());
    auto check = [&](const LevelSettingsBase::LevelData& level, const auto& pieces) {
        SCOPED_TRACE("level " + std::to_string(level.Id));
        LevelController& built = Build(level, pieces);
        ExpectEveryLineInItsOwnLane(built);
        ExpectBuildingsInTheZonesBricks(built, level.Id);
        ExpectStarsInTheZonesLook(built, level.Id);
        SetBuildingsAside(built);
        ExpectContinuous(built, start);
        ExpectChunksOnTheGround(built);
        ExpectChunksSpacedOut(built);
        ExpectStarsOnThePlayersLine(built);
        ExpectFinish(built);
        ExpectTheTrackAsWideAsTheField(built);
        engine.DestroyImmediate(built.gameObject());
    };
    for (const auto& level : levels->levelsData.customLevelsData) {
        check(level, level.levelPieces);
    }
    for (const auto& level : levels->levelsData.generatedLevels) {
        check(level, level.amountOfPieces);
    }
    EXPECT_THAT(log.Texts(LogLevel::Error), ::testing::IsEmpty());
}

// Every zone look has a ground of its own for every tile shape, its own start and finish, its
// own star and at least four pieces of its own; every shipped chunk and building is laid by some
// piece.
TEST_F(ShippedTrackTest, EveryZoneHasItsOwnLookAndEveryChunkAndBuildingIsUsed) {
    ASSERT_TRUE(zoning);
    std::set<std::string> zoneFolders, tiles, laid, starPaints;
    for (const auto& zone : zoning->zoningData.zoning) {
        const std::string folder = "templates/pieces/" + ZoneFolder(zone.type) + "/";
        SCOPED_TRACE(folder);
        EXPECT_TRUE(zoneFolders.insert(folder).second) << "two zones of one look";
        EXPECT_EQ(zone.start.path(), folder + "start");
        EXPECT_EQ(zone.finish.path(), folder + "finish");
        EXPECT_TRUE(zone.bricksMaterial);
        // A star that reads against this zone's ground, not another zone's.
        ASSERT_TRUE(zone.starMaterial && zone.starGlowMaterial) << "no star look";
        EXPECT_TRUE(starPaints.insert(zone.starMaterial.path()).second)
            << zone.starMaterial.path() << " is another zone's star";
        int own = 0;
        for (const TemplateRef& piece : zone.levelPieces) {
            own += piece.path().starts_with(folder) ? 1 : 0;
        }
        EXPECT_GE(own, 4);
        for (const auto* list : {&zone.flatTiles, &zone.flatShortTiles, &zone.downTiles,
                                 &zone.upTiles, &zone.holeTiles}) {
            ASSERT_FALSE(list->empty());
            for (const TemplateRef& tile : *list) {
                EXPECT_TRUE(tiles.insert(tile.path()).second) << tile.path() << " is shared";
            }
        }
        for (const TemplateRef& piece : zone.levelPieces) {
            CollectLaid(*piece.Get(), laid);
        }
        CollectLaid(*zone.start.Get(), laid);
        CollectLaid(*zone.finish.Get(), laid);
    }
    EXPECT_EQ(zoneFolders.size(), 7u);
    for (const char* folder : {"templates/chunks", "templates/buildings"}) {
        const std::filesystem::path root = std::filesystem::path(BRICKFALL_SOURCE_ASSETS) / folder;
        // A zone's own variants live in a subfolder named after it.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) {
                continue;
            }
            const std::filesystem::path relative =
                std::filesystem::relative(entry.path(), root).replace_extension();
            const std::string path = std::string(folder) + "/" + relative.generic_string();
            EXPECT_TRUE(laid.contains(path)) << path << " is laid by no zone's piece";
        }
    }
}

}  // namespace
}  // namespace brickfall::testing
