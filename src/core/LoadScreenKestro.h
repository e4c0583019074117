#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

// The play scene's own transition: a dark panel with Kestro's picture that shrinks away while the level
// is reset behind it, then grows back and uncovers the scene.
class LoadScreenKestro : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "LoadScreenKestro";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // Closing half, onLoadInDone, a short wait, opening half, onDone.
    void Load(std::function<void()> onLoadInDone, std::function<void()> onDone);

    engine::Ref<engine::GameObject> blackPanel;
    engine::Ref<engine::Transform> kestroImage;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Show(bool shown);
    void KillPictureTweens();
    void CloseIn(std::function<void()> then);
    void OpenOut(std::function<void()> onDone);
};
