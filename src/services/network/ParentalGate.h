#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

// The check a grown-up passes before the game leaves for another app or a store page: a random sum
// ("14 + 5 = ?") and three big number buttons. The right number lets the step through; a wrong one,
// or a tap beside the panel, just closes the gate. The sum is the only text it shows, so nothing
// asks the child to read.
class ParentalGate : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "ParentalGate";
    const char* TypeName() const override { return kTypeName; }
    void Reflect(engine::Reflector& r) override;

    // The template the gate is opened from.
    static constexpr const char* kPrefabPath = "Prefabs/CrossPromo/Parental gate";
    static constexpr int kChoiceCount = 3;

    // One sum with its choices: the answer and two other numbers, all different and above 0.
    struct Question {
        int first = 0;
        int second = 0;
        std::array<int, kChoiceCount> choices{};
        int correctIndex = 0;
        int Answer() const { return first + second; }
    };
    // A new random sum from the engine's random numbers: first 10..29, second 2..9, so the answer
    // is beyond what the youngest players can add.
    static Question MakeQuestion();
    // "14 + 5 = ?".
    static std::string SumText(const Question& question);

    // Opens a gate under parent (usually the canvas of the button that asked) that runs onPassed
    // once the right answer is chosen. While a gate is open no second one opens. Null when the
    // template cannot be loaded or there is no parent.
    static ParentalGate* Open(engine::Transform* parent, std::function<void()> onPassed);
    // The gate on screen, null when none is.
    static ParentalGate* Current();

    // Shows a new question; the gate then waits for an answer.
    void Ask(std::function<void()> onPassed);
    // An answer button was chosen: the right one closes the gate and runs onPassed, any other
    // only closes it.
    void Choose(int index);
    // Closes without passing.
    void Close();
    const Question& CurrentQuestion() const { return question_; }

    engine::Ref<engine::Text> sumText;
    // The three answer buttons and the texts on them, in the same order.
    std::vector<engine::Ref<engine::Button>> answerButtons;
    std::vector<engine::Ref<engine::Text>> answerTexts;
    // A full-screen button behind the panel: a tap beside the panel closes the gate.
    engine::Ref<engine::Button> closeButton;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowQuestion();

    Question question_;
    std::function<void()> onPassed_;
    bool closing_ = false;

    static engine::Ref<ParentalGate> current;
};
