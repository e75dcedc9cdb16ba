/*
 * Maintains the cash-flow accounts and their groups. Both save methods take an empty key to mean a
 * new row, whose key is built from the session's company and site and the typed code; with a key
 * given they update that row and leave its code, company and site as they were. An empty result
 * means nothing was written. Both deletes first check a list of referring columns and stop when
 * the row is still in use. The system's custody rows bypass all this and are written under fixed
 * keys.
 */
#include "finance/banks/cash_flow_store.h"

#include <vector>

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "registers/common/finance_register_support.h"

namespace finance::banks {

namespace {
db::Connection& conn() { return Session().Connection(); }

// Null and empty columns read as 0, so a number never filled in looks the same as a stored zero.
int small(const db::Recordset& rs, const char* column) {
  const db::Value v = rs.Fields(column).Value();
  return v.is_null() || v.is_empty() ? 0 : static_cast<int>(v.to_long());
}
}  // namespace

std::string cash_flow_key(const std::string& code) {
  // The parts are joined without a separator: code "12" ends the key as "0012". The system key
  // '#0000#001' follows the same layout, from company '#0', site '000' and code '#001'.
  return Session().CompanyCode + Session().SiteCode + Voq_Proc::ZeroFill(code, 4);
}

std::optional<CashFlowAccount> CashFlowStore::load_account(const std::string& key) {
  // The left join keeps accounts that have no group, whose group code and description then have no
  // value to read. btrim lets a group key stored with padding still match.
  db::Recordset rs = conn().open(
      "SELECT c.*, g.cfgr_code, g.cfgr_desc FROM Cash_Flow c LEFT JOIN Cash_Flow_Group g ON"
      " g.cfgr_pkey = btrim(c.cafl_cfgr_fkey) WHERE c.cafl_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  CashFlowAccount a;
  a.code = core::trimmed(rs, "cafl_code");
  a.desc = core::trimmed(rs, "cafl_desc");
  a.nature = vb::UCase(core::trimmed(rs, "cafl_natu"));
  a.group = core::trimmed(rs, "cafl_cfgr_fkey");
  a.group_code = core::trimmed(rs, "cfgr_code");
  a.group_desc = core::trimmed(rs, "cfgr_desc");
  a.ledger_account = core::trimmed(rs, "cafl_conta_contabil");
  a.ignore = core::flag(rs, "cafl_ignorar_fluxo");
  a.inactive = core::flag(rs, "cafl_inativo");
  a.recurrence = small(rs, "cafl_recorrencia");
  a.variation = small(rs, "cafl_variacao");
  return a;
}

std::string CashFlowStore::save_account(const std::string& key, const CashFlowAccount& a) {
  // These eight values are $1 to $8 in both statements below; $9 onwards differs, being the key in
  // the update and the key, company, site and code in the insert. $2 is the nature and $3 the
  // ledger account, which the insert's column list names the other way round. An empty nature or
  // group is stored as NULL rather than as an empty string.
  std::vector<db::Value> p = {
      db::Value(vb::Trim(a.desc)),
      a.nature.empty() ? db::Value::null() : db::Value(a.nature),
      db::Value(vb::Trim(a.ledger_account)),
      db::Value(a.ignore ? 1 : 0),
      db::Value(a.inactive),
      db::Value(a.recurrence),
      db::Value(a.variation),
      a.group.empty() ? db::Value::null() : db::Value(a.group),
  };
  if (key.empty()) {
    const std::string code = Voq_Proc::ZeroFill(a.code, 4);
    const std::string new_key = cash_flow_key(a.code);
    p.push_back(db::Value(new_key));
    p.push_back(db::Value(Session().CompanyCode));
    p.push_back(db::Value(Session().SiteCode));
    p.push_back(db::Value(code));
    // When the key is already taken, ON CONFLICT makes the insert write zero rows instead of
    // raising an error, which would abort a surrounding transaction. The existing account stays
    // unchanged, also when two users enter the same code at once.
    const bool written =
        conn().execute(
            "INSERT INTO Cash_Flow (cafl_pkey, cafl_ente, cafl_site, cafl_code, cafl_desc,"
            " cafl_conta_contabil, cafl_natu, cafl_ignorar_fluxo, cafl_inativo, cafl_recorrencia,"
            " cafl_variacao, cafl_cfgr_fkey) VALUES ($9, $10, $11, $12, $1, $3, $2, $4, $5, $6, $7,"
            " $8) ON CONFLICT (cafl_pkey) DO NOTHING",
            p) > 0;
    return written ? new_key : std::string();
  }
  p.push_back(db::Value(key));
  // cafl_code is not among the columns set, so a changed a.code is ignored here and the stored
  // code keeps agreeing with the key built from it.
  const bool written = conn().execute(
                           "UPDATE Cash_Flow SET cafl_desc = $1, cafl_natu = $2,"
                           " cafl_conta_contabil = $3, cafl_ignorar_fluxo = $4, cafl_inativo = $5,"
                           " cafl_recorrencia = $6, cafl_variacao = $7, cafl_cfgr_fkey = $8 WHERE"
                           " cafl_pkey = $9",
                           p) > 0;
  return written ? key : std::string();
}

bool CashFlowStore::remove_account(const std::string& key) {
  // Each entry gives a table, the column that may hold the account's key and the label for that
  // kind of record. Transfers appear twice because they name one account for the debit and another
  // for the credit. A new column that refers to Cash_Flow needs its own entry, or this check will
  // not see it.
  static const std::vector<registers::KeyReference> kReferences = {
      {"Account_ToPay", "topa_cafl_fkey", "Títulos a Pagar"},
      {"Account_ToReceive", "tore_cafl_fkey", "Títulos a Receber"},
      {"Buy_Order", "buyo_cafl_fkey", "Pedidos de Compra"},
      {"Sell_Order", "vivi_cafl_fkey", "Pedidos de Venda"},
      {"Account_Payment_Type", "acpa_cafl_fkey", "Tipos de Pagamento"},
      {"Bank_Account_Transfer", "batr_debt_cafl_fkey", "Transferências entre Contas"},
      {"Bank_Account_Transfer", "batr_cred_cafl_fkey", "Transferências entre Contas"},
  };
  // True from the helper means the delete is refused. The caller gets false in that case and also
  // when no row had the key.
  if (registers::refuse_delete_when_referenced(key, kReferences)) return false;
  return conn().execute("DELETE FROM Cash_Flow WHERE cafl_pkey = $1", {db::Value(key)}) > 0;
}

std::optional<CashFlowGroup> CashFlowStore::load_group(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT cfgr_code, cfgr_desc FROM Cash_Flow_Group WHERE cfgr_pkey = $1", {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return CashFlowGroup{core::trimmed(rs, 0), core::text_of(rs, 1)};
}

std::string CashFlowStore::save_group(const std::string& key, const CashFlowGroup& g) {
  if (key.empty()) {
    // Groups use the same key layout as accounts, so group "12" and account "12" of one site have
    // equal keys in their separate tables.
    const std::string new_key = cash_flow_key(g.code);
    const bool written =
        conn().execute(
            "INSERT INTO Cash_Flow_Group (cfgr_pkey, cfgr_ente, cfgr_site, cfgr_code, cfgr_desc)"
            " VALUES ($1, $2, $3, $4, $5) ON CONFLICT (cfgr_pkey) DO NOTHING",
            {db::Value(new_key), db::Value(Session().CompanyCode), db::Value(Session().SiteCode),
             db::Value(Voq_Proc::ZeroFill(g.code, 4)), db::Value(vb::Trim(g.desc))}) > 0;
    return written ? new_key : std::string();
  }
  const bool written = conn().execute(
                           "UPDATE Cash_Flow_Group SET cfgr_desc = $1 WHERE"
                           " cfgr_pkey = $2",
                           {db::Value(vb::Trim(g.desc)), db::Value(key)}) > 0;
  return written ? key : std::string();
}

bool CashFlowStore::remove_group(const std::string& key) {
  static const std::vector<registers::KeyReference> kReferences = {
      {"Cash_Flow", "cafl_cfgr_fkey", "Contas de Fluxo de Caixa"},
  };
  if (registers::refuse_delete_when_referenced(key, kReferences)) return false;
  return conn().execute("DELETE FROM Cash_Flow_Group WHERE cfgr_pkey = $1", {db::Value(key)}) > 0;
}

void CashFlowStore::ensure_custody_account() {
  db::Connection& c = Session().Connection();
  // The group is written first because the account below names it in cafl_cfgr_fkey.
  c.execute(
      "INSERT INTO Cash_Flow_Group (cfgr_pkey, cfgr_ente, cfgr_site, cfgr_code, cfgr_desc)"
      " VALUES ('#0000#001', '#0', '000', '#001', 'CHEQUES') ON CONFLICT (cfgr_pkey) DO UPDATE"
      " SET cfgr_desc = EXCLUDED.cfgr_desc");
  // On an existing row only the columns after SET are restored; others, such as cafl_inativo, keep
  // what they hold.
  c.execute(
      "INSERT INTO Cash_Flow (cafl_pkey, cafl_ente, cafl_site, cafl_code, cafl_desc, cafl_natu,"
      " cafl_memo, cafl_cfgr_fkey) VALUES ('#0000#001', '#0', '000', '#001', 'CHEQUE EM"
      " CUSTODIA', 'I', 'VOQMARN 5.0: CONTA INTERNA DO SISTEMA. NÃO ALTERAR.', '#0000#001') ON"
      " CONFLICT (cafl_pkey) DO UPDATE SET cafl_desc = EXCLUDED.cafl_desc, cafl_natu ="
      " EXCLUDED.cafl_natu, cafl_memo = EXCLUDED.cafl_memo, cafl_cfgr_fkey ="
      " EXCLUDED.cafl_cfgr_fkey");
}

}  // namespace finance::banks
