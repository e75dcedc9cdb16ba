// ProductTabState: the product card's private values used by its members of technical notes and
// attachments, pictures, grade and technical sheet, history tabs and change log, quotations,
// customer prices and service prices.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace products {

struct ProductTabState {
  ProductTabState() = default;
  ProductTabState(const ProductTabState&) = delete;
  ProductTabState& operator=(const ProductTabState&) = delete;
  // The temporary copies of the stored pictures on show are removed with the card.
  ~ProductTabState();
  void remove_temp_files();

  // Copies of the stored pictures the card shows; removed when the next product is loaded.
  std::vector<std::string> temp_files;
  // Notes removed on the card, deleted by the next save in its transaction.
  std::vector<std::string> removed_notes;
  // The preferred quotation chosen on the card (null: none), written by the next save.
  bool preferred_changed = false;
  std::optional<std::string> preferred_quotation;
};

}  // namespace products
