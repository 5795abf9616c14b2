/*
 * Checks that wiring an engine with empty procedure slots throws a failure that names them. The
 * first test shows that the test engine starts with no slot empty, so the two slots the second one
 * clears are the ones the failure must list.
 */
#include "core/procedures.h"

#include <gtest/gtest.h>

#include "core/failure.h"
#include "support/test_engine.h"

namespace {

TEST(ProceduresTest, TheTestEngineHasEveryProcedureInstalled) {
    TestEngine t;
    EXPECT_TRUE(t.dj().procedures.missing().isEmpty());
}

TEST(ProceduresTest, AMissingProcedureStopsTheWiringAndIsNamed) {
    TestEngine t;
    t.dj().procedures.SetAnimation = nullptr;
    t.dj().procedures.GetTrack = nullptr;
    try {
        requireProcedures(t.dj());
        FAIL() << "wiring with missing procedures was accepted";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), kObjectMissing);
        EXPECT_TRUE(failure.description().contains(QStringLiteral("GetTrack")));
        EXPECT_TRUE(failure.description().contains(QStringLiteral("SetAnimation")));
    }
}

}  // namespace
