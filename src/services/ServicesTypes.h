#pragma once

// Registers the analytics and push-message configuration assets.
void RegisterServicesTypes();
