#include "registers/sales_position/budget_position_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace registers {

namespace {

db::Connection& conn() { return Session().Connection(); }

bool has_table(const char* table) {
  return !conn().open("SELECT 1 WHERE to_regclass($1) IS NOT NULL", {db::Value(table)}).EOF_();
}

bool has_column(const char* table, const char* column) {
  return !conn()
              .open(
                  "SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema()"
                  " AND table_name = lower($1) AND column_name = lower($2)",
                  {db::Value(table), db::Value(column)})
              .EOF_();
}

std::vector<KeyedName> coded_names(const std::string& sql) {
  std::vector<KeyedName> out;
  for (db::Recordset rs = conn().open(sql); !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::trimmed(rs, 0), core::text_of(rs, 1) + " - " + core::text_of(rs, 2)});
  }
  return out;
}

}  // namespace

std::vector<KeyedName> BudgetPositionStore::groups() const {
  std::vector<KeyedName> out;
  db::Recordset rs =
      conn().open("SELECT cgrp_pkey, cgrp_name FROM VOQ_Groups ORDER BY cgrp_name, cgrp_pkey");
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::trimmed(rs, 0), core::text_of(rs, 1)});
  return out;
}

std::vector<BudgetPositionChoice> BudgetPositionStore::choices() const {
  std::vector<BudgetPositionChoice> out;
  db::Recordset rs = conn().open(
      "SELECT bupo_pkey, bupo_code, bupo_desc, bupo_cgrp_fkey, bupo_posicao_final_bloqueada,"
      " bupo_exige_proxima_acao, bupo_proxima_acao_dias, bupo_exige_observacao,"
      " bupo_exige_email, bupo_exige_telefone, bupo_exige_perda_concorrente,"
      " bupo_exige_perda_motivo, bupo_exige_senha FROM Budget_Position"
      " WHERE bupo_bloquear_uso_manual = 0 AND bupo_inativo = 0 ORDER BY bupo_pkey");
  for (; !rs.EOF_(); rs.MoveNext()) {
    BudgetPositionChoice c;
    c.key = core::trimmed(rs, 0);
    c.code = core::text_of(rs, 1);
    c.desc = core::text_of(rs, 2);
    c.group = core::trimmed(rs, 3);
    c.final_locked = core::flag(rs, 4);
    c.requires_next_action = core::flag(rs, 5);
    c.next_action_days = rs.Fields(6).Value().is_null() ? 0 : rs.Fields(6).Value().to_long();
    c.requires_memo = core::flag(rs, 7);
    c.requires_email = core::flag(rs, 8);
    c.requires_phone = core::flag(rs, 9);
    c.requires_competitor = core::flag(rs, 10);
    c.requires_loss_reason = core::flag(rs, 11);
    c.requires_password = core::flag(rs, 12);
    out.push_back(std::move(c));
  }
  return out;
}

bool BudgetPositionStore::has_open_position() const {
  return !conn().open("SELECT 1 FROM Budget_Position WHERE bupo_sebu_aberto = 1 LIMIT 1").EOF_();
}

bool BudgetPositionStore::requires_password(const std::string& position_key) const {
  return !conn()
              .open("SELECT 1 FROM Budget_Position WHERE bupo_pkey = $1 AND bupo_exige_senha = 1",
                    {db::Value(vb::Trim(position_key))})
              .EOF_();
}

bool BudgetPositionStore::user_in_group(const std::string& user_key,
                                        const std::string& group_key) const {
  return !conn()
              .open(
                  "SELECT 1 FROM VOQ_Users_Groups WHERE cusg_cgrp_fkey = $1 AND cusg_cuse_fkey ="
                  " $2",
                  {db::Value(group_key), db::Value(user_key)})
              .EOF_();
}

std::optional<BudgetApproval> BudgetPositionStore::approval(const std::string& budget_key) const {
  const std::string approved =
      has_column("Sell_Order_Budget", "sebu_aprovado") ? "sebu_aprovado" : "NULL";
  const std::string memo =
      has_table("Sell_Order_Budget_History")
          ? "(SELECT sbpo_memo FROM Sell_Order_Budget_History WHERE sbpo_sebu_fkey = sebu_pkey"
            " AND sbpo_aprovacao = 1 ORDER BY sbpo_regi_date DESC NULLS LAST LIMIT 1)"
          : "NULL";
  db::Recordset rs = conn().open(
      "SELECT (" + approved + ")::text, " + memo + " FROM Sell_Order_Budget WHERE sebu_pkey = $1",
      {db::Value(budget_key)});
  if (rs.EOF_()) return std::nullopt;
  const std::string flag = vb::LCase(core::trimmed(rs, 0));
  return BudgetApproval{flag == "1" || flag == "true", vb::Trim(core::text_of(rs, 1))};
}

std::string BudgetPositionStore::budget_site(const std::string& budget_key) const {
  db::Recordset rs = conn().open("SELECT sebu_site FROM Sell_Order_Budget WHERE sebu_pkey = $1",
                                 {db::Value(budget_key)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::vector<KeyedName> BudgetPositionStore::loss_reasons() const {
  if (!has_table("CRM_Vendas_Motivos_Perda")) return {};
  return coded_names(
      "SELECT cvmpr_id, cvmpr_codigo, cvmpr_descricao FROM CRM_Vendas_Motivos_Perda"
      " ORDER BY cvmpr_codigo, cvmpr_id");
}

std::vector<KeyedName> BudgetPositionStore::competitors() const {
  return coded_names(
      "SELECT cconc_id, cconc_codigo, cconc_nome FROM CRM_Concorrentes ORDER BY cconc_nome,"
      " cconc_id");
}

bool BudgetPositionStore::competitor_exists(const std::string& name) const {
  return !conn()
              .open(
                  "SELECT 1 FROM CRM_Concorrentes WHERE lower(btrim(cconc_nome::text)) = "
                  "lower($1::text)",
                  {db::Value(vb::Trim(name))})
              .EOF_();
}

long BudgetPositionStore::add_competitor(const std::string& name) const {
  Marn_Generic::TransactionScope tx("frm_Budget_Position.cmdNovo_Concorrente_Click()");
  const std::int64_t id =
      core::next_number(conn(), {.table = "CRM_Concorrentes", .column = "cconc_id"});
  const std::int64_t code = core::next_number(conn(), {.table = "CRM_Concorrentes",
                                                       .column = "cconc_codigo",
                                                       .kind = core::NumberColumn::DigitText});
  conn().execute(
      "INSERT INTO CRM_Concorrentes (cconc_id, cconc_codigo, cconc_nome) VALUES ($1, $2, $3)",
      {db::Value(static_cast<long long>(id)),
       db::Value(Voq_Proc::ZeroFill(std::to_string(code), 3)), db::Value(name)});
  tx.commit();
  return static_cast<long>(id);
}

}  // namespace registers
