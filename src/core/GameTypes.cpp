#include "src/core/GameTypes.h"

namespace game {

void RegisterGameTypes() {
    // The game's behaviours join this list as they are written.
}

}  // namespace game
