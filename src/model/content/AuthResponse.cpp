/** @file AuthResponse.cpp JSON mapping of the sign-in answer. */
#include "model/content/AuthResponse.h"

#include "model/json/Json.h"

namespace Data {

// Ties the answer's JSON keys to the struct's members in a table built once and then shared; three
// of the four keys differ from their member names, so neither can be derived from the other.
const Json::FieldList<AuthResponse>& AuthResponse::JsonFields() {
    static const auto fields = Json::FieldList<AuthResponse>()
                                   .Add("id", &AuthResponse::id)
                                   .Add("ab_group", &AuthResponse::abGroup)
                                   .Add("data", &AuthResponse::state)
                                   .Add("content", &AuthResponse::contentList);
    return fields;
}

}  // namespace Data
