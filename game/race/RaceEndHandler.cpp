#include "game/race/RaceEndHandler.h"

#include <algorithm>
#include <string>

#include "data/sound/SoundSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace brickfall {
namespace {

constexpr std::size_t kPodiumPlaces = 3;

}  // namespace

void RaceEndHandler::Setup(FinishLine& finishLine, HapticController* hapticController,
                           std::shared_ptr<const Characters> characters,
                           RaceInfoProvider& raceInfoProvider) {
    Resett();
    _hapticController = Ref<HapticController>(hapticController);
    _finishLine = Ref<FinishLine>(finishLine);
    _raceInfoProvider = Ref<RaceInfoProvider>(raceInfoProvider);
    _tokenPos = 1;
    _levelFinished = false;
    _finishers.clear();

    _podiumPositions.clear();
    for (const Transform* place : finishLine.GetPodiumTransforms()) {
        if (place) {
            _podiumPositions.push_back(place->position());
        }
    }
    if (_podiumPositions.size() < kPodiumPlaces) {
        Log::Error("RaceEndHandler: the finish line '" + finishLine.gameObject().name() + "' has " +
                       std::to_string(_podiumPositions.size()) +
                       " podium places of the 3 the podium needs",
                   this, "race");
    }

    _allCharacters = characters ? std::move(characters) : std::make_shared<Characters>();

    _finishLineCollider = Ref<TriggerCollidersActions>(
        finishLine.GetComponentInChildren<TriggerCollidersActions>(true));
    if (TriggerCollidersActions* relay = _finishLineCollider.Get()) {
        relay->TriggerEnter.Subscribe(*this, &RaceEndHandler::OnFinishLevel);
    } else {
        Log::Error("RaceEndHandler: the finish line '" + finishLine.gameObject().name() +
                       "' has no TriggerCollidersActions; nobody can finish",
                   this, "race");
    }
}

void RaceEndHandler::Resett() {
    if (TriggerCollidersActions* relay = _finishLineCollider.Get()) {
        relay->TriggerEnter.Unsubscribe(*this, &RaceEndHandler::OnFinishLevel);
    }
    _finishLineCollider.Reset();
}

CharacterController* RaceEndHandler::RacerOf(Collider& collider) const {
    const RaceInfoProvider* standings = _raceInfoProvider.Get();
    CharacterController* character =
        collider.gameObject().GetComponentInParent<CharacterController>();
    if (!standings || !character) {
        return nullptr;
    }
    const auto& entries = standings->raceInfo();
    const bool racing = std::any_of(entries.begin(), entries.end(), [character](const auto& entry) {
        return entry.character.Get() == character;
    });
    return racing ? character : nullptr;
}

void RaceEndHandler::OnFinishLevel(TriggerCollidersActions& /*sender*/, Collider& collider) {
    if (!collider.gameObject().CompareTag(CharacterController::kPlayerTag) || _levelFinished) {
        return;
    }
    const Ref<Collider> crossing(collider);
    if (std::find(_finishers.begin(), _finishers.end(), crossing) != _finishers.end()) {
        return;
    }
    CharacterController* racer = RacerOf(collider);
    // The dead player's body carried over the line finishes nothing: the crash menu is up,
    // and once revived the player is found past the line.
    if (racer && racer->waitingForRevive()) {
        return;
    }
    _finishers.push_back(crossing);
    // A second collider of a racer that already has its place takes no other.
    if (!racer || racer->racePosition() != CharacterController::kNotFinished) {
        return;
    }
    const bool isPlayer = _raceInfoProvider->IsPlayer(*racer);
    TakeToken(*racer, isPlayer);
    if (isPlayer) {
        FinishRace(*racer, collider);
    }
}

void RaceEndHandler::FixedUpdate() {
    const TriggerCollidersActions* line = _finishLineCollider.Get();
    const RaceInfoProvider* standings = _raceInfoProvider.Get();
    if (!line || !standings || _levelFinished) {
        return;
    }
    const float pastZ = line->transform().position().z + kPastTheLine;
    // Copied: the player's finish below reorders the standings.
    const auto entries = standings->raceInfo();
    for (const auto& entry : entries) {
        CharacterController* racer = entry.character.Get();
        if (racer && !_levelFinished && racer->transform().position().z > pastZ) {
            CrossLineByPosition(*racer);
        }
    }
}

void RaceEndHandler::CrossLineByPosition(CharacterController& racer) {
    const bool isPlayer = _raceInfoProvider->IsPlayer(racer);
    // The crash menu is up: its revive or retry comes first; revived past the line, the player
    // finishes at once.
    if (isPlayer && racer.waitingForRevive()) {
        return;
    }
    if (racer.racePosition() == CharacterController::kNotFinished) {
        TakeToken(racer, isPlayer);
        if (Collider* collider = racer.capsuleCollider(); isPlayer && collider) {
            FinishRace(racer, *collider);
            return;
        }
    }
    if (!isPlayer) {
        racer.EndRaceAtTheLine();
    }
}

void RaceEndHandler::TakeToken(CharacterController& racer, bool isPlayer) {
    racer.SetRacePosition(_tokenPos, isPlayer);
    ++_tokenPos;
}

void RaceEndHandler::FinishRace(CharacterController& player, Collider& playerCollider) {
    _levelFinished = true;
    // Places handed out since the last frame count, so the podium follows finishing order.
    _raceInfoProvider->UpdateInfo();
    SendFirstThreeToPodium();
    if (player.racePosition() > static_cast<int>(kPodiumPlaces) && !_podiumPositions.empty()) {
        const glm::vec3 at = player.transform().position();
        player.transform().SetPosition({_podiumPositions.front().x, at.y, at.z});
    }
    PutTheRestInFrontOfPodium();
    SoundSystem::PlayCue(engine(), "finish_cheer", player.transform().position());
    if (HapticController* haptics = _hapticController.Get()) {
        haptics->AddMediumImpact();
    }
    if (FinishLine* finishLine = _finishLine.Get()) {
        finishLine->TriggerFinish();
    }
    RaiseFinishLevel(playerCollider);
}

void RaceEndHandler::SendFirstThreeToPodium() {
    const std::vector<CharacterController*> firstThree =
        _raceInfoProvider->GetFirstThreePlayersOrderedByPositionInRace();
    // With fewer racers (or places) only as many places are filled.
    const std::size_t placed = std::min(firstThree.size(), _podiumPositions.size());
    for (std::size_t place = 0; place < placed; ++place) {
        CharacterController& racer = *firstThree[place];
        if (racer.racePosition() == CharacterController::kNotFinished) {
            TakeToken(racer, false);
        }
        racer.GoToPodium(_podiumPositions[place]);
    }
}

// Everyone still without a place: the podium and the player have theirs by now. The game
// manager's list is left whole, so it still names every racer of the level.
void RaceEndHandler::PutTheRestInFrontOfPodium() {
    if (_podiumPositions.empty()) {
        return;
    }
    int offset = 0;
    for (const Ref<CharacterController>& character : *_allCharacters) {
        CharacterController* racer = character.Get();
        if (racer && racer->racePosition() == CharacterController::kNotFinished) {
            racer->TeleportToFrontOfPodium(offset++, _podiumPositions.front());
        }
    }
}

int RaceEndHandler::AddFinishLevel(FinishLevelHandler handler) {
    const int id = _nextListenerId++;
    _finishLevel.emplace_back(id, std::move(handler));
    return id;
}

void RaceEndHandler::RemoveFinishLevel(int id) {
    std::erase_if(_finishLevel, [id](const auto& listener) { return listener.first == id; });
}

void RaceEndHandler::RaiseFinishLevel(Collider& playerCollider) {
    // A listener may add or remove listeners; this pass calls those there when it began.
    const auto listeners = _finishLevel;
    for (const auto& [id, handler] : listeners) {
        handler(*this, playerCollider);
    }
}

}  // namespace brickfall
