/*
 * Looks up cues by exact name and music by zone, taking the first match in list order and handing
 * out pointers into the settings' own vectors.
 */
#include "data/sound/SoundSettingsBase.h"

#include <algorithm>

namespace brickfall {

const SoundSettingsBase::SoundCue* SoundSettingsBase::Cue(std::string_view name) const {
    const auto found = std::find_if(sounds.begin(), sounds.end(),
                                    [name](const SoundCue& cue) { return cue.name == name; });
    return found == sounds.end() ? nullptr : &*found;
}

const SoundSettingsBase::MusicTrack* SoundSettingsBase::MusicFor(ZoningType zone) const {
    const auto found = std::find_if(music.begin(), music.end(),
                                    [zone](const MusicTrack& track) { return track.zone == zone; });
    if (found != music.end()) {
        return &*found;
    }
    // The first track doubles as the fallback, so its place in the list matters.
    return music.empty() ? nullptr : &music.front();
}

}  // namespace brickfall
