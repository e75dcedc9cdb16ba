// The links of a title (sales order, invoice orders, renegotiated parent) and its histories.
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "finance/engine/engine_support.h"
#include "finance/titles/title_store.h"
#include "finance/titles/title_store_support.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance::titles {
namespace {

using namespace store;

std::vector<RelatedTitle> related(std::string_view join_column, std::string_view filter_column,
                                  const std::string& title) {
  std::vector<RelatedTitle> out;
  const std::string sql =
      "SELECT tore_pkey, tore_docu_numb, tore_regi_date, tore_due__date, tore_valu"
      " FROM Account_ToReceive INNER JOIN Account_ToReceive_Renegotiation ON " +
      std::string(join_column) + " = tore_pkey WHERE " + std::string(filter_column) +
      " = $1 ORDER BY tore_pkey";
  for (db::Recordset rs = conn().open(sql, {title}); !rs.EOF_(); rs.MoveNext())
    out.push_back({trimmed(rs.Fields(0).Value()), trimmed(rs.Fields(1).Value()),
                   date_of(rs.Fields(2).Value()), date_of(rs.Fields(3).Value()),
                   engine::money(rs.Fields(4).Value())});
  return out;
}

}  // namespace

std::string find_sales_order(const std::string& number, const std::string& branch) {
  db::Recordset rs =
      branch.empty()
          ? conn().open(
                "SELECT vivi_pkey FROM sell_order WHERE vivi_docu_numb = $1 ORDER BY vivi_pkey"
                " LIMIT 1",
                {number})
          : conn().open(
                "SELECT vivi_pkey FROM sell_order WHERE vivi_docu_numb = $1 AND vivi_site = $2"
                " ORDER BY vivi_pkey LIMIT 1",
                {number, branch});
  return rs.EOF_() ? std::string() : trimmed(rs.Fields(0).Value());
}

void set_title_sales_order(int nature, const std::string& title, const std::string& order) {
  const engine::Nature& n = engine::nature_of(nature);
  conn().execute(engine::sql_for(n, "UPDATE {title} SET {t}_vivi_fkey = $1 WHERE {t}_pkey = $2"),
                 {order, title});
}

std::vector<std::string> invoice_sales_orders(const std::string& invoice) {
  std::vector<std::string> out;
  for (db::Recordset rs = conn().open(
           "SELECT DISTINCT fise_vivi_fkey FROM Fiscal_Document_Out_Sell_Order"
           " WHERE fise_fiou_fkey = $1 AND fise_vivi_fkey IS NOT NULL ORDER BY fise_vivi_fkey",
           {invoice});
       !rs.EOF_(); rs.MoveNext())
    out.push_back(trimmed(rs.Fields(0).Value()));
  return out;
}

std::vector<RelatedTitle> renegotiated_parents(const std::string& title) {
  return related("rere_old__tore_fkey", "rere_new__tore_fkey", title);
}

std::vector<RelatedTitle> renegotiated_children(const std::string& title) {
  return related("rere_new__tore_fkey", "rere_old__tore_fkey", title);
}

std::string receivable_key(const std::string& typed) {
  db::Recordset rs =
      conn().open("SELECT tore_pkey FROM account_toreceive WHERE tore_pkey = $1", {typed});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

void associate_parent(const std::string& title, const std::string& parent,
                      const std::string& source) {
  Marn_Generic::TransactionScope tx(source);
  conn().execute("DELETE FROM Account_ToReceive_Renegotiation WHERE rere_new__tore_fkey = $1",
                 {title});
  conn().execute(
      "INSERT INTO Account_ToReceive_Renegotiation (rere_new__tore_fkey, rere_old__tore_fkey,"
      " rere_regi_date) VALUES ($1, $2, GETDATE())",
      {title, parent});
  tx.commit();
}

std::vector<CnabEntry> cnab_history(const std::string& title) {
  std::vector<CnabEntry> out;
  for (db::Recordset rs = conn().open(
           "SELECT cnfi_pkey, cnfi_date, cnfi_envi, barv_code, barv_desc, cnft_bank_desc,"
           " cnft_value, cnft_payvalue, cnft_payjuros, cnft_paymulta, cnft_tore_bank_code"
           " FROM cnab_file_tore INNER JOIN cnab_file ON cnfi_pkey = cnft_cnfi_fkey"
           " LEFT JOIN bank_returnvalue ON barv_pkey = cnft_barv_fkey"
           " WHERE cnft_tore_fkey = $1 ORDER BY cnfi_date, cnfi_pkey",
           {title});
       !rs.EOF_(); rs.MoveNext()) {
    CnabEntry e;
    e.file = trimmed(rs.Fields(0).Value());
    e.date = date_of(rs.Fields(1).Value());
    const db::Value sent = rs.Fields(2).Value();
    e.sent = !sent.is_null() && sent.to_bool();
    e.return_code = trimmed(rs.Fields(3).Value());
    e.return_description = trimmed(rs.Fields(4).Value());
    e.occurrence = trimmed(rs.Fields(5).Value());
    e.value = money_or_none(rs.Fields(6).Value());
    e.paid = money_or_none(rs.Fields(7).Value());
    e.interest = money_or_none(rs.Fields(8).Value());
    e.fine = money_or_none(rs.Fields(9).Value());
    e.bank_title_code = trimmed(rs.Fields(10).Value());
    out.push_back(std::move(e));
  }
  return out;
}

std::vector<SerasaEntry> serasa_history(const std::string& title) {
  std::vector<SerasaEntry> out;
  for (db::Recordset rs = conn().open(
           "SELECT sefs_pkey, sefs_regi_date, sefs_filename, cuse_desc FROM Serasa_File_Send"
           " INNER JOIN Serasa_File_Send_Itens ON sfit_sefs_fkey = sefs_pkey"
           " LEFT JOIN VOQ_User ON sefs_cuse_fkey = cuse_pkey"
           " WHERE sfit_tore_fkey = $1 ORDER BY sfit_regi_date, sefs_pkey",
           {title});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({trimmed(rs.Fields(0).Value()), date_of(rs.Fields(1).Value()),
                   trimmed(rs.Fields(2).Value()), trimmed(rs.Fields(3).Value())});
  return out;
}

}  // namespace finance::titles
