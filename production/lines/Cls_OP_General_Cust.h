// Cls_OP_General_Cust: one general-cost line of a production order (a described cost given as
// hours at an hourly value).
#pragma once

#include "production/lines/cost_line.h"

namespace production {

class Cls_OP_General_Cust : public CostLine {
 public:
  Cls_OP_General_Cust() : CostLine(kGeneralCostLines) {}
  const std::string& prgc_pkey() const { return key(); }
  const std::string& Descricao() const { return text(); }
  vb::DateTime Data_Ocorrencia() const { return date(); }
};

}  // namespace production
