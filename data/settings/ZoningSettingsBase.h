#pragma once

#include <vector>

#include "data/settings/EnvironmentType2.h"
#include "data/settings/ZoningType.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/Color.h"
#include "engine/assets/TemplateRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/render/MaterialAsset.h"

namespace brickfall {

class Random;

// Zones of level ids: each gives its levels a look, start and finish pieces, the pieces
// generated levels draw from and the environment tiles of each shape.
class ZoningSettingsBase {
public:
    struct ZoningInfo {
        ZoningType type = ZoningType::CITY;
        glm::ivec2 range{0, 0};
        glm::vec3 groundOffset{0.0f};
        AssetRef<MaterialAsset> bricksMaterial;
        // The stars' paint and the glow at their heart, picked to stand out from the zone's
        // ground and sky; left out, a star keeps its template's.
        AssetRef<MaterialAsset> starMaterial;
        AssetRef<MaterialAsset> starGlowMaterial;
        Color camBackgroundColor;
        TemplateRef start;
        TemplateRef finish;
        std::vector<TemplateRef> flatTiles;
        std::vector<TemplateRef> flatShortTiles;
        std::vector<TemplateRef> downTiles;
        std::vector<TemplateRef> upTiles;
        std::vector<TemplateRef> holeTiles;
        std::vector<TemplateRef> levelPieces;

        // A random tile template of that shape; none (with an error for an empty list).
        const TemplateRef* GetEnvironmentTile(EnvironmentType2 type, Random& random) const;

        static void Describe(TypeBuilder<ZoningInfo>& type) {
            type.Field("type", &ZoningInfo::type)
                .Field("range", &ZoningInfo::range)
                .Field("groundOffset", &ZoningInfo::groundOffset)
                .Field("bricksMaterial", &ZoningInfo::bricksMaterial)
                .Field("starMaterial", &ZoningInfo::starMaterial)
                .Field("starGlowMaterial", &ZoningInfo::starGlowMaterial)
                .Field("camBackgroundColor", &ZoningInfo::camBackgroundColor)
                .Field("start", &ZoningInfo::start)
                .Field("finish", &ZoningInfo::finish)
                .Field("flatTiles", &ZoningInfo::flatTiles)
                .Field("flatShortTiles", &ZoningInfo::flatShortTiles)
                .Field("downTiles", &ZoningInfo::downTiles)
                .Field("upTiles", &ZoningInfo::upTiles)
                .Field("holeTiles", &ZoningInfo::holeTiles)
                .Field("levelPieces", &ZoningInfo::levelPieces);
        }

    private:
        const std::vector<TemplateRef>* TilesOf(EnvironmentType2 type) const;
    };

    struct ZoningData {
        std::vector<ZoningInfo> zoning;

        const ZoningInfo* GetZoningFromType(ZoningType type) const;
        // `levelNum` is a level id (0-based); both ends of a range are included.
        const ZoningInfo* GetZoningFromLevelNum(int levelNum) const;

        static void Describe(TypeBuilder<ZoningData>& type) {
            type.Field("zoning", &ZoningData::zoning);
        }
    };

    ZoningData zoningData;

    static void Describe(TypeBuilder<ZoningSettingsBase>& type) {
        type.Field("zoningData", &ZoningSettingsBase::zoningData);
    }
};

}  // namespace brickfall
