// Fiscal formula procedures: a tax of a document item handed to a server procedure of the
// installation. A formula (`Mapa_Fiscal_Formulas`) names the procedure and the version of its
// parameter list; each routine below builds that list, in its fixed order and under its fixed
// names, runs the procedure and hands back its OUTPUT parameters.
//
// The procedure name is data: it is looked up in the server's catalog and only a routine that
// exists there is called, every value travelling as a bound parameter (db::ProcedureCall). An
// empty name, a name that names no procedure, a parameter list the procedure does not take or an
// error the procedure raises reaches the caller as an error naming the formula; the outputs are
// then left at 0. A taxable amount of 0 or less, a formula id without a row and a version that
// does not match the routine are not failures: the outputs are 0 and nothing runs.
//
// Amounts are exact (vb::Currency); inputs are sent rounded half away from zero to the scale
// of their parameter (numeric(15,2) amounts, numeric(15,4) quantities, numeric(10,2) rates) and
// outputs are read back exactly, NULL as 0.
//
// A FiscalFormulas object serves one document: it reads each formula row and each destination
// state's rates once and keeps them for the document's items.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/vb/currency.h"

namespace db {
class Connection;
}

namespace mod_Fiscal {

// Run-time error number of a formula that cannot be run (no procedure named).
inline constexpr long kFiscalFormulaError = 20570;

// The arguments of the ICMS routines (version 2 sends the first eight, version 3 all).
struct IcmsFormulaArgs {
  std::string sFormula_Id;
  std::string sUF_Origem;
  std::string sUF_Destino;
  double dAliq_FCP = 0;
  vb::Currency cTotal_Produto;
  double dQuantidade = 0;
  double dAliq_ICMS = 0;
  double dAliq_MVA_ST = 0;
  std::string sProd_Pkey;
  std::string sMoty_Pkey;
  vb::Currency cICMS_Valor_Base;
  vb::Currency cIPI_Valor;
  vb::Currency cFrete_Rateado;
  vb::Currency cDA_Rateado;
};
struct IcmsFormulaOutputs {
  vb::Currency vBCFCP, vFCP, vBCST, vICMSST, vBCFCPST, vFCPST;
};

// The arguments of the PIS, COFINS and IPI routines (the last five only for version 2 of PIS
// and COFINS).
struct TaxFormulaArgs {
  std::string sFormula_Id;
  std::string sUF_Origem;
  std::string sUF_Destino;
  vb::Currency cTotal_Produto;
  double dAliquota = 0;  // the PIS, COFINS or IPI rate
  double dQuantidade = 0;
  vb::Currency cICMS_Valor;
  vb::Currency cFrete_Rateado;
  vb::Currency cDA_Rateado;
  vb::Currency cSeguro_Rateado;
  vb::Currency cDesconto_Rateado;
};
struct PisCofinsFormulaOutputs {
  vb::Currency valor, base, st_base, st_valor;
};
struct IpiFormulaOutputs {
  vb::Currency vIPI;
  vb::Currency qUnid;  // taxable quantity in the tax unit, four decimals
  vb::Currency vUnid;  // IPI per tax unit, four decimals
};

// One row of Mapa_Fiscal_Formulas.
struct FiscalFormulaRow {
  std::string procedure;        // trimmed; NULL gives ""
  std::optional<long> version;  // NULL: none
};

class FiscalFormulas {
 public:
  // On the session's connection, or on the one given.
  FiscalFormulas();
  explicit FiscalFormulas(db::Connection& connection);

  // The formula's row; nullopt when there is none. Read once per object.
  const std::optional<FiscalFormulaRow>& formula(const std::string& formula_id);
  // The version as its text ("" when there is no row or it is NULL).
  std::string version_text(const std::string& formula_id);

  void Executar_Formula_ICMS_V3(const IcmsFormulaArgs& args, IcmsFormulaOutputs& out);
  void Executar_Formula_ICMS(const IcmsFormulaArgs& args, IcmsFormulaOutputs& out);
  void Executar_Formula_ST_Padrao(const std::string& sFormula_Id, vb::Currency cTotal_Produto,
                                  double dAliq_ICMS_Propria, double dAliq_Interna_UF_Dest,
                                  vb::Currency& cRET_Base_ST, vb::Currency& cRET_Valor_ST);
  void Executar_Formula_COFINS(const TaxFormulaArgs& args, PisCofinsFormulaOutputs& out);
  void Executar_Formula_PIS(const TaxFormulaArgs& args, PisCofinsFormulaOutputs& out);
  void Executar_Formula_COFINS_V2(const TaxFormulaArgs& args, PisCofinsFormulaOutputs& out);
  void Executar_Formula_PIS_V2(const TaxFormulaArgs& args, PisCofinsFormulaOutputs& out);
  void Executar_Formula_IPI(const TaxFormulaArgs& args, IpiFormulaOutputs& out);

  // How many statements this object has sent.
  long queries() const { return queries_; }

 private:
  struct DestinationRates {
    vb::Currency icms, fcp;
  };
  // The procedure of the formula when it may run for `version` (0: any); nullopt otherwise.
  std::optional<std::string> runnable(const std::string& formula_id, vb::Currency amount,
                                      long version);
  const DestinationRates& destination_rates(const std::string& uf);
  void run_icms(const IcmsFormulaArgs& args, IcmsFormulaOutputs& out, bool version_3);
  void run_pis_cofins(const TaxFormulaArgs& args, PisCofinsFormulaOutputs& out, bool cofins,
                      bool version_2);

  db::Connection* connection_;
  std::map<std::string, std::optional<FiscalFormulaRow>> formulas_;
  std::map<std::string, DestinationRates> destinations_;
  long queries_ = 0;
};

}  // namespace mod_Fiscal
