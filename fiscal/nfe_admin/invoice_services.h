// Services of an outgoing document that other areas call: the boletos of its bank-collection
// titles, the ISS withheld at source, and the after-invoice procedure of the installation.
#pragma once

#include <functional>
#include <string>

namespace fiscal {

// The boleto generator of the bank-collection area, installed by that area for the session:
// given a title, the bank account to use (empty: the generator chooses or asks, and fills it
// in; left empty when the user cancels the choice) and an export folder.
struct BoletoGenerator {
  std::function<void(const std::string& tore_pkey, std::string& bacc_pkey,
                     const std::string& export_folder)>
      generate;
};
BoletoGenerator& boleto_generator();

// The after-invoice procedure of the installation's database, run when setting
// "ERP_FAT_FIOU_CREATE_SP_FLUXO_APOS" holds exactly its name.
inline constexpr const char* kAfterInvoiceProcedure = "SP_FLUXO_NOTA_FISCAL_V01";

}  // namespace fiscal
