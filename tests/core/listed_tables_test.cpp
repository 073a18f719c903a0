#include <gtest/gtest.h>

#include <memory>

#include "core/ListedTables.h"

namespace {

// Names tables element by element, in turn and more than once, as a file's
// lines do, and a table only where a value says so.
template <class Visit, class Data>
void ElementList(Visit& visit, Data& d)
{
    for (int r = 1; r <= Races; ++r)
        for (int h = 1; h <= MaxStartNr; ++h) {
            visit(d.HorseName);
            visit(d.BetPercent);
            visit(d.HorseName);
        }
    visit(d.TrackName);
    if (d.ReserveMode == 3)
        visit(d.PairRule);
    visit(d.ReserveMode);
}

}  // namespace

TEST(CopyListedTables, CopiesEveryNamedTableWholeAndNothingElse)
{
    auto from = std::make_unique<SharedData>(0);
    auto to = std::make_unique<SharedData>(0);
    for (int r = 0; r <= Races; ++r)
        for (int h = 0; h <= 16; ++h) {
            from->BetPercent[r][h] = 100 * r + h;
            to->BetPercent[r][h] = -1;
            if (h <= MaxStartNr) {
                from->HorseName[r][h] = QStringLiteral("Häst %1").arg(h).repeated(r + 1);
                to->HorseName[r][h] = QStringLiteral("gammal");
            }
        }
    from->TrackName = QStringLiteral("Solvalla");
    from->ReserveMode = 2;
    to->ReserveMode = 4;
    from->DriverName[1][1] = QStringLiteral("ny");
    to->DriverName[1][1] = QStringLiteral("kvar");
    from->PairRule[1] = 7;

    CopyListedTables(*to, *from, [](auto& visit, auto& data) { ElementList(visit, data); });
    from.reset();  // the texts are the target's own, not borrowed from the source

    for (int r = 0; r <= Races; ++r)
        for (int h = 0; h <= 16; ++h) {
            // The spare slots, which no element names, come over with their tables.
            ASSERT_EQ(to->BetPercent[r][h], 100 * r + h) << r << " " << h;
            if (h <= MaxStartNr) {
                ASSERT_EQ(to->HorseName[r][h], QStringLiteral("Häst %1").arg(h).repeated(r + 1));
            }
        }
    EXPECT_EQ(to->TrackName, "Solvalla");
    EXPECT_EQ(to->ReserveMode, 2);
    EXPECT_EQ(to->DriverName[1][1], "kvar");
    EXPECT_EQ(to->PairRule[1], 0);
}

// A list that names other tables in the target than in the source would copy a
// table over another of its kind; it stops the program instead.
TEST(CopyListedTablesDeathTest, AListThatFollowsTheValuesStops)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto copy = [](byte fromMode, byte toMode) {
        auto from = std::make_unique<SharedData>(0);
        auto to = std::make_unique<SharedData>(0);
        from->ReserveMode = fromMode;
        to->ReserveMode = toMode;
        CopyListedTables(*to, *from, [](auto& visit, auto& data) { ElementList(visit, data); });
    };
    EXPECT_DEATH(copy(3, 1), "");
    EXPECT_DEATH(copy(1, 3), "");
}
