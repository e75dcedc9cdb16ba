// Cls_Product_Mount: the technical sheet of an assembled product as other areas use it: a new
// empty sheet header, the unit cost of a product from its sheet, and the frozen copy of a
// product's sheet kept for a sales-order item.
#pragma once

#include <string>

#include "platform/vb/currency.h"

namespace production::confection {

class Cls_Product_Mount {
 public:
  // A new header, linked to no product, inside the caller's transaction; its key.
  std::string Generate_Prmo(bool use_child);
  // Σ quantity × size (when above 0) × the component's replacement cost, plus the sheet's
  // added cost; 0 for a product without a sheet.
  vb::Currency GetCust(const std::string& product);
  // The copy of the product's sheet kept for the order item becomes a copy of its sheet now;
  // nothing changes for a product without a sheet.
  void Registrar_Historico_Ficha_Tecnica(const std::string& product, const std::string& item);
};

// Cls_Product_Confection: the unit cost of a product from its confection sheet of the older
// model: the base product's replacement cost times the base quantity and its dimensions, plus
// the items, plus the added cost; 0 for a product without one.
class Cls_Product_Confection {
 public:
  vb::Currency GetCust(const std::string& product);
};

}  // namespace production::confection
