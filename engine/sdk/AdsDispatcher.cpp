/*
 * Hands the shared test network the current unscaled time each frame.
 */
#include "engine/sdk/AdsDispatcher.h"

#include "engine/core/Time.h"
#include "engine/sdk/AdsTestNetwork.h"

namespace engine::sdk {

void AdsDispatcher::Update() { AdsTestNetwork::Shared().Poll(Time::UnscaledTime()); }

}  // namespace engine::sdk
