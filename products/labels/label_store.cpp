/*
 * Runs the SQL behind the label form on the session's connection: lookups of products, templates,
 * lots, orders and documents, and upkeep of a working table of label rows. Readers of order,
 * document and lot lines share lines(), which maps result columns by position, and lists of keys
 * travel as one joined parameter. write_label_rows replaces the rows of one session; work_rows,
 * update_work_row and write_print_logs then work on those rows, so they depend on it having run
 * first.
 */
#include "products/labels/label_store.h"

#include "core/data/marn_generic_sql.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/convert.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace products::labels {
namespace {

db::Connection& conn() { return Session().Connection(); }

// A list of keys as one parameter: the statements split it back with string_to_array.
constexpr char kKeySeparator = '\x1f';
// chr(31) is the same character as kKeySeparator, so the two change together. The placeholder is
// fixed at $1: a statement using this text must bind the key list as its first parameter, and may
// repeat the text without binding the list again. citext compares without regard to case.
constexpr const char* kKeyList = "string_to_array($1, chr(31))::citext[]";

// The keys {"a", "b"} become a, the separator, b. A key must not contain the separator itself, or
// it would be split in two. An empty list joins to nothing, which string_to_array turns into an
// array without elements, so the ANY test matches no row.
db::Value key_list(const std::vector<std::string>& keys) {
  std::string joined;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) joined += kKeySeparator;
    joined += keys[i];
  }
  return db::Value(joined);
}

// A null or empty field counts as 0 and is not passed to to_double.
double number_of(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
}

// Rows of (product, lot, quantity) plus document keys by position, as the statements list them.
struct LineColumns {
  // -1 marks a column that the statement does not select. The other values are 0-based positions
  // in the SELECT list, so reordering a statement means changing its initializer as well.
  int product = 0, lot = -1, quantity = -1;
  int vivi = -1, seli = -1, fiou = -1, fiot = -1, fiin = -1, fiit = -1;
};

// Reads from the current row to the end and makes one LabelLine per row, in the order of the
// statement. Columns left at -1 give empty texts.
std::vector<LabelLine> lines(db::Recordset rs, const LineColumns& c) {
  auto text = [&rs](int field) { return field < 0 ? std::string() : core::text_of(rs, field); };
  std::vector<LabelLine> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    LabelLine l;
    l.product = text(c.product);
    l.lot = text(c.lot);
    // A statement without a quantity column asks for one label per row. A quantity column that
    // holds null gives 0 instead, through number_of.
    l.quantity = c.quantity < 0 ? 1.0 : number_of(rs, c.quantity);
    l.vivi = text(c.vivi);
    l.seli = text(c.seli);
    l.fiou = text(c.fiou);
    l.fiot = text(c.fiot);
    l.fiin = text(c.fiin);
    l.fiit = text(c.fiit);
    out.push_back(std::move(l));
  }
  return out;
}

// Gives the first column of the first row, trimmed. A missing row and a blank value both come back
// empty, so callers can't tell them apart.
std::string single_text(const std::string& sql, std::initializer_list<db::Value> params) {
  db::Recordset rs = conn().open(sql, params);
  return rs.EOF_() ? std::string() : vb::Trim(core::text_of(rs, 0));
}

// A count read with two decimals and rounded, halves to the even neighbour, within 16 bits.
int whole_number(double value) {
  // With halves going to the even neighbour, 2.5 gives 2 and 3.5 gives 4.
  const double r = vb::Round(vb::Val(Marn_Generic::SqlNumber(db::Value(value), 2)), 0);
  // The limits are applied while the value is still a double, because converting an out-of-range
  // double to int is undefined. 40000 becomes 32767.
  return r > 32767 ? 32767 : r < -32768 ? -32768 : static_cast<int>(r);
}

// An unset optional is stored as SQL NULL, while a set but empty one is stored as a text.
db::Value text_or_null(const std::optional<std::string>& text) {
  return text ? db::Value(*text) : db::Value::null();
}

}  // namespace

// The key returned is the stored one, which may be written differently from the argument. An
// unknown key gives nullopt.
std::optional<ProductHead> product_head(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT prod_pkey, btrim(COALESCE(prod_bar__code::text, '')),"
      " btrim(COALESCE(prod_desc::text, '')) FROM Product WHERE prod_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return ProductHead{core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2)};
}

// Folds the letters A to Z and leaves other bytes alone, so multi-byte UTF-8 characters pass
// through unchanged. The maps from product_heads and products_by_codes are keyed by this form:
// look up "AB-1" as label_key("AB-1"), which is "ab-1".
std::string label_key(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Fetches many products with one statement. Keys without a product have no entry in the map, so a
// caller has to check the lookup result.
std::map<std::string, ProductHead> product_heads(const std::vector<std::string>& keys) {
  std::map<std::string, ProductHead> out;
  for (db::Recordset rs =
           conn().open(std::string("SELECT prod_pkey, btrim(COALESCE(prod_bar__code::text,"
                                   " '')), btrim(COALESCE(prod_desc::text, ''))"
                                   " FROM Product WHERE prod_pkey = ANY(") +
                           kKeyList + ")",
                       {key_list(keys)});
       !rs.EOF_(); rs.MoveNext()) {
    ProductHead h{core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2)};
    // emplace keeps the first row when two stored keys fold to the same text.
    out.emplace(label_key(h.key), h);
  }
  return out;
}

// When several products carry the code, the lowest prod_pkey wins. The byte lengths are compared
// because an equality that ignores trailing blanks would let "AB " (3 bytes) match a stored "AB"
// (2 bytes).
std::optional<ProductHead> product_by_code(const std::string& code) {
  // The code compares as typed: a trailing blank finds no product.
  db::Recordset rs = conn().open(
      "SELECT prod_pkey, btrim(COALESCE(prod_bar__code::text, '')),"
      " btrim(COALESCE(prod_desc::text, '')) FROM Product"
      " WHERE prod_bar__code = $1 AND octet_length(prod_bar__code::text) = octet_length($1)"
      " ORDER BY prod_pkey LIMIT 1",
      {db::Value(code)});
  if (rs.EOF_()) return std::nullopt;
  return ProductHead{vb::Trim(core::text_of(rs, 0)), core::text_of(rs, 1), core::text_of(rs, 2)};
}

// Maps folded bar codes to product keys in one statement. Codes that match no product are absent
// from the result.
std::map<std::string, std::string> products_by_codes(const std::vector<std::string>& codes) {
  std::map<std::string, std::string> out;
  for (db::Recordset rs =
           conn().open(std::string("SELECT prod_bar__code::text, prod_pkey FROM Product"
                                   " WHERE prod_bar__code = ANY(") +
                           kKeyList + ") ORDER BY prod_pkey",
                       {key_list(codes)});
       !rs.EOF_(); rs.MoveNext()) {
    // The rows arrive by ascending product key and emplace ignores later duplicates, so a shared
    // code goes to the lowest key, the same choice product_by_code makes.
    out.emplace(label_key(core::text_of(rs, 0)), vb::Trim(core::text_of(rs, 1)));
  }
  return out;
}

// Lists the templates that have at least one of the offer's usage flags set, ordered by
// description and then key. The condition is put together from fixed texts alone. It is a bare
// chain of ORs, so another condition joined with AND would need parentheses around it.
std::vector<LabelTemplate> templates_for(TemplateOffer offer) {
  const char* where = "retq_uso_livre OR retq_uso_texto_livre OR retq_uso_livre_lote";
  switch (offer) {
    // Keeps the condition that the variable was initialised with.
    case TemplateOffer::Free:
      break;
    case TemplateOffer::SellOrder:
      where = "retq_uso_pv OR retq_uso_pv_sint OR retq_uso_pv_sint_lote";
      break;
    case TemplateOffer::OutboundDocument:
      where =
          "retq_uso_nf OR retq_uso_nf_item_sintetico OR retq_uso_nf_item_sintetico_lote"
          " OR retq_uso_nf_volume";
      break;
    case TemplateOffer::Production:
      where =
          "retq_uso_op_fabr_sintetico_lote OR retq_uso_op_fabr_analitico"
          " OR retq_uso_op_fabr_sintetico";
      break;
    case TemplateOffer::InboundDocument:
      where = "retq_uso_fiin OR retq_uso_fiin_sintetico OR retq_uso_fiin_sintetico_lote";
      break;
  }
  std::vector<LabelTemplate> out;
  for (db::Recordset rs = conn().open(std::string("SELECT retq_pkey, btrim(retq_desc_rpt::text)"
                                                  " FROM VOQ_Report_Etiquetas WHERE ") +
                                      where + " ORDER BY retq_desc_rpt, retq_pkey");
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1)});
  }
  return out;
}

// Reads the usage flags, file name and memo of one template in a single row.
TemplateUses template_uses(const std::string& key) {
  TemplateUses u;
  db::Recordset rs = conn().open(
      "SELECT retq_uso_livre, retq_uso_texto_livre, retq_uso_livre_lote, retq_uso_pv,"
      " retq_uso_pv_sint, retq_uso_pv_sint_lote, retq_uso_nf, retq_uso_nf_item_sintetico,"
      " retq_uso_nf_item_sintetico_lote, retq_uso_nf_volume, retq_uso_fiin,"
      " retq_uso_fiin_sintetico, retq_uso_fiin_sintetico_lote, retq_uso_op_fabr_sintetico_lote,"
      " retq_uso_op_fabr_sintetico, retq_uso_op_fabr_analitico,"
      " btrim(COALESCE(retq_nome_rpt::text, '')), btrim(COALESCE(retq_memo::text, ''))"
      " FROM VOQ_Report_Etiquetas WHERE retq_pkey = $1",
      {db::Value(key)});
  // found is set only after a row has been read, so callers can recognise an unknown template by
  // it.
  if (rs.EOF_()) return u;
  u.found = true;
  // The pointers stand in the order of the SELECT list: position 0 is retq_uso_livre and position
  // 15 is retq_uso_op_fabr_analitico. A flag added or moved in one list must be added or moved in
  // the other, or values land in the wrong members.
  bool* flags[] = {&u.livre,
                   &u.texto_livre,
                   &u.livre_lote,
                   &u.pv,
                   &u.pv_sint,
                   &u.pv_sint_lote,
                   &u.nf,
                   &u.nf_item_sintetico,
                   &u.nf_item_sintetico_lote,
                   &u.nf_volume,
                   &u.fiin,
                   &u.fiin_sintetico,
                   &u.fiin_sintetico_lote,
                   &u.op_fabr_sintetico_lote,
                   &u.op_fabr_sintetico,
                   &u.op_fabr_analitico};
  // The bound equals the number of pointers above. File name and memo follow the flags at
  // positions 16 and 17, so a further flag shifts those two as well.
  for (int i = 0; i < 16; ++i) *flags[i] = rs.Fields(i).Value().to_bool();
  u.file = core::text_of(rs, 16);
  u.memo = core::text_of(rs, 17);
  return u;
}

std::string site_description(const std::string& site_pkey) {
  return single_text("SELECT site_desc FROM site WHERE site_pkey = $1", {db::Value(site_pkey)});
}

// The flag chooses which column the branch is compared with, site_site or site_code; the parameter
// is bound the same way in both cases.
std::string branch_warehouse(const std::string& branch, bool by_site_number) {
  return single_text(by_site_number
                         ? "SELECT site_almx_padrao FROM site WHERE site_site = $1 LIMIT 1"
                         : "SELECT site_almx_padrao FROM site WHERE site_code = $1 LIMIT 1",
                     {db::Value(branch)});
}

// Reduces a list of keys to those that exist, without duplicates. DISTINCT allows sorting only by
// selected expressions, hence ORDER BY 1; the order is that of text, where "10" comes before "9".
std::vector<std::string> outbound_documents(const std::vector<std::string>& keys) {
  return core::first_column(
      conn().open(std::string("SELECT DISTINCT btrim(fiou_pkey::text) FROM Fiscal_Document_Out"
                              " WHERE fiou_pkey = ANY(") +
                      kKeyList + ") ORDER BY 1",
                  {key_list(keys)}));
}

// The inbound counterpart of outbound_documents, with the same text order and the same dropping of
// unknown keys.
std::vector<std::string> inbound_documents(const std::vector<std::string>& keys) {
  return core::first_column(
      conn().open(std::string("SELECT DISTINCT btrim(fiin_pkey::text) FROM Fiscal_Document_In"
                              " WHERE fiin_pkey = ANY(") +
                      kKeyList + ") ORDER BY 1",
                  {key_list(keys)}));
}

// Lines follow the order's own sequence, with the item key settling ties so that repeated runs
// list them alike. Each line carries the order and item keys as well.
std::vector<LabelLine> sell_order_lines(const std::string& vivi) {
  return lines(conn().open("SELECT seli_prod_fkey, seli_qty, seli_vivi_fkey, seli_pkey"
                           " FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1"
                           " ORDER BY seli_orde, seli_pkey",
                           {db::Value(vivi)}),
               {.product = 0, .quantity = 1, .vivi = 2, .seli = 3});
}

// LineColumns has no place for a buy order's keys, so these lines hold just product and quantity.
std::vector<LabelLine> buy_order_lines(const std::string& buyo) {
  return lines(conn().open("SELECT buoi_prod_fkey, buoi_qty FROM Buy_Order_Iten"
                           " WHERE buoi_buyo_fkey = $1 ORDER BY buoi_sequ, buoi_pkey",
                           {db::Value(buyo)}),
               {.product = 0, .quantity = 1});
}

// Items of several documents come grouped by document, then by sequence. A document key repeated
// in the list does not repeat its items, because ANY tests membership only.
std::vector<LabelLine> outbound_lines(const std::vector<std::string>& fiou_keys) {
  return lines(
      conn().open(std::string("SELECT fiot_prod_fkey, fiot_qty, fiot_fiou_fkey, fiot_pkey"
                              " FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = ANY(") +
                      kKeyList + ") ORDER BY fiot_fiou_fkey, fiot_sequ, fiot_pkey",
                  {key_list(fiou_keys)}),
      {.product = 0, .quantity = 1, .fiou = 2, .fiot = 3});
}

// Works like outbound_lines, except that items within a document are ordered by their key.
std::vector<LabelLine> inbound_lines(const std::vector<std::string>& fiin_keys) {
  return lines(
      conn().open(std::string("SELECT fiit_prod_fkey, fiit_qty, fiit_fiin_fkey, fiit_pkey"
                              " FROM Fiscal_Document_In_Item WHERE fiit_fiin_fkey = ANY(") +
                      kKeyList + ") ORDER BY fiit_fiin_fkey, fiit_pkey",
                  {key_list(fiin_keys)}),
      {.product = 0, .quantity = 1, .fiin = 2, .fiit = 3});
}

// One number can belong to documents of several suppliers, so this returns the candidates with
// date and supplier alias for a choice. The inner join leaves out documents without a matching
// distributor. The number is trimmed and passed through ZeroFill with 10 before it is compared
// with fiin_code, so the caller can hand it over as typed. Sorting uses the date column itself;
// sorting the DD/MM/YYYY text would order by day before month and year.
std::vector<InboundMatch> inbound_by_number(const std::string& number, const std::string& branch) {
  std::vector<InboundMatch> out;
  for (db::Recordset rs = conn().open(
           "SELECT fiin_pkey, COALESCE(to_char(fiin_in___date, 'DD/MM/YYYY'), ''),"
           " btrim(COALESCE(dist_alia::text, '')) FROM Fiscal_Document_In"
           " INNER JOIN Distributor ON fiin_dist_fkey = dist_pkey"
           " WHERE fiin_code = $1 AND fiin_site = $2 ORDER BY fiin_in___date, fiin_pkey",
           {db::Value(Voq_Proc::ZeroFill(vb::Trim(number), 10)), db::Value(branch)});
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2)});
  }
  return out;
}

// The same lot number may exist for more than one product in a warehouse; the lowest product key
// is taken. The lot is trimmed before the comparison, and a null balance counts as 0. A lot whose
// product row is missing is not found.
std::optional<LotHit> lot_in_warehouse(const std::string& lot, const std::string& warehouse) {
  db::Recordset rs = conn().open(
      "SELECT loax_prod_fkey, loax_numero, COALESCE(loax_saldo, 0) FROM Lote_Almoxarifado"
      " INNER JOIN Product ON loax_prod_fkey = prod_pkey"
      " WHERE loax_almx_fkey = $1 AND loax_numero = $2 ORDER BY loax_prod_fkey LIMIT 1",
      {db::Value(warehouse), db::Value(vb::Trim(lot))});
  if (rs.EOF_()) return std::nullopt;
  return LotHit{core::text_of(rs, 0), core::text_of(rs, 1), number_of(rs, 2)};
}

// The days arrive as texts that the database casts to dates. For days 1 to 3, a change late on day
// 3 counts and one at midnight of day 4 does not. The IN test yields a lot once even if its
// product changed price several times, and with no quantity column each lot gets one label,
// whatever its balance.
std::vector<LabelLine> lots_with_price_change(const std::string& warehouse,
                                              const std::string& first_day,
                                              const std::string& last_day) {
  // Whole days: from the first day's midnight to the midnight after the last day.
  return lines(conn().open("SELECT loax_prod_fkey, loax_numero FROM Lote_Almoxarifado"
                           " WHERE loax_almx_fkey = $1 AND loax_prod_fkey IN ("
                           "  SELECT prplg_prod_fkey FROM Produto_Preco_Log"
                           "  WHERE prplg_data >= $2::date AND prplg_data < $3::date + 1)"
                           " ORDER BY loax_prod_fkey, loax_numero",
                           {db::Value(warehouse), db::Value(first_day), db::Value(last_day)}),
               {.product = 0, .lot = 1});
}

// Splits each item into a remainder and its lots. An item of 10 with lots of 4 and 3 gives a row
// of 3 for the part not covered by lots, then rows of 4 and 3; an item fully covered gives just
// its lot rows. COALESCE matters for items without lots: their sum is null, and without it the
// difference would be null and the item would vanish. The sort is by position, as a UNION
// requires: item sequence, item key, remainder before lots, lot row. Columns 6 to 8 exist only for
// that sort.
std::vector<LabelLine> outbound_lot_lines(const std::vector<std::string>& fiou_keys) {
  // UNION ALL: two lot rows of one item with the same lot and quantity are two labels.
  return lines(
      conn().open(
          std::string(
              "SELECT fiot_prod_fkey, '' AS lote, fiot_qty - COALESCE((SELECT SUM(klot_qtde)"
              " FROM Kardex_Lote WHERE klot_fiot_fkey = fiot_pkey), 0) AS qtde,"
              " fiot_fiou_fkey, fiot_pkey, fiot_sequ, 0 AS part, ''::text AS klot"
              " FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = ANY(") +
              kKeyList +
              ") AND fiot_qty - COALESCE((SELECT SUM(klot_qtde) FROM Kardex_Lote"
              " WHERE klot_fiot_fkey = fiot_pkey), 0) > 0"
              " UNION ALL SELECT fiot_prod_fkey, klot_lote_numero_fkey, klot_qtde,"
              " fiot_fiou_fkey, fiot_pkey, fiot_sequ, 1, klot_pkey::text"
              " FROM Fiscal_Document_Out_Item INNER JOIN Kardex_Lote"
              " ON fiot_pkey = klot_fiot_fkey WHERE fiot_fiou_fkey = ANY(" +
              kKeyList + ") ORDER BY 6, 5, 7, 8",
          {key_list(fiou_keys)}),
      {.product = 0, .lot = 1, .quantity = 2, .fiou = 3, .fiot = 4});
}

// Makes the same split for inbound items: 5 received with one lot of 5 gives the lot row alone,
// and 5 with one lot of 2 gives a remainder of 3 first.
std::vector<LabelLine> inbound_lot_lines(const std::vector<std::string>& fiin_keys) {
  // With no sequence column here the sort positions are one lower than in outbound_lot_lines: 5 is
  // the item key, 6 puts the remainder ahead of the lots, and 7 is the lot row. A column inserted
  // in either half must go into both and moves these numbers.
  return lines(
      conn().open(
          std::string(
              "SELECT fiit_prod_fkey, '' AS lote, fiit_qty - COALESCE((SELECT SUM(klot_qtde)"
              " FROM Kardex_Lote WHERE klot_fiit_fkey = fiit_pkey), 0) AS qtde,"
              " fiit_fiin_fkey, fiit_pkey, 0 AS part, ''::text AS klot"
              " FROM Fiscal_Document_In_Item WHERE fiit_fiin_fkey = ANY(") +
              kKeyList +
              ") AND fiit_qty - COALESCE((SELECT SUM(klot_qtde) FROM Kardex_Lote"
              " WHERE klot_fiit_fkey = fiit_pkey), 0) > 0"
              " UNION ALL SELECT fiit_prod_fkey, klot_lote_numero_fkey, klot_qtde,"
              " fiit_fiin_fkey, fiit_pkey, 1, klot_pkey::text"
              " FROM Fiscal_Document_In_Item INNER JOIN Kardex_Lote"
              " ON fiit_pkey = klot_fiit_fkey WHERE fiit_fiin_fkey = ANY(" +
              kKeyList + ") ORDER BY 5, 6, 7",
          {key_list(fiin_keys)}),
      {.product = 0, .lot = 1, .quantity = 2, .fiin = 3, .fiit = 4});
}

// The condition on kard_moty_fkey does the filtering: a lot row passes when its Kardex entry has
// the movement type that the production order names for its entry. The product is taken from the
// order and the quantity from the lot row.
std::vector<LabelLine> production_lot_lines(const std::string& prom) {
  // Only the lots of the finished product's entry count, not the materials'.
  return lines(conn().open("SELECT pror_prod_fkey, klot_lote_numero_fkey, klot_qtde"
                           " FROM Kardex_Lote"
                           " INNER JOIN Lote ON klot_prod_fkey = lote_prod_fkey"
                           "  AND klot_lote_numero_fkey = lote_numero"
                           " INNER JOIN Production_Order_Moviment ON klot_prom_fkey = prom_pkey"
                           " INNER JOIN Production_Order ON prom_pror_fkey = pror_pkey"
                           " INNER JOIN Kardex ON klot_kard_fkey = kard_pkey"
                           "  AND kard_moty_fkey = pror_entrada_moty_fkey"
                           " INNER JOIN Product ON pror_prod_fkey = prod_pkey"
                           " WHERE klot_prom_fkey = $1 ORDER BY klot_pkey",
                           {db::Value(prom)}),
               {.product = 0, .lot = 1, .quantity = 2});
}

// Takes the quantity of the whole production order, reached through one of its movements.
// production_posting follows the same joins but takes the quantity of the movement itself, so the
// two differ when an order is posted in portions.
std::vector<LabelLine> production_order_line(const std::string& prom) {
  return lines(conn().open("SELECT pror_prod_fkey, pror_qty FROM Production_Order_Moviment"
                           " INNER JOIN Production_Order ON prom_pror_fkey = pror_pkey"
                           " WHERE prom_pkey = $1",
                           {db::Value(prom)}),
               {.product = 0, .quantity = 1});
}

// Returns at most one line, carrying the movement's own quantity.
std::optional<LabelLine> production_posting(const std::string& prom) {
  std::vector<LabelLine> found =
      lines(conn().open("SELECT pror_prod_fkey, prom_qty FROM Production_Order_Moviment"
                        " INNER JOIN Production_Order ON prom_pror_fkey = pror_pkey"
                        " WHERE prom_pkey = $1",
                        {db::Value(prom)}),
            {.product = 0, .quantity = 1});
  // front() on an empty vector is undefined, so an unknown movement leaves here.
  if (found.empty()) return std::nullopt;
  return found.front();
}

// Unlike the fiscal document versions, the item row keeps its full quantity and the lot rows come
// in addition: an item of 10 with one lot of 4 gives 10, then 4. The sort positions are the
// order's sequence, the item key, the item row before its lots, and the lot row key.
std::vector<LabelLine> sell_order_lot_lines(const std::string& vivi) {
  return lines(conn().open("SELECT seli_prod_fkey, '' AS lote, seli_qty, seli_vivi_fkey, seli_pkey,"
                           " seli_orde, 0 AS part, ''::text AS sift FROM Sell_Order_Iten"
                           " WHERE seli_vivi_fkey = $1"
                           " UNION ALL SELECT seli_prod_fkey, sift_lote_numero_fkey, sift_qtde,"
                           " seli_vivi_fkey, seli_pkey, seli_orde, 1, sift_pkey::text"
                           " FROM Sell_Order_Iten INNER JOIN Sell_Order_Iten_Fat_Series"
                           " ON seli_pkey = sift_seli_fkey WHERE seli_vivi_fkey = $1"
                           " ORDER BY 6, 5, 7, 8",
                           {db::Value(vivi)}),
               {.product = 0, .lot = 1, .quantity = 2, .vivi = 3, .seli = 4});
}

// Lots are listed by product description, so the order of the keys passed in has no effect.
// Balances are not filtered: a lot with a zero or null balance still gives a line, with quantity
// 0. Without a warehouse restriction, a lot held in two warehouses gives two lines.
std::vector<LabelLine> product_lot_lines(const std::vector<std::string>& products,
                                         const std::string& warehouse) {
  return lines(conn().open(std::string("SELECT loax_prod_fkey, loax_numero, loax_saldo"
                                       " FROM Lote_Almoxarifado INNER JOIN Product"
                                       " ON loax_prod_fkey = prod_pkey WHERE prod_pkey = ANY(") +
                               kKeyList +
                               ") AND ($2 = '' OR loax_almx_fkey = $2)"
                               " ORDER BY prod_desc, loax_prod_fkey, loax_numero, loax_almx_fkey",
                           {key_list(products), db::Value(warehouse)}),
               {.product = 0, .lot = 1, .quantity = 2});
}

// An unknown document gives an empty key, as single_text does for a missing row. A found key fits
// the customer argument of customer_reference.
std::string customer_of_outbound(const std::string& fiou) {
  return single_text("SELECT fiou_cust_fkey FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
                     {db::Value(fiou)});
}

std::string customer_of_sell_order(const std::string& vivi) {
  return single_text("SELECT vivi_cust_fkey FROM Sell_Order WHERE vivi_pkey = $1",
                     {db::Value(vivi)});
}

// The key found here fits the supplier argument of supplier_reference.
std::string supplier_of_inbound(const std::string& fiin) {
  return single_text("SELECT fiin_dist_fkey FROM Fiscal_Document_In WHERE fiin_pkey = $1",
                     {db::Value(fiin)});
}

// A customer may have several references for one product; the first in sort order is taken, so
// repeated calls agree.
std::string customer_reference(const std::string& product, const std::string& customer) {
  return single_text(
      "SELECT cusp_refe FROM Customer_Product WHERE cusp_prod_fkey = $1 AND cusp_cust_fkey = $2"
      " ORDER BY cusp_refe LIMIT 1",
      {db::Value(product), db::Value(customer)});
}

// Where several rows qualify, the lowest supplier key comes first, then the lowest reference.
std::string supplier_reference(const std::string& product, const std::string& supplier) {
  return single_text(
      "SELECT disp_refe FROM Distributor_Product WHERE disp_prod_fkey = $1"
      " AND ($2 = '' OR disp_dist_fkey = $2) ORDER BY disp_dist_fkey, disp_refe LIMIT 1",
      {db::Value(product), db::Value(supplier)});
}

// The 'g' flag removes each non-digit, not just the first: "789-12 3" becomes "789123". No length
// or check digit is tested.
std::string gtin_digits(const std::string& product) {
  return single_text(
      "SELECT regexp_replace(COALESCE(prod_codigo_gtin::text, ''), '[^0-9]', '', 'g')"
      " FROM Product WHERE prod_pkey = $1",
      {db::Value(product)});
}

std::string product_description(const std::string& product) {
  return single_text("SELECT prod_desc FROM Product WHERE prod_pkey = $1", {db::Value(product)});
}

// A missing document and a null count both give 0. Fractions are rounded and large values limited
// by whole_number.
int outbound_volumes(const std::string& fiou) {
  db::Recordset rs =
      conn().open("SELECT COALESCE(fiou_carr_qty, 0) FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
                  {db::Value(fiou)});
  return rs.EOF_() ? 0 : whole_number(number_of(rs, 0));
}

// Goes from the movement to its production order, to the sell orders that depend on it, and to
// their customers. With several customers the greatest key as text wins, where "9" beats "10". MAX
// without GROUP BY returns a row even when nothing matches, and COALESCE replaces the null it then
// holds.
std::string production_customer(const std::string& prom) {
  return single_text(
      "SELECT COALESCE(MAX(vivi_cust_fkey::text), '') FROM Production_Order_Dependency"
      " INNER JOIN Production_Order ON podp_pror_fkey = pror_pkey"
      " INNER JOIN Production_Order_Moviment ON prom_pror_fkey = pror_pkey"
      " INNER JOIN Sell_Order ON podp_vivi_fkey = vivi_pkey WHERE prom_pkey = $1",
      {db::Value(prom)});
}

// Gives one entry per detail row in key order. A technician with two rows appears twice, and each
// quantity is rounded separately, so the rounded shares need not add up to the rounded total.
std::vector<TechnicianShare> technician_shares(const std::string& prom,
                                               const std::string& operation) {
  std::vector<TechnicianShare> out;
  for (db::Recordset rs =
           conn().open("SELECT btrim(COALESCE(tcpr_alia::text, '')), COALESCE(prmd_qtde, 0)"
                       " FROM Production_Order_Moviment_Detail"
                       " INNER JOIN Techinical_Production ON prmd_tcpr_fkey = tcpr_pkey"
                       " WHERE prmd_prom_fkey = $1 AND prmd_oper_fkey = $2 ORDER BY prmd_pkey",
                       {db::Value(prom), db::Value(operation)});
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::text_of(rs, 0), whole_number(number_of(rs, 1))});
  }
  return out;
}

// Replaces the session's label rows and returns the new keys in the order of rows: keys[i] belongs
// to rows[i]. The blank rows are not among the returned keys.
std::vector<long long> write_label_rows(const std::string& session, int blank,
                                        const std::vector<LabelRow>& rows) {
  db::Connection& c = conn();
  // Rows from the session's previous run go first, or they would be listed and counted together
  // with the new ones. Other sessions' rows stay.
  c.execute("DELETE FROM Report_Product_Etiquetas WHERE etiq_session = $1", {db::Value(session)});
  // generate_series makes one row per number, so blank = 3 inserts three. They sort ahead of rows
  // with an ordem above -9999. They have no product, so the inner joins in work_rows and
  // write_print_logs leave them out.
  if (blank > 0) {
    c.execute(
        "INSERT INTO Report_Product_Etiquetas (etiq_session, sequencia, ordem_etiquetas)"
        " SELECT $1, -9999, -9999 FROM generate_series(1, $2)",
        {db::Value(session), db::Value(blank)});
  }
  std::vector<long long> keys;
  keys.reserve(rows.size());
  for (const LabelRow& r : rows) {
    // open is used for an INSERT because RETURNING hands back the generated key as a result row.
    // The 21 values are bound by position, so the column list, the placeholders and the parameters
    // must keep the same order.
    db::Recordset rs = c.open(
        "INSERT INTO Report_Product_Etiquetas (etiq_session, prod_pkey, vivi_pkey, seli_pkey,"
        " fiou_pkey, fiot_pkey, fiin_pkey, fiit_pkey, prom_pkey, sequencia, ordem_etiquetas, memo,"
        " etiq_code128, etiq_gtin_code128, etiq_joke_varchar_01, etiq_joke_varchar_02,"
        " etiq_joke_varchar_03, etiq_joke_varchar_04, etiq_joke_varchar_05, etiq_joke_numeric_01,"
        " etiq_joke_bit_01) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14,"
        " $15, $16, $17, $18, $19, $20, $21) RETURNING etiq_pkey",
        {db::Value(session),
         text_or_null(r.prod),
         text_or_null(r.vivi),
         text_or_null(r.seli),
         text_or_null(r.fiou),
         text_or_null(r.fiot),
         text_or_null(r.fiin),
         text_or_null(r.fiit),
         text_or_null(r.prom),
         db::Value(r.sequencia),
         db::Value(r.ordem),
         text_or_null(r.memo),
         text_or_null(r.code128),
         text_or_null(r.gtin128),
         text_or_null(r.v1),
         text_or_null(r.v2),
         text_or_null(r.v3),
         text_or_null(r.v4),
         text_or_null(r.v5),
         r.numeric1 ? db::Value(*r.numeric1) : db::Value::null(),
         r.bit1 ? db::Value(*r.bit1) : db::Value::null()});
    keys.push_back(rs.Fields(0).Value().to_long());
  }
  return keys;
}

// Reads the session's rows back with their product data, in print order and then by row key. Rows
// without a matching product are left out. The row key that comes first in each result is what
// update_work_row expects.
std::vector<WorkRow> work_rows(const std::string& session) {
  std::vector<WorkRow> out;
  for (db::Recordset rs = conn().open(
           "SELECT etiq_pkey, Report_Product_Etiquetas.prod_pkey,"
           " btrim(COALESCE(prod_bar__code::text, '')), btrim(COALESCE(prod_codigo_gtin::text, "
           "'')),"
           " btrim(COALESCE(prod_desc::text, '')) FROM Report_Product_Etiquetas"
           " INNER JOIN Product ON Report_Product_Etiquetas.prod_pkey = Product.prod_pkey"
           " WHERE etiq_session = $1 ORDER BY ordem_etiquetas, etiq_pkey",
           {db::Value(session)});
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back({rs.Fields(0).Value().to_long(), core::text_of(rs, 1), core::text_of(rs, 2),
                   core::text_of(rs, 3), core::text_of(rs, 4)});
  }
  return out;
}

// Builds the SET list from the members that are set. An unset member means "leave as it is", so a
// column can be given a new value here but not returned to NULL. Only the members tested below are
// considered; a change to another one, such as memo, has no effect.
void update_work_row(long long key, const LabelRow& r) {
  // Only the columns the change names are written; the others keep their values.
  std::string sets;
  // The row key goes in first and is therefore $1, which the WHERE clause relies on.
  std::vector<db::Value> params{db::Value(key)};
  // The value is added before the placeholder is written, so the size of params is its number.
  // With v1 and bit1 set, the text becomes "etiq_joke_varchar_01 = $2, etiq_joke_bit_01 = $3".
  auto set = [&](const char* column, db::Value value) {
    params.push_back(std::move(value));
    sets += std::string(sets.empty() ? "" : ", ") + column + " = $" + std::to_string(params.size());
  };
  if (r.vivi) set("vivi_pkey", db::Value(*r.vivi));
  if (r.code128) set("etiq_code128", db::Value(*r.code128));
  if (r.gtin128) set("etiq_gtin_code128", db::Value(*r.gtin128));
  if (r.v1) set("etiq_joke_varchar_01", db::Value(*r.v1));
  if (r.v2) set("etiq_joke_varchar_02", db::Value(*r.v2));
  if (r.v3) set("etiq_joke_varchar_03", db::Value(*r.v3));
  if (r.v4) set("etiq_joke_varchar_04", db::Value(*r.v4));
  if (r.v5) set("etiq_joke_varchar_05", db::Value(*r.v5));
  if (r.bit1) set("etiq_joke_bit_01", db::Value(*r.bit1));
  // An UPDATE with nothing after SET is not valid SQL, so a change that names no column ends here.
  if (sets.empty()) return;
  conn().execute("UPDATE Report_Product_Etiquetas SET " + sets + " WHERE etiq_pkey = $1", params);
}

// Gathers four independent facts about a product. A lookup without a row leaves its member at the
// initial value and does not stop the others.
SpareFacts spare_facts(const std::string& product) {
  db::Connection& c = conn();
  SpareFacts f;
  // An item is open while its quantity exceeds what was invoiced plus what was cancelled: 10
  // against 6 + 3 is open, 10 against 7 + 3 is not. The latest order wins; NULLS LAST is needed
  // because a descending sort would otherwise put undated orders first.
  db::Recordset order = c.open(
      "SELECT seli_vivi_fkey FROM Sell_Order_Iten INNER JOIN Sell_Order ON seli_vivi_fkey ="
      " vivi_pkey WHERE seli_prod_fkey = $1 AND seli_qty > COALESCE(seli_qty_faturado, 0) +"
      " COALESCE(seli_qty_cancelado, 0) ORDER BY vivi_regi_date DESC NULLS LAST, vivi_pkey LIMIT 1",
      {db::Value(product)});
  if (!order.EOF_()) f.open_order = core::text_of(order, 0);
  // The quotation with the lowest key supplies alias and code together, so both come from the same
  // supplier.
  db::Recordset quote = c.open(
      "SELECT btrim(COALESCE(dist_alia::text, '')), btrim(COALESCE(dist_code::text, ''))"
      " FROM Product_Quotation INNER JOIN Distributor ON proq_dist_fkey = dist_pkey"
      " WHERE proq_prod_fkey = $1 ORDER BY proq_pkey LIMIT 1",
      {db::Value(product)});
  if (!quote.EOF_()) f.quoting_supplier = {core::text_of(quote, 0), core::text_of(quote, 1)};
  db::Recordset ref = c.open(
      "SELECT btrim(COALESCE(disp_refe::text, '')) FROM Distributor_Product"
      " WHERE disp_prod_fkey = $1 ORDER BY disp_dist_fkey LIMIT 1",
      {db::Value(product)});
  if (!ref.EOF_()) f.supplier_reference = core::text_of(ref, 0);
  // Takes the earliest buy order by registration date, with undated ones last and the key settling
  // ties. Whether the order is still open plays no part.
  db::Recordset po = c.open(
      "SELECT btrim(COALESCE(Buyo_jo31::text, '')) FROM Buy_Order_Iten INNER JOIN Buy_Order"
      " ON buoi_buyo_fkey = buyo_pkey WHERE buoi_prod_fkey = $1"
      " ORDER BY buyo_regi_date NULLS LAST, buyo_pkey LIMIT 1",
      {db::Value(product)});
  if (!po.EOF_()) f.purchase_field = core::text_of(po, 0);
  return f;
}

// Both logs are derived from the session's rows in the working table, so this must run while they
// still describe the labels printed, before write_label_rows replaces them.
void write_print_logs(const std::string& session, const std::string& user,
                      const std::optional<std::string>& history_description) {
  db::Connection& c = conn();
  // The descriptive log is written when a description is given. Grouping by product gives one
  // entry with the number of its label rows: 12 rows of one product make a single entry ending in
  // 12.
  if (history_description) {
    c.execute(
        "INSERT INTO Product_Log_Descritivo (prlgd_prod_fkey, prlgd_cuse_fkey, prlgd_data,"
        " prlgd_descricao) SELECT r.prod_pkey, $2, now(), 'IMPRESSÃO DE ETIQUETA [' || $3 ||"
        " '] - QTDE: ' || COUNT(*) FROM Report_Product_Etiquetas r INNER JOIN Product p"
        " ON r.prod_pkey = p.prod_pkey WHERE r.etiq_session = $1 GROUP BY r.prod_pkey",
        {db::Value(session), db::Value(user), db::Value(*history_description)});
  }
  // The price log is written in either case, again one entry per product. The statement groups by
  // the product key alone, so the price needs an aggregate; MAX serves, since the rows of a group
  // join to the same product.
  c.execute(
      "INSERT INTO Produto_Etiqueta_Log (pretl_data, pretl_prod_fkey, pretl_preco,"
      " pretl_cuse_fkey) SELECT now(), r.prod_pkey, MAX(p.prod_sell_price), $2"
      " FROM Report_Product_Etiquetas r INNER JOIN Product p ON r.prod_pkey = p.prod_pkey"
      " WHERE r.etiq_session = $1 GROUP BY r.prod_pkey",
      {db::Value(session), db::Value(user)});
}

// Splits a comma-separated list of keys, quoted in the SQL manner or bare. 'A1', 'B''2', 7 gives
// A1, B'2 and 7. Commas inside quotes belong to the key, while blanks outside quotes are dropped.
// A quote left open takes the rest of the list into its key.
std::vector<std::string> quoted_keys(const std::string& list) {
  std::vector<std::string> out;
  std::string current;
  bool quoted = false;
  // Tells an empty quoted key, which is kept, from nothing between two commas, which is skipped;
  // current is empty in both cases.
  bool any = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const char ch = list[i];
    if (quoted) {
      if (ch == '\'') {
        // A doubled quote stands for one quote character. The extra step of i passes over the
        // second, which would otherwise end the key.
        if (i + 1 < list.size() && list[i + 1] == '\'') {
          current += '\'';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        current += ch;
      }
    } else if (ch == '\'') {
      quoted = true;
      any = true;
    } else if (ch == ',') {
      // Trimming also removes blanks at the ends of a quoted key, so ' A1 ' gives A1.
      if (any) out.push_back(vb::Trim(current));
      current.clear();
      any = false;
    } else if (ch != ' ') {
      current += ch;
      any = true;
    }
  }
  // The last key has no comma after it and is added here.
  if (any) out.push_back(vb::Trim(current));
  return out;
}

}  // namespace products::labels
