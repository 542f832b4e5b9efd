/*
 * Checks the on-screen notice: how long it shows, how it fades and what replaces it. The static
 * Post and the member post feed the same board, which the tests read back through current and
 * opacity as the clock moves.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/NoticeBoard.h"
#include "platform/core/Time.h"
#include "support/TestEngine.h"

namespace {

using engine::NoticeBoard;

class NoticeBoardTest : public testing_support::EngineTest {
  protected:
    NoticeBoard& board() { return engine().system<NoticeBoard>(); }
};

TEST_F(NoticeBoardTest, ANoticeShowsForItsTimeOnUnscaledTimeAndFadesAtTheEnd) {
    engine::Time::SetTimeScale(0);  // a paused game still sees its notice go
    NoticeBoard::Post("Saved", 2.0f);
    EXPECT_EQ(board().current(), "Saved");
    EXPECT_FLOAT_EQ(board().opacity(), 1.0f);
    runFor(1.75);
    EXPECT_EQ(board().current(), "Saved");
    // A quarter second is left of the half-second fade, so opacity should be near 0.5.
    EXPECT_GT(board().opacity(), 0.3f) << "the last half second fades";
    EXPECT_LT(board().opacity(), 0.7f);
    runFor(0.25);
    EXPECT_EQ(board().current(), "");
    EXPECT_EQ(board().opacity(), 0.0f);
}

TEST_F(NoticeBoardTest, TheNewestReplacesTheOneOnScreenAndBadLengthsTakeTheDefault) {
    board().post("first", 5.0f);
    runFor(1.0);
    board().post("second", 1.0f);
    EXPECT_EQ(board().current(), "second");
    runFor(1.0);
    // The first notice would have had three seconds left, so it was dropped and not queued.
    EXPECT_EQ(board().current(), "") << "the first does not come back";
    // NaN needs its own case because every ordering comparison with it is false.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        board().post("odd", bad);
        runFor(NoticeBoard::kDefaultSeconds - 0.02);
        EXPECT_EQ(board().current(), "odd") << bad;
        runFor(0.04);
        EXPECT_EQ(board().current(), "") << bad;
    }
}

}  // namespace
