#include "finance/engine/Cls_FinanceMoviment_History.h"

#include <fmt/format.h>

#include <functional>

#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace finance {
namespace {

std::string lookup(db::Connection& conn, const std::string& sql, const std::string& key) {
  db::Recordset rs = conn.open(sql, {key});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

// The text with the first occurrence of `mark` (any letter case) replaced by `value`; "@MESANO"
// never takes the first characters of a "@MESANO-1".
bool find_mark(const std::string& text, const std::string& mark, std::size_t& at) {
  const std::string upper = vb::UCase(text);
  for (std::size_t from = 0;; from = at + 1) {
    at = upper.find(mark, from);
    if (at == std::string::npos) return false;
    if (mark == "@MESANO" && upper.compare(at, 9, "@MESANO-1") == 0) continue;
    return true;
  }
}

std::string month_year(vb::DateTime d) { return fmt::format("{:02}/{:04}", d.month(), d.year()); }

}  // namespace

std::string Cls_FinanceMoviment_History::fill(std::string text, vb::DateTime base) {
  const engine::Nature& n = engine::nature_of(natureza_);
  const auto column = [&](const char* c) {
    return lookup(
        *conn_,
        engine::sql_for(n, std::string("SELECT ") + c + " FROM {title} WHERE {t}_pkey = $1"),
        titulo_);
  };
  const auto base_date = [&] {
    const bool sentinel = base == vb::DateTime::from_parts(1900, 1, 1);
    return sentinel ? engine::server_now(*conn_) : base;
  };
  const struct {
    const char* mark;
    std::function<std::string()> value;
  } marks[] = {
      {"@T_NUMERO", [&] { return column("{t}_docu_numb"); }},
      {"@T_DESCRICAO", [&] { return column("{t}_desc"); }},
      {"@SC_NOME",
       [&] {
         const std::string party = column(n.code == 1 ? "topa_dist_fkey" : "tore_cust_fkey");
         return vb::Trim(
             n.code == 1
                 ? lookup(*conn_, "SELECT dist_desc FROM Distributor WHERE dist_pkey = $1", party)
                 : lookup(*conn_, "SELECT cust_desc FROM Customer WHERE cust_pkey = $1", party));
       }},
      {"@T_CHAVE", [&] { return column("{t}_code") + "/" + column("{t}_year"); }},
      {"@MESANO-1", [&] { return month_year(vb::DateAdd("m", -1, base_date())); }},
      {"@MESANO", [&] { return month_year(base_date()); }},
      {"@ANO", [&] { return fmt::format("{:04}", base_date().year()); }},
  };
  for (const auto& m : marks) {
    std::size_t at = 0;
    if (!find_mark(text, m.mark, at)) continue;
    // The marks are plain ASCII, so their length in bytes holds in the upper-cased copy too.
    text = text.substr(0, at) + m.value() + text.substr(at + std::string(m.mark).size());
  }
  return text;
}

void Cls_FinanceMoviment_History::GetHistorico(const std::string& sHifn_Pkey,
                                               const std::string& sTitulo_Pkey, int Natureza,
                                               const std::string& sCustomHistorico,
                                               vb::DateTime dData_Referencia) {
  if (!vb::Trim(sTitulo_Pkey).empty()) titulo_ = sTitulo_Pkey;
  if (Natureza != 0) natureza_ = Natureza;
  std::string history, complement;
  if (vb::Trim(sCustomHistorico).empty()) {
    db::Recordset rs = conn_->open(
        "SELECT hifn_complemento, hifn_desc FROM historicos_financeiros WHERE hifn_pkey = $1",
        {sHifn_Pkey});
    if (!rs.EOF_()) {
      complement = vb::Trim(rs.Fields(0).Value().text_or_empty());
      history = vb::Trim(vb::Trim(rs.Fields(1).Value().text_or_empty()) + " " + complement);
    }
  } else {
    history = sCustomHistorico;
  }
  if (natureza_ != 1 && natureza_ != 2) {
    historico_ = history;
    complemento_ = complement;
    return;
  }
  historico_ = vb::Trim(fill(history, dData_Referencia));
  complemento_ = vb::Trim(fill(complement, dData_Referencia));
}

}  // namespace finance
