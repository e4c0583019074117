/*
 * Exposes the point's direction to reflection under the key "dir".
 */
#include "src/common/PointDir.h"

#include "engine/reflect/Reflector.h"

namespace Zav::ActionLib {

void PointDir::Reflect(engine::Reflector& r) { r.Field("dir", dir); }

}  // namespace Zav::ActionLib
