#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineModule.h"
#include "engine/ui/DebugOptionSet.h"
#include "engine/ui/Rect.h"

struct ImGuiContext;

namespace brickfall {

class Input;

// The in-game debug panel: lists the registered options by category and runs actions,
// drawn with the immediate-mode toolkit over the finished frame (after the 3D picture and
// the UI). F1 or the backquote key opens and closes it; the pointer works it. It draws only
// with the OpenGL renderer.
class DebugPanel final : public EngineModule {
public:
    // Add it after the renderer and the UI module, so it draws on top.
    static DebugPanel& Install(Engine& engine);
    // The installed panel, or null.
    static DebugPanel* Of(Engine& engine);

    DebugPanel();
    ~DebugPanel() override;
    DebugPanel(const DebugPanel&) = delete;
    DebugPanel& operator=(const DebugPanel&) = delete;

    void SetOptions(std::shared_ptr<DebugOptionSet> options) { _options = std::move(options); }
    bool isOpen() const { return _open; }
    void SetOpen(bool open) { _open = open; }
    // The panel takes a pointer at that point (screen pixels, origin bottom-left): it is
    // open and the point lies on a window it last drew, or one of its controls is held. The
    // UI and the game then leave that pointer alone.
    bool TakesPointerAt(glm::vec2 point) const;
    // Where the control of that option was last drawn, in screen pixels (origin
    // bottom-left); none when it was not drawn.
    std::optional<Rect> ControlRect(std::string_view option) const;

    void OnFrameBegin(Engine& engine) override;
    void OnRender(Engine& engine) override;

private:
    void BeginFrame(Engine& engine);
    // The toolkit sees only whether the button is down, and takes a press only over a control
    // it saw the pointer over a frame before. So a press is replayed: a frame over its spot
    // with the button up, a frame down, then as the pointer is; a finger that lands, or lands
    // and lifts, between two frames still clicks.
    bool ReplayedPress(const Input& input);
    void DrawOptions();
    void DrawOption(const DebugOptionSet::Option& option);
    void NoteControlRect(const std::string& option);

    ImGuiContext* _context = nullptr;
    bool _backendReady = false;
    std::shared_ptr<DebugOptionSet> _options;
    bool _open = false;
    bool _controlHeld = false;
    static constexpr int kPressSettled = 2;
    int _framesSincePress = kPressSettled;
    std::vector<Rect> _windowRects;
    float _screenHeight = 0.0f;
    std::map<std::string, Rect, std::less<>> _controlRects;
};

}  // namespace brickfall
