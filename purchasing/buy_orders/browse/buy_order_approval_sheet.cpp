/*
 * Rebuilds one order's rows in two report tables: one row per item in Report_Buy_Order_Approver_B
 * and up to six past purchases per item in Report_Buy_Order_Approver_A. rebuild locks the order,
 * clears its rows and walks its items, extending each item's insert step by step: stock first,
 * then the sales order if one is found, then its production order. read_sell_item serves the
 * lookups both here and in a branch's database, which branch_database picks by customer. Column
 * list, placeholders and values grow side by side and must keep the same order.
 */
#include "purchasing/buy_orders/browse/buy_order_approval_sheet.h"

#include <memory>
#include <optional>

#include "core/data/marn_generic_transaction.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/strings.h"
#include "purchasing/buy_orders/Cls_Buy_Order.h"

namespace purchasing::buy_orders::approval_sheet {

namespace {

using db::Value;

// Fields are read by position: 0 to 3 go into the named texts of SellItem and 4 to 12 into its
// columns, so moving a column here breaks both. Quantities and prices are cut, not rounded, to two
// decimals: 10.129 becomes 10.12. The left join keeps an order without payment terms.
constexpr const char* kSellItem =
    "SELECT seli_pkey, vivi_cust_fkey, btrim(COALESCE(seli_cust_invo, '')),"
    " COALESCE(seli_num_item_pc, ''), btrim(vivi_docu_numb), date_trunc('minute',"
    " vivi_regi_date), btrim(COALESCE(cust_alia, '')), date_trunc('minute', seli_deli_date),"
    " trunc(COALESCE(seli_qty, 0), 2), trunc(COALESCE(seli_perc_ipi, 0), 2),"
    " trunc(COALESCE(seli_unit_pric, 0), 2), trunc(COALESCE(vivi_valu, 0), 2),"
    " btrim(COALESCE(tall_desc, '')) FROM Sell_Order_Iten INNER JOIN Sell_Order ON"
    " seli_vivi_fkey = vivi_pkey INNER JOIN Customer ON vivi_cust_fkey = cust_pkey LEFT JOIN"
    " Installmenting ON vivi_tall_fkey = tall_pkey WHERE ";

// The sales order columns of the sheet's row, in the order of its insert.
struct SellItem {
  // The key finds the production order; the customer decides the branch, and the other two give
  // the order number and line looked up there.
  std::string key, customer, customer_order, customer_item;
  std::vector<Value> columns;  // number, date, customer, delivery, qty, ipi, price, value, terms
};

// The condition is pasted into the statement, so it must be fixed text with placeholders, the
// values coming in `params`. When several items match, as with a document number alone, the one
// with the lowest seli_orde is taken.
std::optional<SellItem> read_sell_item(db::Connection& conn, const std::string& where,
                                       std::initializer_list<Value> params) {
  db::Recordset rs =
      conn.open(std::string(kSellItem) + where + " ORDER BY seli_orde, seli_pkey LIMIT 1", params);
  if (rs.EOF_()) return std::nullopt;
  SellItem s;
  s.key = rs.Fields(0).Value().text_or_empty();
  // branch_database compares the key for equality, so padding blanks left on it would make the
  // branch lookup miss.
  s.customer = vb::Trim(rs.Fields(1).Value().text_or_empty());
  s.customer_order = rs.Fields(2).Value().text_or_empty();
  s.customer_item = rs.Fields(3).Value().text_or_empty();
  for (int i = 4; i <= 12; ++i) s.columns.push_back(rs.Fields(i).Value());
  return s;
}

// Copies the product's three latest inbound items. IS DISTINCT FROM keeps documents without a
// supplier among the others, where a plain <> would drop them, and NULLS LAST stops undated
// documents from ranking as the newest.
void insert_purchases(db::Connection& conn, const std::string& order, const std::string& item,
                      const std::string& product, const std::string& supplier, bool same) {
  conn.execute(
      std::string("INSERT INTO Report_Buy_Order_Approver_A (rpba_dist_fkey, rpba_fiit_fkey,"
                  " rpba_buoi_fkey, rpba_buyo_fkey) SELECT fiin_dist_fkey, fiit_pkey, $1, $2 FROM"
                  " (SELECT fiin_dist_fkey, fiit_pkey FROM Fiscal_Document_In_Item INNER JOIN"
                  " Fiscal_Document_In ON fiit_fiin_fkey = fiin_pkey WHERE fiit_prod_fkey = $3"
                  " AND ") +
          (same ? "fiin_dist_fkey = $4" : "fiin_dist_fkey IS DISTINCT FROM $4") +
          " ORDER BY fiin_in___date DESC NULLS LAST, fiit_pkey LIMIT 3) latest",
      {Value(item), Value(order), Value(product), Value(supplier)});
}

}  // namespace

std::string branch_database(const std::string& customer_key) {
  if (customer_key == "01001255") return "VADUVORA";
  if (customer_key == "01001801") return "VIDUDA";
  if (customer_key == "01005494") return "ZAZURIZ";
  return {};
}

void rebuild(db::Connection& conn, const std::string& order_key,
             const std::string& database_upper) {
  Marn_Generic::TransactionScope tx(conn,
                                    "frmProduct_Request_Maintenance.Gerar_Relatorio_Aprovadores()");
  // The lock has to come before the deletes; taken later, two rebuilds could both clear the tables
  // and then both insert.
  db::Recordset head = conn.open(
      "SELECT COALESCE(buyo_dist_fkey, '') FROM Buy_Order WHERE buyo_pkey = $1 FOR UPDATE",
      {Value(order_key)});
  const std::string supplier = head.EOF_() ? std::string() : head.Fields(0).Value().text_or_empty();
  conn.execute("DELETE FROM Report_Buy_Order_Approver_A WHERE rpba_buyo_fkey = $1",
               {Value(order_key)});
  conn.execute("DELETE FROM Report_Buy_Order_Approver_B WHERE rpbb_buyo_fkey = $1",
               {Value(order_key)});
  struct Item {
    std::string key, product, sell_item, sell_code;
  };
  std::vector<Item> items;
  for (db::Recordset rs = conn.open(
           "SELECT buoi_pkey, COALESCE(buoi_prod_fkey, ''), btrim(COALESCE(buoi_seli_fkey, '')),"
           " btrim(COALESCE(buoi_sell_code, '')) FROM Buy_Order_Iten WHERE buoi_buyo_fkey = $1"
           " ORDER BY buoi_sequ, buoi_pkey",
           {Value(order_key)});
       !rs.EOF_(); rs.MoveNext())
    items.push_back({rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().text_or_empty(),
                     rs.Fields(2).Value().text_or_empty(), rs.Fields(3).Value().text_or_empty()});
  Cls_Buy_Order orders;
  for (const Item& it : items) {
    // A sum without grouping returns one row even for a product with no stock, so the fields are
    // read without an EOF check and COALESCE makes them 0.
    db::Recordset stock = conn.open(
        "SELECT COALESCE(SUM(stoc_lock_qty), 0), COALESCE(SUM(stoc_actu_qty), 0) FROM Stock WHERE"
        " stoc_prod_fkey = $1",
        {Value(it.product)});
    std::vector<Value> row{Value(it.key), Value(order_key), stock.Fields(0).Value(),
                           stock.Fields(1).Value(),
                           Value(orders.Get_Saldo_Encomendado(it.product).to_string())};
    std::optional<SellItem> sell;
    // The direct link to a sales item wins; the document number is tried only without one, and
    // then yields the first item of that order.
    if (!it.sell_item.empty())
      sell = read_sell_item(conn, "seli_pkey = $1", {Value(it.sell_item)});
    else if (!it.sell_code.empty())
      sell = read_sell_item(conn, "vivi_docu_numb = $1",
                            {Value(Voq_Proc::ZeroFill(it.sell_code, 10))});
    std::string local;
    bool local_order = true;
    // The customer's order number is here the number of the branch's own sales order, which
    // replaces the local one on the sheet. If the branch has no match, the local order stays.
    if (sell && database_upper == "SOLDRAN" && !sell->customer_order.empty()) {
      if (const std::string branch = branch_database(sell->customer); !branch.empty()) {
        db::ConnectionParams params = conn.params();
        params.database = branch;
        db::Connection other(params);
        // An item text such as "IT 2" gives 2 and selects that line of the order; without digits
        // the order's first item is taken.
        const std::string digits = Marn_Generic::OnlyDigits(Value(sell->customer_item));
        const std::string number = Voq_Proc::ZeroFill(sell->customer_order, 10);
        std::optional<SellItem> there =
            digits.empty() ? read_sell_item(other, "vivi_docu_numb = $1", {Value(number)})
                           : read_sell_item(other, "vivi_docu_numb = $1 AND seli_orde = $2::int",
                                            {Value(number), Value(digits)});
        if (there) {
          sell = there;
          local = "FILIAL " + branch;
          // The key now comes from the branch's database and could match an unrelated item here,
          // so the production order lookup is skipped.
          local_order = false;
        }
      }
    }
    std::string sql =
        "INSERT INTO Report_Buy_Order_Approver_B (rpbb_buoi_fkey, rpbb_buyo_fkey,"
        " rpbb_saldo_empenhado, rpbb_saldo_disponivel, rpbb_saldo_encomendado";
    std::string values =
        "$1, $2, trunc($3::numeric, 3), trunc($4::numeric, 3), trunc($5::numeric, 3)";
    if (sell) {
      sql +=
          ", rpbb_vivi_local_pedido, rpbb_vivi_docu_numb, rpbb_vivi_regi_date, rpbb_vivi_cust_alia,"
          " rpbb_seli_deli_date, rpbb_seli_qty, rpbb_seli_perc_ipi, rpbb_seli_unit_pric,"
          " rpbb_vivi_valu, rpbb_vivi_tall_desc";
      // The place and the nine sales columns fill $6 to $15, and a production order found below
      // adds $16 to $19. Without a sales order the insert keeps its first five columns.
      values += ", $6, $7, $8::timestamp, $9, $10::timestamp, $11, $12, $13, $14, $15";
      row.emplace_back(local);
      for (const Value& v : sell->columns) row.push_back(v);
      if (local_order) {
        db::Recordset pror = conn.open(
            "SELECT btrim(pror_pkey), btrim(pror_docu_numb), btrim(prod_bar__code),"
            " btrim(prod_desc) FROM Production_Order_Dependency INNER JOIN Production_Order ON"
            " podp_pror_fkey = pror_pkey INNER JOIN Product ON pror_prod_fkey = prod_pkey WHERE"
            " podp_seli_fkey = $1 ORDER BY pror_pkey LIMIT 1",
            {Value(sell->key)});
        if (!pror.EOF_()) {
          sql +=
              ", rpbb_pror_fkey, rpbb_pror_docu_numb, rpbb_pror_prod_bar__code,"
              " rpbb_pror_prod_desc";
          values += ", $16, $17, $18, $19";
          for (int i = 0; i < 4; ++i) row.push_back(pror.Fields(i).Value());
        }
      }
    }
    conn.execute(sql + ") VALUES (" + values + ")", row);
    insert_purchases(conn, order_key, it.key, it.product, supplier, true);
    insert_purchases(conn, order_key, it.key, it.product, supplier, false);
  }
  tx.commit();
}

}  // namespace purchasing::buy_orders::approval_sheet
