// The progress record as read from "player_data.json": any text is either refused or read
// into a record whose own file reads back to the same record.
#include <cstdlib>

#include "data/player/PlayerDataBase.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using brickfall::PlayerDataBase;
    const std::string_view text = brickfall::FuzzInput::Text(data, size);
    PlayerDataBase record;
    if (!record.ReadJson(text)) {
        return 0;
    }
    const std::string written = record.ToJson();
    PlayerDataBase again;
    if (!again.ReadJson(written) || again.ToJson() != written) {
        std::abort();
    }
    record.IncNumGames();
    record.IncNumAttempts();
    return 0;
}
