/*
 * Checks how a channel's two ends behave over their lifetime: values arrive in order, and when
 * either end goes away the other learns of it from its return value.
 */
#include "common/channel.h"

#include <gtest/gtest.h>

#include <thread>

namespace quorv {
namespace {

TEST(Channel, DeliversInOrderAcrossThreads) {
    auto [tx, rx] = make_channel<int>();
    // The sender is moved into the thread's closure, so it dies with the thread and the last
    // recv() can report the end.
    std::thread producer([tx = std::move(tx)] {
        for (int i = 0; i < 1000; ++i) ASSERT_TRUE(tx.send(i));
    });
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(rx.recv(), i);
    producer.join();
    // The only sender is gone: the loop ends.
    EXPECT_EQ(rx.recv(), std::nullopt);
}

TEST(Channel, CloseEndsTheReceiverAfterDraining) {
    auto [tx, rx] = make_channel<int>();
    static_cast<void>(tx.send(1));
    tx.close();
    EXPECT_FALSE(tx.send(2));
    EXPECT_EQ(rx.recv(), 1);
    EXPECT_EQ(rx.recv(), std::nullopt);
    EXPECT_TRUE(rx.is_closed());
}

TEST(Channel, SendFailsOnceTheReceiverIsGone) {
    auto [tx, rx] = make_channel<int>();
    { auto gone = std::move(rx); }
    EXPECT_FALSE(tx.send(1));
}

TEST(Channel, TryRecvAndTimeoutNeverBlock) {
    auto [tx, rx] = make_channel<int>();
    // The sender is still alive here, so an empty result means only that nothing is queued yet.
    EXPECT_EQ(rx.try_recv(), std::nullopt);
    EXPECT_EQ(rx.recv_for(std::chrono::milliseconds(10)), std::nullopt);
    static_cast<void>(tx.send(7));
    EXPECT_EQ(rx.try_recv(), 7);
}

}  // namespace
}  // namespace quorv
