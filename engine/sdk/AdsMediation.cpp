/*
 * Binds the abstract ad interface to the shared test network.
 */
#include "engine/sdk/AdsMediation.h"

#include "engine/sdk/AdsTestNetwork.h"

namespace engine::sdk {

AdsMediation& AdsMediation::Current() { return AdsTestNetwork::Shared(); }

}  // namespace engine::sdk
