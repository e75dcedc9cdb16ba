#include "invoicing/run/Cls_Buyer_Account.h"

#include <fmt/format.h>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/error.h"
#include "stock/posting/Cls_Stock.h"

namespace invoicing {

bool Cls_Buyer_Account::Add_Item(const Cls_Buyer_Account_Iten& item) {
  items_.push_back(item);
  return true;
}

bool Cls_Buyer_Account::Add_ToReceive(const Cls_Buyer_Account_ToReceive& installment) {
  installments_.push_back(installment);
  return true;
}

bool Cls_Buyer_Account::Save(std::string& sRET_Buac_Pkey) {
  if (items_.empty()) {
    throw vb::RuntimeError(-1, "Nenhum produto para o vale foi especificado",
                           "Cls_Buyer_Account.Save()");
  }
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("Cls_Buyer_Account.Save()");
  const std::string branch = Session().BranchCode;
  const std::int64_t code = core::next_number(conn, {.table = "Buyer_Account",
                                                     .column = "buac_code",
                                                     .condition = "buac_site = $1",
                                                     .params = {db::Value(branch)},
                                                     .kind = core::NumberColumn::DigitText,
                                                     .lock_name = "buyer_account_" + branch});
  const std::string key = conn.open("SELECT NEWID()").Fields(0).Value().text_or_empty();
  auto key_or_null = [](const std::string& v) {
    return v.empty() ? db::Value::null() : db::Value(v);
  };
  conn.execute(
      "INSERT INTO Buyer_Account (buac_pkey, buac_code, buac_site, buac_regi_date,"
      " buac_buye_name, buac_cust_fkey, buac_memo, buac_moty_fkey, buac_sell_fkey,"
      " buac_tall_fkey, buac_seri, buac_cuse_fkey) VALUES ($1, $2, $3, GETDATE(), $4, $5, $6,"
      " $7, $8, $9, $10, $11)",
      {db::Value(key), db::Value(Voq_Proc::ZeroFill(std::to_string(code), 10)), db::Value(branch),
       db::Value(Buac_Buye_Name), key_or_null(buac_cust_fkey), db::Value(Buac_Memo),
       key_or_null(Buac_Moty_Fkey), key_or_null(buac_sell_fkey), key_or_null(Buac_Tall_Fkey),
       key_or_null(Buac_Seri), key_or_null(Session().UserKey)});
  stock::Cls_Stock stock;
  const vb::DateTime now = Marn_Generic::GetServerDate();
  // The posting locks of every item first, in key order (see lock_postings).
  std::vector<stock::ProductWarehouse> pairs;
  for (const Cls_Buyer_Account_Iten& item : items_)
    pairs.push_back({item.Buai_Prod_Fkey, item.Buai_Almx_Fkey});
  stock::lock_postings(pairs);
  for (const Cls_Buyer_Account_Iten& item : items_) {
    const std::string item_key = conn.open("SELECT NEWID()").Fields(0).Value().text_or_empty();
    conn.execute(
        "INSERT INTO Buyer_Account_Iten (buai_pkey, buai_buac_fkey, buai_prod_fkey,"
        " buai_prod_bar__code, buai_prod_desc, buai_prod_unit, buai_qty, buai_unit_pric,"
        " buai_disc_perc_embutido, buai_almx_fkey, buai_seli_fkey) SELECT $1, $2, $3,"
        " p.prod_bar__code, p.prod_desc, p.prod_unit, $4, $5, $6, $7, $8 FROM (SELECT 1) one"
        " LEFT JOIN Product p ON p.prod_pkey = $3",
        {db::Value(item_key), db::Value(key), db::Value(item.Buai_Prod_Fkey),
         db::Value(item.Buai_Qty), db::Value(item.Buai_Unit_Pric),
         db::Value(item.Buai_Disc_Perc_Embutido), key_or_null(item.Buai_Almx_Fkey),
         key_or_null(item.Seli_Pkey)});
    conn.execute(
        "INSERT INTO Buyer_Account_Sell_Order (buse_buac_fkey, buse_buai_fkey, buse_vivi_fkey,"
        " buse_seli_fkey) VALUES ($1, $2, $3, $4)",
        {db::Value(key), db::Value(item_key), db::Value(item.Vivi_Pkey),
         db::Value(item.Seli_Pkey)});
    stock::StockMovement m;
    m.dData_Movimento = now;
    m.sMovimentType = Buac_Moty_Fkey;
    m.sProd_Pkey = item.Buai_Prod_Fkey;
    m.sSeli_Pkey = item.LOCK_Seli_Pkey;
    m.sBuac_Pkey = key;
    m.dQtdeRef = item.Buai_Qty;
    m.sAlmx_Pkey = item.Buai_Almx_Fkey;
    if (!stock.Make_Moviment_New(m)) {
      throw std::runtime_error(fmt::format(
          "Não foi possível movimentar o estoque do produto {} do vale.", item.Buai_Prod_Fkey));
    }
  }
  for (const Cls_Buyer_Account_ToReceive& i : installments_) {
    conn.execute(
        "INSERT INTO Buyer_Account_ToReceive (buto_pkey, buto_buac_fkey, buto_days, buto_perc)"
        " VALUES (NEWID(), $1, $2, $3)",
        {db::Value(key), db::Value(i.Buto_Days), db::Value(i.Buto_Perc)});
  }
  tx.commit();
  sRET_Buac_Pkey = key;
  return true;
}

}  // namespace invoicing
