#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScratchSurface.h"
#include "src/gameplay/DragTo.h"
#include "src/ui/TutorialBlink.h"

class GameplayBase;

// A home painted with a paint gun. A pop-up opens with a closed paint bucket; its lid slides, lifts
// and tips aside; the child drags one of the paint options onto the bucket and it pours in (this is
// the home's colour); the lid closes and the pop-up shrinks away. Then the child drags the gun over
// the home: its paint layer is a scratch surface, brought back where the spray lands, and a release
// with at most a twentieth of it unpainted finishes the home.
//
// The behaviour sits on the session's root with the objects below authored; a level configures what
// differs with Settings at Setup: where the colour is kept, how the painted home shows.
class PaintSession : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "PaintSession";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    // The counts the code relies on, checked by --validate-assets.
    void Validate(engine::AssetFaults& faults) const override;

    // A release with less than this share unpainted finishes the painting.
    static constexpr float kDoneUnpainted = 0.05f;
    // World units per second of the gun's and the lid's moves.
    static constexpr float kGunSpeed = 20;
    static constexpr float kLidSpeed = 15;
    static constexpr float kOptionDragScale = 1.5f;

    struct Settings {
        // Opens the option list (its DragOptions); the session's waits run on it, since the root goes
        // before the session ends.
        engine::Ref<GameplayBase> script;
        // By paint index: the paint's colour, its option picture and the painted home on the layer.
        std::vector<engine::Color> colors;
        std::vector<std::shared_ptr<engine::Sprite>> pictures;
        std::vector<std::shared_ptr<engine::Sprite>> paintedSprites;
        // The paint pouring into the bucket.
        std::vector<std::shared_ptr<engine::Sprite>> pourFrames;
        // Where the sparkle plays when the home is painted.
        engine::Ref<engine::Transform> house;
        // A paint option was poured: keep the colour.
        std::function<void(int color)> onChosen;
        // The home is painted: show it in its colour (and close what the session before left).
        std::function<void(int color)> onPainted;
        std::function<void()> onComplete;
    };

    enum class Phase { Idle, PopUp, Choosing, Pouring, Spraying, Done };

    void Setup(Settings settings);

    Phase GetPhase() const { return phase_; }
    // The colour poured, -1 before.
    int Color() const { return color_; }
    // The controller of the paint options (null before the list opens).
    const std::shared_ptr<DragTo>& Drag() const { return drag_; }
    // Whether the gun is at rest and can be taken.
    bool GunReady() const { return phase_ == Phase::Spraying && !gunMoving_; }

    engine::Ref<engine::GameObject> root;
    // The gun (an image with a pointer-event trigger) and, under it, the point its spray lands on.
    engine::Ref<engine::RectTransform> w_paintGunTrans;
    engine::Ref<engine::Transform> w_sprayPoint;
    // Beside the home, the paint shown once poured.
    engine::Ref<engine::Image> w_waterImage;
    // The point the pop-up grows from and shrinks back to.
    engine::Ref<engine::RectTransform> w_openDialogPos;
    engine::Ref<engine::ParticleSystem> w_paintGunEffect;
    // The home's paint layer.
    engine::Ref<engine::ScratchSurface> w_scratchManager;
    // Child 0 off-screen, child 1 the gun's rest place.
    engine::Ref<engine::Transform> w_paintGuntPos;
    engine::Ref<engine::RectTransform> frameBg;
    // The paint pouring into the bucket; its rect is where an option is dropped unless m_dropArea is set.
    engine::Ref<engine::Image> m_waterImage;
    // Where a paint option counts as poured (the whole bucket, say); optional.
    engine::Ref<engine::RectTransform> m_dropArea;
    // The lid, and its picture which slides.
    engine::Ref<engine::RectTransform> m_headTrans;
    engine::Ref<engine::RectTransform> m_headImageTrans;
    // Child 0 the lid on the bucket, 1 lifted, 2 set aside.
    engine::Ref<engine::Transform> m_headPos;
    // Child 0: where a chosen option pours from.
    engine::Ref<engine::Transform> m_paintShovelPos;
    engine::Ref<engine::GameObject> listPaintColor;
    std::vector<engine::Ref<engine::EventTrigger>> listPaintOp;

protected:
    void OnDestroy() override;

private:
    void OpenPopUp();
    void OpenLid();
    void ChoosePaint();
    void Pour(int option);
    void CloseLid();
    void ClosePopUp();
    void StartSpraying();
    void GunDown(engine::PointerEventData& eventData);
    void GunDrag(engine::PointerEventData& eventData);
    void GunUp();
    void GunBack();
    void Finish();
    // Runs f later only if this run of the session is still the one going.
    std::function<void()> Guard(std::function<void()> f);
    engine::Transform* Child(const engine::Ref<engine::Transform>& parent, int index) const;
    void GunTakesInput(bool takes);

    Settings settings_;
    Phase phase_ = Phase::Idle;
    int color_ = -1;
    int run_ = 0;
    bool gunMoving_ = false;
    bool spraying_ = false;
    glm::vec3 gunOffset_{0};
    std::shared_ptr<DragTo> drag_;
    std::unique_ptr<Tutorial::TutorialBlink> gunHint_;
};
