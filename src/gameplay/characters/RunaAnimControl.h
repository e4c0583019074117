/*
 * Replaces two virtual animation steps of KestroAnimControl so that the inherited sequences run
 * with different sounds; sheets, reflected fields and capture frames are inherited unchanged.
 */
#pragma once

#include <functional>

#include "src/gameplay/characters/KestroAnimControl.h"

// The fox girl: Kestro's animations with her own voice.
class RunaAnimControl : public KestroAnimControl {
public:
    static constexpr const char* kTypeName = "RunaAnimControl";
    const char* TypeName() const override { return kTypeName; }

protected:
    void JumpWin(int loop, std::function<void()> onDone, std::function<void(int)> onFrame, bool hasSound) override;
    void Howling(int loop, std::function<void()> onComplete, std::function<void(int)> onFrame,
                 bool hasSound) override;
};
