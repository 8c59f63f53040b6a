/** @file MultiplierIncomeState.h One income boost of the season or of an event. */
#pragma once

#include "model/DateTime.h"
#include "model/json/JsonFwd.h"

namespace Data {

/** An income boost: incomes are multiplied by Multiplier until the game tick removes it after EndTime. */
struct MultiplierIncomeState {
    int Multiplier = 0;
    DateTime EndTime;

    static const Json::FieldList<MultiplierIncomeState>& JsonFields();
};

}  // namespace Data
