// The worker thread: jobs in due order, off the caller's thread, stopped without waiting out delays.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Worker.h"
#include "tests/engine/sdk/SdkTestSupport.h"

namespace {

using engine::Worker;

TEST(WorkerTest, RunsDueJobsFirstAndStopDropsTheWaitingOnes) {
    Worker worker;
    std::atomic<bool> late{false}, soon{false};
    std::thread::id soonThread;
    ASSERT_TRUE(worker.Post([&] { late = true; }, 30.0));
    ASSERT_TRUE(worker.Post([&] {
        soonThread = std::this_thread::get_id();
        soon = true;
    }));
    ASSERT_TRUE(sdktest::PollUntil([&] { return soon.load(); }));
    EXPECT_NE(soonThread, std::this_thread::get_id());
    worker.Stop();
    EXPECT_FALSE(late);

    // A stopped worker starts a new thread for the next job.
    std::atomic<bool> again{false};
    ASSERT_TRUE(worker.Post([&] { again = true; }));
    EXPECT_TRUE(sdktest::PollUntil([&] { return again.load(); }));
}

}  // namespace
