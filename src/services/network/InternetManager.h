#pragma once

#include <functional>

#include "engine/routine/Routine.h"

namespace engine {
class Behaviour;
}  // namespace engine

namespace Zav::Common {

// Whether the device can reach the internet, and a wait for it.
class InternetManager {
public:
    // True when the platform reports the internet reachable, through mobile data or a local network.
    static bool IsInternetAvailable();

    // Starts IEWaitInternet(callback) on the behaviour; nothing happens without one.
    static void WaitInternet(engine::Behaviour* monoBehaviour, std::function<void()> callback);
    // Waits, testing once per frame, until the internet is available, then calls callback if set.
    // It does not wait at all when the internet is already there.
    static engine::Routine IEWaitInternet(std::function<void()> callback);
};

}  // namespace Zav::Common
