#include "src/core/GameTypes.h"

#include "src/core/CoreTypes.h"

namespace game {

void RegisterGameTypes() { RegisterCoreTypes(); }

}  // namespace game
