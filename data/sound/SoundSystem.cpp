/*
 * Turns cue names and zones into requests to the audio service. Play, PlayInterface and Follow all
 * go through Prepare, which finds the cue, settles its pitch and gets its clip from ClipAt; they
 * differ in where the pitch comes from. The static helpers do nothing when the engine has no sound
 * system. Music takes its own path: PlayMusicFor stores the file and volume it started, and
 * DuckMusic scales that stored volume, so it acts on the track begun last.
 */
#include "data/sound/SoundSystem.h"

#include "data/player/PlayerOptions.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/ButtonFeedback.h"

namespace brickfall {

void SoundSystem::Awake() {
    PlayerOptions::ApplyAudio(engine());
    // The callback holds a Ref rather than `this` and looks it up at each click, so a click after
    // this system is gone plays nothing.
    ButtonFeedback::Of(engine()).SetClick([sounds = Ref<SoundSystem>(this)] {
        if (SoundSystem* live = sounds.Get()) {
            live->PlayInterface(kButtonClickCue);
        }
    });
}

void SoundSystem::PlayCue(Engine& engine, std::string_view cue, std::optional<glm::vec3> position) {
    if (SoundSystem* sounds = Of(engine)) {
        sounds->Play(cue, position);
    }
}

void SoundSystem::MusicFor(Engine& engine, ZoningType zone) {
    if (SoundSystem* sounds = Of(engine)) {
        sounds->PlayMusicFor(zone);
    }
}

void SoundSystem::DuckMusic(Engine& engine, bool ducked) {
    if (SoundSystem* sounds = Of(engine)) {
        sounds->DuckMusic(ducked);
    }
}

SoundSystem::VoiceId SoundSystem::Play(std::string_view cue, std::optional<glm::vec3> position,
                                       float volumeScale, float pitchScale) {
    const Prepared prepared = Prepare(cue, position, volumeScale, pitchScale,
                                      &engine().randomSources().Stream(kRandomStream));
    return prepared.found ? Audio::Of(engine()).Play(prepared.request) : Audio::VoiceId{};
}

SoundSystem::VoiceId SoundSystem::PlayInterface(std::string_view cue) {
    const Prepared prepared = Prepare(cue, std::nullopt, 1.0f, 1.0f,
                                      &engine().randomSources().Stream(kInterfaceRandomStream));
    return prepared.found ? Audio::Of(engine()).Play(prepared.request) : Audio::VoiceId{};
}

bool SoundSystem::Follow(VoiceId voice, std::string_view cue, std::optional<glm::vec3> position,
                         float volumeScale, float pitchScale) {
    // Null asks for the fixed middle pitch: a new random draw on each call would make a followed
    // sound waver.
    const Prepared prepared = Prepare(cue, position, volumeScale, pitchScale, nullptr);
    return prepared.found && Audio::Of(engine()).Change(voice, prepared.request);
}

void SoundSystem::Stop(VoiceId voice) {
    Audio::Of(engine()).Stop(voice);
}

void SoundSystem::PlayMusicFor(ZoningType zone) {
    const SoundSettingsBase* settings = SettingsBase();
    const SoundSettingsBase::MusicTrack* track = settings ? settings->MusicFor(zone) : nullptr;
    // Compared by file, not by zone, so two zones that share a file keep the loop going without a
    // restart.
    if (!track || track->file == _musicFile) {
        return;
    }
    _musicFile = track->file;
    _musicVolume = track->volume;
    Audio::Of(engine()).PlayMusic(track->file, ClipAt(track->file), track->volume);
}

void SoundSystem::DuckMusic(bool ducked) {
    const SoundSettingsBase* settings = SettingsBase();
    // Scaled from the stored volume, so repeated calls do not add up: 0.4 ducked by 0.3 gives
    // 0.12, and unducking returns to 0.4.
    const float share = ducked && settings ? settings->duckedMusic : 1.0f;
    Audio::Of(engine()).SetMusicVolume(_musicVolume * share);
}

void SoundSystem::MuffleEffects(bool muffled) {
    const SoundSettingsBase* settings = SettingsBase();
    const bool slow = muffled && settings;
    Audio& audio = Audio::Of(engine());
    audio.SetEffectsCutoff(slow ? settings->slowMotionCutoff : 0.0f);
    audio.SetEffectsPitch(slow ? settings->slowMotionPitch : 1.0f);
}

SoundSystem::Prepared SoundSystem::Prepare(std::string_view cue, std::optional<glm::vec3> position,
                                           float volumeScale, float pitchScale, Random* pitchDraw) {
    const SoundSettingsBase* settings = SettingsBase();
    const SoundSettingsBase::SoundCue* found = settings ? settings->Cue(cue) : nullptr;
    if (!found) {
        // `second` is true just for a name's first insertion, which keeps an unknown cue followed
        // each frame from logging each frame.
        if (_reportedCues.insert(std::string(cue)).second) {
            Log::Error("No sound cue named \"" + std::string(cue) + "\"", this, "audio");
        }
        return {};
    }
    // Without a draw, a range of 0.9 to 1.1 gives 1.0; the caller's scale multiplies that
    // afterwards.
    const float pitch = pitchDraw ? pitchDraw->Range(found->pitchMin, found->pitchMax)
                                  : 0.5f * (found->pitchMin + found->pitchMax);
    SoundRequest request{found->name,        ClipAt(found->file), found->volume * volumeScale,
                         pitch * pitchScale, found->loop,         std::nullopt,
                         found->falloff};
    // A cue with no falloff stays unplaced even if the caller passes a position.
    if (found->falloff > 0.0f) {
        request.position = position;
    }
    return {request, true};
}

// Clips are kept under the file name as the settings write it; the full path is built just on a
// miss, and without a database the name itself is the path.
std::shared_ptr<const SoundClip> SoundSystem::ClipAt(const std::string& file) {
    if (const auto known = _clipsByFile.find(file); known != _clipsByFile.end()) {
        return known->second;
    }
    const AssetDatabase* database = AssetDatabase::Of(engine());
    std::shared_ptr<const SoundClip> clip =
        Audio::Of(engine()).Load(database ? database->root() / file : std::filesystem::path(file));
    // A clip that did not load is asked of the audio again: it keeps the failure itself, and a
    // database installed later may still find the file.
    if (clip) {
        _clipsByFile.emplace(file, clip);
    }
    return clip;
}

}  // namespace brickfall
