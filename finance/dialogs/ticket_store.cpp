#include "finance/dialogs/ticket_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance::dialogs {
namespace {

constexpr const char* kKey = "NUMERO_RECIBO_CARTEIRA";

db::Connection& conn() { return Session().Connection(); }

std::string stored(db::Connection& c) {
  db::Recordset rs = c.open(
      "SELECT btrim(sett_valu) FROM VOQ_Setting WHERE sett_pkey = $1 AND"
      " (sett_site IS NULL OR btrim(sett_site) = '') ORDER BY sett_valu DESC LIMIT 1",
      {kKey});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

}  // namespace

std::string take_receipt_number() {
  Marn_Generic::TransactionScope tx(conn(), "frmAccount_Ticket.cmdImprimir_Click()");
  core::lock_numbering(conn(), kKey);
  const std::string current = stored(conn());
  const vb::Currency number = engine::cut(vb::Currency::parse(current).value_or(vb::Currency()), 0);
  const std::string next = Voq_Proc::ZeroFill(std::to_string(number.raw() / 10000 + 1), 10);
  conn().execute("UPDATE VOQ_Setting SET sett_valu = $2 WHERE sett_pkey = $1", {kKey, next});
  tx.commit();
  return next;
}

std::string current_receipt_number() { return stored(conn()); }

std::string receivable_site(const std::string& tore_pkey) {
  db::Recordset rs =
      conn().open("SELECT tore_site FROM Account_ToReceive WHERE tore_pkey = $1", {tore_pkey});
  return Session().CompanyCode + (rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty());
}

void set_receipt_site(const std::string& site_key) {
  conn().execute("UPDATE Recibo_Aux SET site = $1", {site_key});
}

}  // namespace finance::dialogs
