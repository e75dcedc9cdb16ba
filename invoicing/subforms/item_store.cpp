#include "invoicing/subforms/item_store.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "platform/db/literal.h"
#include "platform/vb/strings.h"

namespace invoicing::subforms::item {

namespace {

db::Connection& conn() { return Session().Connection(); }

constexpr const char* kSource = "frm_ConsultaNotaFiscal_Item.cmdSalvar_Click()";

// Each list's source: its table, code and description columns and its order.
struct ListSource {
  const char* table;
  const char* code;
  const char* description;
  const char* order;
};
ListSource source_of(CodeList list) {
  switch (list) {
    case CodeList::Origin:
      return {"Situacao_Tributaria_A", "stra_pkey", "stra_desc", "stra_pkey"};
    case CodeList::IcmsSituation:
      return {"Situacao_Tributaria", "sitr_code", "sitr_desc", "sitr_code"};
    case CodeList::Csosn:
      return {"Simples_Nacional_CSON", "cson_pkey", "cson_desc", "cson_desc"};
    case CodeList::IpiSituation:
      return {"Situacao_Tributaria_IPI", "csti_pkey", "csti_descricao", "csti_pkey"};
    case CodeList::PisSituation:
      return {"Situacao_Tributaria_PIS", "cstp_pkey", "cstp_descricao", "cstp_pkey"};
    case CodeList::CofinsSituation:
      return {"Situacao_Tributaria_COFINS", "cstc_pkey", "cstc_descricao", "cstc_pkey"};
    case CodeList::IbsCbsSituation:
      return {"SPED_NFe_CST_IBS_CBS", "cstic_id", "cstic_descricao", "cstic_id"};
  }
  throw std::logic_error("item_store: unknown code list");
}

// The key column the checks look codes up by: the ICMS situation by `sitr_pkey`.
const char* key_of(CodeList list) {
  return list == CodeList::IcmsSituation ? "sitr_pkey" : source_of(list).code;
}

std::vector<CodeEntry> entries(db::Recordset rs) {
  std::vector<CodeEntry> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1)});
  return out;
}

bool flag_of(const std::string& sql, const std::string& key) {
  db::Recordset rs = conn().open(sql, {db::Value(key)});
  return !rs.EOF_() && core::flag(rs, 0);
}

void check_names(const Columns& columns) {
  for (const auto& [name, value] : columns)
    if (!db::is_plain_identifier(name))
      throw std::logic_error("item_store: \"" + name + "\" is not a column name");
}

// "a = $n, b = $n+1 ..." for an UPDATE, the values appended to `params`.
std::string assignments(const Columns& columns, std::vector<db::Value>& params) {
  std::string out;
  for (const auto& [name, value] : columns) {
    params.push_back(value);
    if (!out.empty()) out += ", ";
    out += fmt::format("{} = ${}", name, params.size());
  }
  return out;
}

// A new item: its key from the numbering, its product's columns, the document's seller twice
// and the sequence every new item has, with the dialog's columns, in one INSERT.
std::pair<std::string, db::Value> insert_item(const ItemSave& s) {
  const std::string key = item_key(core::next_number(conn(), {.table = "Fiscal_Document_Out_Item",
                                                              .column = "fiot_pkey",
                                                              .kind = core::NumberColumn::DigitText,
                                                              .key_prefix = "##"}));
  std::vector<db::Value> params{db::Value(key), db::Value(s.fiou_pkey), db::Value(s.prod_pkey),
                                s.qty, s.unit_price};
  std::string names, values;
  for (const auto& [name, value] : s.columns) {
    params.push_back(value);
    names += ", " + name;
    values += fmt::format(", ${}", params.size());
  }
  db::Recordset rs = conn().open(
      fmt::format("INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
                  " fiot_qty, fiot_unit_pric, fiot_tax2_redu, fiot_tax3_redu, fiot_tax4_rate,"
                  " fiot_tax4_redu, fiot_prod_desc, fiot_prod_alia, fiot_prod_bar__code,"
                  " fiot_prod_fact_fkey, fiot_prod_buy__pric, fiot_sell_fkey, fiot_sell_fkey_efet,"
                  " fiot_sequ, fiot_buac_qty{})"
                  " SELECT $1, $2, $3, $4, $5, 0, 0, 0, 0, COALESCE(btrim(p.prod_desc), ''),"
                  " COALESCE(btrim(p.prod_alia), ''), COALESCE(btrim(p.prod_bar__code), ''),"
                  " COALESCE(btrim(p.prod_fact_fkey), ''), COALESCE(p.prod_buy__pric, 0),"
                  " COALESCE(d.fiou_sell_fkey, ''), COALESCE(d.fiou_sell_fkey, ''), '001', 0{}"
                  " FROM (SELECT 1) AS one"
                  " LEFT JOIN Product p ON p.prod_pkey = $3"
                  " LEFT JOIN Fiscal_Document_Out d ON d.fiou_pkey = $2"
                  " RETURNING fiot_id",
                  names, values),
      std::span<const db::Value>(params));
  return {key, rs.Fields(0).Value()};
}

// A loaded item: its id, or nothing when the row is gone.
std::optional<db::Value> update_item(const ItemSave& s) {
  std::vector<db::Value> params{db::Value(s.fiot_pkey)};
  const std::string set = assignments(s.columns, params);
  db::Recordset rs = conn().open(
      fmt::format("UPDATE Fiscal_Document_Out_Item SET {} WHERE fiot_pkey = $1 RETURNING fiot_id",
                  set),
      std::span<const db::Value>(params));
  if (rs.EOF_()) return std::nullopt;
  return rs.Fields(0).Value();
}

// The IBS/CBS row of the item: written over the one it has, or inserted; removed when none is
// to be kept.
void write_ibscbs(const db::Value& fiot_id, const std::optional<Columns>& columns) {
  if (!columns) {
    conn().execute("DELETE FROM Fiscal_Document_Out_Item_IBSCBS WHERE fiotic_fiot_id = $1",
                   {fiot_id});
    return;
  }
  std::vector<db::Value> params{fiot_id};
  std::string names, values;
  for (const auto& [name, value] : *columns) {
    params.push_back(value);
    names += ", " + name;
    values += fmt::format(", ${}", params.size());
  }
  std::string update;
  for (const auto& [name, value] : *columns) {
    if (!update.empty()) update += ", ";
    update += fmt::format("{0} = EXCLUDED.{0}", name);
  }
  conn().execute(fmt::format("INSERT INTO Fiscal_Document_Out_Item_IBSCBS (fiotic_fiot_id{})"
                             " VALUES ($1{}) ON CONFLICT (fiotic_fiot_id) DO UPDATE SET {}",
                             names, values, update),
                 std::span<const db::Value>(params));
}

}  // namespace

std::string ItemRow::text(const char* column) const {
  return vb::Trim((*this)[column].text_or_empty());
}

std::optional<ItemRow> load_item(const std::string& fiot_pkey) {
  db::Recordset rs = conn().open(
      "SELECT i.*, c.*, p.prod_fisc_clas FROM Fiscal_Document_Out_Item i"
      " LEFT JOIN Fiscal_Document_Out_Item_IBSCBS c ON i.fiot_id = c.fiotic_fiot_id"
      " INNER JOIN Product p ON i.fiot_prod_fkey = p.prod_pkey"
      " WHERE i.fiot_pkey = $1",
      {db::Value(fiot_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return ItemRow(std::move(rs));
}

DocumentContext document_context(const std::string& fiou_pkey) {
  db::Recordset rs = conn().open(
      "SELECT d.fiou_moty_fkey, d.fiou_cust_fkey, d.fiou_deli_stat, d.fiou_deli_coun,"
      " d.fiou_site,"
      " (SELECT x.fiex_nfe_indFinal FROM Fiscal_Document_Out_Ex x"
      "   WHERE x.fiex_fiou_fkey = d.fiou_pkey ORDER BY x.fiex_fiou_fkey LIMIT 1) AS ind_final"
      " FROM Fiscal_Document_Out d WHERE d.fiou_pkey = $1",
      {db::Value(fiou_pkey)});
  if (rs.EOF_()) return {};
  return {core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2),
          core::text_of(rs, 3), core::text_of(rs, 4), vb::Trim(core::text_of(rs, 5)) == "1"};
}

std::vector<CodeEntry> code_list(CodeList list) {
  const ListSource s = source_of(list);
  return entries(conn().open(
      fmt::format("SELECT {}, {} FROM {} ORDER BY {}", s.code, s.description, s.table, s.order)));
}

std::vector<std::vector<CodeEntry>> all_code_lists() {
  constexpr int kLists = static_cast<int>(CodeList::IbsCbsSituation) + 1;
  std::string sql;
  for (int i = 0; i < kLists; ++i) {
    const ListSource s = source_of(static_cast<CodeList>(i));
    if (!sql.empty()) sql += " UNION ALL ";
    sql += fmt::format(
        "SELECT {0} AS list, {1}::text AS code, {2}::text AS description,"
        " row_number() OVER (ORDER BY {3}) AS ord FROM {4}",
        i, s.code, s.description, s.order, s.table);
  }
  std::vector<std::vector<CodeEntry>> out(kLists);
  for (db::Recordset rs = conn().open(sql + " ORDER BY list, ord"); !rs.EOF_(); rs.MoveNext())
    out.at(static_cast<size_t>(rs.Fields(0).Value().to_long()))
        .push_back({core::trimmed(rs, 1), core::trimmed(rs, 2)});
  return out;
}

std::vector<CodeEntry> classifications(const std::string& situation) {
  return entries(conn().open(
      "SELECT DISTINCT cltrib_cClassTrib, cltrib_nome FROM SPED_NFe_cClassTrib_IBS_CBS"
      " WHERE cltrib_cstic_id = $1 AND cltrib_dFimVig IS NULL ORDER BY cltrib_cClassTrib",
      {db::Value(situation)}));
}

bool situation_admits_reduction(const std::string& situation) {
  return flag_of("SELECT cstic_ind_gRed FROM SPED_NFe_CST_IBS_CBS WHERE cstic_id = $1", situation);
}

bool classification_admits_regular(const std::string& classification) {
  return flag_of(
      "SELECT cltrib_ind_gTribRegular FROM SPED_NFe_cClassTrib_IBS_CBS"
      " WHERE cltrib_cClassTrib = $1 ORDER BY cltrib_id LIMIT 1",
      classification);
}

bool is_code(CodeList list, const std::string& code) {
  const ListSource s = source_of(list);
  const char* key = key_of(list);
  db::Recordset rs = conn().open(
      fmt::format("SELECT {0} FROM {1} WHERE {0} = $1 AND {0} <> '' LIMIT 1", key, s.table),
      {db::Value(code)});
  return !rs.EOF_();
}

bool product_inactive(const std::string& bar_code) {
  db::Recordset rs = conn().open(
      "SELECT prod_type FROM Product WHERE prod_bar__code = $1"
      " AND prod_fal3_fkey IS DISTINCT FROM '01999999' ORDER BY prod_pkey LIMIT 1",
      {db::Value(bar_code)});
  return !rs.EOF_() && core::trimmed(rs, 0) == "4";
}

std::optional<ProductCard> product_card(const std::string& prod_pkey) {
  db::Recordset rs =
      conn().open("SELECT prod_bar__code, prod_desc, prod_unit FROM Product WHERE prod_pkey = $1",
                  {db::Value(prod_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return ProductCard{core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)};
}

std::optional<ProductTaxDefaults> product_tax_defaults(const std::string& prod_pkey) {
  db::Recordset rs = conn().open(
      "SELECT prod_defa_tax1, prod_defa_tax1_base, prod_defa_tax2, prod_defa_tax3,"
      " Prod_Trib_Situ_A, Prod_Trib_Situ, prod_fisc_clas, prod_service"
      " FROM Product WHERE prod_pkey = $1",
      {db::Value(prod_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return ProductTaxDefaults{rs.Fields(0).Value(), rs.Fields(1).Value(), rs.Fields(2).Value(),
                            rs.Fields(3).Value(), core::text_of(rs, 4), core::text_of(rs, 5),
                            core::trimmed(rs, 6), core::flag(rs, 7)};
}

std::string save_item(const ItemSave& s) {
  check_names(s.columns);
  if (s.ibscbs) check_names(*s.ibscbs);
  Marn_Generic::TransactionScope tx(kSource);
  std::string key = s.fiot_pkey;
  db::Value fiot_id;
  if (key.empty()) {
    std::tie(key, fiot_id) = insert_item(s);
  } else if (std::optional<db::Value> id = update_item(s)) {
    fiot_id = *id;
  } else {
    tx.rollback();
    return {};
  }
  write_ibscbs(fiot_id, s.ibscbs);
  tx.commit();
  return key;
}

std::string item_key(std::int64_t number) { return fmt::format("##{:032d}", number); }

}  // namespace invoicing::subforms::item
