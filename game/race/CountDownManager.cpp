#include "game/race/CountDownManager.h"

#include <algorithm>

namespace brickfall {

int CountDownManager::AddOnCountDownFinish(FinishHandler handler) {
    const int id = _nextListenerId++;
    _onCountDownFinish.emplace_back(id, std::move(handler));
    return id;
}

void CountDownManager::RemoveOnCountDownFinish(int id) {
    std::erase_if(_onCountDownFinish, [id](const auto& listener) { return listener.first == id; });
}

void CountDownManager::OnCountDownAnimationFinished() {
    // A listener may unsubscribe while being told.
    const auto listeners = _onCountDownFinish;
    for (const auto& [id, handler] : listeners) {
        handler(*this, 0);
    }
    Invoke("Hide", kHideDelay);
}

void CountDownManager::Hide() {
    gameObject().SetActive(false);
}

const MethodTable& CountDownManager::Methods() const {
    static const MethodTable table = MethodTable::Of<CountDownManager>(
        Behaviour::Methods(),
        {{"OnCountDownAnimationFinished", &CountDownManager::OnCountDownAnimationFinished},
         {"Hide", &CountDownManager::Hide}});
    return table;
}

}  // namespace brickfall
