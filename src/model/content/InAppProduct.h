/** @file InAppProduct.h One in-app product handed to the in-app store wrapper. */
#pragma once

#include <string>
#include <utility>

namespace Data {

/** An in-app product: its product id and nothing else. */
struct InAppProduct {
    std::string ProductId;

    explicit InAppProduct(std::string productId) : ProductId(std::move(productId)) {}

    friend bool operator==(const InAppProduct&, const InAppProduct&) = default;
};

}  // namespace Data
