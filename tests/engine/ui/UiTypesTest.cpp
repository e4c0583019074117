/*
 * Checks that UI components can be built by registered name and filled from JSON through
 * reflection. Read() does the whole path for one component: register the types, create it, reflect
 * the JSON into it and hand back the faults raised on the way. One test feeds each listed type its
 * authored keys and expects no fault; the other reads values back through the getters, enum
 * numbers included.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/reflect/JsonReader.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/FaultSink.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

namespace engine {
namespace {

using ::testing::IsEmpty;

// Builds a component by its registered name and reads the JSON into it, reporting keys no field read.
std::unique_ptr<Component> Read(const char* type, const std::string& text, std::vector<AssetFault>& faults) {
    // Done on each call, so no test depends on another having registered the types first.
    RegisterUiTypes();
    std::unique_ptr<Component> c = TypeRegistry::CreateComponent(type);
    // An unregistered name gives null and leaves the caller's faults as they were.
    if (!c) return nullptr;
    // Nothing passes the collector to the reader: it gathers what is reported while it is in
    // scope, so it has to exist before reading starts.
    FaultCollector collector;
    // Takes references to other objects, such as a camera or a viewport given by name. There is no
    // scene to find them in, so the list is simply dropped on return.
    std::vector<PendingReference> references;
    nlohmann::json json = nlohmann::json::parse(text);
    JsonReader reader(json, {"test.json", "Object", {}, {}}, type, &references);
    c->Reflect(reader);
    // Has to follow Reflect(): a key counts as unknown only once the component has asked for all
    // the fields it has.
    reader.ReportUnknownKeys();
    faults = collector.Take();
    return c;
}

TEST(UiTypesTest, EveryAuthoredFieldReadsUnderItsName) {
    struct Case {
        const char* type;
        const char* json;
    };
    // A field renamed in a component but not here leaves its old key unread, which comes back as a
    // fault and fails that case.
    const Case cases[] = {
        {"Canvas", R"({"camera": "Main Camera", "planeDistance": 50, "sortingOrder": 3})"},
        {"CanvasScaler", R"({"referenceResolution": [1280, 720], "matchWidthOrHeight": 1, "screenMatchMode": 1,
                            "referencePixelsPerUnit": 50})"},
        {"CanvasGroup", R"({"alpha": 0.5, "interactable": false, "blocksRaycasts": false,
                           "ignoreParentGroups": true})"},
        {"Image", R"({"color": "#ff0000", "raycastTarget": false, "sprite": "", "preserveAspect": true, "imageType": 1,
                     "fillMethod": 2, "fillOrigin": 3, "fillClockwise": false, "fillAmount": 0.5,
                     "alphaHitTestMinimumThreshold": 0.2})"},
        {"Text", R"({"color": "#000000", "raycastTarget": true, "text": "Hi", "fontSize": 40, "alignment": 4,
                    "wrap": false, "font": ""})"},
        {"Button", R"({"interactable": false, "targetGraphic": "Icon",
                      "colors": {"normalColor": "#ffffff", "highlightedColor": "#eeeeee", "pressedColor": "#cccccc",
                                 "selectedColor": "#eeeeee", "disabledColor": "#88888880",
                                 "colorMultiplier": 1, "fadeDuration": 0.2}})"},
        {"EventTrigger", "{}"},
        {"ScrollRect", R"({"content": "View/Content", "viewport": "View", "horizontal": false, "vertical": true,
                          "movementType": 2, "elasticity": 0.2, "inertia": false, "decelerationRate": 0.5,
                          "scrollSensitivity": 10})"},
        {"RectClip", "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::vector<AssetFault> faults;
        // Fresh for each case, so one type's faults cannot be blamed on the next.
        std::unique_ptr<Component> component = Read(c.type, c.json, faults);
        ASSERT_NE(component, nullptr);
        EXPECT_STREQ(component->TypeName(), c.type);
        EXPECT_THAT(faults, IsEmpty());
    }
}

// Enums are authored as plain numbers, so this pins their order: image type 1 is Filled, fill
// method 3 is Radial180, movement type 2 is Clamped and alignment 8 is LowerRight. Reordering an
// enum would change what existing JSON means.
TEST(UiTypesTest, ReadValuesReachTheComponents) {
    std::vector<AssetFault> faults;
    auto scaler = Read("CanvasScaler", R"({"referenceResolution": [1280, 720], "matchWidthOrHeight": 1})", faults);
    // The cast relies on the registry creating the class that belongs to the name; Read() returns
    // only the base type.
    EXPECT_EQ(static_cast<CanvasScaler*>(scaler.get())->ReferenceResolution(), glm::vec2(1280, 720));
    auto image = Read("Image", R"({"imageType": 1, "fillMethod": 3, "fillAmount": 0.25})", faults);
    auto* i = static_cast<Image*>(image.get());
    EXPECT_EQ(i->GetType(), Image::Type::Filled);
    EXPECT_EQ(i->GetFillMethod(), FillMethod::Radial180);
    // Exact comparison works because 0.25 has an exact binary form.
    EXPECT_EQ(i->FillAmount(), 0.25f);
    auto scroll = Read("ScrollRect", R"({"movementType": 2, "decelerationRate": 0.5})", faults);
    EXPECT_EQ(static_cast<ScrollRect*>(scroll.get())->GetMovementType(), ScrollRect::MovementType::Clamped);
    auto text = Read("Text", R"({"text": "Hello", "alignment": 8})", faults);
    EXPECT_EQ(static_cast<Text*>(text.get())->GetAlignment(), Text::Alignment::LowerRight);
}

}  // namespace
}  // namespace engine
