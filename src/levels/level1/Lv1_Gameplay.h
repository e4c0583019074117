#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "src/gameplay/GameplayBase.h"
#include "src/gameplay/StyleChoiceSession.h"
#include "src/levels/level1/Lv1_SourcesSO.h"

namespace Level1 {

class Lv1_Session0;
class Lv1_Session1;
class Lv1_Session2;
class Lv1_Session3;
class Lv1_Session5;
class Lv1_StyleSession;
class Lv1_Session8;
class Lv1_Watermelon;

// The sessions of the watermelon home, in play order: leaves, cut, scoops, woods, umbrella, screw,
// chair, slide, ladder. The level is saved as played once the ladder is repaired.
class Lv1_Gameplay : public GameplayBase {
public:
    static constexpr const char* kTypeName = "Lv1_Gameplay";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Tearing the leaves off.
    void Session0();
    // Cutting the watermelon in two.
    void Session1();
    // Scooping the halves out into the cart.
    void Session2();
    // Fitting the four wooden parts.
    void Session3();
    // The umbrella, the chair and the slide: a style each, Next goes on.
    void Session4();
    void Session6();
    void Session7();
    // Driving the screw in.
    void Session5();
    // Repairing the ladder; then the level is saved as played.
    void Session8();

    engine::Ref<Lv1_Session0> session0;
    engine::Ref<Lv1_Session1> session1;
    engine::Ref<Lv1_Session2> session2;
    engine::Ref<Lv1_Session3> session3;
    engine::Ref<Lv1_StyleSession> session4;
    engine::Ref<Lv1_Session5> session5;
    engine::Ref<Lv1_StyleSession> session6;
    engine::Ref<Lv1_StyleSession> session7;
    engine::Ref<Lv1_Session8> session8;
    std::shared_ptr<Lv1_SourcesSO> sources;
    // Set by the level manager.
    engine::Ref<Lv1_Watermelon> watermelon;

private:
    void InvokeNextSession();
    // Plays a furniture choice: each drop saves the style and shows it on the home.
    void Furniture(const Lv1_StyleSession* session);
    // The ladder is repaired: the level is played and saved at once.
    void LevelPlayed();
    // Goes on after seconds of game time.
    void InvokeNextSessionAfter(float seconds);

    // The choice session in progress; each furniture session replaces the last one's.
    StyleChoiceSession choice_;
};

}  // namespace Level1
