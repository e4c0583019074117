#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace engine::test {
namespace {

class Scene;

// One value a setter wrote, and which of the two setters wrote it.
struct Write {
    int tween;
    int frame;
    float value;
    bool ownKind;
    bool operator==(const Write&) const = default;
};

// What a case does before the first advance, and from every setter write (tween, frame).
using Setup = void (*)(Scene&);
using Action = void (*)(Scene&, int tween, int frame);

struct Case {
    const char* name;
    Setup setup;
    Action action;
};

// Number tweens side by side, each logging what its setter writes. All but one share a setter kind, so
// the walk's runs of plain tweens break around that one. Made one at a time, every tween has an
// on-update that keeps it on the full step: the reference the walk must match write for write.
class Scene {
public:
    static constexpr int kCount = 8;
    static constexpr int kOwnKind = 4;
    static constexpr int kFrames = 420;
    static constexpr float kStep = 1.f / 64;

    Scene(const Case& c, bool oneAtATime) : action_(c.action), oneAtATime_(oneAtATime) {
        for (int i = 0; i < kCount; ++i) Make(i);
        if (c.setup) c.setup(*this);
    }

    // Scaled time at half the unscaled, standing still for a few frames.
    void Run() {
        Log::SetCapture(&logLines);
        for (frame_ = 0; frame_ < kFrames; ++frame_) {
            const bool still = frame_ >= 30 && frame_ < 36;
            tweens.Advance(UpdateType::Normal, still ? 0 : kStep / 2, kStep);
        }
        Log::SetCapture(nullptr);
    }

    // A tween on value i from 0 to i + 1 in one second, joining the end of the update list.
    Tween& Make(int i) {
        Place* p = &places_[size_t(i)];
        *p = {this, i, 0};
        const float end = float(i + 1);
        tween[size_t(i)] = i == kOwnKind ? tweens.To([p] { return p->value; }, [p](float v) { p->Set(v, true); }, end, 1)
                                         : tweens.To([p] { return p->value; }, [p](float v) { p->Set(v, false); }, end, 1);
        if (oneAtATime_) tween[size_t(i)].OnUpdate([] {});
        return tween[size_t(i)];
    }

    Tweens tweens;
    std::array<Tween, kCount + 1> tween;
    std::vector<Write> writes;
    std::vector<std::string> logLines;

private:
    struct Place {
        Scene* scene;
        int index;
        float value;

        void Set(float v, bool ownKind) {
            value = v;
            scene->writes.push_back({index, scene->frame_, v, ownKind});
            if (scene->action_) scene->action_(*scene, index, scene->frame_);
        }
    };

    std::array<Place, kCount + 1> places_{};
    Action action_;
    bool oneAtATime_;
    int frame_ = -1;
};

// Where two write logs first part, or -1.
int FirstDifference(const std::vector<Write>& a, const std::vector<Write>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (!(a[i] == b[i])) return int(i);
    return a.size() == b.size() ? -1 : int(std::min(a.size(), b.size()));
}

// Running plain tweens are stepped in runs that share a setter kind. Whatever a setter does to the
// tweens around it, whatever they were set to before they started, and wherever their loops end, every
// write must be the one the full step makes tween by tween.
TEST(TweenPlainRunTest, RunsWriteWhatTheFullStepWritesTweenByTween) {
    const Case cases[] = {
        {"plain tweens to their end", nullptr, nullptr},
        {"a setter kills a later tween of its run",
         nullptr,
         [](Scene& s, int t, int f) {
             if (t == 1 && f == 10) s.tween[5].Kill();
         }},
        {"a setter kills an earlier tween and itself",
         nullptr,
         [](Scene& s, int t, int f) {
             if (t == 6 && f == 10) s.tween[2].Kill();
             if (t == 3 && f == 12) s.tween[3].Kill();
         }},
        {"a setter pauses a later tween and plays it again",
         nullptr,
         [](Scene& s, int t, int f) {
             if (t == 1 && f == 10) s.tween[6].Pause();
             if (t == 1 && f == 20) s.tween[6].Play();
         }},
        {"a setter completes, restarts and slows later tweens",
         nullptr,
         [](Scene& s, int t, int f) {
             if (t == 0 && f == 12) s.tween[2].Complete();
             if (t == 1 && f == 15) s.tween[3].Restart();
             if (t == 0 && f == 5) s.tween[7].SetTimeScale(2);
         }},
        {"a setter makes a tween, which runs from the next pass",
         nullptr,
         [](Scene& s, int t, int f) {
             if (t == 2 && f == 5) s.Make(Scene::kCount);
         }},
        {"a setter throws",
         nullptr,
         [](Scene&, int t, int f) {
             if (t == 2 && f == 10) throw std::runtime_error("boom");
         }},
        {"eases changed before the start",
         [](Scene& s) {
             s.tween[1].SetEase(Ease::Linear).SetEase(Ease::OutQuad);
             s.tween[2].SetEase(Ease::InOutSine);
             s.tween[6].SetEase(Ease::OutBack);
         },
         nullptr},
        {"loops of each type and a speed",
         [](Scene& s) {
             s.tween[1].SetLoops(3, LoopType::Yoyo);
             s.tween[3].SetLoops(2, LoopType::Restart);
             s.tween[5].SetLoops(-1, LoopType::Yoyo);
             s.tween[6].SetLoops(3, LoopType::Incremental);
             s.tween[7].SetSpeedBased(true);
         },
         nullptr},
        {"delays, unscaled time and another update type",
         [](Scene& s) {
             s.tween[1].SetDelay(0.25f);
             s.tween[2].SetUpdate(UpdateType::Normal, true);
             s.tween[6].SetUpdate(UpdateType::Late);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene runs(c, false), reference(c, true);
        runs.Run();
        reference.Run();
        const int at = FirstDifference(runs.writes, reference.writes);
        ASSERT_EQ(at, -1) << "writes " << runs.writes.size() << " and " << reference.writes.size() << "; at " << at
                          << ": tween " << (size_t(at) < runs.writes.size() ? runs.writes[size_t(at)].tween : -1)
                          << " frame " << (size_t(at) < runs.writes.size() ? runs.writes[size_t(at)].frame : -1);
        EXPECT_EQ(runs.logLines, reference.logLines);
        EXPECT_EQ(runs.tweens.ActiveCount(), reference.tweens.ActiveCount());
    }
}

}  // namespace
}  // namespace engine::test
