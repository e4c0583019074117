#pragma once

// Registers the services: analytics, push messages, ads with their event channels and reward locks.
void RegisterServicesTypes();
