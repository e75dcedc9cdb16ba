/*
 * Builds the dates of a repeating series and writes the events that follow from them. A model is
 * an event row without a start date; generation copies its fields into a new event for each date
 * and customer given. The dates are passed in by the caller, so the series can be computed
 * separately from the writing. All events of one generation share a single transaction.
 */
#include "crm/recurring/recurring_events.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "crm/events/Cls_CRM.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace crm {

namespace {

// Drops the time of day, so that a limit later on the same day as a step still includes that step.
vb::DateTime day_of(vb::DateTime d) {
  return vb::DateSerial(vb::Year(d), vb::Month(d), vb::Day(d));
}

}  // namespace

std::vector<vb::DateTime> series_dates(const SeriesRequest& r) {
  std::vector<vb::DateTime> out;
  if (r.periodicity == Periodicity::None) return out;
  // With a step of zero or less the date would never pass the limit and the loop below would not
  // end.
  if (r.periodicity == Periodicity::EveryNDays && r.days <= 0) return out;
  const vb::DateTime first = day_of(r.first), limit = day_of(r.limit);
  vb::DateTime d = first;
  // Each date is the first one plus n steps, not the previous one plus a step. Monthly from 31
  // January this gives 28 February and then 31 March; stepping from February would stay on the
  // 28th.
  for (int n = 1; d <= limit; ++n) {
    // The weekend move works on a copy, so it shifts neither the later steps nor the limit test. A
    // Saturday that is the limit itself can thus yield the Monday after it.
    vb::DateTime moved = d;
    if (r.saturday_to_monday && vb::Weekday(moved) == vb::vbSaturday)
      moved = vb::DateAdd("d", 2, moved);
    if (r.sunday_to_monday && vb::Weekday(moved) == vb::vbSunday)
      moved = vb::DateAdd("d", 1, moved);
    out.push_back(moved);
    switch (r.periodicity) {
      case Periodicity::Weekly:
        d = vb::DateAdd("d", 7.0 * n, first);
        break;
      case Periodicity::Fortnightly:
        // A fortnight here is 15 days, so the weekday advances by one at each step.
        d = vb::DateAdd("d", 15.0 * n, first);
        break;
      case Periodicity::Monthly:
        d = vb::DateAdd("m", n, first);
        break;
      case Periodicity::EveryNDays:
        d = vb::DateAdd("d", static_cast<double>(r.days) * n, first);
        break;
      case Periodicity::None:
        return out;
    }
  }
  return out;
}

std::vector<RecurringModel> RecurringStore::models() const {
  db::Recordset rs = Session().Connection().open(
      "SELECT f.crmf_pkey, btrim(COALESCE(f.crmf_assunto, '')), btrim(COALESCE(c.crmc_desc, '')),"
      " btrim(COALESCE(e.empl_alia, e.empl_desc, '')) FROM CRM_Follow_Up f LEFT JOIN Employee e ON"
      " e.empl_pkey = f.crmf_para_empl_fkey LEFT JOIN CRM_Categorias c ON c.crmc_pkey ="
      " f.crmf_crmc_fkey WHERE f.crmf_data_inicio IS NULL ORDER BY f.crmf_assunto, f.crmf_pkey");
  std::vector<RecurringModel> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back(
        {core::trimmed(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2), core::text_of(rs, 3)});
  return out;
}

std::string RecurringStore::owner_of(const std::string& model_key) const {
  db::Recordset rs = Session().Connection().open(
      "SELECT btrim(COALESCE(crmf_owner_cuse_fkey, '')) FROM CRM_Follow_Up WHERE crmf_pkey = $1",
      {db::Value(model_key)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

long RecurringStore::generate(const std::vector<std::string>& model_keys,
                              const std::vector<vb::DateTime>& dates,
                              const std::vector<std::string>& customers) const {
  db::Connection& conn = Session().Connection();
  long written = 0;
  Marn_Generic::TransactionScope tx("frmCRM_Recorrente.Gerar_Evento()");
  for (const std::string& key : model_keys) {
    db::Recordset m = conn.open(
        "SELECT crmf_assunto, crmf_local, crmf_prioridade, crmf_particular, crmf_pessoal,"
        " crmf_memo, crmf_crmc_fkey, crmf_concluido, crmf_gera_ocupacao, crmf_para_empl_fkey"
        " FROM CRM_Follow_Up WHERE crmf_pkey = $1",
        {db::Value(key)});
    // A model deleted since it was listed is skipped without stopping the others.
    if (m.EOF_()) continue;
    const std::string priority = vb::UCase(core::trimmed(m, "crmf_prioridade"));
    for (const vb::DateTime& d : dates) {
      for (const std::string& customer : customers) {
        Cls_CRM b;
        b.Crmf_Cust_Fkey = customer;
        // Start and end are the same moment, so the generated event has no duration.
        b.crmf_data_inicio = d;
        b.crmf_data_termino = d;
        b.Crmf_Assunto = core::trimmed(m, "crmf_assunto");
        b.Crmf_Local = core::trimmed(m, "crmf_local");
        // The row holds the priority as a letter while the builder takes a number: "A" gives 1,
        // "B" gives 2 and anything else 0.
        b.Crmf_Prioridade = priority == "A" ? 1 : priority == "B" ? 2 : 0;
        b.Crmf_Particular = core::flag(m, "crmf_particular");
        b.Crmf_Pessoal = core::flag(m, "crmf_pessoal");
        b.Crmf_Concluido = core::flag(m, "crmf_concluido");
        b.Crmf_Gera_Ocupacao = core::flag(m, "crmf_gera_ocupacao");
        b.Crmf_Memo = core::trimmed(m, "crmf_memo");
        b.Crmf_Crmc_Fkey = core::trimmed(m, "crmf_crmc_fkey");
        b.Crmf_Para_Empl_Fkey = core::trimmed(m, "crmf_para_empl_fkey");
        // An empty key from AddEvent leaves the event out of the count, but the run goes on.
        if (!b.AddEvent("", "").empty()) ++written;
      }
    }
  }
  tx.commit();
  return written;
}

}  // namespace crm
