/*
 * Tests SystemModel's switches, its text slots and its modified flag by watching the signals it
 * emits. Each test connects a lambda that records every emission in a local list, drives the
 * setters, then compares that list with the exact sequence expected. Switch and modified signals
 * fire only when a value really turns, while every text write is announced, repeats included.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

#include "core/SystemModel.h"

namespace {

// The four switches that the first test sets one at a time and checks against each other.
constexpr ConditionSwitch All[] = {ConditionSwitch::StartNr, ConditionSwitch::Points, ConditionSwitch::Payout,
                                   ConditionSwitch::Other};

TEST(SystemModel, EachSwitchIsHeldApartAndAnnouncedOnlyWhenItChanges)
{
    SystemModel model;
    std::vector<std::pair<ConditionSwitch, bool>> heard;
    QObject::connect(&model, &SystemModel::switchChanged,
                     [&](ConditionSwitch which, bool on) { heard.emplace_back(which, on); });
    for (ConditionSwitch which : All) {
        heard.clear();
        model.setSwitch(which, true);
        model.setSwitch(which, true);  // unchanged: no signal
        // Only the switch just set reads as on, so setting one never touches another.
        for (ConditionSwitch other : All)
            EXPECT_EQ(model.switchOn(other), other == which);
        model.setSwitch(which, false);
        // The repeat adds nothing, so heard holds exactly one true and one false for this switch.
        model.setSwitch(which, false);
        const std::vector<std::pair<ConditionSwitch, bool>> expected{{which, true}, {which, false}};
        EXPECT_EQ(heard, expected);
    }
}

}  // namespace

namespace {

TEST(SystemModel, EveryTextWriteIsAnnouncedSoALabelWrittenPastTheModelIsPutRight)
{
    SystemModel model;
    EXPECT_EQ(model.text(MainText::UsedConditions), "Villkor, 0 st");
    EXPECT_EQ(model.text(MainText::ReserveLetter), "-");
    QStringList heard;
    QObject::connect(&model, &SystemModel::textChanged, [&](MainText which, const QString& text) {
        heard << QStringLiteral("%1:%2").arg(static_cast<int>(which)).arg(text);
    });
    model.setText(MainText::RowSummary, "x");
    // The repeated "x" is still announced, so heard gets "0:x" twice, where 0 and 2 are the int
    // values of RowSummary and HorseCount.
    model.setText(MainText::RowSummary, "x");
    model.setText(MainText::HorseCount, "3 hästar");
    EXPECT_EQ(heard, (QStringList{"0:x", "0:x", "2:3 hästar"}));
    EXPECT_EQ(model.text(MainText::RowSummary), "x");
    // A text never set reads as empty, unlike the two slots that start with defaults.
    EXPECT_EQ(model.text(MainText::SingleCouponRows), "");
}

}  // namespace

namespace {

// A change the system file carries makes the system modified; a save or a load
// (setModified(false)) clears it, and each turn is announced once.
TEST(SystemModel, ChangesMakeTheSystemModifiedAndOnlyATurnIsAnnounced)
{
    SystemModel model;
    QList<bool> heard;
    QObject::connect(&model, &SystemModel::modifiedChanged, [&](bool on) { heard << on; });
    EXPECT_FALSE(model.modified());
    // Each entry pairs a label for failure output with a lambda that makes one kind of change.
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"a switch", [&] { model.setSwitch(ConditionSwitch::Payout, !model.switchOn(ConditionSwitch::Payout)); }},
        {"a mark", [&] { model.announceHorseGroupChanged(1, 3, 0); }},
        {"the marks cleared", [&] { model.announceMarksCleared(); }},
        {"the group conditions cleared", [&] { model.announceGroupConditionsCleared(); }},
        {"a marked change", [&] { model.markModified(); }},
    };
    for (const auto& c : changes) {
        heard.clear();
        c.change();
        // Two changes and two clears still give only true then false, because the signal fires
        // only when the flag turns.
        c.change();
        EXPECT_TRUE(model.modified()) << c.what;
        model.setModified(false);
        model.setModified(false);
        EXPECT_EQ(heard, (QList<bool>{true, false})) << c.what;
    }
    // A switch set to what it holds is no change.
    heard.clear();
    model.setSwitch(ConditionSwitch::Payout, model.switchOn(ConditionSwitch::Payout));
    EXPECT_FALSE(model.modified());
    EXPECT_TRUE(heard.isEmpty());
}

}  // namespace
