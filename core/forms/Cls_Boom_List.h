// Cls_Boom_List: one component line of an exploded kit or technical sheet, a plain record
// that the explosion fills and its callers read.
#pragma once

#include <string>

#include "platform/vb/currency.h"

class Cls_Boom_List {
 public:
  std::string Prmi_Pkey;  // the structure (technical-sheet) line
  std::string Prod_Pkey;  // the component product
  double Qtde = 0;        // the component quantity for the whole kit quantity
  vb::Currency Unitario;  // the structure line's sale price
};
