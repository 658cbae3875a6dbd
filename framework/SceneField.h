/*
 * Holds a scene's name and path as two separate strings, set through the constructor or filled in
 * through the fields bound in Describe.
 */
#pragma once

#include <string>
#include <utility>

#include "engine/assets/TypeBuilder.h"

namespace brickfall {

// A scene named in designer data.
class SceneField {
public:
    SceneField() = default;
    explicit SceneField(std::string sceneName, std::string scenePath = {})
        : m_SceneName(std::move(sceneName)), m_ScenePath(std::move(scenePath)) {}

    const std::string& SceneName() const { return m_SceneName; }
    const std::string& ScenePath() const { return m_ScenePath; }
    // Converts to the name alone, so passing a SceneField where a string is wanted drops the path.
    operator std::string() const { return m_SceneName; }

    static void Describe(TypeBuilder<SceneField>& type) {
        type.Field("m_SceneName", &SceneField::m_SceneName)
            .Field("m_ScenePath", &SceneField::m_ScenePath);
    }

private:
    std::string m_SceneName;
    std::string m_ScenePath;
};

}  // namespace brickfall
