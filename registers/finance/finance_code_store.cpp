#include "registers/finance/finance_code_store.h"

#include <regex>
#include <utility>
#include <vector>

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace registers {

namespace {

// The flags as numbers whatever the column's type (some are boolean, most smallint).
constexpr const char* kSelect =
    "SELECT mofi_code, mofi_desc, mofi_memo, mofi_comissionado_tipo,"
    " mofi_valo_default::text AS mofi_valo_default,"
    " coalesce(mofi_valo_nomina, 0) AS mofi_valo_nomina,"
    " coalesce(mofi_valo_liquid, 0) AS mofi_valo_liquid,"
    " coalesce(mofi_valo_acresc, 0) AS mofi_valo_acresc,"
    " coalesce(mofi_valo_descon, 0) AS mofi_valo_descon,"
    " mofi_stat::int AS mofi_stat, mofi_prin_emissa::int AS mofi_prin_emissa,"
    " mofi_gera_banco::int AS mofi_gera_banco, mofi_quit::int AS mofi_quit,"
    " mofi_estorno::int AS mofi_estorno, mofi_comissionado::int AS mofi_comissionado,"
    " mofi_emissao::int AS mofi_emissao, mofi_renegociacao::int AS mofi_renegociacao,"
    " mofi_liberacao_comissao::int AS mofi_liberacao_comissao,"
    " mofi_devolucao_cheque::int AS mofi_devolucao_cheque, mofi_credito::int AS mofi_credito,"
    " mofi_estorno_fluxo_caixa::int AS mofi_estorno_fluxo_caixa, mofi_juros::int AS mofi_juros"
    " FROM Moviment_Finance_Type WHERE mofi_pkey = $1";

int operation(const db::Recordset& rs, const char* column) {
  const long v = rs.Fields(column).Value().to_long();
  return v < 0 ? -1 : v > 0 ? 1 : 0;
}

}  // namespace

std::string finance_code_key(const std::string& code) {
  return Session().CompanyCode + Voq_Proc::ZeroFill(vb::Trim(code), 4);
}

std::optional<std::string> finance_code_amount(const std::string& typed) {
  std::string text = vb::Trim(typed);
  const std::size_t mark = text.find_last_of(",.");
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == mark) {
      out += '.';
    } else if (text[i] != ',' && text[i] != '.') {
      out += text[i];
    }
  }
  static const std::regex kNumber(R"(^-?[0-9]+(\.[0-9]*)?$|^-?\.[0-9]+$)");
  if (!std::regex_match(out, kNumber)) return std::nullopt;
  if (out.back() == '.') out.pop_back();
  return out;
}

std::optional<FinanceCode> FinanceCodeStore::load(const std::string& key) {
  db::Recordset rs = Session().Connection().open(kSelect, {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  FinanceCode c;
  c.code = core::text_of(rs, "mofi_code");
  c.desc = core::text_of(rs, "mofi_desc");
  c.memo = core::text_of(rs, "mofi_memo");
  c.comissao_tipo = vb::UCase(core::trimmed(rs, "mofi_comissionado_tipo"));
  c.valor_default = core::text_of(rs, "mofi_valo_default");
  if (c.valor_default.empty()) c.valor_default = "0";
  c.valor_nominal = operation(rs, "mofi_valo_nomina");
  c.valor_liquido = operation(rs, "mofi_valo_liquid");
  c.acrescimo = operation(rs, "mofi_valo_acresc");
  c.desconto = operation(rs, "mofi_valo_descon");
  c.inativo = core::flag(rs, "mofi_stat");
  c.print_dupl = core::flag(rs, "mofi_prin_emissa");
  c.gera_banco = core::flag(rs, "mofi_gera_banco");
  c.quitacao = core::flag(rs, "mofi_quit");
  c.estorno = core::flag(rs, "mofi_estorno");
  c.gera_comissao = core::flag(rs, "mofi_comissionado");
  c.emissao = core::flag(rs, "mofi_emissao");
  c.renegociacao = core::flag(rs, "mofi_renegociacao");
  c.liberacao_comissao = core::flag(rs, "mofi_liberacao_comissao");
  c.devolucao_cheque = core::flag(rs, "mofi_devolucao_cheque");
  c.credito = core::flag(rs, "mofi_credito");
  c.estorno_fluxo_caixa = core::flag(rs, "mofi_estorno_fluxo_caixa");
  c.juros = core::flag(rs, "mofi_juros");
  return c;
}

std::string FinanceCodeStore::save(const std::string& key, const FinanceCode& c) {
  // Column, value and the type the value is cast to, in the order the register writes them.
  struct Column {
    const char* name;
    db::Value value;
    const char* type;
  };
  auto flag = [](bool on) { return db::Value(on ? 1 : 0); };
  std::vector<Column> columns{
      {"mofi_desc", db::Value(vb::Trim(c.desc)), "citext"},
      {"mofi_stat", flag(c.inativo), "smallint"},
      {"mofi_prin_emissa", flag(c.print_dupl), "smallint"},
      {"mofi_gera_banco", db::Value(c.gera_banco), "boolean"},
      {"mofi_quit", db::Value(c.quitacao), "boolean"},
      {"mofi_estorno", flag(c.estorno), "smallint"},
      {"mofi_comissionado", flag(c.gera_comissao), "smallint"},
  };
  // The commission kind is written only for a commissioned code; one without a kind chosen
  // leaves the column as it is.
  if (!c.gera_comissao) {
    columns.push_back({"mofi_comissionado_tipo", db::Value::null(), "citext"});
  } else if (!c.comissao_tipo.empty()) {
    columns.push_back({"mofi_comissionado_tipo", db::Value(c.comissao_tipo), "citext"});
  }
  for (Column col : std::vector<Column>{
           {"mofi_emissao", flag(c.emissao), "smallint"},
           {"mofi_renegociacao", flag(c.renegociacao), "smallint"},
           {"mofi_liberacao_comissao", flag(c.liberacao_comissao), "smallint"},
           {"mofi_devolucao_cheque", flag(c.devolucao_cheque), "smallint"},
           {"mofi_credito", flag(c.credito), "smallint"},
           {"mofi_estorno_fluxo_caixa", flag(c.estorno_fluxo_caixa), "smallint"},
           {"mofi_valo_nomina", db::Value(c.valor_nominal), "smallint"},
           {"mofi_valo_liquid", db::Value(c.valor_liquido), "smallint"},
           {"mofi_valo_acresc", db::Value(c.acrescimo), "smallint"},
           {"mofi_valo_descon", db::Value(c.desconto), "smallint"},
           {"mofi_memo", db::Value(c.memo), "citext"},
           {"mofi_valo_default", db::Value(c.valor_default), "numeric"},
           {"mofi_juros", flag(c.juros), "smallint"},
       }) {
    columns.push_back(std::move(col));
  }

  std::vector<db::Value> params;
  std::string sql;
  const std::string written = key.empty() ? finance_code_key(c.code) : key;
  if (key.empty()) {
    params = {db::Value(written), db::Value(Session().CompanyCode),
              db::Value(Voq_Proc::ZeroFill(vb::Trim(c.code), 4))};
    std::string names = "mofi_pkey, mofi_ente, mofi_code";
    std::string values = "$1, $2, $3";
    for (const Column& col : columns) {
      params.push_back(col.value);
      names += std::string(", ") + col.name;
      values += ", $" + std::to_string(params.size()) + "::" + col.type;
    }
    sql = "INSERT INTO Moviment_Finance_Type (" + names + ") VALUES (" + values + ")";
  } else {
    params = {db::Value(written)};
    std::string sets;
    for (const Column& col : columns) {
      params.push_back(col.value);
      if (!sets.empty()) sets += ", ";
      sets += std::string(col.name) + " = $" + std::to_string(params.size()) + "::" + col.type;
    }
    sql = "UPDATE Moviment_Finance_Type SET " + sets + " WHERE mofi_pkey = $1";
  }
  return Session().Connection().execute(sql, std::span<const db::Value>(params)) > 0 ? written : "";
}

bool seed_first_finance_codes(db::Connection& conn) {
  if (!conn.open("SELECT 1 FROM Moviment_Finance_Type LIMIT 1").EOF_()) return false;
  // Issue adds to the nominal and open values; settlements take from the open value; interest
  // and fine add to the open value and the surcharge; a discount takes from the open value and
  // adds to the discount.
  conn.execute(
      "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_ente, mofi_code, mofi_desc, mofi_stat,"
      " mofi_emissao, mofi_quit, mofi_gera_banco, mofi_valo_nomina, mofi_valo_liquid,"
      " mofi_valo_acresc, mofi_valo_descon, mofi_juros, mofi_multa, mofi_desconto) VALUES"
      " ('010001', '01', '0001', 'EMISSÃO DE TÍTULO', 0, 1, false, false, 1, 1, 0, 0, 0, 0, 0),"
      " ('010002', '01', '0002', 'BAIXA COM MOVIMENTO BANCÁRIO', 0, 0, true, true, 0, -1, 0, 0,"
      " 0, 0, 0),"
      " ('010003', '01', '0003', 'BAIXA SEM MOVIMENTO BANCÁRIO', 0, 0, true, false, 0, -1, 0, 0,"
      " 0, 0, 0),"
      " ('010004', '01', '0004', 'JUROS', 0, 0, false, false, 0, 1, 1, 0, 1, 0, 0),"
      " ('010005', '01', '0005', 'MULTA', 0, 0, false, false, 0, 1, 1, 0, 0, 1, 0),"
      " ('010006', '01', '0006', 'DESCONTO', 0, 0, false, false, 0, -1, 0, 1, 0, 0, 1)");
  // The settlement desk groups titles into one under the renegotiation code (which takes the
  // grouped titles' open values) and records the credit granted to a party under the credit
  // code (which changes no value of the title).
  conn.execute(
      "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_ente, mofi_code, mofi_desc, mofi_stat,"
      " mofi_emissao, mofi_quit, mofi_gera_banco, mofi_valo_nomina, mofi_valo_liquid,"
      " mofi_valo_acresc, mofi_valo_descon, mofi_renegociacao, mofi_credito) VALUES"
      " ('010007', '01', '0007', 'BAIXA POR RENEGOCIAÇÃO/AGRUPAMENTO', 0, 0, false, false, 0, -1,"
      " 0, 0, 1, 0),"
      " ('010008', '01', '0008', 'CONCESSÃO DE CRÉDITO', 0, 0, false, false, 0, 0, 0, 0, 0, 1)");
  for (const auto& [setting, key] :
       {std::pair{"SELLER_CODFIN_EMISSAO", "010001"},
        std::pair{"SELLER_CODFIN_EMISSAO_TOPA", "010001"},
        std::pair{"FINA_MOFI_BAIXA_BANCO", "010002"},
        std::pair{"FINA_MOFI_BAIXA_SEM_BANCO", "010003"}, std::pair{"FINA_MOFI_JUROS", "010004"},
        std::pair{"FINA_MOFI_MULTA", "010005"}, std::pair{"FINA_MOFI_DESCONTO", "010006"},
        // The bank return files settle, add interest and add fines with the same codes; the
        // remittances and returns refuse to run without them.
        std::pair{"CNAB_MOFI_BAIXA", "010002"}, std::pair{"CNAB_MOFI_JUROS", "010004"},
        std::pair{"CNAB_MOFI_MULTA", "010005"}})
    Marn_Generic::FillEmptySetting(conn, setting, key);
  return true;
}

bool FinanceCodeStore::remove(const std::string& key) {
  return Session().Connection().execute("DELETE FROM Moviment_Finance_Type WHERE mofi_pkey = $1",
                                        {db::Value(key)}) > 0;
}

}  // namespace registers
