#include "invoicing/subforms/volume_store.h"

#include <map>
#include <utility>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "invoicing/subforms/store_fields.h"

namespace invoicing::subforms {

namespace {

db::Connection& conn() { return Session().Connection(); }

// Each item's rows: the part tied to no batch when above zero, and one row per batch (repeated
// movements of one batch summed, so a batch is one row whatever its movements), with what the
// given volume and all volumes hold of each, summed once for the whole document.
constexpr const char* kContentRows = R"(
WITH items AS (
  SELECT fiot_pkey, fiot_qty, TRIM(fiot_prod_bar__code) AS codigo, fiot_prod_desc,
         fiot_prod_unit, row_number() OVER (ORDER BY fiot_sequ::text, fiot_pkey::text) AS ord
  FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = $1),
batches AS (
  SELECT k.klot_fiot_fkey AS item, COALESCE(k.klot_lote_numero_fkey, '') AS lote,
         SUM(k.klot_qtde) AS qtde
  FROM Kardex_Lote k WHERE k.klot_fiot_fkey IN (SELECT fiot_pkey FROM items)
  GROUP BY k.klot_fiot_fkey, COALESCE(k.klot_lote_numero_fkey, '')),
batched AS (SELECT item, SUM(qtde) AS qtde FROM batches GROUP BY item),
free_rows AS (
  SELECT i.*, ''::citext AS lote, i.fiot_qty - COALESCE(t.qtde, 0) AS base
  FROM items i LEFT JOIN batched t ON t.item = i.fiot_pkey
  WHERE i.fiot_qty - COALESCE(t.qtde, 0) > 0
  UNION ALL
  SELECT i.*, b.lote::citext, b.qtde FROM batches b JOIN items i ON i.fiot_pkey = b.item),
packed AS (
  SELECT d.fivd_fiot_fkey AS item, COALESCE(d.fivd_lote_numero, '') AS lote,
         SUM(d.fivd_qty) AS total,
         SUM(CASE WHEN d.fivd_fiov_fkey = $2 THEN d.fivd_qty ELSE 0 END) AS own
  FROM Fiscal_Document_Out_Volumes_Detail d
  WHERE d.fivd_fiot_fkey IN (SELECT fiot_pkey FROM items)
  GROUP BY d.fivd_fiot_fkey, COALESCE(d.fivd_lote_numero, ''))
SELECT r.fiot_pkey AS item, r.codigo, r.fiot_prod_desc, r.fiot_prod_unit, r.lote,
       (COALESCE(p.own, 0) + r.base - COALESCE(p.total, 0))::numeric(19,4) AS pending,
       COALESCE(p.own, 0)::numeric(19,4) AS in_volume
FROM free_rows r LEFT JOIN packed p ON p.item = r.fiot_pkey AND p.lote = r.lote
ORDER BY r.ord, r.lote::text)";

std::vector<ContentRow> read_content_rows(db::Connection& c, const std::string& fiou_pkey,
                                          const std::string& fiov_pkey) {
  std::vector<ContentRow> out;
  for (db::Recordset rs = c.open(kContentRows, {db::Value(fiou_pkey), db::Value(fiov_pkey)});
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::trimmed(rs, "item"), core::trimmed(rs, "codigo"),
                   core::text_of(rs, "fiot_prod_desc"), core::text_of(rs, "fiot_prod_unit"),
                   core::trimmed(rs, "lote"), amount_of(rs, "pending"),
                   amount_of(rs, "in_volume")});
  }
  return out;
}

std::string insert_volume(const std::string& fiou_pkey, const std::string& desc,
                          const std::string& memo) {
  db::Recordset rs = conn().open(
      "INSERT INTO Fiscal_Document_Out_Volumes (fiov_pkey, fiov_fiou_fkey, fiov_desc, fiov_memo)"
      " VALUES (NEWID(), $1, $2, $3) RETURNING fiov_pkey",
      {db::Value(fiou_pkey), db::Value(desc), db::Value(memo)});
  return core::text_of(rs, 0);
}

void insert_line(const std::string& fiov_pkey, const ContentLine& line) {
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Volumes_Detail (fivd_pkey, fivd_fiov_fkey, fivd_fiot_fkey,"
      " fivd_qty, fivd_lote_numero, fivd_memo, fivd_prod_desc)"
      " VALUES (NEWID(), $1, $2, $3, $4, '', $5)",
      {db::Value(fiov_pkey), db::Value(line.item_key), db::Value(line.qty), db::Value(line.batch),
       db::Value(line.product)});
}

void remove_volume_rows(const std::string& fiov_pkey) {
  conn().execute("DELETE FROM Fiscal_Document_Out_Volumes_Detail WHERE fivd_fiov_fkey = $1",
                 {db::Value(fiov_pkey)});
  conn().execute("DELETE FROM Fiscal_Document_Out_Volumes WHERE fiov_pkey = $1",
                 {db::Value(fiov_pkey)});
}

// Writes the lines of a kept volume: a line of the same item and batch keeps its key and
// observation and takes the new quantity; new ones are inserted, the rest removed.
void write_kept_lines(const std::string& fiov_pkey, const std::vector<ContentLine>& lines) {
  std::map<std::pair<std::string, std::string>, std::string> existing;
  for (db::Recordset rs =
           conn().open("SELECT fivd_pkey, fivd_fiot_fkey, COALESCE(fivd_lote_numero, '') AS lote"
                       " FROM Fiscal_Document_Out_Volumes_Detail WHERE fivd_fiov_fkey = $1"
                       " ORDER BY fivd_pkey",
                       {db::Value(fiov_pkey)});
       !rs.EOF_(); rs.MoveNext()) {
    existing.emplace(std::pair{vb::UCase(core::trimmed(rs, 1)), vb::UCase(core::trimmed(rs, 2))},
                     core::text_of(rs, 0));
  }
  for (const ContentLine& line : lines) {
    auto it = existing.find({vb::UCase(line.item_key), vb::UCase(line.batch)});
    if (it == existing.end()) {
      insert_line(fiov_pkey, line);
      continue;
    }
    conn().execute(
        "UPDATE Fiscal_Document_Out_Volumes_Detail SET fivd_qty = $2, fivd_prod_desc = $3"
        " WHERE fivd_pkey = $1",
        {db::Value(it->second), db::Value(line.qty), db::Value(line.product)});
    existing.erase(it);
  }
  for (const auto& [item, key] : existing)
    conn().execute("DELETE FROM Fiscal_Document_Out_Volumes_Detail WHERE fivd_pkey = $1",
                   {db::Value(key)});
}

}  // namespace

std::string box_name(int number) {
  std::string n = std::to_string(number);
  if (n.size() < 2) n.insert(0, 2 - n.size(), '0');
  return "Caixa " + n;
}

std::vector<Volume> volumes_of(const std::string& fiou_pkey) {
  std::vector<Volume> out;
  for (db::Recordset rs =
           conn().open("SELECT fiov_pkey, fiov_desc, fiov_memo FROM Fiscal_Document_Out_Volumes"
                       " WHERE fiov_fiou_fkey = $1 ORDER BY fiov_desc, fiov_pkey",
                       {db::Value(fiou_pkey)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2)});
  return out;
}

std::optional<Volume> volume(const std::string& fiov_pkey) {
  db::Recordset rs = conn().open(
      "SELECT fiov_pkey, fiov_desc, fiov_memo FROM Fiscal_Document_Out_Volumes"
      " WHERE fiov_pkey = $1",
      {db::Value(fiov_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return Volume{core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2)};
}

std::vector<VolumeLine> lines_of(const std::string& fiov_pkey) {
  std::vector<VolumeLine> out;
  for (db::Recordset rs = conn().open(
           "SELECT d.fivd_pkey, d.fivd_fiot_fkey, TRIM(i.fiot_prod_bar__code) AS codigo,"
           " i.fiot_prod_desc, i.fiot_prod_unit, d.fivd_lote_numero, d.fivd_memo, d.fivd_qty"
           " FROM Fiscal_Document_Out_Volumes_Detail d"
           " JOIN Fiscal_Document_Out_Item i ON i.fiot_pkey = d.fivd_fiot_fkey"
           " WHERE d.fivd_fiov_fkey = $1 ORDER BY i.fiot_sequ, d.fivd_pkey",
           {db::Value(fiov_pkey)});
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::text_of(rs, 0), core::trimmed(rs, 1), core::text_of(rs, 2),
                   core::text_of(rs, 3), core::text_of(rs, 4), core::text_of(rs, 5),
                   core::text_of(rs, 6), amount_of(rs, "fivd_qty")});
  }
  return out;
}

std::vector<ContentRow> content_rows(const std::string& fiou_pkey, const std::string& fiov_pkey) {
  return read_content_rows(conn(), fiou_pkey, fiov_pkey);
}

ContentsSaved save_contents(const std::string& fiou_pkey, const std::string& fiov_pkey,
                            const std::string& desc, const std::string& memo,
                            const std::vector<ContentLine>& lines) {
  Marn_Generic::TransactionScope tx("frm_ConsultaNotaFiscal_Volumes_Det.cmdSalvar_Click()");
  // Saves of one document's packing take turns, so the check below sees what the others wrote.
  conn().execute("SELECT fiou_pkey FROM Fiscal_Document_Out WHERE fiou_pkey = $1 FOR UPDATE",
                 {db::Value(fiou_pkey)});
  const std::vector<ContentRow> rows = read_content_rows(conn(), fiou_pkey, fiov_pkey);
  for (const ContentLine& line : lines) {
    for (const ContentRow& row : rows) {
      if (vb::UCase(row.item_key) == vb::UCase(line.item_key) &&
          vb::UCase(row.batch) == vb::UCase(line.batch) && line.qty > row.pending) {
        tx.rollback();
        return {fiov_pkey, OverPending{row.code, row.batch}};
      }
    }
  }
  std::string key = fiov_pkey;
  const bool kept =
      !key.empty() && conn().execute(
                          "UPDATE Fiscal_Document_Out_Volumes SET fiov_desc = $2, fiov_memo = $3"
                          " WHERE fiov_pkey = $1",
                          {db::Value(key), db::Value(desc), db::Value(memo)}) > 0;
  if (kept) {
    write_kept_lines(key, lines);
  } else {
    key = insert_volume(fiou_pkey, desc, memo);
    for (const ContentLine& line : lines) insert_line(key, line);
  }
  tx.commit();
  return {key, std::nullopt};
}

void delete_volume(const std::string& fiov_pkey) {
  Marn_Generic::TransactionScope tx("frm_ConsultaNotaFiscal_Volumes.cmdExcluir_Click()");
  remove_volume_rows(fiov_pkey);
  tx.commit();
}

void set_line_memo(const std::string& fivd_pkey, const std::string& memo) {
  conn().execute(
      "UPDATE Fiscal_Document_Out_Volumes_Detail SET fivd_memo = $2 WHERE fivd_pkey = $1",
      {db::Value(fivd_pkey), db::Value(memo)});
}

void duplicate_volume(const std::string& fiou_pkey, const std::string& fiov_pkey,
                      const std::vector<std::string>& descs) {
  const std::optional<Volume> source = volume(fiov_pkey);
  if (!source) return;
  std::vector<ContentLine> lines;
  for (db::Recordset rs = conn().open(
           "SELECT fivd_fiot_fkey, fivd_lote_numero, fivd_prod_desc, fivd_qty"
           " FROM Fiscal_Document_Out_Volumes_Detail WHERE fivd_fiov_fkey = $1 ORDER BY fivd_pkey",
           {db::Value(fiov_pkey)});
       !rs.EOF_(); rs.MoveNext()) {
    lines.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2),
                     amount_of(rs, "fivd_qty")});
  }
  Marn_Generic::TransactionScope tx("frm_ConsultaNotaFiscal_Volumes.cmdDuplicar_Click()");
  for (const std::string& desc : descs) {
    const std::string key = insert_volume(fiou_pkey, desc, vb::Trim(source->memo));
    for (const ContentLine& line : lines) insert_line(key, line);
  }
  tx.commit();
}

std::vector<ItemPackagings> items_with_packagings(const std::string& fiou_pkey) {
  std::vector<ItemPackagings> out;
  for (db::Recordset rs = conn().open(
           "SELECT i.fiot_pkey, TRIM(i.fiot_prod_bar__code) AS codigo, i.fiot_prod_desc,"
           " i.fiot_qty, e.prem_unidade, e.prem_fator_conversao"
           " FROM Fiscal_Document_Out_Item i"
           " LEFT JOIN Produto_Embalagem e ON e.prem_prod_fkey = i.fiot_prod_fkey"
           " WHERE i.fiot_fiou_fkey = $1 ORDER BY i.fiot_sequ, i.fiot_pkey, e.prem_pkey",
           {db::Value(fiou_pkey)});
       !rs.EOF_(); rs.MoveNext()) {
    const std::string key = core::trimmed(rs, 0);
    if (out.empty() || out.back().item_key != key)
      out.push_back(
          {key, core::text_of(rs, 1), core::text_of(rs, 2), amount_of(rs, "fiot_qty"), {}});
    if (!rs.Fields(4).Value().is_null() || !rs.Fields(5).Value().is_null())
      out.back().packagings.push_back(
          {core::trimmed(rs, 4), amount_of(rs, "prem_fator_conversao")});
  }
  return out;
}

std::vector<PlannedVolume> plan_from_packagings(
    const std::vector<ItemPackagings>& items,
    const std::vector<std::optional<vb::Currency>>& factors) {
  std::vector<PlannedVolume> out;
  int number = 1;
  for (size_t i = 0; i < items.size() && i < factors.size(); ++i) {
    const ItemPackagings& item = items[i];
    if (!factors[i] || *factors[i] <= vb::Currency() || item.qty <= vb::Currency()) continue;
    const std::int64_t factor = factors[i]->raw();
    const std::int64_t count = (item.qty.raw() + factor - 1) / factor;
    vb::Currency rest = item.qty;
    for (std::int64_t k = 1; k <= count; ++k) {
      const vb::Currency qty = k < count ? *factors[i] : rest;
      rest -= qty;
      out.push_back(
          {box_name(number++) + " - " + item.code, ContentLine{item.item_key, "", "", qty}});
    }
  }
  return out;
}

void replace_packing(const std::string& fiou_pkey, const std::vector<PlannedVolume>& volumes) {
  Marn_Generic::TransactionScope tx("frm_ConsultaNotaFiscal_Volumes.Gerar_Volumes()");
  conn().execute(
      "DELETE FROM Fiscal_Document_Out_Volumes_Detail WHERE fivd_fiov_fkey IN"
      " (SELECT fiov_pkey FROM Fiscal_Document_Out_Volumes WHERE fiov_fiou_fkey = $1)",
      {db::Value(fiou_pkey)});
  conn().execute("DELETE FROM Fiscal_Document_Out_Volumes WHERE fiov_fiou_fkey = $1",
                 {db::Value(fiou_pkey)});
  for (const PlannedVolume& v : volumes) {
    const std::string key = insert_volume(fiou_pkey, v.desc, "");
    if (v.line) insert_line(key, *v.line);
  }
  tx.commit();
}

}  // namespace invoicing::subforms
