#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "platform/system/System.h"

using namespace kestro::system;

namespace {

TEST(System, NamesOfUserAndMachine) {
    EXPECT_FALSE(userName().isEmpty());
    EXPECT_FALSE(computerName().isEmpty());
    EXPECT_FALSE(computerName().contains(QChar(0)));
}

TEST(System, DiskSpaceOfAFolder) {
    QTemporaryDir dir;
    const auto space = diskSpace(dir.path());
    ASSERT_TRUE(space.has_value());
    EXPECT_GT(space->totalBytes, 0);
    EXPECT_GE(space->freeBytes, 0);
    EXPECT_LE(space->freeBytes, space->totalBytes);
    EXPECT_FALSE(diskSpace(dir.path() + "/missing").has_value());
}

TEST(System, SleepOfNothingReturns) {
    // No time, or less than none, is no wait: both calls come straight back
    // (the bound is wide enough for a busy machine).
    QElapsedTimer reloj;
    reloj.start();
    sleepMilliseconds(0);
    sleepMilliseconds(-5);
    EXPECT_LT(reloj.elapsed(), 1000);
}

}  // namespace
