#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "framework/System.h"
#include "framework/levels/Level.h"
#include "framework/levels/LoopType.h"
#include "framework/utils/NextFrameCalls.h"

namespace brickfall::levels {

// The shared base of the level loaders: a level is named by a number, and every load is
// told through the same four notifications. Loading and instantiated are raised at once;
// loaded and unloaded one frame after the event. A notification raised at once never
// overtakes a delayed one that is already due, so listeners hear them in the order they
// happened.
class LevelLoaderSystemBase : public System {
public:
    // How numbers past the last level map onto levels.
    LoopType loopType = LoopType::NONE;

    UiEvent<>& OnLevelLoading() { return _onLevelLoading; }
    UiEvent<>& OnLevelInstantiated() { return _onLevelInstantiated; }
    UiEvent<>& OnLevelLoaded() { return _onLevelLoaded; }
    UiEvent<>& OnLevelUnloaded() { return _onLevelUnloaded; }

    // The level in place, or none.
    Level* CurrentLevel() const { return _currentLevel.Get(); }

    // What a loader offers; one that knows no levels has none, loads and unloads nothing,
    // and finds no level already placed.
    virtual int LevelCount() const { return 0; }
    virtual void Load(int /*levelNumber*/) {}
    virtual void UnloadCurrent() {}
    // Adopts a level already placed in the scene as the current one; false when none is.
    virtual bool SimulateLoadLevelIfExist() { return false; }

    template <class T>
    static void Describe(TypeBuilder<T>& type) {
        type.Field("loopType", &LevelLoaderSystemBase::loopType);
    }

protected:
    void RaiseLevelLoading() { RaiseNow(_onLevelLoading); }
    void RaiseLevelInstantiated() { RaiseNow(_onLevelInstantiated); }
    void RaiseLevelLoadedNextFrame() { RaiseNextFrame(_onLevelLoaded); }
    void RaiseLevelUnloadedNextFrame() { RaiseNextFrame(_onLevelUnloaded); }
    // Lets listeners hear the delayed notices already due before the loader goes on.
    void RaiseDueNotices() { _delayed.RunDue(*this); }

    Ref<Level> _currentLevel;

private:
    void RaiseNow(UiEvent<>& notification);
    void RaiseNextFrame(UiEvent<>& notification);

    UiEvent<> _onLevelLoading;
    UiEvent<> _onLevelInstantiated;
    UiEvent<> _onLevelLoaded;
    UiEvent<> _onLevelUnloaded;
    NextFrameCalls _delayed;
};

}  // namespace brickfall::levels
