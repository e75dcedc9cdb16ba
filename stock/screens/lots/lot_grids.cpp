/*
 * Fills a report grid with a lot's stock, either as balances per warehouse or as a list of
 * movements. Both loaders build a parameterised query, adding conditions only for the keys that
 * are given, then bind the result, which rebuilds the columns and rows. Column widths and display
 * captions are set next, and footer totals come last. Columns are addressed by their position in
 * the SELECT list, so the query and the layout code must change together.
 */
#include "stock/screens/lots/lot_grids.h"

#include <vector>

#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/vb/format.h"

namespace stock {

namespace {

// Rows show two to four decimals and footers two to six, so 0.12345 is cut to four places in a row
// but can appear in full in a total.
constexpr const char* kQuantity = "#,###,##0.00##";
constexpr const char* kTotal = "#,###,##0.00####";

// Replaces the grid's columns and records with the result set's.
void bind(ui::ReportControl& grid, db::Recordset& rs) {
  grid.Records().DeleteAll();
  grid.FooterRecords().DeleteAll();
  grid.Columns().DeleteAll();
  // The headings are the query's column aliases; the width of 100 is provisional until layout sets
  // the real one.
  for (int i = 0; i < rs.field_count(); ++i) grid.Columns().Add(i, rs.Fields(i).Name(), 100);
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = grid.Records().Add();
    for (int i = 0; i < rs.field_count(); ++i) record.AddItem(rs.Fields(i).Value());
  }
}

// An alignment of -1 leaves the column's alignment as it is, and a column that isn't in the grid
// is skipped.
void layout(ui::ReportControl& grid, int column, int width, int alignment = -1) {
  ui::ReportColumn* c = grid.Columns().Find(column);
  if (c == nullptr) return;
  c->SetWidth(width);
  if (alignment >= 0) {
    c->SetAlignment(alignment);
    c->SetHeaderAlignment(alignment);
  }
}

// Sets only the caption, leaving the stored value numeric or a date; a null value or a column
// beyond the record's items is left alone.
void show(ui::ReportRecord& record, int column, const char* format) {
  if (column >= record.ItemCount()) return;
  ui::ReportRecordItem& item = record.Item(column);
  if (!item.Value().is_null()) item.SetCaption(vb::Format(item.Value(), format));
}

void totals(ui::ReportControl& grid, std::initializer_list<short> columns) {
  grid.Populate();
  Cls_CodeJock footer;
  for (short c : columns) footer.AddSubtotal(c, kTotal, "");
  footer.DoSubtotal(grid);
}

}  // namespace

void Load_Lotes_Local(ui::ReportControl& objReport, const std::string& sProd_Pkey,
                      const std::string& sLote, const std::string& sAlmx_Pkey) {
  std::vector<db::Value> params{db::Value(sProd_Pkey), db::Value(sLote)};
  // Type 'E' rows add and all others subtract, so 10 in and 4 out give 6. Grouping is by warehouse
  // key, hence max() to pick up the description. HAVING repeats the sum because standard SQL
  // doesn't accept the alias there, and it drops warehouses whose balance is zero or negative.
  std::string sql =
      "SELECT max(a.almx_desc) AS \"Almoxarifado\","
      " SUM(CASE WHEN l.klot_tipo = 'E' THEN l.klot_qtde ELSE -l.klot_qtde END) AS \"Saldo\""
      " FROM Kardex_Lote l INNER JOIN Kardex k ON k.kard_pkey = l.klot_kard_fkey"
      " INNER JOIN Almoxarifados a ON a.almx_pkey = k.kard_almx_fkey"
      " WHERE l.klot_prod_fkey = $1 AND l.klot_lote_numero_fkey = $2";
  if (!sAlmx_Pkey.empty()) {
    params.emplace_back(sAlmx_Pkey);
    sql += " AND k.kard_almx_fkey = $3";
  }
  sql +=
      " GROUP BY k.kard_almx_fkey"
      " HAVING SUM(CASE WHEN l.klot_tipo = 'E' THEN l.klot_qtde ELSE -l.klot_qtde END) > 0"
      " ORDER BY 1";
  db::Recordset rs = Session().Connection().open(sql, params);
  bind(objReport, rs);
  layout(objReport, 0, 70);
  layout(objReport, 1, 30, ui::vbRightJustify);
  for (int r = 0; r < objReport.Records().Count(); ++r)
    show(objReport.Records().Record(r), 1, kQuantity);
  totals(objReport, {1});
}

void Load_Lotes_Det(ui::ReportControl& objReport, const std::string& sProd_Pkey,
                    const std::string& sLote, const std::string& sAlmx_Pkey,
                    const std::string& sKlot_Fiit_Fkey, const std::string& sKlot_Prom_Fkey) {
  // The lot is $1 and the product $2 here, the reverse of Load_Lotes_Local.
  std::vector<db::Value> params{db::Value(sLote), db::Value(sProd_Pkey)};
  // The first matching CASE branch names the document, so a row with both an outgoing and an
  // inbound key shows as 'Nota Emitida'. For the keys compared with the repeated-ones value, null
  // and that value both count as no link. The inner joins leave out movements without a matching
  // warehouse or movement type.
  std::string sql =
      "SELECT upper(a.almx_desc) AS \"Almoxarifado\", k.kard_data AS \"Data Kardex\","
      " l.klot_data AS \"Data Lote\","
      " CASE WHEN l.klot_tipo = 'E' THEN l.klot_qtde ELSE 0 END AS \"Entrada\","
      " CASE WHEN l.klot_tipo = 'S' THEN l.klot_qtde ELSE 0 END AS \"Saída\","
      " m.moty_desc AS \"Movimento\", btrim(k.kard_docu_numb) AS \"Documento\","
      " CASE WHEN COALESCE(k.kard_fiou_fkey, '') <> '' THEN 'Nota Emitida'"
      "  WHEN COALESCE(k.kard_buac_fkey, '11111111-1111-1111-1111-111111111111') <>"
      "   '11111111-1111-1111-1111-111111111111' THEN 'Vale'"
      "  WHEN COALESCE(k.kard_fiin_fkey, '') <> '' THEN 'Nota de Entrada'"
      "  WHEN COALESCE(k.kard_pror_fkey, '11111111-1111-1111-1111-111111111111') <>"
      "   '11111111-1111-1111-1111-111111111111' THEN 'Ordem de Produção'"
      "  WHEN COALESCE(k.kard_acer_fkey, '11111111-1111-1111-1111-111111111111') <>"
      "   '11111111-1111-1111-1111-111111111111' THEN 'Acerto Financeiro'"
      "  ELSE 'N/A' END AS \"Entidade\""
      " FROM Kardex_Lote l INNER JOIN Kardex k ON k.kard_pkey = l.klot_kard_fkey"
      " INNER JOIN Almoxarifados a ON a.almx_pkey = k.kard_almx_fkey"
      " INNER JOIN Moviment_Type m ON m.moty_pkey = k.kard_moty_fkey"
      " WHERE l.klot_lote_numero_fkey = $1 AND l.klot_prod_fkey = $2";
  // Numbers the placeholder after adding its value, so numbering stays unbroken when keys are
  // skipped: with no warehouse key, the inbound item key becomes $3.
  const auto narrow = [&](const std::string& value, const char* column) {
    if (value.empty()) return;
    params.emplace_back(value);
    sql += std::string(" AND ") + column + " = $" + std::to_string(params.size());
  };
  narrow(sAlmx_Pkey, "k.kard_almx_fkey");
  narrow(sKlot_Fiit_Fkey, "l.klot_fiit_fkey");
  narrow(sKlot_Prom_Fkey, "l.klot_prom_fkey");
  // Descending type puts 'S' before 'E' on equal dates; kard_orde settles the remaining ties.
  sql += " ORDER BY k.kard_data, l.klot_tipo DESC, k.kard_orde";
  db::Recordset rs = Session().Connection().open(sql, params);
  bind(objReport, rs);
  // One width for each of the eight selected columns, in SELECT order.
  const int widths[] = {19, 8, 8, 8, 8, 20, 14, 15};
  for (int c = 0; c < 8; ++c) {
    const int alignment = c == 1 || c == 2 || c == 6 ? ui::vbCenter
                          : c == 3 || c == 4         ? ui::vbRightJustify
                                                     : -1;
    layout(objReport, c, widths[c], alignment);
  }
  for (int r = 0; r < objReport.Records().Count(); ++r) {
    ui::ReportRecord& record = objReport.Records().Record(r);
    show(record, 3, kQuantity);
    show(record, 4, kQuantity);
    show(record, 2, "dd/mm/yyyy");
    show(record, 1, "dd/mm/yyyy");
    // Runs after show, which would otherwise overwrite the dash. An entry of 5 thus shows a dash
    // under the exit column, while the stored value stays 0.
    for (int c : {3, 4})
      if (record.Item(c).Value().to_double() == 0) record.Item(c).SetCaption("-");
  }
  totals(objReport, {3, 4});
}

}  // namespace stock
