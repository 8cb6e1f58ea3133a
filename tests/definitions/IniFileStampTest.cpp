/*
 * Checks TFileStamp::SettledBefore against a table of fixed times, with no file or clock involved,
 * so the results do not depend on when the test runs.
 */
#include "definitions/IniFileStamp.h"

#include <cstdint>
#include <ctime>
#include <gtest/gtest.h>
#include <ostream>

namespace flagmill {
namespace {

struct SettleRow {
    const char* name;
    std::int64_t modifiedSeconds, modifiedNanoseconds;
    std::int64_t changedSeconds, changedNanoseconds;
    bool settled;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SettleRow.
void PrintTo(const SettleRow& row, std::ostream* out) {
    *out << row.name;
}

class SettledBeforeTest : public testing::TestWithParam<SettleRow> {};

// A read that began at 100.5 s: a stamp is settled when both of its times lie
// two seconds or more before it, to the nanosecond.
TEST_P(SettledBeforeTest, needs_both_times_two_seconds_before_the_read) {
    const SettleRow& row = GetParam();
    TFileStamp stamp;
    stamp.modifiedSeconds = row.modifiedSeconds;
    stamp.modifiedNanoseconds = row.modifiedNanoseconds;
    stamp.changedSeconds = row.changedSeconds;
    stamp.changedNanoseconds = row.changedNanoseconds;
    timespec readAt{};
    readAt.tv_sec = 100;
    readAt.tv_nsec = 500'000'000;
    EXPECT_EQ(stamp.SettledBefore(readAt), row.settled);
}

// The read at 100.5 s puts the limit at 98.5 s, which still counts as settled. The third row
// passes it by one nanosecond in the modified time alone, the fourth in the changed time alone (99
// s), so each time is proved to matter. Row names become test names, so they must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Stamps, SettledBeforeTest,
    testing::Values(SettleRow{"long_before", 10, 0, 10, 0, true},
                    SettleRow{"exactly_two_seconds_before", 98, 500'000'000, 98, 500'000'000, true},
                    SettleRow{"a_nanosecond_too_late", 98, 500'000'001, 98, 0, false},
                    SettleRow{"changed_too_late", 90, 0, 99, 0, false},
                    SettleRow{"in_the_future", 200, 0, 200, 0, false}),
    [](const testing::TestParamInfo<SettleRow>& info) { return info.param.name; });

} // namespace
} // namespace flagmill
