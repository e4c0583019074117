#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "src/ui/CustomButton.h"

// The base of every dialog: its close button closes the top dialog. Derived dialogs extend Start,
// the set-up that runs before the dialog's first frame, and call this one first.
class DialogBase : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "DialogBase";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Shows the dialog above everything else on the dialog canvas and scales it in.
    void OpenDialog();
    // Hides it at once and puts it behind everything else on the canvas.
    void CloseDialog();

    engine::Ref<CustomButton> closeBtn;

protected:
    void Start() override;
};
