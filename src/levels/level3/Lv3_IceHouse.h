#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "src/common/ParticleSystemCallMaster.h"
#include "src/gameplay/ObjectHandmadeBase.h"
#include "src/levels/level3/Lv3_SourcesSO.h"

namespace Level3 {

class Lv3_Brick;

// The ice house: ten ice-cream bricks with cream between them (four below, three on them, then two and
// one that build themselves), snow on the roof, a door, a statue, a water hole and a chair.
class Lv3_IceHouse : public ObjectHandmadeBase {
public:
    static constexpr const char* kTypeName = "Lv3_IceHouse";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;
    void Validate(engine::AssetFaults& faults) const override;

    static constexpr int kBricks = 10;
    // The first row, the row the child lays on it, and the rows that build themselves.
    static constexpr int kFirstRow = 4;
    static constexpr int kSecondRowEnd = 7;

    // The house as the child left it when the level ended.
    void SetObject() override;
    void SetDefault() override;
    void SetNormal() override;

    // Bricks shown (none laid yet).
    void SetupBricks();
    void SetNormalBrick(int order, int spType);
    void SetBrickLayer1(int order, int spType);
    // Brick order's cream raised.
    void SetCream(int order);
    // The top rows build themselves, styles drawn at random and kept in the record; onComplete as the
    // last brick comes.
    void SetAutoBrick(std::function<void()> onComplete);
    void ShowSnow(bool isAnim);
    void ShowDoor(int order, bool isAnim);
    void ShowStatue(int order, bool isAnim);
    void ShowChair(int order, bool isAnim);

    Lv3_Brick* Brick(int order) const;

    engine::Ref<engine::GameObject> defaultObj;
    engine::Ref<engine::Image> shadow;
    engine::Ref<engine::Transform> brickTrans;
    std::vector<engine::Ref<Lv3_Brick>> listBricks;
    engine::Ref<engine::GameObject> snowImage;
    engine::Ref<engine::Image> doorImage;
    engine::Ref<engine::GameObject> statueObj;
    engine::Ref<engine::Image> statueImage;
    engine::Ref<engine::Image> statueShadow;
    engine::Ref<engine::GameObject> waterHole;
    engine::Ref<engine::Image> chairImage;
    std::shared_ptr<Lv3_SourcesSO> sources;

    // Seconds between the steps of the top rows building themselves, and of the shadows' fade.
    static constexpr float kAutoStep = 0.5f;
    static constexpr float kFadeTime = 0.5f;

protected:
    void OnDestroy() override;

private:
    bool SetStyle(engine::Image* image, const Lv3_SourcesSO::Sprites& sprites, int order);
    void Flourish(engine::Image* image);
    void FadeInCreams(int from, int to);
    void RandomBricks(int from, int to);

    std::shared_ptr<ParticleSystemCallMaster::Par> starPar;
};

}  // namespace Level3
