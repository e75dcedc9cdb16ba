// Cls_Product_DirectSell: how the item-entry forms create a direct-sale product on the spot.
// Create makes sure the direct-sale family exists, opens the product form modally (loading the
// product of the key given, pre-filling the description and NCM) and keeps whether a product
// was saved and its key.
#pragma once

#include <optional>
#include <string>

namespace sales::direct_sale {

class Cls_Product_DirectSell {
 public:
  // The movement-type and order-position keys and the description-change flag belong to one
  // installation's custom-made product form (opened there instead of the standard one) and
  // are not used by the standard form.
  void Create(bool show_factory, std::string& key, const std::string& description = {},
              const std::string& ncm = {}, const std::string& moty_pkey = {},
              const std::string& sopo_pkey = {}, bool description_change = false);
  const std::string& CurrentKey() const { return current_key_; }
  void CurrentKey(std::string key) { current_key_ = std::move(key); }
  bool Sucess() const { return success_; }

 private:
  std::string current_key_;
  bool success_ = false;
};

// A new direct-sale product for an item line: its key, or nullopt when none was saved.
std::optional<std::string> request_direct_sale();

}  // namespace sales::direct_sale
