// The UI and scene utilities: trigger listeners, lookups, time texts, alpha and pivot changes.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/common/AlphaHit.h"
#include "src/common/Extensions.h"
#include "src/common/Master.h"
#include "src/common/MultiKeyDictionary.h"
#include "src/common/zav/AlphaHit.h"

namespace {

using engine::EventTriggerType;
using engine::GameObject;
using Zav::Common::Master;

// Each row runs one converter on one value. The inputs sit on both sides of the points where a
// format changes, such as 59 against 75 seconds, so a moved threshold shows up as a wrong text.
TEST(ToolkitMasterTest, TimeTexts) {
    struct Case {
        // A plain function pointer lets one table serve all four converters, as long as each keeps
        // the signature of an int in and a string out.
        std::string (*convert)(int);
        int value;
        const char* expected;
    };
    // 3725 is 3600 + 2 * 60 + 5, so ConvertSecond gives "01:02:05", while ConvertSecond2 leaves
    // the hour out and gives "02:05". 90061 is 86400 + 3600 + 60 + 1, hence "1d 01:01:01".
    // ConvertMinute drops the parts that are zero: 1445 is 1440 + 5 and reads "1d 5m", with no
    // hours.
    const Case cases[] = {
        {Master::ConvertSecond, 5, "05"},
        {Master::ConvertSecond, 59, "59"},
        {Master::ConvertSecond, 75, "01:15"},
        {Master::ConvertSecond, 3725, "01:02:05"},
        {Master::ConvertSecond, 86399, "23:59:59"},
        {Master::ConvertSecond, 90061, "1d 01:01:01"},
        {Master::ConvertSecond2, 75, "01:15"},
        {Master::ConvertSecond2, 3725, "02:05"},
        {Master::ConvertSecondWithPara, 45, "45s"},
        {Master::ConvertSecondWithPara, 75, "01m 15s"},
        {Master::ConvertSecondWithPara, 3725, "01h 02m 05s"},
        {Master::ConvertSecondWithPara, 86399, "23h 59m 59s"},
        {Master::ConvertSecondWithPara, 100000, "> 2 days"},
        {Master::ConvertMinute, 45, "45m"},
        {Master::ConvertMinute, 120, "2h"},
        {Master::ConvertMinute, 125, "2h 5m"},
        {Master::ConvertMinute, 1440, "1d"},
        {Master::ConvertMinute, 1445, "1d 5m"},
        {Master::ConvertMinute, 1565, "1d 2h 5m"},
        {Master::ConvertMinute, 2880, "2d"},
    };
    // A failure prints only the value, and 75 and 3725 are each used with three converters, so
    // tell the rows apart by the expected text.
    for (const Case& c : cases) EXPECT_EQ(c.convert(c.value), c.expected) << c.value;
}

TEST(ToolkitMasterTest, RichTextWrapsInAColourTag) {
    EXPECT_EQ(Master::ColorRichText("Hi", "ff0000"), "<color=#ff0000>Hi</color>");
}

class ToolkitMasterWorldTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so the world declared further down already exists
    // here. The trigger belongs to an object of that world and is not deleted by the fixture.
    ToolkitMasterWorldTest() { trigger = world.CreateGameObject("Button")->AddComponent<engine::EventTrigger>(); }

    // Sends one pointer event of the type and returns what the callbacks wrote.
    std::string Fire(EventTriggerType type) {
        // Clearing first means the result holds only what this event wrote, so a test can fire
        // several times and compare each result alone.
        log.clear();
        engine::PointerEventData data;
        // Only PointerDown and Drag are passed on. With another type nothing is sent and the
        // result is an empty string, which a test could mistake for "no listeners".
        if (type == EventTriggerType::PointerDown) trigger->OnPointerDown(data);
        if (type == EventTriggerType::Drag) trigger->OnDrag(data);
        return log;
    }
    // The letter is copied into the callback but the log is reached through this, so a callback
    // must not run after the fixture is gone.
    Master::TriggerCallback Write(char c) {
        return [this, c](engine::PointerEventData&) { log += c; };
    }
    int EntriesOf(EventTriggerType type) const {
        int n = 0;
        // The comparison counts as 0 or 1, so n ends up as the number of entries of that type, not
        // the number of listeners in them.
        for (auto& e : trigger->Triggers()) n += e->eventID == type;
        return n;
    }

    engine::World world;
    engine::EventTrigger* trigger = nullptr;
    std::string log;
};

TEST_F(ToolkitMasterWorldTest, ListenersOfOneTypeShareTheFirstEntry) {
    Master::AddEventTriggerListener(trigger, EventTriggerType::PointerDown, Write('a'));
    Master::AddEventTriggerListener(trigger, EventTriggerType::PointerDown, Write('b'));
    Master::AddEventTriggerListener(trigger, EventTriggerType::Drag, Write('d'));
    // Two listeners were added for PointerDown, yet one entry is expected: the second call has to
    // join the entry the first one made.
    EXPECT_EQ(EntriesOf(EventTriggerType::PointerDown), 1);
    // The order of the letters matters too: listeners run in the order in which they were added.
    EXPECT_EQ(Fire(EventTriggerType::PointerDown), "ab");
    EXPECT_EQ(Fire(EventTriggerType::Drag), "d");
}

TEST_F(ToolkitMasterWorldTest, RemovingOneListenerKeepsTheOthers) {
    // The returned token is the only handle on this listener, since a lambda cannot be compared
    // with another one later.
    auto a = Master::AddEventTriggerListener(trigger, EventTriggerType::PointerDown, Write('a'));
    Master::AddEventTriggerListener(trigger, EventTriggerType::PointerDown, Write('b'));
    Master::RemoveEventTriggerListener(trigger, EventTriggerType::PointerDown, a);
    // No Drag entry exists and the token belongs to PointerDown, so this call has nothing to
    // remove and must leave the other listener alone.
    Master::RemoveEventTriggerListener(trigger, EventTriggerType::Drag, a);
    EXPECT_EQ(Fire(EventTriggerType::PointerDown), "b");
}

TEST_F(ToolkitMasterWorldTest, RemoveAllClearsEveryEntryOfTheTypeOnly) {
    // AddEntry is called directly because it makes a new entry each time. AddEventTriggerListener
    // would put both callbacks into one entry, and the test could not show that clearing goes past
    // the first match.
    trigger->AddEntry(EventTriggerType::PointerDown).AddListener(Write('x'));
    trigger->AddEntry(EventTriggerType::PointerDown).AddListener(Write('y'));
    Master::AddEventTriggerListener(trigger, EventTriggerType::Drag, Write('d'));
    Master::RemoveAllEventTriggerListener(trigger, EventTriggerType::PointerDown);
    EXPECT_EQ(Fire(EventTriggerType::PointerDown), "");
    EXPECT_EQ(Fire(EventTriggerType::Drag), "d");
    // A type that was cleared must still accept new listeners, and the old 'x' and 'y' must not
    // come back with them.
    Master::AddEventTriggerListener(trigger, EventTriggerType::PointerDown, Write('n'));
    EXPECT_EQ(Fire(EventTriggerType::PointerDown), "n");
}

TEST_F(ToolkitMasterWorldTest, ASetUpRunFromItsOwnListenerDoesNotDoubleIt) {
    // The function refers to itself, so it is held in a named std::function and captured by
    // reference. It has to stay alive until the last Fire() below.
    std::function<void()> setUp = [&] {
        Master::RemoveAllEventTriggerListener(trigger, EventTriggerType::PointerDown);
        // While this listener runs, setUp() removes it and adds a fresh copy. The copy must wait
        // for the next event: if it ran within the same one, the log would read "ss" or grow
        // without end.
        Master::AddEventTriggerListener(trigger, EventTriggerType::PointerDown, [&](engine::PointerEventData&) {
            log += 's';
            setUp();
        });
    };
    setUp();
    EXPECT_EQ(Fire(EventTriggerType::PointerDown), "s");
    // The second event shows that exactly one listener was left by the first. Without the removal
    // in setUp() there would be two by now, and the text would be "ss".
    EXPECT_EQ(Fire(EventTriggerType::PointerDown), "s");
}

TEST_F(ToolkitMasterWorldTest, MemberFunctionListenersComeOffByName) {
    struct Counter {
        int presses = 0;
        void Press(engine::PointerEventData&) { ++presses; }
    } counter;
    // No token is kept here. The object's address and the member function together identify the
    // listener, so the removal below must pass the same pair.
    Master::AddEventTriggerListener(trigger, EventTriggerType::PointerDown, &counter, &Counter::Press);
    Fire(EventTriggerType::PointerDown);
    Master::RemoveEventTriggerListener(trigger, EventTriggerType::PointerDown, &counter, &Counter::Press);
    Fire(EventTriggerType::PointerDown);
    // The first event raises the count to 1. The second comes after the removal and must not add
    // to it.
    EXPECT_EQ(counter.presses, 1);
}

TEST_F(ToolkitMasterWorldTest, NullTriggersAreSkipped) {
    Master::AddEventTriggerListener(nullptr, EventTriggerType::PointerDown, Write('a'));
    // This token was not returned by an add. With a null trigger the call has to return before the
    // token matters.
    Master::RemoveEventTriggerListener(nullptr, EventTriggerType::PointerDown, engine::ListenerToken{1});
    Master::RemoveAllEventTriggerListener(nullptr, EventTriggerType::PointerDown);
    // The fixture's own trigger must be untouched, so that a null argument does not end up
    // registering the callback somewhere else.
    EXPECT_EQ(Fire(EventTriggerType::PointerDown), "");
}

TEST_F(ToolkitMasterWorldTest, ChildByNameSearchesDepthFirstFromTheParentIncludingInactive) {
    GameObject* root = world.CreateGameObject("Root");
    GameObject* a = world.CreateGameObject("A", root->GetTransform());
    // Two objects are called "Twin". This one lies deeper but under the first child, so a
    // depth-first walk meets it before the direct child of Root. A breadth-first walk would return
    // the other one.
    GameObject* deep = world.CreateGameObject("Twin", a->GetTransform());
    world.CreateGameObject("Twin", root->GetTransform());
    GameObject* hidden = world.CreateGameObject("Hidden", root->GetTransform());
    // Switching off A also puts the deeper "Twin" under an inactive parent, and the lookup is
    // still expected to find it.
    a->SetActive(false);
    hidden->SetActive(false);
    // The search starts with the given object itself, not with its children.
    EXPECT_EQ(Master::GetChildByName(root, "Root"), root);
    EXPECT_EQ(Master::GetChildByName(root, "Twin"), deep);
    EXPECT_EQ(Master::GetChildByName(root, "Hidden"), hidden);
    EXPECT_EQ(Master::GetChildByName(root, "Nobody"), nullptr);
    EXPECT_EQ(Master::GetChildByName(nullptr, "Root"), nullptr);
}

TEST_F(ToolkitMasterWorldTest, FindAllObjectsOfTypeWalksEveryRootInOrder) {
    GameObject* first = world.CreateGameObject("First");
    GameObject* inner = world.CreateGameObject("Inner", first->GetTransform());
    GameObject* second = world.CreateGameObject("Second");
    auto* r1 = first->AddComponent<engine::SpriteRenderer>();
    auto* r2 = inner->AddComponent<engine::SpriteRenderer>();
    auto* r3 = second->AddComponent<engine::SpriteRenderer>();
    // An inactive object must still be listed, and in its usual place.
    inner->SetActive(false);
    // The expected order is First, its child Inner, then Second: one root is finished with its
    // children before the next begins. The fixture's Button is a root as well, but has no
    // SpriteRenderer and adds nothing.
    EXPECT_EQ(Master::FindAllObjectsOfType<engine::SpriteRenderer>(),
              (std::vector<engine::SpriteRenderer*>{r1, r2, r3}));
}

TEST_F(ToolkitMasterWorldTest, CanvasLookupFindsTheOutermostAndTheInnermost) {
    GameObject* outer = world.CreateGameObject("Outer", nullptr, true);
    GameObject* inner = world.CreateGameObject("Inner", outer->GetTransform(), true);
    GameObject* leaf = world.CreateGameObject("Leaf", inner->GetTransform(), true);
    auto* outerCanvas = outer->AddComponent<engine::Canvas>();
    auto* innerCanvas = inner->AddComponent<engine::Canvas>();
    auto* image = leaf->AddComponent<engine::Image>();
    // Both canvases are above the image, so the two lookups must give different answers: one goes
    // on to the last canvas on the way up, the other stops at the first.
    EXPECT_EQ(Master::GetTopmostCanvas(image), outerCanvas);
    EXPECT_EQ(Master::GetNearestCanvas(image), innerCanvas);
    // The component's own object counts as the nearest place to look, so a canvas finds itself
    // rather than the one above it.
    EXPECT_EQ(Master::GetNearestCanvas(innerCanvas), innerCanvas);
    // With no canvas on the object or above it, both lookups return null, which callers have to
    // expect.
    auto* loose = world.CreateGameObject("Loose")->AddComponent<engine::SpriteRenderer>();
    EXPECT_EQ(Master::GetTopmostCanvas(loose), nullptr);
    EXPECT_EQ(Master::GetNearestCanvas(loose), nullptr);
}

TEST_F(ToolkitMasterWorldTest, ChangeAlphaKeepsTheColour) {
    GameObject* ui = world.CreateGameObject("Ui", nullptr, true);
    auto* image = ui->AddComponent<engine::Image>();
    auto* text = world.CreateGameObject("Label", nullptr, true)->AddComponent<engine::Text>();
    auto* sprite = world.CreateGameObject("Sprite")->AddComponent<engine::SpriteRenderer>();
    const engine::Color base{0.2f, 0.4f, 0.6f, 1};
    // Only the last component differs from the base colour, so the comparisons below also fail if
    // red, green or blue is disturbed.
    const engine::Color faded{0.2f, 0.4f, 0.6f, 0.25f};
    image->SetColor(base);
    text->SetColor(base);
    sprite->SetColor(base);
    Master::ChangeAlpha(image, 0.25f);
    Master::ChangeAlpha(text, 0.25f);
    Master::ChangeAlpha(sprite, 0.25f);
    EXPECT_EQ(image->GetColor(), faded);
    EXPECT_EQ(text->GetColor(), faded);
    EXPECT_EQ(sprite->GetColor(), faded);
}

// A rect is laid out around its pivot, so changing the pivot alone would shift it. SetPivot has to
// move the position by the same amount, and the world corners before and after show whether it
// did.
TEST_F(ToolkitMasterWorldTest, SetPivotKeepsTheRectInPlace) {
    struct Case {
        glm::vec2 from, to;
        glm::vec3 scale;
        float degrees;
    };
    // In the first row the pivot point moves by (-0.5 * 200, -0.5 * 100) = (-100, -50). In the
    // second, scale makes the shift (0.5 * 200 * 2, -0.25 * 100 * 0.5) = (200, -12.5). The third
    // adds a rotation, so its shift must be scaled and then turned by 30 degrees.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0, 0}, {1, 1, 1}, 0},
        {{0.5f, 0.5f}, {1, 0.25f}, {2, 0.5f, 1}, 0},
        {{0, 1}, {0.5f, 0.5f}, {1.5f, 1.5f, 1}, 30},
    };
    GameObject* parent = world.CreateGameObject("Panel", nullptr, true);
    parent->GetRectTransform()->SetSizeDelta({800, 600});
    for (const Case& c : cases) {
        // Each case gets a new box, so no pivot, scale or angle carries over from the row before.
        auto* rect = world.CreateGameObject("Box", parent->GetTransform(), true)->GetRectTransform();
        rect->SetSizeDelta({200, 100});
        rect->SetPivot(c.from);
        rect->SetAnchoredPosition({30, -40});
        rect->SetLocalScale(c.scale);
        rect->SetLocalEulerAngles({0, 0, c.degrees});
        // The corners are read after size, pivot, position, scale and angle are all set, because
        // each of these moves them.
        auto before = rect->WorldCorners();
        Master::SetPivot(rect, c.to);
        EXPECT_EQ(rect->Pivot(), c.to);
        auto after = rect->WorldCorners();
        for (int i = 0; i < 4; ++i) {
            // The sums run in floats over lengths of hundreds of units, so the corners are
            // compared with a small tolerance instead of exactly.
            EXPECT_NEAR(after[i].x, before[i].x, 1e-3f) << "corner " << i << " to " << c.to.x << "," << c.to.y;
            EXPECT_NEAR(after[i].y, before[i].y, 1e-3f) << "corner " << i << " to " << c.to.x << "," << c.to.y;
        }
    }
}

// Both AlphaHit classes go through the same steps. The image is added first, because the threshold
// is read straight after AddComponent<Hit>(), so the component has to find the image and set the
// value while it is being added.
template <class Hit>
float ThresholdAfterAwake(engine::World& world) {
    GameObject* ui = world.CreateGameObject("Picture", nullptr, true);
    auto* image = ui->AddComponent<engine::Image>();
    ui->AddComponent<Hit>();
    return image->AlphaHitTestMinimumThreshold();
}

TEST_F(ToolkitMasterWorldTest, AlphaHitLetsTouchesThroughTransparentPixels) {
    EXPECT_FLOAT_EQ(ThresholdAfterAwake<AlphaHit>(world), 0.1f);
    EXPECT_FLOAT_EQ(ThresholdAfterAwake<Zav::Common::AlphaHit>(world), 0.1f);
    // There is no image on this object. Nothing is compared: the point is that adding the
    // component gets through without one.
    world.CreateGameObject("Bare", nullptr, true)->AddComponent<AlphaHit>();
}

TEST(ToolkitMasterScreenTest, PortraitWhenNarrowerThanTall) {
    // The screen size is static state that outlives this test, so the old values are kept and put
    // back before the end.
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    engine::Screen::SetSize(1080, 1920);
    EXPECT_TRUE(Master::IsPortrait());
    engine::Screen::SetSize(1920, 1080);
    EXPECT_FALSE(Master::IsPortrait());
    engine::Screen::SetSize(w, h);
    EXPECT_FALSE(Master::IsAndroid()) << "a desktop build";
}

TEST(ToolkitCollectionsTest, MultiKeyDictionaryMakesInnerDictionariesOnDemand) {
    MultiKeyDictionary<int, std::string, float> table;
    EXPECT_FALSE(table.ContainsKey(1, "a"));
    // ContainsKey(1, "a") must not create the inner dictionary for 1 as a side effect, as an
    // operator[] inside it would.
    EXPECT_FALSE(table.contains(1)) << "asking creates nothing";
    table[1]["a"] = 2.5f;
    EXPECT_TRUE(table.ContainsKey(1, "a"));
    // The inner dictionary for 1 exists by now, so this covers the case where the first key is
    // found and the second is missing.
    EXPECT_FALSE(table.ContainsKey(1, "b"));
    EXPECT_TRUE(table[2].empty());
    EXPECT_TRUE(table.contains(2)) << "indexing stores the empty inner dictionary";
}

TEST(ToolkitCollectionsTest, ForEachVisitsInOrder) {
    std::string seen;
    Extensions::ForEach(std::vector<char>{'x', 'y', 'z'}, [&](char c) { seen += c; });
    EXPECT_EQ(seen, "xyz");
}

}  // namespace
