// ProductTabState: the product card's private values used by its members of technical notes and
// attachments, pictures, grade and technical sheet, history tabs and change log, quotations,
// customer prices and service prices.
#pragma once

namespace products {

struct ProductTabState {};

}  // namespace products
