#pragma once

#include <string>
#include <vector>

#include "data/settings/ZoningType.h"
#include "engine/assets/TypeBuilder.h"

namespace brickfall {

// Which sound plays where: each cue names a file under the assets folder and how it is
// played; each zone look has its music loop.
class SoundSettingsBase {
public:
    struct SoundCue {
        std::string name;
        std::string file;
        float volume = 1.0f;
        // Each play picks a pitch in this range, so repeats do not sound mechanical.
        float pitchMin = 1.0f;
        float pitchMax = 1.0f;
        // Heard from the camera, half as loud this many metres away; 0 for screen sounds.
        float falloff = 0.0f;
        bool loop = false;
        static void Describe(TypeBuilder<SoundCue>& type) {
            type.Field("name", &SoundCue::name)
                .Field("file", &SoundCue::file)
                .Field("volume", &SoundCue::volume)
                .Field("pitchMin", &SoundCue::pitchMin)
                .Field("pitchMax", &SoundCue::pitchMax)
                .Field("falloff", &SoundCue::falloff)
                .Field("loop", &SoundCue::loop);
        }
    };

    struct MusicTrack {
        ZoningType zone = ZoningType::CITY;
        std::string file;
        float volume = 0.4f;
        static void Describe(TypeBuilder<MusicTrack>& type) {
            type.Field("zone", &MusicTrack::zone)
                .Field("file", &MusicTrack::file)
                .Field("volume", &MusicTrack::volume);
        }
    };

    std::vector<SoundCue> sounds;
    std::vector<MusicTrack> music;
    // The music's share of its volume under the end screen.
    float duckedMusic = 0.3f;
    // The effects' low-pass and pitch while time runs slow.
    float slowMotionCutoff = 900.0f;
    float slowMotionPitch = 0.8f;

    // None when no cue has that name.
    const SoundCue* Cue(std::string_view name) const;
    // The zone's track, else the first one; none when there is no music at all.
    const MusicTrack* MusicFor(ZoningType zone) const;

    static void Describe(TypeBuilder<SoundSettingsBase>& type) {
        type.Field("sounds", &SoundSettingsBase::sounds)
            .Field("music", &SoundSettingsBase::music)
            .Field("duckedMusic", &SoundSettingsBase::duckedMusic)
            .Field("slowMotionCutoff", &SoundSettingsBase::slowMotionCutoff)
            .Field("slowMotionPitch", &SoundSettingsBase::slowMotionPitch);
    }
};

}  // namespace brickfall
