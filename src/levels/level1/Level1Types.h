#pragma once

// Registers every type of the watermelon home with the type registry.
void RegisterLevel1Types();
