// Custom buttons clicked through the real pointer path: the click sound first, then the button's own
// listeners in order, then the shared click callback.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "src/audio/Audio.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/SoundPlayer.h"
#include "src/ui/CustomButton.h"
#include "tests/game/ui/UiTestSupport.h"

namespace {

using Strings = std::vector<std::string>;

// One button stands on its own canvas and is clicked with Tap. What the listeners hear goes into
// heard, so the order of calls can be compared as a list.
class CustomButtonTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::GameObject* canvas = AddCanvas();
        engine::GameObject* object = World().CreateGameObject("Button", canvas->GetTransform(), true);
        // The object stays inactive while it is put together, so that btn is already set when the
        // custom button first becomes active.
        object->SetActive(false);
        object->GetRectTransform()->SetSizeDelta({240, 160});
        object->AddComponent<engine::Image>();
        auto* engineButton = object->AddComponent<engine::Button>();
        button = object->AddComponent<CustomButton>();
        button->btn = engineButton;
        object->SetActive(true);
        Frames(1);
    }
    void TearDown() override {
        // The callback is static and the tests' lambdas capture the fixture, so it must not
        // outlive the test.
        CustomButton::OnClickBtn = nullptr;
        UiTest::TearDown();
    }

    bool ClickSoundPlaying() const {
        SoundPlayer* sounds = AudioPlayer::SoundGlobalI();
        // The sound is recognized by its clip: the click counts as playing when a current source
        // holds the same clip as buttonClick.
        for (const auto& audio : AudioPlayer::Instance()->listCurrentSound)
            if (audio->Source()->Clip() == sounds->buttonClick) return true;
        return false;
    }
    void Click() { Tap(button->GetGameObject()); }

    // A listener object, to add and remove by member function.
    struct Recorder {
        // Points at the fixture's list, so member calls and lambdas are recorded in one common
        // order.
        Strings* heard = nullptr;
        void Hear() { heard->push_back("member"); }
    };

    CustomButton* button = nullptr;
    Strings heard;
};

TEST_F(CustomButtonTest, AClickPlaysTheSoundThenCallsTheListenersInOrderThenTheSharedCallback) {
    // The listener looks at the sound while the click is being handled, which turns the order of
    // sound and listener into a text that can be compared.
    button->AddListener([&] { heard.push_back(ClickSoundPlaying() ? "first after sound" : "first before sound"); });
    button->AddListener([&] { heard.push_back("second"); });
    CustomButton::OnClickBtn = [&] { heard.push_back("shared"); };
    Click();
    EXPECT_EQ(heard, (Strings{"first after sound", "second", "shared"}));
}

TEST_F(CustomButtonTest, AClickWithoutListenersStillPlaysTheSound) {
    // Without this the check after the click would prove nothing.
    ASSERT_FALSE(ClickSoundPlaying());
    Click();
    EXPECT_TRUE(ClickSoundPlaying());
}

TEST_F(CustomButtonTest, RemovingTakesOutTheFirstEqualEntryOnly) {
    Recorder recorder{&heard};
    button->AddListener(&recorder, &Recorder::Hear);
    engine::ListenerToken lambda = button->AddListener([&] { heard.push_back("lambda"); });
    button->AddListener(&recorder, &Recorder::Hear);

    // The list is member, lambda, member. Taking out the first equal entry leaves lambda, member;
    // taking out the last would leave member, lambda.
    EXPECT_TRUE(button->RemoveListener(&recorder, &Recorder::Hear));
    Click();
    EXPECT_EQ(heard, (Strings{"lambda", "member"}));

    heard.clear();
    EXPECT_TRUE(button->RemoveListener(lambda));
    // A token works once: its listener is already gone, so the second removal reports false.
    EXPECT_FALSE(button->RemoveListener(lambda));
    Click();
    EXPECT_EQ(heard, (Strings{"member"}));

    heard.clear();
    button->RemoveAllListeners();
    Click();
    EXPECT_TRUE(heard.empty());
}

TEST_F(CustomButtonTest, ListenersChangedDuringAClickTakeEffectAtOnceForRemovalsAndNextClickForAdditions) {
    // Declared before the first listener, which captures it by reference; it gets its value only
    // when the second listener is added.
    engine::ListenerToken later;
    button->AddListener([&] {
        heard.push_back("first");
        button->RemoveListener(later);
        button->AddListener([&] { heard.push_back("added"); });
    });
    later = button->AddListener([&] { heard.push_back("removed"); });
    Click();
    // The second listener was registered when the click began and is still skipped, while the one
    // added during the click has to wait.
    EXPECT_EQ(heard, (Strings{"first"}));
    heard.clear();
    Click();
    // This click adds yet another "added", which again waits for the next one, so the text appears
    // once and not twice.
    EXPECT_EQ(heard, (Strings{"first", "added"}));
}

}  // namespace
