/*
 * Answers whether a network is available, from a process-wide override when one is set and
 * otherwise from a fresh getifaddrs scan on each call. The scan never yields the carrier value,
 * which can come only from the override.
 */
#include "engine/sdk/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace engine::sdk {
namespace {

std::optional<NetworkReachability>& Override() {
    static std::optional<NetworkReachability> value;
    return value;
}

bool IsUsable(const ifaddrs& entry) {
    // getifaddrs may list an interface without an address, so the pointer is checked before
    // sa_family is read.
    if (!entry.ifa_addr) return false;
    if (!(entry.ifa_flags & IFF_UP) || (entry.ifa_flags & IFF_LOOPBACK)) return false;
    return entry.ifa_addr->sa_family == AF_INET || entry.ifa_addr->sa_family == AF_INET6;
}

// Any interface up, not loopback and with an internet address counts as a local network.
NetworkReachability FromInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool usable = false;
    // The walk ends at the first usable entry. It moves a separate pointer because freeifaddrs
    // needs the head of the list.
    for (const ifaddrs* entry = list; entry && !usable; entry = entry->ifa_next) usable = IsUsable(*entry);
    freeifaddrs(list);
    return usable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace

const char* ToString(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable: return "Not reachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "Via carrier data network";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "Via local area network";
    }
    return "Unknown";
}

NetworkReachability Reachability::Current() {
    if (Override()) return *Override();
    return FromInterfaces();
}

void Reachability::SetOverride(std::optional<NetworkReachability> reachability) { Override() = reachability; }

}  // namespace engine::sdk
