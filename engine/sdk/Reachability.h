#pragma once

#include <optional>

namespace engine::sdk {

// How the device can reach the internet, as the game's network checks see it.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
// "Not reachable", "Via carrier data network", "Via local area network".
const char* ToString(NetworkReachability reachability);

// The reachability stand-in. On the desktop the device is reachable via the local area network when
// some network interface is up, is not a loopback one and has an address. Tests and the --offline
// flag override what the interfaces say.
class Reachability {
public:
    // The override when one is set, otherwise what the interfaces say right now. Main thread.
    static NetworkReachability Current();
    // Makes Current report this value until cleared with std::nullopt.
    static void SetOverride(std::optional<NetworkReachability> reachability);
    // The --offline flag: reports NotReachable from now on.
    static void ForceOffline() { SetOverride(NetworkReachability::NotReachable); }
};

}  // namespace engine::sdk
