// ItemFormulaRunner: how the item tax model hands a tax to a fiscal formula procedure. The item
// asks the version of a formula id and calls the routine of that version with its own fields;
// the routines themselves (the procedure look-up in Mapa_Fiscal_Formulas, the catalog check and
// the call with bound parameters) live with the formula procedures. A runner is installed for
// the session through ItemFormulaProvider; an item that needs one while none is installed
// reports it instead of computing the tax by another rule.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/vb/currency.h"

namespace db {
class Connection;
}

namespace fiscal {

// The arguments of the ICMS routines of versions 2 and 3 (the last six only for version 3).
struct IcmsFormulaInput {
  std::string formula_id;
  std::string uf_origem;
  std::string uf_destino;
  double pFCP = 0;
  vb::Currency total_produto;
  double quantidade = 0;
  double pICMS = 0;
  double pMVAST = 0;
  std::string prod_pkey;
  std::string moty_pkey;
  double vBC_ICMS = 0;
  double vIPI = 0;
  double vFrete = 0;
  double vDespesas = 0;
};

struct IcmsFormulaResult {
  vb::Currency vBCFCP, vFCP, vBCST, vICMSST, vBCFCPST, vFCPST;
};

// The standard ST routine of version 1: base and value.
struct StPadraoResult {
  vb::Currency base, value;
};

// The arguments of the IPI, PIS and COFINS routines (the last five only for PIS and COFINS
// of version 2).
struct TaxFormulaInput {
  std::string formula_id;
  std::string uf_origem;
  std::string uf_destino;
  vb::Currency total_produto;
  double aliquota = 0;
  double quantidade = 0;
  double vICMS = 0;
  double vFrete = 0;
  double vDespesas = 0;
  double vSeguro = 0;
  double vDesconto = 0;
};

struct IpiFormulaResult {
  double vIPI = 0, qUnid = 0, vUnid = 0;
};

// PIS or COFINS: value, base, ST base, ST value.
struct PisCofinsFormulaResult {
  double value = 0, base = 0, st_base = 0, st_value = 0;
};

class ItemFormulaRunner {
 public:
  virtual ~ItemFormulaRunner() = default;
  // The `mpfor_procedure_versao` of the formula, trimmed; "" when there is no row.
  virtual std::string version(const std::string& formula_id) = 0;
  virtual StPadraoResult st_padrao(const std::string& formula_id, vb::Currency operation_value,
                                   double own_rate, double internal_rate) = 0;
  virtual IcmsFormulaResult icms(const IcmsFormulaInput& input, bool version_3) = 0;
  virtual IpiFormulaResult ipi(const TaxFormulaInput& input) = 0;
  virtual PisCofinsFormulaResult pis(const TaxFormulaInput& input, bool version_2) = 0;
  virtual PisCofinsFormulaResult cofins(const TaxFormulaInput& input, bool version_2) = 0;
};

// Session state: makes the runner of a document on its connection.
struct ItemFormulaProvider {
  std::function<std::unique_ptr<ItemFormulaRunner>(db::Connection&)> make;
};

}  // namespace fiscal
