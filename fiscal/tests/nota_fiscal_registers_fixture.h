// Register rows for the tests of an outgoing document's ICMS, codes, IPI, PIS and COFINS, on top
// of the outgoing document fixture: a movement type "MT" with the columns a case names (NULLs
// and numbers as such), fiscal histories and their links to products, product columns, and a
// document of the seed site ("001", SP) calculated once.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/tests/nota_fiscal_fixture.h"
#include "platform/db/connection.h"

namespace fiscal::test {

// A column and its value; a null value stands for NULL.
struct Col {
  std::string name;
  db::Value value;
};
inline db::Value null() { return db::Value::null(); }

class NotaFiscalRegistersTest : public NotaFiscalTest {
 protected:
  using ItemPtr = std::shared_ptr<Cls_NotaFiscal_Item>;

  // Inserts a row into `table` with the given columns; the statement names only test columns.
  void insert(const std::string& table, const std::vector<Col>& cols) {
    std::string names, marks;
    std::vector<db::Value> values;
    for (const Col& c : cols) {
      if (!names.empty()) names += ", ", marks += ", ";
      names += c.name;
      marks += "$" + std::to_string(values.size() + 1);
      values.push_back(c.value);
    }
    conn().execute("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", values);
  }

  // A movement type "MT" with the columns given (every other column at its default).
  void movement_type(std::vector<Col> cols) {
    cols.insert(cols.begin(), Col{"moty_pkey", "MT"});
    insert("Moviment_Type", cols);
  }

  // A fiscal history; returns its id.
  long history(const std::vector<Col>& cols) {
    std::string names = "hifs_nome", marks = "'H'";
    std::vector<db::Value> values;
    for (const Col& c : cols) {
      names += ", " + c.name;
      values.push_back(c.value);
      marks += ", $" + std::to_string(values.size());
    }
    db::Recordset rs = conn().open(
        "INSERT INTO Historicos_Fiscais (" + names + ") VALUES (" + marks + ") RETURNING hifs_id",
        values);
    return static_cast<long>(rs.Fields(0).Value().to_long());
  }

  // Links a history to a product for a use and, optionally, one movement type.
  void link(const std::string& prod, long hifs_id, const std::string& uso,
            const std::string& moty = "") {
    conn().execute(
        "INSERT INTO Product_Historicos_Fiscais (prhi_prod_fkey, prhi_hifs_id, prhi_uso,"
        " prhi_moty_fkey) VALUES ($1, $2, $3, $4)",
        {db::Value(prod), db::Value(hifs_id), db::Value(uso),
         moty.empty() ? null() : db::Value(moty)});
  }

  void product_columns(const std::string& prod, const std::vector<Col>& cols) {
    for (const Col& c : cols)
      conn().execute("UPDATE Product SET " + c.name + " = $2 WHERE prod_pkey = $1",
                     {db::Value(prod), c.value});
  }

  // The document's items, one per product, 1 x 100.00.
  ItemPtr add_item(const std::string& prod) {
    auto i = std::make_shared<Cls_NotaFiscal_Item>(doc.Item_Document());
    i->Prod_Pkey(prod);
    i->Quantidade(money("1"));
    i->Unitario(100);
    doc.Add_Item(i);
    return i;
  }

  struct Run {
    bool reajustar_icms = true;
    bool nao_contribuinte = false;
    bool reajustar_pis_cofins = true;
  };
  void calculate(const std::string& destination, Run run) {
    doc.Moty_Pkey("MT");
    doc.Estado_Destino(destination);
    doc.CalculateBuffer(run.reajustar_icms, run.nao_contribuinte, "", vb::Currency(),
                        run.reajustar_pis_cofins, "001");
  }
  void calculate(const std::string& destination) { calculate(destination, Run{}); }

  Cls_NotaFiscal doc;
};

}  // namespace fiscal::test
