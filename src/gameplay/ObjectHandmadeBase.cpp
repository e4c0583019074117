/*
 * Blanks a home through the shared child helper, whatever its level.
 */
#include "src/gameplay/ObjectHandmadeBase.h"

#include "src/gameplay/ChildActivation.h"

void ObjectHandmadeBase::DeactiveAll() { DeactivateChildren(GetTransform()); }
