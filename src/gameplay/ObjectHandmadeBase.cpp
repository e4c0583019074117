#include "src/gameplay/ObjectHandmadeBase.h"

#include "src/gameplay/DeactivateChildren.h"

void ObjectHandmadeBase::DeactiveAll() { DeactivateChildren(GetTransform()); }
