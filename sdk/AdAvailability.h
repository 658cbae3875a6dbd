#pragma once

namespace brickfall {

// What the publisher's stand-in does when asked for an ad of one kind; a tester's switch.
enum class AdAvailability {
    // Shown, and watched to the end unless the player closes it early.
    Ready,
    // Shown, but it reports a failure when it ends.
    Fails,
    // Nothing to show.
    NotReady,
};

}  // namespace brickfall
