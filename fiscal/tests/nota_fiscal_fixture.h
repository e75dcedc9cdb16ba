// The fixture of the outgoing document tests: on top of the item tax fixture (products, rates,
// settings), the rows a calculation reads (a site, a customer, a movement type with its
// switches, fiscal histories and exceptions) and a helper that builds a document with items.
// Site "001" (SP) exists in every database; movement type "01VEND" is a sale that calculates
// nothing until a test switches its columns on.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/invoice_model/nota_fiscal_memo.h"
#include "fiscal/tests/item_tax_fixture.h"

namespace fiscal::test {

// Column name and value of a row being written; the value goes as a parameter.
using Columns = std::vector<std::pair<std::string, std::string>>;

struct Line {
  std::string prod;
  std::string qty = "1";
  double unit = 100;
  std::string origin = "0";  // Situacao_Tributaria_A
};

class NotaFiscalTest : public ItemTaxTest {
 protected:
  static constexpr const char* kMoty = "01VEND";

  void SetUp() override {
    ItemTaxTest::SetUp();
    movement_type(kMoty, {{"moty_venda", "1"}});
  }

  // Sets columns of a row found by its key column; column names come from the test only.
  void update(const std::string& table, const std::string& key_column, const std::string& key,
              const Columns& columns) {
    for (const auto& [column, value] : columns)
      conn().execute("UPDATE " + table + " SET " + column + " = $2 WHERE " + key_column + " = $1",
                     {db::Value(key), value == "NULL" ? db::Value::null() : db::Value(value)});
  }

  void site(const std::string& code, const std::string& uf, const std::string& city = "",
            const Columns& columns = {}) {
    conn().execute(
        "INSERT INTO Site (site_pkey, site_ente, site_site, site_code, site_stat, site_city)"
        " VALUES ('01' || $1::text, '01', $1::text, $1::text, $2, $3)"
        " ON CONFLICT (site_pkey) DO UPDATE SET site_stat = $2, site_city = $3",
        {db::Value(code), db::Value(uf), db::Value(city)});
    update("Site", "site_code", code, columns);
  }

  // A customer of key `key` (eight characters for the service withholdings).
  void customer(const std::string& key, const Columns& columns = {}) {
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_desc) VALUES ($1::text, 'Cliente ' || $1::text)",
        {db::Value(key)});
    update("Customer", "cust_pkey", key, columns);
  }

  void movement_type(const std::string& key, const Columns& columns = {}) {
    conn().execute("INSERT INTO Moviment_Type (moty_pkey) VALUES ($1) ON CONFLICT DO NOTHING",
                   {db::Value(key)});
    update("Moviment_Type", "moty_pkey", key, columns);
  }

  // A fiscal history with its memo text; returns its hifs_id.
  int history(const std::string& desc, const Columns& columns = {}) {
    db::Recordset rs = conn().open(
        "INSERT INTO Historicos_Fiscais (hifs_nome, hifs_desc) VALUES ($1::text, $1::text)"
        " RETURNING hifs_id",
        {db::Value(desc)});
    const int id = static_cast<int>(rs.Fields(0).Value().to_long());
    update("Historicos_Fiscais", "hifs_id", std::to_string(id), columns);
    return id;
  }

  // An exception of the movement type; conditions "I" (either) unless given.
  void exception(int hifs_id, const std::string& uf, const Columns& columns = {},
                 const std::string& moty = kMoty) {
    db::Recordset rs = conn().open(
        "INSERT INTO Moviment_Type_Exception (mtex_moty_fkey, mtex_hifs_id, mtex_uf, mtex_sn,"
        " mtex_cf, mtex_pf) VALUES ($1, $2::integer, $3, 'I', 'I', 'I') RETURNING mtex_pkey",
        {db::Value(moty), db::Value(hifs_id), db::Value(uf)});
    update("Moviment_Type_Exception", "mtex_pkey", rs.Fields(0).Value().to_text(), columns);
  }

  // A product (item tax fixture) with further columns (prod_fabricado, prod_perc_iva, ...).
  void product_with(const std::string& key, const std::string& ncm, const Columns& columns = {},
                    bool service = false) {
    product(key, service, ncm);
    update("Product", "prod_pkey", key, columns);
  }

  using ItemTaxTest::document;  // an item tax document of its own
  // A new document of the movement type into `uf`, one item per line, its items kept in
  // `items` in the same order.
  std::unique_ptr<Cls_NotaFiscal> document(const std::vector<Line>& lines,
                                           const std::string& uf = "SP",
                                           const std::string& moty = kMoty) {
    auto doc = std::make_unique<Cls_NotaFiscal>();
    doc->Moty_Pkey(moty);
    doc->Estado_Destino(uf);
    doc->Pais_Destino("Brasil");
    items.clear();
    for (const Line& line : lines) {
      auto item = std::make_shared<Cls_NotaFiscal_Item>(doc->Item_Document());
      item->Prod_Pkey(line.prod);
      item->Quantidade(money(line.qty));
      item->Unitario(line.unit);
      item->Situacao_Tributaria_A(line.origin);
      doc->Add_Item(item);
      items.push_back(item);
    }
    return doc;
  }

  // The usual call of a sales screen: readjust both, the site and customer given.
  static void calculate(Cls_NotaFiscal& doc, const std::string& filial = "001",
                        const std::string& cust = "", bool nao_contribuinte = false,
                        vb::Currency month = {}) {
    doc.CalculateBuffer(true, nao_contribuinte, cust, month, true, filial);
  }

  std::vector<std::shared_ptr<Cls_NotaFiscal_Item>> items;
};

}  // namespace fiscal::test
