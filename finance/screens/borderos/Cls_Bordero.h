// Cls_Bordero: gathers payables into a new payment borderô. `Gerar_Bordero` writes the borderô
// and its titles, lets the user set the amount to settle on each in the new borderô dialog, and
// removes the borderô again when the user gives it up there.
#pragma once

#include <string>
#include <vector>

namespace finance::borderos {

class Cls_Bordero {
 public:
  void Adicionar_Titulo(const std::string& topa_pkey) { titles_.push_back(topa_pkey); }
  // True when the user confirmed the borderô; `number` gets its number either way.
  bool Gerar_Bordero(std::string& number);

 private:
  std::vector<std::string> titles_;
};

}  // namespace finance::borderos
