#include <gtest/gtest.h>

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
