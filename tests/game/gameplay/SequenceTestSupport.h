#pragma once

// The tool stage with what a session adds around its tools: a behaviour that owns the sequence (its
// routines time the waits), a full-screen touch area, bare points to drive pieces at, and what a
// sequence's check reports.
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/resource/AssetFaults.h"
#include "engine/resource/FaultSink.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventTrigger.h"
#include "tests/game/gameplay/tools/ToolsTestSupport.h"

namespace sequencetest {

// Stands for the session behaviour that owns a sequence.
class Host : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "SequenceTestHost";
    const char* TypeName() const override { return kTypeName; }
};

class SequenceTest : public toolstest::ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        MakePad(nullptr);
        engine::Transform* stage = canvas->GetTransform();
        area = stage->GetChild(stage->ChildCount() - 1)->GetGameObject()->GetComponent<engine::EventTrigger>();
        host = canvas->AddComponent<Host>();
    }

    // An empty object on the canvas at this anchored position.
    engine::Transform* Point(const std::string& name, glm::vec2 at, engine::Transform* parent = nullptr) {
        engine::GameObject* point = World().CreateGameObject(name, parent ? parent : canvas->GetTransform(), true);
        point->GetRectTransform()->SetAnchoredPosition(at);
        return point->GetTransform();
    }
    // Steps frames until the condition holds; false after limit frames.
    template <class Condition>
    bool RunUntil(Condition condition, int limit = 1200) {
        for (int i = 0; i < limit && !condition(); ++i) Frames(1);
        return condition();
    }
    // What a sequence's Check reports for pieces, as "field: message" lines, the host standing for the
    // session whose data it is.
    template <class Sequence>
    std::vector<std::string> Reported(const typename Sequence::Pieces& pieces) {
        engine::FaultCollector collected;
        engine::AssetFaults faults(*host, {});
        Sequence::Check(pieces, faults);
        std::vector<std::string> lines;
        for (const engine::AssetFault& fault : collected.Faults()) lines.push_back(fault.field + ": " + fault.message);
        return lines;
    }
    // Whether two world points coincide to a hundredth of a canvas unit.
    static bool Near(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a - b)) < 1e-4f; }

    engine::EventTrigger* area = nullptr;
    Host* host = nullptr;
};

}  // namespace sequencetest
