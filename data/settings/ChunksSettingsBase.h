/*
 * Groups references to chunk templates in one nested struct and describes both levels to the type
 * builder, so the data has a "chunksData" object with the lists inside it.
 */
#pragma once

#include <vector>

#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"

namespace brickfall {

// A designers' catalogue of chunk templates by kind; the game does not read it.
class ChunksSettingsBase {
public:
    // Start and finish are single templates, while the other kinds are lists with several
    // variants. There is no list for the RANDOM and INTERIOR kinds of ChunkType.
    struct ChuncksData {
        TemplateRef start;
        TemplateRef finish;
        std::vector<TemplateRef> jumpHighChunks;
        std::vector<TemplateRef> jumpFarChunks;
        std::vector<TemplateRef> jumpThroughChunks;
        std::vector<TemplateRef> rollingChunks;
        std::vector<TemplateRef> movingChunks;
        std::vector<TemplateRef> spinningChunks;

        static void Describe(TypeBuilder<ChuncksData>& type) {
            // The strings are the keys in the data and must match it exactly; a member without a
            // line here is not described to the reader.
            type.Field("start", &ChuncksData::start)
                .Field("finish", &ChuncksData::finish)
                .Field("jumpHighChunks", &ChuncksData::jumpHighChunks)
                .Field("jumpFarChunks", &ChuncksData::jumpFarChunks)
                .Field("jumpThroughChunks", &ChuncksData::jumpThroughChunks)
                .Field("rollingChunks", &ChuncksData::rollingChunks)
                .Field("movingChunks", &ChuncksData::movingChunks)
                .Field("spinningChunks", &ChuncksData::spinningChunks);
        }
    };

    ChuncksData chunksData;

    static void Describe(TypeBuilder<ChunksSettingsBase>& type) {
        type.Field("chunksData", &ChunksSettingsBase::chunksData);
    }
};

}  // namespace brickfall
