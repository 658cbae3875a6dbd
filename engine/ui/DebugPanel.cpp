/*
 * Draws the debug options with Dear ImGui over the GL renderer and remembers where they landed.
 * OnFrameBegin toggles the panel; OnRender drops the old rectangles, feeds screen size, time and
 * pointer to the toolkit, then draws the options and records their rectangles in screen pixels
 * from the bottom-left. TakesPointerAt and ControlRect answer from the latest render.
 */
#include "engine/ui/DebugPanel.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/GlRenderer.h"

namespace brickfall {
namespace {

// A non-owning slot through which Of finds the panel; the engine owns the panel as a module.
struct InstalledPanel {
    DebugPanel* panel = nullptr;
};

// The toolkit keeps one current context; every panel makes its own current before use.
class ContextScope {
public:
    explicit ContextScope(ImGuiContext* context) : _previous(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(context);
    }
    ~ContextScope() { ImGui::SetCurrentContext(_previous); }
    // A copy would restore the previous context a second time.
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    ImGuiContext* _previous;
};

// Phone screens are tall and touched with fingers: grow the panel with the screen.
float ScaleFor(glm::ivec2 screen) {
    // A 1080 x 2400 screen gives 1080 / 360 = 3; a shorter side under 360 stays at 1.
    return std::max(1.0f, static_cast<float>(std::min(screen.x, screen.y)) / 360.0f);
}

// The current window's rectangle in screen pixels (origin bottom-left).
Rect CurrentWindowRect(float screenHeight) {
    const ImVec2 min = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    // Flipping y swaps the edges: a window at y 10, 200 high, on a 1280 screen spans 1070 to 1270.
    return Rect{{min.x, screenHeight - (min.y + size.y)}, {min.x + size.x, screenHeight - min.y}};
}

// The list an open choice drops down is a window of its own; returns where it lies.
std::optional<Rect> DrawEnum(const char* label, const DebugOptionSet::Enum& control,
                             float screenHeight) {
    const int current = control.get();
    // A getter may return an index outside the names; the label is then "?" and no entry is
    // marked, but one can still be chosen.
    const bool known = current >= 0 && current < static_cast<int>(control.names.size());
    if (!ImGui::BeginCombo(
            label, known ? control.names[static_cast<std::size_t>(current)].c_str() : "?")) {
        return std::nullopt;
    }
    // Read before EndCombo, while the list is still the current window.
    const Rect list = CurrentWindowRect(screenHeight);
    for (std::size_t index = 0; index < control.names.size(); ++index) {
        if (ImGui::Selectable(control.names[index].c_str(), static_cast<int>(index) == current)) {
            control.set(static_cast<int>(index));
        }
    }
    ImGui::EndCombo();
    return list;
}

}  // namespace

DebugPanel& DebugPanel::Install(Engine& engine) {
    auto panel = std::make_unique<DebugPanel>();
    // Taken before the move; moving the pointer leaves the panel itself in place, so the reference
    // stays valid. A second Install redirects the slot to the newer panel.
    DebugPanel& installed = *panel;
    engine.services().Get<InstalledPanel>().panel = &installed;
    engine.AddModule(std::move(panel));
    return installed;
}

// Null until Install has run.
DebugPanel* DebugPanel::Of(Engine& engine) {
    const auto* slot = engine.services().Find<InstalledPanel>();
    return slot ? slot->panel : nullptr;
}

DebugPanel::DebugPanel() : _context(ImGui::CreateContext()) {
    ContextScope scope(_context);
    // Nothing of the panel's layout is saved between runs.
    ImGui::GetIO().IniFilename = nullptr;
}

DebugPanel::~DebugPanel() {
    ContextScope scope(_context);
    // The backend keeps its state in the toolkit's context, so it shuts down before that context
    // is destroyed, and only if it was started.
    if (_backendReady) {
        ImGui_ImplOpenGL3_Shutdown();
    }
    ImGui::DestroyContext(_context);
}

// Empty when the option was not drawn in the latest render, as when the panel is closed or its
// category collapsed.
std::optional<Rect> DebugPanel::ControlRect(std::string_view option) const {
    const auto found = _controlRects.find(option);
    if (found == _controlRects.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool DebugPanel::TakesPointerAt(glm::vec2 point) const {
    // A held control keeps the pointer even outside the windows, so a slider drag that strays off
    // the panel does not reach what lies behind.
    return _open && (_controlHeld || std::ranges::any_of(_windowRects, [point](const Rect& window) {
                         return window.Contains(point);
                     }));
}

void DebugPanel::OnFrameBegin(Engine& engine) {
    const Input& input = Input::Of(engine);
    if (input.GetKeyDown(Key::F1) || input.GetKeyDown(Key::Backquote)) {
        _open = !_open;
    }
}

void DebugPanel::OnRender(Engine& engine) {
    // Cleared before the early return, so a closed panel leaves no old rectangles to claim the
    // pointer.
    _controlRects.clear();
    _windowRects.clear();
    _controlHeld = false;
    if (!_open || !dynamic_cast<GlRenderer*>(Renderer::Of(engine))) {
        return;
    }
    ContextScope scope(_context);
    // Set up at the first open render. ScaleAllSizes multiplies the sizes it finds, so running it
    // every frame would keep enlarging the panel.
    if (!_backendReady) {
        _backendReady = ImGui_ImplOpenGL3_Init("#version 330 core");
        ImGui::GetStyle().ScaleAllSizes(ScaleFor(Screen::Of(engine).size()));
        ImGui::GetIO().FontGlobalScale = ScaleFor(Screen::Of(engine).size());
    }
    ImGui_ImplOpenGL3_NewFrame();
    // Must come before NewFrame, which reads the display size, time step and pointer set here.
    BeginFrame(engine);
    ImGui::NewFrame();
    DrawOptions();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    _controlHeld = ImGui::IsAnyItemActive();
}

void DebugPanel::BeginFrame(Engine& engine) {
    ImGuiIO& io = ImGui::GetIO();
    const glm::ivec2 screen = Screen::Of(engine).size();
    _screenHeight = static_cast<float>(screen.y);
    io.DisplaySize = ImVec2(static_cast<float>(screen.x), _screenHeight);
    // The toolkit needs a time step above zero, so a frame that took no time counts as a
    // millisecond.
    io.DeltaTime = std::max(engine.time().unscaledDeltaTime(), 1.0f / 1000.0f);
    const Input& input = Input::Of(engine);
    // The toolkit counts from the top-left corner.
    io.MousePos = ImVec2(input.pointerPosition().x, _screenHeight - input.pointerPosition().y);
    io.MouseDown[0] = ReplayedPress(input);
}

// Delays a press by one frame, so the toolkit sees the pointer at its new place before the button
// goes down. A tap pressed in frame 10 and released in 11 is reported up, down, up in frames 10 to
// 12, so even a short tap registers. The cap keeps the counter from growing without end.
bool DebugPanel::ReplayedPress(const Input& input) {
    _framesSincePress = input.GetPointerDown() ? 0 : std::min(_framesSincePress + 1, kPressSettled);
    switch (_framesSincePress) {
        case 0:
            return false;
        case 1:
            return true;
        default:
            return input.GetPointer();
    }
}

void DebugPanel::DrawOptions() {
    // Applies only at first use, so a window the tester moves stays there. The zero height fits
    // the window to its contents.
    ImGui::SetNextWindowPos(ImVec2(10.0f, 10.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(0.8f * ImGui::GetIO().DisplaySize.x, 0.0f),
                             ImGuiCond_FirstUseEver);
    // The close button clears _open, which takes effect at the next render. Begin returns false
    // for a collapsed window, yet End must still be called.
    const bool shown = ImGui::Begin("Debug", &_open);
    _windowRects.push_back(CurrentWindowRect(_screenHeight));
    if (shown && _options) {
        for (const std::string& category : _options->categories()) {
            if (!ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
                continue;
            }
            for (const DebugOptionSet::Option& option : _options->options()) {
                if (option.category == category) {
                    DrawOption(option);
                }
            }
        }
    }
    ImGui::End();
}

void DebugPanel::DrawOption(const DebugOptionSet::Option& option) {
    const char* label = option.name.c_str();
    // Widgets edit a local copy of the live value, and the setter runs only when the widget
    // reports a change.
    std::visit(
        [&](const auto& control) {
            using Control = std::decay_t<decltype(control)>;
            if constexpr (std::is_same_v<Control, DebugOptionSet::Bool>) {
                bool value = control.get();
                if (ImGui::Checkbox(label, &value)) {
                    control.set(value);
                }
            } else if constexpr (std::is_same_v<Control, DebugOptionSet::Int>) {
                int value = control.get();
                if (ImGui::InputInt(label, &value)) {
                    control.set(value);
                }
            } else if constexpr (std::is_same_v<Control, DebugOptionSet::Float>) {
                float value = control.get();
                if (ImGui::SliderFloat(label, &value, control.min, control.max)) {
                    control.set(value);
                }
            } else if constexpr (std::is_same_v<Control, DebugOptionSet::Enum>) {
                if (const std::optional<Rect> list = DrawEnum(label, control, _screenHeight)) {
                    // The open list can hang outside the main window, so it needs its own
                    // rectangle to claim the pointer.
                    _windowRects.push_back(*list);
                }
            } else {
                if (ImGui::Button(label)) {
                    control.run();
                }
            }
        },
        option.control);
    // Reads the rectangle of the last item, so no other widget may come between the control and
    // this call.
    NoteControlRect(option.name);
}

void DebugPanel::NoteControlRect(const std::string& option) {
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    _controlRects[option] = Rect{{min.x, _screenHeight - max.y}, {max.x, _screenHeight - min.y}};
}

}  // namespace brickfall
