#pragma once

#include <functional>
#include <memory>
#include <string>

#include "src/gameplay/characters/CharacterAnimControl.h"

// The puppy: also howls ("howling"), and shows joy with a howl before laughing.
class KestroAnimControl : public CharacterAnimControl {
public:
    static constexpr const char* kTypeName = "KestroAnimControl";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // 9 to 13, uniformly.
    int CaptureFrame() override;
    // Two howls, then laughs back and forth forever.
    void Happy() override;
    // A third each: two laugh passes, one jump, one howl; each with its voice.
    void RandomHappyAction(std::function<void()> onComplete = nullptr) override;
    // Knows "howling" beside the base's names.
    void PlayAnim(const std::string& animName, int loop, std::function<void()> onComplete = nullptr,
                  std::function<void(int)> onFrame = nullptr, bool hasSound = true) override;

protected:
    // With hasSound the howl sounds each time frame 0 shows.
    virtual void Howling(int loop, std::function<void()> onComplete, std::function<void(int)> onFrame,
                         bool hasSound);

    std::shared_ptr<SpriteSheetSO> howlingSheet;
};
