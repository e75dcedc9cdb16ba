// Cls_OP_Service: one labour line of a production order (hours of a technician on a date).
#pragma once

#include "production/lines/cost_line.h"

namespace production {

class Cls_OP_Service : public CostLine {
 public:
  Cls_OP_Service() : CostLine(kServiceLines) {}
  const std::string& prse_pkey() const { return key(); }
  const std::string& Tecnico_Pkey() const { return text(); }
  vb::DateTime Data_Execucao() const { return date(); }
};

}  // namespace production
