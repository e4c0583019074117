#pragma once

// Registers the network services' behaviours: the cross-promotion panel, its items and the
// parental gate.
void RegisterNetworkTypes();
