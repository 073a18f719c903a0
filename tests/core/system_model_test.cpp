#include <gtest/gtest.h>

#include <QStringList>

#include <utility>
#include <vector>

#include "core/SystemModel.h"

namespace {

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
        for (ConditionSwitch other : All)
            EXPECT_EQ(model.switchOn(other), other == which);
        model.setSwitch(which, false);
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
    model.setText(MainText::RowSummary, "x");
    model.setText(MainText::HorseCount, "3 hästar");
    EXPECT_EQ(heard, (QStringList{"0:x", "0:x", "2:3 hästar"}));
    EXPECT_EQ(model.text(MainText::RowSummary), "x");
    EXPECT_EQ(model.text(MainText::SingleCouponRows), "");
}

}  // namespace
