#include <gtest/gtest.h>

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
    sleepMilliseconds(0);
    sleepMilliseconds(-5);
}

}  // namespace
