#include "finance/cash_flow/cost_centre_flow_store.h"

#include "core/data/key_order.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/title_console/title_console_store.h"
#include "platform/db/connection.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace finance::cash_flow {

namespace {

// $1 first moment, $2 moment after the last day, $3 settled, $4 classification, $5 centre key.
constexpr const char* kPayableJoins =
    " FROM Account_ToPay_Moviment m JOIN Moviment_Finance_Type f ON m.pamo_mofi_fkey ="
    " f.mofi_pkey JOIN Account_ToPay_Account a ON a.toac_topa_fkey = m.pamo_topa_fkey"
    " JOIN Account cc ON a.toac_acco_fkey = cc.acco_pkey JOIN Account_ToPay t ON"
    " m.pamo_topa_fkey = t.topa_pkey JOIN Cash_Flow c ON t.topa_cafl_fkey = c.cafl_pkey"
    " LEFT JOIN Cash_Flow_Group g ON c.cafl_cfgr_fkey = g.cfgr_pkey";

// The list's joins: the summary's, with the cost centres and the cash-flow accounts ranked in
// the list's order by their case-insensitive texts (equal texts, equal ranks). A group's list
// runs to tens of thousands of shares, and sorting them by the ranks of these small tables
// instead of by their texts folded and compared row by row takes a fraction of the time.
constexpr const char* kRankedPayableJoins =
    " FROM Account_ToPay_Moviment m JOIN Moviment_Finance_Type f ON m.pamo_mofi_fkey ="
    " f.mofi_pkey JOIN Account_ToPay_Account a ON a.toac_topa_fkey = m.pamo_topa_fkey"
    " JOIN (SELECT acco_pkey, acco_desc, acco_classificacao, dense_rank() OVER (ORDER BY"
    " lower(acco_desc::text)) AS desc_rank, dense_rank() OVER (ORDER BY lower(acco_pkey::text))"
    " AS key_rank FROM Account) cc ON a.toac_acco_fkey = cc.acco_pkey JOIN Account_ToPay t ON"
    " m.pamo_topa_fkey = t.topa_pkey JOIN (SELECT c.cafl_pkey, c.cafl_desc, c.cafl_cfgr_fkey,"
    " COALESCE(g.cfgr_desc, '<NÃO AGRUPADO>') AS group_desc, dense_rank() OVER (ORDER BY"
    " lower(COALESCE(g.cfgr_desc, '<NÃO AGRUPADO>')::text)) AS group_rank, dense_rank() OVER"
    " (ORDER BY lower(c.cafl_desc::text)) AS desc_rank FROM Cash_Flow c LEFT JOIN Cash_Flow_Group"
    " g ON c.cafl_cfgr_fkey = g.cfgr_pkey) c ON t.topa_cafl_fkey = c.cafl_pkey";

// The statements below choose their conditions by their parameters (settled or issued, a
// classification or one centre, a group, an account): they are planned for each call's values,
// where a plan kept for any values reads every title against every cash-flow account.

// The centre and the centres below it, by their classification's dotted prefix.
constexpr const char* kCentre =
    "(cc.acco_classificacao = $4::text OR left(cc.acco_classificacao, length($4::text) + 1) ="
    " $4::text || '.')";

std::string payable_conditions() {
  return std::string(
             " WHERE CASE WHEN $3 THEN m.pamo_movi_date >= $1 AND m.pamo_movi_date < $2 AND"
             " f.mofi_quit ELSE t.topa_prin_date >= $1 AND t.topa_prin_date < $2 AND"
             " f.mofi_emissao = 1 END AND CASE WHEN $4::text <> '' THEN ") +
         kCentre + " ELSE cc.acco_pkey = $5 END";
}

constexpr const char* kShare =
    "CAST(CASE WHEN f.mofi_estorno = 1 THEN m.pamo_valu * -1 ELSE m.pamo_valu END *"
    " a.toac_percent / 100.0 AS numeric(19,4))";

std::string payroll_branch(const char* group, const char* desc, const char* condition) {
  return std::string(
             " UNION ALL SELECT SUM(r.ruvorpf_valor), CAST(r.ruvorpf_codigo_evento AS"
             " text), MAX(e.evflh_descricao), '") +
         group + "', '" + desc +
         "' FROM RUVO_Report_Folha r JOIN Employee p ON CAST(r.ruvorpf_matricula_id AS text) ="
         " p.empl_numero_matricula JOIN Eventos_Folha e ON r.ruvorpf_codigo_evento = e.evflh_id"
         " JOIN Account cc ON p.empl_acco_fkey = cc.acco_pkey WHERE make_date(r.ruvorpf_ano,"
         " r.ruvorpf_mes, 1) >= $1 AND make_date(r.ruvorpf_ano, r.ruvorpf_mes, 1) < $2 AND"
         " r.ruvorpf_valor > 0 AND " +
         kCentre + " AND " + condition + " GROUP BY r.ruvorpf_codigo_evento";
}

std::vector<db::Value> params(const CostCentreQuery& q) {
  return {db::Value(q.from.date_part()), db::Value(vb::DateAdd("d", 1, q.to.date_part())),
          db::Value(q.settled), db::Value(vb::Trim(q.classification)), db::Value(q.centre)};
}

std::string text(db::Recordset& rs, int i) {
  return vb::Trim(rs.Fields(i).Value().text_or_empty());
}

bool payroll_database() { return title_console::payroll_in_this_database(); }

}  // namespace

std::vector<CentreFlowLine> CostCentreFlowStore::summary(const CostCentreQuery& q) {
  std::string sql = std::string("SELECT SUM(") + kShare +
                    ") AS Total, t.topa_cafl_fkey, MAX(c.cafl_desc) AS cafl_desc,"
                    " COALESCE(c.cafl_cfgr_fkey, 'XX') AS cafl_cfgr_fkey,"
                    " MAX(COALESCE(g.cfgr_desc, '<NÃO AGRUPADO>')) AS cfgr_desc" +
                    kPayableJoins + payable_conditions() +
                    " GROUP BY COALESCE(c.cafl_cfgr_fkey, 'XX'), t.topa_cafl_fkey";
  if (payroll_database() && !vb::Trim(q.classification).empty()) {
    sql += payroll_branch("FOLHA", "<EVENTOS FOLHA DE PAGAMENTO>",
                          "e.evflh_composicao_salario = 1 AND r.ruvorpf_codigo_evento <> 9051");
    sql += payroll_branch("FGTS", "<EVENTOS FGTS>", "e.evflh_id = -10");
  }
  sql += " ORDER BY 5, 3, 2";
  const std::vector<db::Value> p = params(q);
  db::Recordset rs = Session().Connection().open_planned(sql, p);
  std::vector<CentreFlowLine> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back(
        {text(rs, 3), text(rs, 4), text(rs, 1), text(rs, 2),
         rs.Fields(0).Value().is_null() ? vb::Currency() : rs.Fields(0).Value().to_currency()});
  return out;
}

std::vector<CentreFlowMovement> CostCentreFlowStore::movements(const CostCentreQuery& q,
                                                               const std::string& group,
                                                               const std::string& account) {
  std::vector<db::Value> p = params(q);
  p.emplace_back(vb::Trim(group));
  p.emplace_back(vb::Trim(account));
  db::Recordset rs = Session().Connection().open_planned(
      std::string("SELECT CASE WHEN $3 THEN m.pamo_movi_date ELSE t.topa_prin_date END,"
                  " t.topa_due__date, trim(COALESCE(d.dist_alia, '')), cc.acco_desc, c.cafl_desc,"
                  " t.topa_docu_numb, t.topa_desc, ") +
          kShare + ", c.group_desc, t.topa_pkey" + kRankedPayableJoins +
          // A payable without supplier is listed all the same, so that the list adds up to the
          // summary.
          " LEFT JOIN Distributor d ON t.topa_dist_fkey = d.dist_pkey" + payable_conditions() +
          " AND ($6::text = '' OR COALESCE(c.cafl_cfgr_fkey, 'XX') = $6::text) AND ($7::text = ''"
          " OR t.topa_cafl_fkey = $7::text) ORDER BY cc.desc_rank, c.group_rank, c.desc_rank, " +
          core::citext_order_by({"t.topa_pkey", "m.pamo_pkey"}) + ", cc.key_rank",
      p);
  std::vector<CentreFlowMovement> out;
  // A group's list runs to tens of thousands of shares: the texts are read in place.
  const auto date = [&rs](int i) {
    const db::Value v = rs.value(i);
    return v.is_null() ? vb::DateTime() : v.to_date();
  };
  for (; !rs.EOF_(); rs.MoveNext()) {
    CentreFlowMovement mv;
    mv.date = date(0);
    mv.due = date(1);
    mv.supplier = vb::Trim(rs.text(2));
    mv.centre = vb::Trim(rs.text(3));
    mv.account = vb::Trim(rs.text(4));
    mv.document = vb::Trim(rs.text(5));
    mv.description = vb::Trim(rs.text(6));
    mv.share = rs.value(7).to_currency();
    mv.group = vb::Trim(rs.text(8));
    mv.title_key = vb::Trim(rs.text(9));
    out.push_back(std::move(mv));
  }
  return out;
}

std::string CostCentreFlowStore::centre_label(const std::string& centre) {
  db::Recordset rs = Session().Connection().open(
      "SELECT COALESCE(acco_classificacao, acco_code, '') || ' - ' || COALESCE(acco_desc, '')"
      " FROM Account WHERE acco_pkey = $1",
      {db::Value(centre)});
  return rs.EOF_() ? std::string() : text(rs, 0);
}

}  // namespace finance::cash_flow
