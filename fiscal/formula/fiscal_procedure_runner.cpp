#include "fiscal/formula/fiscal_procedure_runner.h"

#include "core/session/session_context.h"
#include "fiscal/formula/fiscal_procedure.h"

namespace fiscal {

namespace {

using vb::Currency;

Currency money(double value) { return Currency::from_double(value); }

mod_Fiscal::TaxFormulaArgs tax_args(const TaxFormulaInput& in) {
  mod_Fiscal::TaxFormulaArgs a;
  a.sFormula_Id = in.formula_id;
  a.sUF_Origem = in.uf_origem;
  a.sUF_Destino = in.uf_destino;
  a.cTotal_Produto = in.total_produto;
  a.dAliquota = in.aliquota;
  a.dQuantidade = in.quantidade;
  a.cICMS_Valor = money(in.vICMS);
  a.cFrete_Rateado = money(in.vFrete);
  a.cDA_Rateado = money(in.vDespesas);
  a.cSeguro_Rateado = money(in.vSeguro);
  a.cDesconto_Rateado = money(in.vDesconto);
  return a;
}

PisCofinsFormulaResult pis_cofins_result(const mod_Fiscal::PisCofinsFormulaOutputs& o) {
  return {o.valor.to_double(), o.base.to_double(), o.st_base.to_double(), o.st_valor.to_double()};
}

class FiscalProcedureRunner : public ItemFormulaRunner {
 public:
  explicit FiscalProcedureRunner(db::Connection& connection) : formulas_(connection) {}

  std::string version(const std::string& formula_id) override {
    return formulas_.version_text(formula_id);
  }

  StPadraoResult st_padrao(const std::string& formula_id, Currency operation_value, double own_rate,
                           double internal_rate) override {
    StPadraoResult r;
    formulas_.Executar_Formula_ST_Padrao(formula_id, operation_value, own_rate, internal_rate,
                                         r.base, r.value);
    return r;
  }

  IcmsFormulaResult icms(const IcmsFormulaInput& in, bool version_3) override {
    mod_Fiscal::IcmsFormulaArgs a;
    a.sFormula_Id = in.formula_id;
    a.sUF_Origem = in.uf_origem;
    a.sUF_Destino = in.uf_destino;
    a.dAliq_FCP = in.pFCP;
    a.cTotal_Produto = in.total_produto;
    a.dQuantidade = in.quantidade;
    a.dAliq_ICMS = in.pICMS;
    a.dAliq_MVA_ST = in.pMVAST;
    a.sProd_Pkey = in.prod_pkey;
    a.sMoty_Pkey = in.moty_pkey;
    a.cICMS_Valor_Base = money(in.vBC_ICMS);
    a.cIPI_Valor = money(in.vIPI);
    a.cFrete_Rateado = money(in.vFrete);
    a.cDA_Rateado = money(in.vDespesas);
    mod_Fiscal::IcmsFormulaOutputs o;
    if (version_3) {
      formulas_.Executar_Formula_ICMS_V3(a, o);
    } else {
      formulas_.Executar_Formula_ICMS(a, o);
    }
    return {o.vBCFCP, o.vFCP, o.vBCST, o.vICMSST, o.vBCFCPST, o.vFCPST};
  }

  IpiFormulaResult ipi(const TaxFormulaInput& in) override {
    mod_Fiscal::IpiFormulaOutputs o;
    formulas_.Executar_Formula_IPI(tax_args(in), o);
    return {o.vIPI.to_double(), o.qUnid.to_double(), o.vUnid.to_double()};
  }

  PisCofinsFormulaResult pis(const TaxFormulaInput& in, bool version_2) override {
    mod_Fiscal::PisCofinsFormulaOutputs o;
    if (version_2) {
      formulas_.Executar_Formula_PIS_V2(tax_args(in), o);
    } else {
      formulas_.Executar_Formula_PIS(tax_args(in), o);
    }
    return pis_cofins_result(o);
  }

  PisCofinsFormulaResult cofins(const TaxFormulaInput& in, bool version_2) override {
    mod_Fiscal::PisCofinsFormulaOutputs o;
    if (version_2) {
      formulas_.Executar_Formula_COFINS_V2(tax_args(in), o);
    } else {
      formulas_.Executar_Formula_COFINS(tax_args(in), o);
    }
    return pis_cofins_result(o);
  }

 private:
  mod_Fiscal::FiscalFormulas formulas_;
};

}  // namespace

std::unique_ptr<ItemFormulaRunner> make_fiscal_procedure_runner(db::Connection& connection) {
  return std::make_unique<FiscalProcedureRunner>(connection);
}

void install_fiscal_procedure_runner() {
  Session().State<ItemFormulaProvider>().make = &make_fiscal_procedure_runner;
}

}  // namespace fiscal
