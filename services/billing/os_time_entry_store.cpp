#include "services/billing/os_time_entry_store.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace services::billing {

namespace {

db::Connection& conn() { return Session().Connection(); }

// The order's products still to withdraw: more launched than the counter handed out.
constexpr const char* kPendingWithdrawal =
    "EXISTS (SELECT 1 FROM OS_Itens i JOIN Product p ON p.prod_pkey = i.osit_prod_fkey"
    " WHERE i.osit_oser_fkey = $1 AND COALESCE(p.prod_service, 0) = 0"
    " AND COALESCE(i.osit_qtde, 0) > COALESCE((SELECT SUM(r.osrt_qtde) FROM OS_Itens_Retirada r"
    " WHERE r.osrt_osit_fkey = i.osit_pkey), 0))";

}  // namespace

std::vector<TimeEntry> time_entries(const std::string& oser_pkey, EntryFilter filter) {
  std::string sql =
      "SELECT e.empl_desc, a.osap_data_inicio, a.osap_data_termino,"
      " COALESCE(a.osap_conferencia, 0), u.cuse_alia, a.osap_memo, a.osap_pkey"
      " FROM OS_Apontamentos a JOIN Employee e ON e.empl_pkey = a.osap_empl_fkey"
      " LEFT JOIN VOQ_User u ON u.cuse_pkey = a.osap_cuse_fkey"
      " WHERE a.osap_oser_fkey = $1 AND a.osap_data_inicio IS NOT NULL";
  if (filter == EntryFilter::Open) sql += " AND a.osap_data_termino IS NULL";
  if (filter == EntryFilter::Concluded) sql += " AND a.osap_data_termino IS NOT NULL";
  db::Recordset rs =
      conn().open(sql + " ORDER BY a.osap_data_inicio, a.osap_ordem", {db::Value(oser_pkey)});
  std::vector<TimeEntry> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    TimeEntry t;
    t.employee = core::trimmed(rs, 0);
    t.start = core::date_of(rs, 1);
    t.end = core::date_of(rs, 2);
    t.checking = core::flag(rs, 3);
    t.user = core::trimmed(rs, 4);
    t.memo = core::trimmed(rs, 5);
    t.osap_pkey = core::trimmed(rs, 6);
    out.push_back(std::move(t));
  }
  return out;
}

EmployeeSearch technician_search(bool checking) {
  return {"Employee inner join Techinical_Production on empl_pkey = tcpr_pkey",
          checking ? "tcpr_os_conferencia = 1" : "tcpr_os_apontamento = 1"};
}

std::string checking_refusal(const std::string& oser_pkey) {
  db::Recordset o = conn().open(
      "SELECT btrim(COALESCE(oser_responsavel_empl_fkey::text, '')),"
      " btrim(COALESCE(oser_tacografo_vivi_plastico_01::text, '')),"
      " btrim(COALESCE(oser_tacografo_vivi_adesivo_01::text, '')),"
      " btrim(COALESCE(oser_tacografo_numero_gru::text, '')) FROM OS WHERE oser_pkey = $1",
      {db::Value(oser_pkey)});
  if (o.EOF_()) return {};
  if (Marn_Generic::GetSetting("ERP_OS_CONF_RESP_OBRIG") == "1" && core::text_of(o, 0).empty())
    return "As configurações atuaus exigem que Ordem de Serviço possua um responsável atribuído a "
           "ela para permitir apontamentos de conferência. [ERP_OS_CONF_RESP_OBRIG]";
  if (vb::UCase(vb::Trim(Session().CustomizationId)) != "PRAVIK") return {};
  db::Recordset items = conn().open(
      "SELECT btrim(p.prod_bar__code::text) FROM OS_Itens i JOIN Product p"
      " ON p.prod_pkey = i.osit_prod_fkey WHERE i.osit_oser_fkey = $1 ORDER BY i.osit_ordem",
      {db::Value(oser_pkey)});
  for (; !items.EOF_(); items.MoveNext()) {
    const std::string code = core::trimmed(items, 0);
    if (code == "890001" && core::text_of(o, 1).empty() && core::text_of(o, 2).empty())
      return "É obrigatória a inclusão de ao menos um selo quando o serviço 890001 foi adicionado.";
    if (code == "890002" && core::text_of(o, 3).empty())
      return "É obrigatório o preenchimento do campo GRU Ensaio quando o serviço 890002 for "
             "adicionado.";
  }
  return {};
}

bool pending_withdrawal(const std::string& oser_pkey) {
  db::Recordset rs =
      conn().open(std::string("SELECT ") + kPendingWithdrawal, {db::Value(oser_pkey)});
  return core::flag(rs, 0);
}

void start_entry(const std::string& oser_pkey, const std::string& empl_pkey,
                 const std::string& memo, bool checking, const std::string& user,
                 const std::string& source) {
  Marn_Generic::TransactionScope tx(source);
  conn().execute("SELECT 1 FROM OS WHERE oser_pkey = $1 FOR UPDATE", {db::Value(oser_pkey)});
  const vb::DateTime now = Marn_Generic::ServerNow(conn());
  conn().execute(
      "INSERT INTO OS_Apontamentos (osap_pkey, osap_oser_fkey, osap_empl_fkey, osap_date,"
      " osap_horas, osap_unitario, osap_memo, osap_data_inicio, osap_data_termino,"
      " osap_conferencia, osap_cuse_fkey) VALUES (NEWID(), $1, $2, $3, 0, 0, $4, $3, NULL, $5,"
      " $6)",
      {db::Value(oser_pkey), db::Value(empl_pkey), db::Value(now), db::Value(memo),
       db::Value(checking ? 1 : 0), db::Value(user)});
  conn().execute(
      "UPDATE OS SET oser_osst_fkey = t.tcpr_osst_fkey FROM Techinical_Production t"
      " WHERE oser_pkey = $1 AND t.tcpr_pkey = $2"
      " AND btrim(COALESCE(t.tcpr_osst_fkey::text, '')) <> ''",
      {db::Value(oser_pkey), db::Value(empl_pkey)});
  tx.commit();
}

std::optional<EntryState> entry_state(const std::string& osap_pkey) {
  db::Recordset rs = conn().open(
      "SELECT osap_data_termino IS NOT NULL, COALESCE(osap_conferencia, 0), osap_memo"
      " FROM OS_Apontamentos WHERE osap_pkey = $1",
      {db::Value(osap_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return EntryState{rs.Fields(0).Value().to_bool(), core::flag(rs, 1), core::trimmed(rs, 2)};
}

Conclusion conclude_entry(const std::string& osap_pkey, const std::string& memo,
                          const std::string& source) {
  Marn_Generic::TransactionScope tx(source);
  db::Recordset entry = conn().open(
      "SELECT a.osap_oser_fkey, a.osap_data_termino IS NOT NULL, COALESCE(a.osap_conferencia, 0)"
      " FROM OS_Apontamentos a JOIN OS o ON o.oser_pkey = a.osap_oser_fkey"
      " WHERE a.osap_pkey = $1 FOR UPDATE",
      {db::Value(osap_pkey)});
  if (entry.EOF_()) {
    tx.rollback();
    return Conclusion::Missing;
  }
  if (entry.Fields(1).Value().to_bool()) {
    tx.rollback();
    return Conclusion::AlreadyConcluded;
  }
  if (core::flag(entry, 2) && pending_withdrawal(core::trimmed(entry, 0))) {
    tx.rollback();
    return Conclusion::PendingWithdrawal;
  }
  // The hours count the minute boundaries between start and end, as the time is shown.
  conn().execute(
      "UPDATE OS_Apontamentos SET osap_memo = $2, osap_data_termino = $3,"
      " osap_horas = CAST(EXTRACT(EPOCH FROM (date_trunc('minute', $3::timestamp) -"
      " date_trunc('minute', osap_data_inicio))) / 60 / 60.0 AS NUMERIC(15,2))"
      " WHERE osap_pkey = $1",
      {db::Value(osap_pkey), db::Value(memo), db::Value(Marn_Generic::ServerNow(conn()))});
  tx.commit();
  return Conclusion::Concluded;
}

}  // namespace services::billing
