#include "src/core/GameTypes.h"

#include "src/core/CoreTypes.h"
#include "src/services/ServicesTypes.h"

namespace game {

void RegisterGameTypes() {
    RegisterCoreTypes();
    RegisterServicesTypes();
}

}  // namespace game
