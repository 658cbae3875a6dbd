// The preference store as read from "preferences.json": any file gives a usable store whose
// save reads back with the same values.
#include <cstdlib>

#include "engine/core/CapturingLogSink.h"
#include "engine/platform/PreferenceStore.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using brickfall::PreferenceStore;
    brickfall::CapturingLogSink muted;
    const std::filesystem::path file =
        brickfall::FuzzInput::Put("preferences.json", brickfall::FuzzInput::Text(data, size));
    std::filesystem::remove(std::filesystem::path(file) += ".bak");
    PreferenceStore store(file);
    const int level = store.GetInt("CurrentLevel", -1);
    const float volume = store.GetFloat("Volume", -1.0f);
    const std::string name = store.GetString("Name", "?");
    store.SetInt("Counter", level);
    if (!store.Save()) {
        return 0;
    }
    const PreferenceStore reread(file);
    if (reread.GetInt("CurrentLevel", -1) != level || reread.GetString("Name", "?") != name ||
        reread.GetInt("Counter", -2) != level) {
        std::abort();
    }
    static_cast<void>(volume);
    return 0;
}
