// The reason text of a CNAB 400 return detail: the occurrence code, " - " and why the bank did
// what it did, from the reason field each bank fills (one code, four codes joined in table
// order, or the text itself for Banco Real); empty when the bank or the code has no text.
#pragma once

#include <string>
#include <string_view>

namespace finance::banking {

std::string RetornaMotivoOcorrencia(std::string_view record, std::string_view bank_code);

// The connector banks keep no reason texts of their own.
inline std::string RetornaMotivoOcorrencia_Connector(std::string_view, std::string_view) {
  return {};
}

}  // namespace finance::banking
