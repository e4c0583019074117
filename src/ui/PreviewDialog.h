#pragma once

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/ui/DialogBase.h"

// The level preview: the level's title and picture with a Play button that opens the play scene, or,
// for a level still being made, a "coming soon" notice instead of the button.
class PreviewDialog : public DialogBase {
public:
    static constexpr const char* kTypeName = "PreviewDialog";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Fills the preview for level order (0..5); isUpdate shows the notice instead of Play.
    void Setup(int order, bool isUpdate);

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::GameObject> updateTextObj;
    engine::Ref<engine::Button> playBtn;
    engine::Ref<engine::Image> bgImage;

protected:
    void Start() override;

private:
    void OnClickPlay();
};
