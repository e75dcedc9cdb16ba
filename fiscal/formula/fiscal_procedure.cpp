#include "fiscal/formula/fiscal_procedure.h"

#include <fmt/format.h>

#include "core/data/marn_generic_sql.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/procedure.h"
#include "platform/vb/error.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace mod_Fiscal {

namespace {

using db::ParamType;
using vb::Currency;

// Values as the procedure's numeric parameters take them.
db::Value amount(Currency c) { return db::Value(vb::round_half_away(c, 2)); }
db::Value rate(double r) { return db::Value(vb::round_half_away(Currency::from_double(r), 2)); }
db::Value quantity(double q) { return db::Value(Currency::from_double(vb::round_half_away(q, 4))); }

// An output parameter as its numeric(15, scale) holds it: NULL gives 0, further decimals
// round half away from zero, as the server's numeric conversion does.
Currency output(const db::ProcedureCall& call, const char* name, int scale = 2) {
  const db::Value& v = call.output_value(name);
  if (v.is_null() || v.is_empty()) return Currency();
  const std::string text =
      Marn_Generic::sql_number_text(v, 0, Marn_Generic::DecimalsRule::KeepAll).value_or("0");
  const std::size_t point = text.find('.');
  if (point == std::string::npos || text.size() - point - 1 <= static_cast<std::size_t>(scale)) {
    return vb::round_half_away(*Currency::parse(text), scale);
  }
  const bool up = text[point + 1 + static_cast<std::size_t>(scale)] >= '5';
  Currency kept = *Currency::parse(text.substr(0, point + 1 + static_cast<std::size_t>(scale)));
  if (up) {
    Currency unit = Currency::from_raw(scale >= 4 ? 1
                                                  : (scale == 3   ? 10
                                                     : scale == 2 ? 100
                                                                  : 1000));
    kept = text[0] == '-' ? kept - unit : kept + unit;
  }
  return kept;
}

// Runs the call; a failure names the formula and keeps the server's code.
void execute(db::ProcedureCall& call, db::Connection& conn, const std::string& formula_id) {
  try {
    call.execute(conn);
  } catch (const db::Error& e) {
    throw db::Error(e.sqlstate(),
                    fmt::format("Fórmula fiscal \"{}\": {}", formula_id, e.server_message()),
                    e.statement());
  }
}

}  // namespace

FiscalFormulas::FiscalFormulas() : connection_(&Session().Connection()) {}
FiscalFormulas::FiscalFormulas(db::Connection& connection) : connection_(&connection) {}

const std::optional<FiscalFormulaRow>& FiscalFormulas::formula(const std::string& formula_id) {
  auto found = formulas_.find(formula_id);
  if (found != formulas_.end()) return found->second;
  ++queries_;
  db::Recordset rs = connection_->open(
      "SELECT mpfor_procedure, mpfor_procedure_versao FROM Mapa_Fiscal_Formulas"
      " WHERE mpfor_id = $1",
      {db::Value(formula_id)});
  std::optional<FiscalFormulaRow> row;
  if (!rs.EOF_()) {
    row.emplace();
    row->procedure = vb::Trim(rs.Fields(0).Value().text_or_empty());
    const db::Value v = rs.Fields(1).Value();
    if (!v.is_null()) row->version = static_cast<long>(v.to_long());
  }
  return formulas_.emplace(formula_id, std::move(row)).first->second;
}

std::string FiscalFormulas::version_text(const std::string& formula_id) {
  const auto& row = formula(formula_id);
  return row && row->version ? std::to_string(*row->version) : std::string();
}

std::optional<std::string> FiscalFormulas::runnable(const std::string& formula_id, Currency amount,
                                                    long version) {
  if (amount <= Currency()) return std::nullopt;
  const auto& row = formula(formula_id);
  if (!row) return std::nullopt;
  if (version != 0 && (!row->version || *row->version != version)) return std::nullopt;
  if (row->procedure.empty()) {
    throw vb::RuntimeError(
        kFiscalFormulaError,
        fmt::format("A fórmula fiscal \"{}\" não informa o procedimento a executar.", formula_id),
        "mod_Fiscal");
  }
  return row->procedure;
}

const FiscalFormulas::DestinationRates& FiscalFormulas::destination_rates(const std::string& uf) {
  auto found = destinations_.find(uf);
  if (found != destinations_.end()) return found->second;
  // The state's own row (origin and destination both the state), first by the table's key.
  std::string order;
  for (const std::string& column : connection_->primary_key("Aliquota_Interestadual")) {
    order += (order.empty() ? " ORDER BY " : ", ") + column;
  }
  ++queries_;
  db::Recordset rs = connection_->open(
      "SELECT alqit_aliquota, alqit_aliquota_fecp FROM Aliquota_Interestadual"
      " WHERE alqit_uf_origem = $1 AND alqit_uf_destino = $1" +
          order + " LIMIT 1",
      {db::Value(uf)});
  DestinationRates rates;
  if (!rs.EOF_()) {
    const db::Value icms = rs.Fields(0).Value(), fcp = rs.Fields(1).Value();
    if (!icms.is_null()) rates.icms = icms.to_currency();
    if (!fcp.is_null()) rates.fcp = fcp.to_currency();
  }
  return destinations_.emplace(uf, rates).first->second;
}

void FiscalFormulas::run_icms(const IcmsFormulaArgs& a, IcmsFormulaOutputs& out, bool version_3) {
  out = {};
  const auto procedure = runnable(a.sFormula_Id, a.cTotal_Produto, version_3 ? 0 : 2);
  if (!procedure) return;
  const DestinationRates& dest = destination_rates(a.sUF_Destino);
  db::ProcedureCall call(*procedure);
  call.input("@ENTRADA_UF_ORIGEM", ParamType::VarChar, db::Value(a.sUF_Origem), 2)
      .input("@ENTRADA_UF_DESTINO", ParamType::VarChar, db::Value(a.sUF_Destino), 2)
      .input(version_3 ? "@ENTRADA_TOTAL_PRODUTO" : "@TOTAL_PRODUTO", ParamType::Currency,
             amount(a.cTotal_Produto))
      .input("@ENTRADA_QUANTIDADE", ParamType::Currency, quantity(a.dQuantidade))
      .input("@ENTRADA_pICMS", ParamType::Currency, rate(a.dAliq_ICMS))
      .input("@ENTRADA_pFCP", ParamType::Currency, rate(a.dAliq_FCP))
      .input("@ENTRADA_pMVAST", ParamType::Currency, rate(a.dAliq_MVA_ST))
      .input("@ENTRADA_ICMSUFDest_pICMSUFDest", ParamType::Currency, amount(dest.icms))
      .input("@ENTRADA_ICMSUFDest_pFCPUFDest", ParamType::Currency, amount(dest.fcp));
  if (version_3) {
    call.input("@ENTRADA_PROD_PKEY", ParamType::Char, db::Value(a.sProd_Pkey), 16)
        .input("@ENTRADA_MOTY_PKEY", ParamType::Char, db::Value(a.sMoty_Pkey), 6)
        .input("@ENTRADA_ICMS_VALOR_BASE", ParamType::Currency, amount(a.cICMS_Valor_Base))
        .input("@ENTRADA_IPI_VALOR", ParamType::Currency, amount(a.cIPI_Valor))
        .input("@ENTRADA_FRETE_RATEADO", ParamType::Currency, amount(a.cFrete_Rateado))
        .input("@ENTRADA_DA_RATEADO", ParamType::Currency, amount(a.cDA_Rateado));
  }
  for (const char* name : {"@SAIDA_vBCFCP", "@SAIDA_vFCP", "@SAIDA_vBCST", "@SAIDA_vICMSST",
                           "@SAIDA_vBCFCPST", "@SAIDA_vFCPST"}) {
    call.output(name, ParamType::Currency);
  }
  ++queries_;
  execute(call, *connection_, a.sFormula_Id);
  out.vBCFCP = output(call, "@SAIDA_vBCFCP");
  out.vFCP = output(call, "@SAIDA_vFCP");
  out.vBCST = output(call, "@SAIDA_vBCST");
  out.vICMSST = output(call, "@SAIDA_vICMSST");
  out.vBCFCPST = output(call, "@SAIDA_vBCFCPST");
  out.vFCPST = output(call, "@SAIDA_vFCPST");
}

void FiscalFormulas::Executar_Formula_ICMS_V3(const IcmsFormulaArgs& args,
                                              IcmsFormulaOutputs& out) {
  run_icms(args, out, true);
}

void FiscalFormulas::Executar_Formula_ICMS(const IcmsFormulaArgs& args, IcmsFormulaOutputs& out) {
  run_icms(args, out, false);
}

void FiscalFormulas::Executar_Formula_ST_Padrao(const std::string& sFormula_Id,
                                                Currency cTotal_Produto, double dAliq_ICMS_Propria,
                                                double dAliq_Interna_UF_Dest,
                                                Currency& cRET_Base_ST, Currency& cRET_Valor_ST) {
  cRET_Base_ST = cRET_Valor_ST = Currency();
  const auto procedure = runnable(sFormula_Id, cTotal_Produto, 1);
  if (!procedure) return;
  db::ProcedureCall call(*procedure);
  call.input("@TOTAL_PRODUTO", ParamType::Currency, amount(cTotal_Produto))
      .input("@ICMS_ALIQ_PROPRIA", ParamType::Currency, rate(dAliq_ICMS_Propria))
      .input("@ICMS_ALIQ_INTERNA_UF_DEST", ParamType::Currency, rate(dAliq_Interna_UF_Dest))
      .output("@SAIDA_BASE_ST", ParamType::Currency)
      .output("@SAIDA_VALOR_ST", ParamType::Currency);
  ++queries_;
  execute(call, *connection_, sFormula_Id);
  cRET_Base_ST = output(call, "@SAIDA_BASE_ST");
  cRET_Valor_ST = output(call, "@SAIDA_VALOR_ST");
}

void FiscalFormulas::run_pis_cofins(const TaxFormulaArgs& a, PisCofinsFormulaOutputs& out,
                                    bool cofins, bool version_2) {
  out = {};
  const auto procedure = runnable(a.sFormula_Id, a.cTotal_Produto, version_2 ? 2 : 1);
  if (!procedure) return;
  const char* rate_name = cofins ? "@ENTRADA_pCOFINS" : "@ENTRADA_pPIS";
  const char* value_name = cofins ? "@SAIDA_vCOFINS" : "@SAIDA_vPIS";
  const char* st_value_name = cofins ? "@SAIDA_ST_vCOFINS" : "@SAIDA_ST_vPIS";
  db::ProcedureCall call(*procedure);
  call.input("@ENTRADA_UF_ORIGEM", ParamType::VarChar, db::Value(a.sUF_Origem), 2)
      .input("@ENTRADA_UF_DESTINO", ParamType::VarChar, db::Value(a.sUF_Destino), 2)
      .input("@TOTAL_PRODUTO", ParamType::Currency, amount(a.cTotal_Produto));
  if (version_2) {
    call.input("@ENTRADA_FRETE_RATEADO", ParamType::Currency, amount(a.cFrete_Rateado))
        .input("@ENTRADA_DA_RATEADO", ParamType::Currency, amount(a.cDA_Rateado))
        .input("@ENTRADA_SEGURO_RATEADO", ParamType::Currency, amount(a.cSeguro_Rateado))
        .input("@ENTRADA_DESCONTO_RATEADO", ParamType::Currency, amount(a.cDesconto_Rateado));
  }
  call.input("@ENTRADA_QUANTIDADE", ParamType::Currency, quantity(a.dQuantidade))
      .input(rate_name, ParamType::Currency, rate(a.dAliquota));
  if (version_2) {
    call.input("@ENTRADA_ICMS_VALOR", ParamType::Currency, amount(a.cICMS_Valor));
  }
  call.output("@SAIDA_vBC", ParamType::Currency)
      .output(value_name, ParamType::Currency)
      .output("@SAIDA_ST_vBC", ParamType::Currency)
      .output(st_value_name, ParamType::Currency);
  ++queries_;
  execute(call, *connection_, a.sFormula_Id);
  out.base = output(call, "@SAIDA_vBC");
  out.valor = output(call, value_name);
  out.st_base = output(call, "@SAIDA_ST_vBC");
  out.st_valor = output(call, st_value_name);
}

void FiscalFormulas::Executar_Formula_COFINS(const TaxFormulaArgs& a, PisCofinsFormulaOutputs& o) {
  run_pis_cofins(a, o, true, false);
}
void FiscalFormulas::Executar_Formula_PIS(const TaxFormulaArgs& a, PisCofinsFormulaOutputs& o) {
  run_pis_cofins(a, o, false, false);
}
void FiscalFormulas::Executar_Formula_COFINS_V2(const TaxFormulaArgs& a,
                                                PisCofinsFormulaOutputs& o) {
  run_pis_cofins(a, o, true, true);
}
void FiscalFormulas::Executar_Formula_PIS_V2(const TaxFormulaArgs& a, PisCofinsFormulaOutputs& o) {
  run_pis_cofins(a, o, false, true);
}

void FiscalFormulas::Executar_Formula_IPI(const TaxFormulaArgs& a, IpiFormulaOutputs& out) {
  out = {};
  const auto procedure = runnable(a.sFormula_Id, a.cTotal_Produto, 1);
  if (!procedure) return;
  db::ProcedureCall call(*procedure);
  call.input("@ENTRADA_UF_ORIGEM", ParamType::VarChar, db::Value(a.sUF_Origem), 2)
      .input("@ENTRADA_UF_DESTINO", ParamType::VarChar, db::Value(a.sUF_Destino), 2)
      .input("@TOTAL_PRODUTO", ParamType::Currency, amount(a.cTotal_Produto))
      .input("@ENTRADA_QUANTIDADE", ParamType::Currency, quantity(a.dQuantidade))
      .input("@ENTRADA_pIPI", ParamType::Currency, rate(a.dAliquota))
      .output("@SAIDA_vIPI", ParamType::Currency)
      .output("@SAIDA_qUnid", ParamType::Currency)
      .output("@SAIDA_vUnid", ParamType::Currency);
  ++queries_;
  execute(call, *connection_, a.sFormula_Id);
  out.vIPI = output(call, "@SAIDA_vIPI");
  out.qUnid = output(call, "@SAIDA_qUnid", 4);
  out.vUnid = output(call, "@SAIDA_vUnid", 4);
}

}  // namespace mod_Fiscal
