/** @file MultiplierIncomeState.cpp JSON mapping of an income boost. */
#include "model/state/MultiplierIncomeState.h"

#include "model/json/Json.h"

namespace Data {

const Json::FieldList<MultiplierIncomeState>& MultiplierIncomeState::JsonFields() {
    static const auto fields = Json::FieldList<MultiplierIncomeState>()
                                   .Add("Multiplier", &MultiplierIncomeState::Multiplier)
                                   .Add("EndTime", &MultiplierIncomeState::EndTime);
    return fields;
}

}  // namespace Data
