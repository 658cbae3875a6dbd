// The designer-data reader: any file, read as a template, a scene and a data asset with every
// type the game registers, gives errors or a loaded asset, never a crash or a hang.
#include "app/GameAssets.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/Engine.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace brickfall;
    const std::string_view text = FuzzInput::Text(data, size);
    // The shipped layer names, which templates may name.
    static const bool layers =
        std::filesystem::create_directories(FuzzInput::Scratch() / "settings") &&
        std::filesystem::copy_file(BRICKFALL_SOURCE_ASSETS "/settings/layers.json",
                                   FuzzInput::Scratch() / "settings" / "layers.json",
                                   std::filesystem::copy_options::overwrite_existing);
    static_cast<void>(layers);
    FuzzInput::Put("templates/fuzz.json", text);
    FuzzInput::Put("scenes/fuzz.json", text);
    FuzzInput::Put("settings/fuzz.json", text);
    CapturingLogSink muted;
    Engine engine;
    GameAssets::Open(engine, FuzzInput::Scratch()).CheckAll();
    return 0;
}
