/*
 * Calls Callback without a handler, which gives false, 0 or an empty QString and does nothing for
 * void, then with two handlers set in turn, where the later one answers: 3 gives 30, not 4.
 */
#include "contract/callback.h"

#include <QString>
#include <gtest/gtest.h>

namespace quorv {
namespace {

TEST(Callback, WithoutHandlerReturnsTheDefaultOfItsResult) {
    EXPECT_FALSE(Callback<bool()>{}());
    EXPECT_EQ(Callback<int(int)>{}(7), 0);
    EXPECT_EQ(Callback<QString(const QString&)>{}(QStringLiteral("x")), QString());
    Callback<void(bool)>{}(true);  // does nothing
}

TEST(Callback, HoldsOneHandlerAndALaterOneReplacesIt) {
    Callback<int(int)> callback;
    callback.set([](int x) { return x + 1; });
    EXPECT_EQ(callback(1), 2);
    callback.set([](int x) { return x * 10; });
    EXPECT_EQ(callback(3), 30);
}

}  // namespace
}  // namespace quorv
