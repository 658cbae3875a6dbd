/*
 * Builds a closable screen on its own canvas and reports once how it ended. Show fills in the
 * state and then builds the interface; after that either the countdown in Update or the close
 * button leads to Finish, which destroys the whole canvas object and calls the handler.
 */
#include "sdk/AdPlaceholder.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/PlaceholderUi.h"

namespace brickfall {
namespace {

constexpr glm::vec4 kBackdrop{0.08f, 0.09f, 0.14f, 0.96f};
constexpr glm::vec4 kScreen{0.22f, 0.36f, 0.62f, 1.0f};

}  // namespace

AdPlaceholder& AdPlaceholder::Show(Engine& engine, const Look& look, float seconds,
                                   OnClosed onClosed) {
    GameObject& root = PlaceholderUi::Canvas(engine, look.title, PlaceholderUi::kSortingOrder);
    auto& placeholder = *root.AddComponent<AdPlaceholder>();
    placeholder._countdownText = look.countdownText;
    placeholder._remaining = seconds;
    // Zero or negative seconds mean no countdown, so Update does nothing and closing counts as
    // reaching the end.
    placeholder._countsDown = seconds > 0.0f;
    placeholder._onClosed = std::move(onClosed);
    // Comes after the fields are set, because Build reads them to decide on the countdown label
    // and its first text.
    placeholder.Build(look);
    return placeholder;
}

void AdPlaceholder::Build(const Look& look) {
    GameObject& root = gameObject();
    // The backdrop takes the pointer, so nothing of the UI under it is pressed.
    PlaceholderUi::Panel(root, "Backdrop", glm::vec2(0.0f), glm::vec2(1.0f), kBackdrop);
    PlaceholderUi::Panel(root, "Screen", {0.08f, 0.3f}, {0.92f, 0.78f}, kScreen);
    PlaceholderUi::Label(root, "Title", look.title, 64.0f, {0.08f, 0.66f}, {0.92f, 0.76f});
    PlaceholderUi::Label(root, "Body", look.body, 34.0f, {0.1f, 0.42f}, {0.9f, 0.64f});
    if (_countsDown) {
        _countdown = Ref<Text>(
            &PlaceholderUi::Label(root, "Countdown", "", 52.0f, {0.08f, 0.32f}, {0.92f, 0.42f}));
        ShowRemaining();
    }
    Button& close =
        PlaceholderUi::CaptionedButton(root, "Close", "Close", {0.3f, 0.14f}, {0.7f, 0.22f});
    close.onClick().AddListener([self = Ref<AdPlaceholder>(this)] {
        if (AdPlaceholder* live = self.Get()) {
            live->Close();
        }
    });
}

void AdPlaceholder::Update() {
    if (!_countsDown) {
        return;
    }
    _remaining -= engine().time().unscaledDeltaTime();
    if (_remaining <= 0.0f) {
        Finish(true);
        // Leaves at once, as the object has been handed over for destruction.
        return;
    }
    ShowRemaining();
}

void AdPlaceholder::ShowRemaining() {
    if (Text* countdown = _countdown.Get()) {
        countdown->SetText(_countdownText +
                           std::to_string(static_cast<int>(std::ceil(_remaining))));
    }
}

void AdPlaceholder::Finish(bool reachedEnd) {
    // An empty handler marks a finished screen, so a second close is ignored. Show therefore needs
    // a non-empty one, or the screen could not be closed.
    if (!_onClosed) {
        return;
    }
    // Taken out first: the handler may show the next placeholder or end this engine's run.
    OnClosed onClosed = std::move(_onClosed);
    // A moved-from function may still hold something, so it is emptied explicitly for the check
    // above.
    _onClosed = nullptr;
    engine().Destroy(gameObject());
    // Runs from the local copy, so it does not depend on this object's fields.
    onClosed(reachedEnd);
}

}  // namespace brickfall
