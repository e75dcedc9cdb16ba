// Saved outgoing documents for the tests of their recalculations: a header row of site "001"
// (SP) under the fixture's movement type, item rows with a product, sequence and price, and
// readers of single values and whole columns.
#pragma once

#include <string>
#include <vector>

#include "fiscal/tests/nota_fiscal_fixture.h"

namespace fiscal::test {

class NotaFiscalSavedDocumentTest : public NotaFiscalTest {
 protected:
  // A saved document; the columns given override the defaults.
  void saved_document(const std::string& key, const Columns& columns = {}) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_site, fiou_moty_fkey, fiou_deli_stat,"
        " fiou_deli_coun, fiou_stat) VALUES ($1, '001', $2, 'SP', 'BRASIL', '2')",
        {db::Value(key), db::Value(kMoty)});
    update("Fiscal_Document_Out", "fiou_pkey", key, columns);
  }

  // A saved item of the document; returns its fiot_id.
  long saved_item(const std::string& doc, const std::string& key, const std::string& prod,
                  const std::string& qty, const std::string& unit, const std::string& sequ,
                  const Columns& columns = {}) {
    db::Recordset rs = conn().open(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_qty, fiot_unit_pric, fiot_sequ, fiot_prod_desc) VALUES ($1, $2, $3::text,"
        " $4::numeric, $5::numeric, $6, 'Produto ' || $3::text) RETURNING fiot_id",
        {db::Value(key), db::Value(doc), db::Value(prod), db::Value(qty), db::Value(unit),
         db::Value(sequ)});
    const long id = static_cast<long>(rs.Fields(0).Value().to_long());
    update("Fiscal_Document_Out_Item", "fiot_pkey", key, columns);
    return id;
  }

  // The first column of the first row of a query, as text ("NULL" for a null, "" for no row).
  std::string value(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "NULL" : v.to_text();
  }
  // The first column of every row, as text.
  std::vector<std::string> column(const std::string& sql,
                                  std::initializer_list<db::Value> params = {}) {
    std::vector<std::string> out;
    for (db::Recordset rs = conn().open(sql, params); !rs.EOF_(); rs.MoveNext()) {
      const db::Value v = rs.Fields(0).Value();
      out.push_back(v.is_null() ? "NULL" : v.to_text());
    }
    return out;
  }
  // A column of one item row as text.
  std::string item_column(const std::string& item, const std::string& col) {
    return value("SELECT " + col + "::text FROM Fiscal_Document_Out_Item WHERE fiot_pkey = $1",
                 {db::Value(item)});
  }
  std::string header_column(const std::string& doc, const std::string& col) {
    return value("SELECT " + col + "::text FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
                 {db::Value(doc)});
  }
};

}  // namespace fiscal::test
