// The budget store's statements of the budget's flow: follow-up history, positions, approval,
// request dates, acceptance and deletion.
#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/numbering/mod_shared_codes.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/literal.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/customer/Cls_Customer.h"
#include "sales/budgets/Cls_Sell_Order_Budget.h"
#include "sales/budgets/budget_store.h"
#include "sales/budgets/budget_store_sql.h"

namespace sales::budgets {

using namespace store_sql;

void set_approved(const std::string& budget_key, bool approved) {
  conn().execute("UPDATE Sell_Order_Budget SET sebu_aprovado = $2 WHERE sebu_pkey = $1",
                 {db::Value(budget_key), db::Value(approved ? 1 : 0)});
}

void move_history(const std::string& old_key, const std::string& new_key) {
  conn().execute(
      "UPDATE Sell_Order_Budget_History SET sbpo_sebu_fkey = $2 WHERE sbpo_sebu_fkey = $1",
      {db::Value(old_key), db::Value(new_key)});
}

void set_position(const std::string& budget_key, const std::string& position) {
  conn().execute(
      "UPDATE Sell_Order_Budget SET sebu_bupo_fkey = NULLIF($2, '') WHERE sebu_pkey = $1",
      {db::Value(budget_key), db::Value(position)});
}

std::string add_history(const HistoryRow& row) {
  const std::string key = new_key();
  conn().execute(
      "INSERT INTO Sell_Order_Budget_History (sbpo_pkey, sbpo_sebu_fkey, sbpo_bupo_orig_fkey,"
      " sbpo_bupo_dest_fkey, sbpo_regi_date, sbpo_data_proxima_acao, sbpo_memo, sbpo_cuse_fkey,"
      " sbpo_aprovacao, sbpo_cust_nao_contribuinte_icms, sbpo_cust_stat, sbpo_email,"
      " sbpo_telefone, sbpo_cconc_id, sbpo_cvmpr_id) VALUES ($1, $2, NULLIF($3, ''),"
      " NULLIF($4, ''), GETDATE(), $5, $6, $7, $8, $9, NULLIF($10, ''), $11, $12,"
      " NULLIF($13, '')::integer, NULLIF($14, '')::integer)",
      {db::Value(key), db::Value(row.budget), db::Value(row.origin), db::Value(row.destination),
       row.next_action ? db::Value(*row.next_action) : db::Value(), db::Value(row.memo),
       db::Value(Session().UserKey), db::Value(row.approval ? 1 : 0),
       row.non_contributor ? db::Value(*row.non_contributor ? 1 : 0) : db::Value(),
       db::Value(row.customer_state), db::Value(row.email), db::Value(row.phone),
       db::Value(row.competitor_id), db::Value(row.loss_reason_id)});
  return key;
}

bool position_selectable(const std::string& position, const std::string& user_key) {
  return scalar(
             "SELECT 1 FROM Budget_Position WHERE bupo_pkey = $1 AND bupo_inativo = 0 AND"
             " bupo_bloquear_uso_manual = 0 AND (bupo_cgrp_fkey IS NULL OR EXISTS (SELECT 1"
             " FROM VOQ_Users_Groups WHERE cusg_cuse_fkey = $2 AND cusg_cgrp_fkey ="
             " bupo_cgrp_fkey))",
             {db::Value(position), db::Value(user_key)}) == "1";
}

std::vector<FollowUpEntry> follow_up_history(const std::string& budget_key) {
  std::vector<FollowUpEntry> out;
  db::Recordset rs = conn().open(
      "SELECT h.sbpo_pkey, h.sbpo_regi_date, h.sbpo_bupo_dest_fkey, p.bupo_desc,"
      " COALESCE(h.sbpo_aprovacao, 1) <> 0 AS approval, h.sbpo_data_proxima_acao, u.cuse_alia,"
      " h.sbpo_memo FROM Sell_Order_Budget_History h LEFT JOIN Budget_Position p ON"
      " p.bupo_pkey = h.sbpo_bupo_dest_fkey LEFT JOIN VOQ_User u ON u.cuse_pkey ="
      " h.sbpo_cuse_fkey WHERE h.sbpo_sebu_fkey = $1 ORDER BY h.sbpo_regi_date, h.sbpo_pkey",
      {db::Value(budget_key)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    FollowUpEntry e;
    e.key = core::trimmed(rs, "sbpo_pkey");
    e.date = core::text_of(rs, "sbpo_regi_date");
    const bool has_position = !rs.Fields("sbpo_bupo_dest_fkey").Value().is_null();
    e.approval = !has_position && core::flag(rs, "approval");
    e.position = has_position ? core::trimmed(rs, "bupo_desc")
                 : e.approval ? "APROVAÇÃO DE ORÇAMENTO"
                              : "<<NÃO CLASSIFICADO>>";
    const db::Value next = rs.Fields("sbpo_data_proxima_acao").Value();
    e.next_action = next.is_null() ? "N/A" : vb::Format(next, "dd/MM/yyyy");
    e.user = core::trimmed(rs, "cuse_alia");
    e.memo = core::trimmed(rs, "sbpo_memo");
    out.push_back(e);
  }
  return out;
}

bool budget_position_closed(const std::string& key) {
  return scalar(
             "SELECT 1 FROM Sell_Order_Budget JOIN Budget_Position ON sebu_bupo_fkey = bupo_pkey"
             " WHERE sebu_pkey = $1 AND (COALESCE(bupo_posicao_final_bloqueada, 0) <> 0 OR"
             " COALESCE(bupo_sebu_fechado, 0) <> 0)",
             {db::Value(key)}) == "1";
}

bool budget_accepted(const std::string& budget_key) {
  return scalar(
             "SELECT 1 FROM Sell_Order_Budget WHERE sebu_pkey = $1 AND"
             " sebu_confirmacao_data IS NOT NULL",
             {db::Value(budget_key)}) == "1";
}

RequestDate request_date(const std::string& budget_key) {
  db::Recordset rs =
      conn().open("SELECT sebu_data_solicitacao FROM Sell_Order_Budget WHERE sebu_pkey = $1",
                  {db::Value(budget_key)});
  RequestDate r;
  if (rs.EOF_()) return r;
  r.found = true;
  const db::Value v = rs.Fields(0).Value();
  if (!v.is_null()) r.date = v.to_date();
  return r;
}

void set_request_date(const std::string& budget_key, const vb::DateTime& day) {
  conn().execute("UPDATE Sell_Order_Budget SET sebu_data_solicitacao = $2 WHERE sebu_pkey = $1",
                 {db::Value(budget_key), db::Value(day.date_part())});
}

std::vector<LegendLine> legend_lines(bool budget_positions) {
  std::vector<LegendLine> out;
  db::Recordset rs = conn().open(
      budget_positions
          ? "SELECT bupo_color, bupo_desc FROM Budget_Position WHERE bupo_inativo = 0 ORDER BY"
            " bupo_pkey"
          : "SELECT sopo_color, sopo_desc FROM Sell_Order_Position ORDER BY sopo_pkey");
  for (; !rs.EOF_(); rs.MoveNext()) {
    LegendLine line;
    const db::Value color = rs.Fields(0).Value();
    if (!color.is_null()) line.color = static_cast<long>(color.to_double());
    line.description = core::trimmed(rs, 1);
    out.push_back(std::move(line));
  }
  return out;
}

void approve(const std::string& budget_key, const std::string& memo, bool non_contributor,
             const std::string& customer_state) {
  Marn_Generic::TransactionScope tx("frmAprovacao_Orcamento.cmdSalvar_Click()");
  HistoryRow row;
  row.budget = budget_key;
  row.memo = memo;
  row.approval = true;
  row.non_contributor = non_contributor;
  row.customer_state = customer_state;
  add_history(row);
  set_approved(budget_key, true);
  tx.commit();
}

std::string deletion_refusal(const std::string& sebu_pkey) {
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(sebu_revisao_proxima, '')) FROM Sell_Order_Budget WHERE"
      " sebu_pkey = $1 FOR UPDATE",
      {db::Value(sebu_pkey)});
  if (rs.EOF_()) return "O orçamento não existe mais: foi excluído em outra estação.";
  if (!core::text_of(rs, 0).empty())
    return "Este orçamento foi revisionado e uma versão superior foi gerada, portanto não pode "
           "mais sofrer alterações ou ser excluído.";
  return {};
}

void delete_budget(const std::string& sebu_pkey) {
  const db::Value key(sebu_pkey);
  db::Recordset head = conn().open(
      "SELECT sebu_id, btrim(COALESCE(sebu_cupo_fkey, '')) FROM Sell_Order_Budget WHERE"
      " sebu_pkey = $1",
      {key});
  const db::Value number = head.EOF_() ? db::Value() : head.Fields(0).Value();
  const std::string prospect = head.EOF_() ? std::string() : core::text_of(head, 1);
  conn().execute("DELETE FROM Sell_Order_Budget_ToReceive WHERE setb_sebu_fkey = $1", {key});
  const std::vector<std::string> compositions = core::first_column(
      conn().open("SELECT sebi_prbc_fkey FROM Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1 AND"
                  " sebi_prbc_fkey IS NOT NULL ORDER BY sebi_orde, sebi_pkey",
                  {key}));
  conn().execute("DELETE FROM Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1", {key});
  for (const std::string& link : compositions) delete_composition(link);
  conn().execute("DELETE FROM Sell_Order_Budget_History WHERE sbpo_sebu_fkey = $1", {key});
  conn().execute(
      "UPDATE Sell_Order_Budget SET sebu_revisao_proxima = NULL WHERE sebu_revisao_proxima = $1",
      {key});
  conn().execute(
      "DELETE FROM Step_Detail WHERE stdt_step_fkey IN (SELECT step_pkey FROM Steps WHERE"
      " step_sebu_fkey = $1)",
      {key});
  conn().execute("DELETE FROM Steps WHERE step_sebu_fkey = $1", {key});
  conn().execute(
      "DELETE FROM CRM_Follow_Up_Alert WHERE crma_crmf_fkey IN (SELECT crmf_pkey FROM"
      " CRM_Follow_Up WHERE crmf_sebu_fkey = $1)",
      {key});
  conn().execute(
      "DELETE FROM CRM_Follow_Up_Participantes WHERE crmp_crmf_fkey IN (SELECT crmf_pkey FROM"
      " CRM_Follow_Up WHERE crmf_sebu_fkey = $1)",
      {key});
  conn().execute("DELETE FROM CRM_Follow_Up WHERE crmf_sebu_fkey = $1", {key});
  conn().execute("DELETE FROM Sell_Order_Budget_Participantes WHERE seba_sebu_fkey = $1", {key});
  // Orders made from the budget stay; only their link to its number goes.
  if (!number.is_null())
    conn().execute("UPDATE Sell_Order SET vivi_sebu_id = NULL WHERE vivi_sebu_id = $1::bigint",
                   {number});
  conn().execute(
      "UPDATE Contrato_Vigencia_Fechamento SET cvfch_sebu_fkey = NULL WHERE cvfch_sebu_fkey = $1",
      {key});
  conn().execute("DELETE FROM Sell_Order_Budget WHERE sebu_pkey = $1", {key});
  // A prospect another budget still names stays; its refusal never stops the deletion.
  if (!prospect.empty() &&
      scalar("SELECT 1 FROM Sell_Order_Budget WHERE sebu_cupo_fkey = $1 LIMIT 1",
             {db::Value(prospect)}) != "1")
    Cls_Customer().DeletePotential_Customer(prospect);
}

std::string position_flagged(bool closed) {
  return scalar(closed ? "SELECT bupo_pkey FROM Budget_Position WHERE bupo_sebu_fechado = 1"
                         " ORDER BY bupo_desc, bupo_pkey LIMIT 1"
                       : "SELECT bupo_pkey FROM Budget_Position WHERE bupo_sebu_parcial = 1"
                         " ORDER BY bupo_desc, bupo_pkey LIMIT 1",
                {});
}

HistoryEntry history_entry(const std::string& sbpo_pkey) {
  HistoryEntry e;
  // The loss reasons belong to an optional CRM installation; without them none is shown.
  const bool reasons = !scalar("SELECT to_regclass('crm_vendas_motivos_perda')::text", {}).empty();
  db::Recordset rs = conn().open(
      fmt::format(
          "SELECT h.sbpo_sebu_fkey, h.sbpo_cuse_fkey, h.sbpo_bupo_dest_fkey, h.sbpo_memo,"
          " h.sbpo_email, h.sbpo_telefone, c.cconc_nome, {} AS reason,"
          " h.sbpo_cconc_id::text, h.sbpo_cvmpr_id::text, h.sbpo_regi_date,"
          " h.sbpo_data_proxima_acao FROM Sell_Order_Budget_History h"
          " LEFT JOIN CRM_Concorrentes c ON c.cconc_id = h.sbpo_cconc_id{}"
          " WHERE h.sbpo_pkey = $1",
          reasons ? "m.cvmpr_descricao" : "NULL::text",
          reasons ? " LEFT JOIN CRM_Vendas_Motivos_Perda m ON m.cvmpr_id = h.sbpo_cvmpr_id" : ""),
      {db::Value(sbpo_pkey)});
  if (rs.EOF_()) return e;
  e.found = true;
  std::string* texts[] = {&e.budget,        &e.user,          &e.destination, &e.memo,
                          &e.email,         &e.phone,         &e.competitor,  &e.loss_reason,
                          &e.competitor_id, &e.loss_reason_id};
  for (int n = 0; n < 10; ++n) *texts[n] = core::trimmed(rs, n);
  for (auto [n, date] : {std::pair{10, &e.registered}, std::pair{11, &e.next_action}}) {
    const db::Value v = rs.Fields(n).Value();
    if (!v.is_null() && !v.is_empty()) *date = v.to_date();
  }
  return e;
}

void update_history(const std::string& sbpo_pkey, const HistoryEdit& edit) {
  conn().execute(
      "UPDATE Sell_Order_Budget_History SET sbpo_data_proxima_acao = $2, sbpo_memo = $3,"
      " sbpo_email = $4, sbpo_telefone = $5, sbpo_cconc_id = NULLIF($6, '')::integer,"
      " sbpo_cvmpr_id = NULLIF($7, '')::integer, sbpo_regi_date = GETDATE(), sbpo_cuse_fkey = $8"
      " WHERE sbpo_pkey = $1",
      {db::Value(sbpo_pkey), edit.next_action ? db::Value(*edit.next_action) : db::Value(),
       db::Value(edit.memo), db::Value(edit.email), db::Value(edit.phone),
       db::Value(edit.competitor_id), db::Value(edit.loss_reason_id),
       db::Value(Session().UserKey)});
}

}  // namespace sales::budgets
