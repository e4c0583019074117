/*
 * Finds a dialog's template by a linear scan over root names: empty slots are skipped, and of two
 * templates with one name the first wins.
 */
#include "src/ui/DialogSO.h"

#include "engine/reflect/Reflector.h"
#include "engine/scene/GameObject.h"

void DialogSO::Reflect(engine::Reflector& r) {
    r.Field("dialogCanvas", dialogCanvas, engine::FieldFlags::Required);
    r.Field("listDialog", listDialog);
}

std::shared_ptr<engine::Template> DialogSO::FindDialog(std::string_view dialogName) const {
    for (const auto& dialog : listDialog)
        if (dialog && dialog->Root().Name() == dialogName) return dialog;
    return nullptr;
}
