/*
 * Describes one furniture choice as data: it binds the fields and checks the number of options,
 * while the play itself is left to the gameplay script.
 */
#include "src/levels/level1/Lv1_StyleSession.h"

#include "engine/reflect/Reflector.h"
#include "engine/resource/AssetFaults.h"
#include "src/gameplay/AuthoredCounts.h"

namespace Level1 {

// The fields without the Required flag have defaults in the class.
void Lv1_StyleSession::Reflect(engine::Reflector& r) {
    r.Field("furniture", furniture);
    r.Field("session", session, engine::FieldFlags::Required);
    r.Field("frame", frame, engine::FieldFlags::Required);
    r.Field("styleList", styleList, engine::FieldFlags::Required);
    r.Field("styleObjs", styleObjs, engine::FieldFlags::Required);
    r.Field("dragScale", dragScale);
    r.Field("closeAnimated", closeAnimated);
}

void Lv1_StyleSession::Validate(engine::AssetFaults& faults) const {
    CheckCount(faults, "styleObjs", kOptions, "style", styleObjs.size(), "option");
}

}  // namespace Level1
