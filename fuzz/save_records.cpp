// Saved scenes and level files: any text is refused or read into records that write and
// read back to the same text.
#include <cstdlib>

#include "app/GameAssets.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "framework/save/ComponentDataTypes.h"
#include "framework/save/SceneDataJson.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brickfall;
    static Engine engine;
    static const bool registered = (GameAssets::RegisterTypes(engine), true);
    static_cast<void>(registered);
    const ComponentDataTypes& kinds = ComponentDataTypes::Of(engine);
    const SceneDataJson::Result read =
        SceneDataJson::Read(FuzzInput::Text(data, size), kinds, "SaveData.json");
    if (!read.data) {
        return 0;
    }
    const std::string written = SceneDataJson::Write(*read.data, kinds);
    const SceneDataJson::Result again = SceneDataJson::Read(written, kinds, "SaveData.json");
    if (!again.data || SceneDataJson::Write(*again.data, kinds) != written) {
        std::abort();
    }
    return 0;
}
