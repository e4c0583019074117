/*
 * Builds a random sum with one right and two wrong choices and runs a stored callback if the right
 * one is tapped. Open makes the gate from its template and hands the callback to Ask, which draws
 * and shows the question; the buttons wired in Awake lead to Choose or Close. The static current
 * marks the gate on screen and keeps a second from opening, while closing_ makes a gate end just
 * once.
 */
#include "src/services/network/ParentalGate.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reflect/Reflector.h"
#include "engine/resource/Template.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/LoadSource.h"

engine::Ref<ParentalGate> ParentalGate::current;

namespace {

// The wrong choices lie this far from the answer at most, on either side.
constexpr int kMaxOffset = 10;

// Takes a random element out of the list.
int TakeRandom(std::vector<int>& list) {
    // The upper bound is left out of the range, so the index always fits, but the list must not be
    // empty. Erasing the value keeps a later draw from repeating it.
    int index = engine::Random::Range(0, static_cast<int>(list.size()));
    int value = list[static_cast<size_t>(index)];
    list.erase(list.begin() + index);
    return value;
}

}  // namespace

void ParentalGate::Reflect(engine::Reflector& r) {
    r.Field("sumText", sumText, engine::FieldFlags::Required);
    r.Field("answerButtons", answerButtons, engine::FieldFlags::Required);
    r.Field("answerTexts", answerTexts, engine::FieldFlags::Required);
    r.Field("closeButton", closeButton);
}

ParentalGate::Question ParentalGate::MakeQuestion() {
    Question question;
    question.first = engine::Random::Range(10, 30);
    question.second = engine::Random::Range(2, 10);
    question.correctIndex = engine::Random::Range(0, kChoiceCount);
    // Answers are 12 or more, so every offset keeps the wrong choices above 0.
    std::vector<int> offsets;
    // The list becomes 1, -1, 2, -2 and so on to 10, -10, without 0. For 14 + 5 the wrong choices
    // thus lie in 9..29 and equal neither 19 nor each other.
    for (int offset = 1; offset <= kMaxOffset; ++offset) {
        offsets.push_back(offset);
        offsets.push_back(-offset);
    }
    for (int i = 0; i < kChoiceCount; ++i)
        question.choices[size_t(i)] = question.Answer() + (i == question.correctIndex ? 0 : TakeRandom(offsets));
    return question;
}

std::string ParentalGate::SumText(const Question& question) {
    return std::to_string(question.first) + " + " + std::to_string(question.second) + " = ?";
}

ParentalGate* ParentalGate::Current() { return current.Get(); }

ParentalGate* ParentalGate::Open(engine::Transform* parent, std::function<void()> onPassed) {
    // While another gate is up the request is dropped along with its onPassed; it is not queued.
    if (!parent || current) return nullptr;
    std::shared_ptr<engine::Template> prefab = LoadSource::LoadPrefab(kPrefabPath);
    engine::GameObject* copy = prefab ? engine::Instantiate(*prefab, parent) : nullptr;
    ParentalGate* gate = copy ? copy->GetComponent<ParentalGate>() : nullptr;
    if (!gate) {
        engine::Log::Warning("ParentalGate: '{}' holds no gate to open", kPrefabPath);
        if (copy) copy->GetWorld()->Destroy(copy);
        return nullptr;
    }
    gate->Ask(std::move(onPassed));
    return gate;
}

void ParentalGate::Awake() {
    current = this;
    for (size_t i = 0; i < answerButtons.size(); ++i) {
        engine::Button* button = answerButtons[i].Get();
        if (!button) continue;
        button->OnClick().RemoveAllListeners();
        // The button's place in the list is the choice it stands for, so answerButtons and
        // answerTexts must keep the same order as the question's choices.
        button->OnClick().AddListener([this, i] { Choose(static_cast<int>(i)); });
    }
    if (engine::Button* button = closeButton.Get()) {
        button->OnClick().RemoveAllListeners();
        button->OnClick().AddListener(this, &ParentalGate::Close);
    }
}

void ParentalGate::OnDestroy() {
    // Covers a gate that is destroyed without Close. The comparison keeps an old gate from
    // clearing the entry of a newer one.
    if (current == this) current = nullptr;
}

void ParentalGate::Ask(std::function<void()> onPassed) {
    onPassed_ = std::move(onPassed);
    question_ = MakeQuestion();
    ShowQuestion();
}

void ParentalGate::ShowQuestion() {
    if (engine::Text* text = sumText.Get()) text->SetText(SumText(question_));
    for (size_t i = 0; i < answerTexts.size() && i < question_.choices.size(); ++i)
        if (engine::Text* text = answerTexts[i].Get()) text->SetText(std::to_string(question_.choices[i]));
}

void ParentalGate::Choose(int index) {
    if (closing_) return;
    // Close clears onPassed_, so the callback is taken out first. It runs after Close has reset
    // current, which lets it open another gate.
    std::function<void()> passed = std::move(onPassed_);
    Close();
    if (index == question_.correctIndex && passed) passed();
}

void ParentalGate::Close() {
    if (closing_) return;
    closing_ = true;
    onPassed_ = nullptr;
    if (current == this) current = nullptr;
    GetGameObject()->GetWorld()->Destroy(GetGameObject());
}
