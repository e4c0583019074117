#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/resource/Asset.h"
#include "engine/resource/Template.h"

// The dialogs the game can open ("Dialog Prefabs"): the canvas that hosts them and one template per
// dialog, each found by its root object's name.
class DialogSO : public engine::Asset {
public:
    static constexpr const char* kTypeName = "DialogSO";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // The template whose root is named dialogName, or null.
    std::shared_ptr<engine::Template> FindDialog(std::string_view dialogName) const;

    std::shared_ptr<engine::Template> dialogCanvas;
    std::vector<std::shared_ptr<engine::Template>> listDialog;
};
