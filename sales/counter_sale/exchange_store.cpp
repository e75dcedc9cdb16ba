/*
 * Backs a return of sold goods, from lookup to written document. A lookup by number or serial
 * yields the sold document, whose key feeds sold_rows; the sold_item and serial of those rows are
 * what returned_before takes to tell how much is already back. The inserts then tie the new header
 * and items to the sold ones, and the item tie is the link that later calls of returned_before sum
 * over. Nothing is kept between calls but one constant SQL text, so lock_sold, the count and the
 * inserts must share one transaction.
 */
#include "sales/counter_sale/exchange_store.h"

#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/session/session_context.h"
#include "fiscal/saved_document/nota_fiscal_numbering.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace sales::counter_sale::exchange {
namespace {

// Asks the session on each call instead of keeping the connection, so these statements run where
// the caller opened its transaction.
db::Connection& conn() { return Session().Connection(); }

// NULL and empty both read 0, so a caller cannot tell a missing amount from a real zero.
double number_of(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0 : v.to_double();
}

// Blank text, spaces included, is stored as NULL so that an absent key does not become an empty
// one. Other text is bound as given, untrimmed.
db::Value text_or_null(const std::string& text) {
  return vb::Trim(text).empty() ? db::Value::null() : db::Value(text);
}

// Only the select list: each user appends a FROM that names the document f and the series s.
// sold_from reads the columns by name, so a column dropped here breaks it.
constexpr const char* kSoldColumns =
    "SELECT f.fiou_pkey, f.fiou_cust_desc, f.fiou_date, f.fiou_valu, f.fiou_deli_stat,"
    " f.fiou_nfe_chave_acesso, s.seri_modelo, f.fiou_sell_fkey, f.fiou_docu_numb,"
    " f.fiou_cust_fkey";

// Reads just the row the recordset stands on; both lookups sort and LIMIT 1 beforehand, so the
// choice among several documents is made in SQL.
std::optional<SoldDocument> sold_from(db::Recordset rs) {
  if (rs.EOF_()) return std::nullopt;
  SoldDocument d;
  d.key = core::text_of(rs, "fiou_pkey");
  d.customer_name = core::trimmed(rs, "fiou_cust_desc");
  d.date = core::date_of(rs, "fiou_date");
  d.total = number_of(rs, "fiou_valu");
  d.delivery_state = core::trimmed(rs, "fiou_deli_stat");
  d.access_key = core::trimmed(rs, "fiou_nfe_chave_acesso");
  d.model = core::trimmed(rs, "seri_modelo");
  d.seller = core::trimmed(rs, "fiou_sell_fkey");
  d.number = core::trimmed(rs, "fiou_docu_numb");
  d.customer_key = core::trimmed(rs, "fiou_cust_fkey");
  return d;
}

}  // namespace

// The LEFT JOIN keeps a document whose series row is gone; an inner join would report it as not
// found. The key order makes the pick repeatable when a number occurs twice.
std::optional<SoldDocument> find_by_number(const std::string& series, const std::string& number,
                                           const std::string& branch) {
  return sold_from(conn().open(
      std::string(kSoldColumns) +
          " FROM Fiscal_Document_Out f LEFT JOIN Fiscal_Series s ON f.fiou_seri = s.seri_pkey"
          " WHERE f.fiou_seri = $1 AND f.fiou_docu_numb = $2 AND f.fiou_site = $3"
          " ORDER BY f.fiou_pkey LIMIT 1",
      {db::Value(series), db::Value(number), db::Value(branch)}));
}

// Built on first use and kept for the life of the program, so the returned reference stays valid.
// The lot type 'S' restricts the search to outgoing rows, and the lot key settles ties between
// rows of the same date.
const std::string& sold_by_serial_sql() {
  static const std::string sql =
      std::string(kSoldColumns) +
      " FROM Kardex_Lote k JOIN Fiscal_Document_Out f ON k.klot_fiou_fkey = f.fiou_pkey"
      " LEFT JOIN Fiscal_Series s ON f.fiou_seri = s.seri_pkey"
      " WHERE k.klot_lote_numero_fkey = $1 AND k.klot_tipo = 'S' AND f.fiou_site = $2"
      " ORDER BY k.klot_data DESC, k.klot_pkey DESC LIMIT 1";
  return sql;
}

std::optional<SoldDocument> find_by_serial(const std::string& serial, const std::string& branch) {
  return sold_from(conn().open(sold_by_serial_sql(), {db::Value(serial), db::Value(branch)}));
}

// Gives one row per lot row, not per item: an item sold with two serials comes back twice, with
// the same sold_item and unit_price but each lot's own serial and quantity. Code that adds up
// quantities must therefore use these rows and not the item's. The price comes from the item, the
// cost and warehouse from the kardex row the lot belongs to.
std::vector<SoldRow> sold_rows(const std::string& fiou_pkey) {
  std::vector<SoldRow> out;
  db::Recordset rs = conn().open(
      "SELECT btrim(p.prod_bar__code::text) AS codigo, p.prod_desc, k.klot_lote_numero_fkey,"
      " k.klot_qtde, i.fiot_unit_pric, k.klot_fiot_fkey, x.kard_almx_fkey, x.kard_custo,"
      " i.fiot_prod_fkey"
      " FROM Fiscal_Document_Out_Item i"
      " JOIN Kardex_Lote k ON i.fiot_pkey = k.klot_fiot_fkey"
      " JOIN Kardex x ON k.klot_kard_fkey = x.kard_pkey"
      " JOIN Product p ON i.fiot_prod_fkey = p.prod_pkey"
      " WHERE k.klot_fiou_fkey = $1"
      " ORDER BY i.fiot_sequ, i.fiot_pkey, k.klot_lote_numero_fkey, k.klot_pkey",
      {db::Value(fiou_pkey)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    SoldRow r;
    r.bar_code = core::text_of(rs, "codigo");
    r.description = core::trimmed(rs, "prod_desc");
    r.serial = core::trimmed(rs, "klot_lote_numero_fkey");
    r.quantity = number_of(rs, "klot_qtde");
    r.unit_price = number_of(rs, "fiot_unit_pric");
    r.sold_item = core::text_of(rs, "klot_fiot_fkey");
    r.warehouse = core::text_of(rs, "kard_almx_fkey");
    r.cost = number_of(rs, "kard_custo");
    r.product = core::trimmed(rs, "fiot_prod_fkey");
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<Entry> return_moviment_types() {
  std::vector<Entry> out;
  db::Recordset rs = conn().open(
      "SELECT moty_pkey, moty_code, moty_desc FROM Moviment_Type WHERE moty_stat = 0"
      " AND moty_gera_nota = 1 AND moty_devo = 1 AND moty_movi_esto = 1"
      " ORDER BY moty_desc, moty_pkey");
  for (; !rs.EOF_(); rs.MoveNext()) {
    // The code is padded, then cut to four characters so the descriptions line up: "12" becomes
    // "12  " and "12345" becomes "1234".
    out.push_back(
        {core::trimmed(rs, "moty_pkey"), vb::Left(core::text_of(rs, "moty_code") + "    ", 4) +
                                             " - " + vb::UCase(core::trimmed(rs, "moty_desc"))});
  }
  return out;
}

// A series with a blank or NULL branch is shared, so it is listed for every branch beside the
// branch's own.
std::vector<Entry> return_series(const std::string& branch) {
  std::vector<Entry> out;
  db::Recordset rs = conn().open(
      "SELECT seri_pkey, seri_name FROM Fiscal_Series WHERE seri_inativo = 0"
      " AND (btrim(COALESCE(seri_filial, '')) = '' OR seri_filial = $1)"
      " AND seri_modelo IN ('55', '1') ORDER BY seri_pkey",
      {db::Value(branch)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string key = core::trimmed(rs, "seri_pkey");
    // Only the shown text is upper-cased; the entry's key keeps the stored case because it is
    // later compared with seri_pkey.
    out.push_back({key, vb::UCase(key) + " - " + core::trimmed(rs, "seri_name")});
  }
  return out;
}

double document_value(const std::string& fiou_pkey) {
  db::Recordset rs = conn().open("SELECT fiou_valu FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
                                 {db::Value(fiou_pkey)});
  // A missing document and a NULL value both give 0.
  return rs.EOF_() ? 0 : number_of(rs, "fiou_valu");
}

std::string customer_name(const std::string& key) {
  db::Recordset rs =
      conn().open("SELECT cust_desc FROM Customer WHERE cust_pkey = $1", {db::Value(key)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::optional<MovimentType> moviment_type(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT moty_cfop_code, moty_cfop_oust, moty_cfop_ouco, moty_cfop_desc,"
      " moty_lei_transparencia FROM Moviment_Type WHERE moty_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  // Filled by position, so the order here must follow the fields of MovimentType; four of them are
  // strings and a swap would still compile.
  return MovimentType{core::trimmed(rs, "moty_cfop_code"), core::trimmed(rs, "moty_cfop_oust"),
                      core::trimmed(rs, "moty_cfop_ouco"), core::trimmed(rs, "moty_cfop_desc"),
                      core::flag(rs, "moty_lei_transparencia")};
}

std::optional<Customer> customer(const std::string& key) {
  db::Recordset rs = conn().open("SELECT cust_stat, cust_coun FROM Customer WHERE cust_pkey = $1",
                                 {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return Customer{core::trimmed(rs, "cust_stat"), core::trimmed(rs, "cust_coun")};
}

// The join and the model filter leave no row for an unknown sale or another model, which gives the
// empty text. The CCF is the last seven characters of the document number: "000123456" gives
// "0123456".
std::string coupon_memo(const std::string& sold_key) {
  db::Recordset rs = conn().open(
      "SELECT f.fiou_docu_numb, f.fiou_ecf_coo FROM Fiscal_Document_Out f"
      " JOIN Fiscal_Series s ON s.seri_pkey = f.fiou_seri"
      " WHERE f.fiou_pkey = $1 AND btrim(s.seri_modelo::text) = '2D'",
      {db::Value(sold_key)});
  if (rs.EOF_()) return {};
  return "DEVOLUÇÃO DE MERCADORIA REFERENTE CUPOM FISCAL CCF: " +
         vb::Right(core::text_of(rs, "fiou_docu_numb"), 7) +
         " COO: " + core::text_of(rs, "fiou_ecf_coo");
}

std::string series_model(const std::string& series) {
  db::Recordset rs = conn().open("SELECT seri_modelo FROM Fiscal_Series WHERE seri_pkey = $1",
                                 {db::Value(series)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

// Call it inside the transaction and before returned_before. Outside one the row lock would end
// with the statement, and a count taken before the lock could miss a return that another exchange
// is just committing.
bool lock_sold(const std::string& sold_key) {
  return !conn()
              .open("SELECT fiou_pkey FROM Fiscal_Document_Out WHERE fiou_pkey = $1 FOR UPDATE",
                    {db::Value(sold_key)})
              .EOF_();
}

// Both vectors are filled in step, since unnest pairs them by position. With a serial, the lot
// quantities of the return items' kardex rows are summed; without one, the item quantities of
// returns that have no serial rows. If item A was sold with S1 and S2 and one S1 came back, {A,
// S1} gives 1, while {A, S2} and {A, ""} give 0. A NULL status counts as not cancelled. A pair
// given twice gets the full amount both times.
std::vector<double> returned_before(const std::vector<LotOfItem>& lots) {
  std::vector<std::string> items, serials;
  for (const LotOfItem& l : lots) {
    items.push_back(l.sold_item);
    serials.push_back(l.serial);
  }
  // A cancelled return gives its lot rows back to the stock engine, which deletes them; its
  // status is read all the same for the rows without lot.
  db::Recordset rs = conn().open(
      "SELECT CASE WHEN x.serial = '' THEN COALESCE((SELECT sum(r.fiot_qty)"
      "  FROM Fiscal_Document_Out_Item r JOIN Fiscal_Document_Out d"
      "  ON d.fiou_pkey = r.fiot_fiou_fkey WHERE r.fiot_devo_fiot_fkey = x.item"
      "  AND COALESCE(d.fiou_stat, '') <> '6' AND NOT EXISTS (SELECT 1 FROM Kardex_Lote l"
      "  WHERE l.klot_kard_fkey = voq_digit_number(btrim(r.fiot_kard_fkey::text))"
      "  AND btrim(COALESCE(l.klot_lote_numero_fkey, '')) <> '')), 0)"
      " ELSE COALESCE((SELECT sum(l.klot_qtde) FROM Fiscal_Document_Out_Item r"
      "  JOIN Fiscal_Document_Out d ON d.fiou_pkey = r.fiot_fiou_fkey"
      "  JOIN Kardex_Lote l ON l.klot_kard_fkey = voq_digit_number(btrim(r.fiot_kard_fkey::text))"
      "  WHERE r.fiot_devo_fiot_fkey = x.item AND COALESCE(d.fiou_stat, '') <> '6'"
      "  AND l.klot_lote_numero_fkey = x.serial), 0) END"
      " FROM unnest($1::text[], $2::text[]) WITH ORDINALITY AS x(item, serial, n) ORDER BY x.n",
      {db::Value(core::text_array(items)), db::Value(core::text_array(serials))});
  std::vector<double> out;
  // COALESCE in both branches rules out NULL, so the value is read without a check. The ordinality
  // sort makes result n belong to lot n, which callers rely on as no key is returned.
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(rs.Fields(0).Value().to_double());
  return out;
}

// Selects from the customer row, so the customer must exist: without it the SELECT yields nothing
// and no header is written. The name comes from the Header, but documents, phone and addresses
// come from the customer. The total fills both the product and the document value, the tax amounts
// start at 0 and the document number stays NULL. The city code is looked up once for its three
// columns and is '' for an unknown city. Placeholders follow the bind list, so a new column needs
// its value at the same position.
void insert_header(const Header& h) {
  const SessionContext& session = Session();
  // Both NF-e columns stay NULL for a series that issues none. The environment is bound as text,
  // "1" or "2", which is why the statement casts it to smallint.
  const db::Value tipo_emissao = h.nfe ? db::Value(1) : db::Value::null();
  const db::Value ambiente = h.nfe ? db::Value(h.nfe_ambiente) : db::Value::null();
  conn().execute(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_ente, fiou_site, fiou_year, fiou_seri,"
      " fiou_sequ, fiou_docu_numb, fiou_empl_fkey, fiou_sell_fkey, fiou_sell_fkey_efet,"
      " fiou_cust_fkey, fiou_clas_fkey, fiou_moty_fkey, fiou_date, fiou_out__date,"
      " fiou_prin_date, fiou_tax1_basi, fiou_tax3_basi, fiou_tax1_basi_valo, fiou_tax4_basi,"
      " fiou_base_icms_subst_trib, fiou_tax1_valu, fiou_tax2_valu, fiou_ipi_valor_bc,"
      " fiou_tax3_valu, fiou_tax4_valu, fiou_valor_icms_subst_trib, fiou_prod_valu,"
      " fiou_serv_valu, fiou_valu, fiou_tax2_basi, fiou_insu_valu, fiou_tran_valu,"
      " fiou_disc_valu, fiou_desp_acce, fiou_stat, fiou_cust_desc, fiou_cust_docu_01,"
      " fiou_cust_docu_02, fiou_cust_docu_03, fiou_cust_suframa, fiou_cust_phon,"
      " fiou_deli_adrr, fiou_deli_numb, fiou_deli_comp, fiou_deli_zip, fiou_deli_neib,"
      " fiou_deli_city, fiou_deli_coun, fiou_deli_stat, fiou_bill_adrr, fiou_bill_numb,"
      " fiou_bill_comp, fiou_bill_zip, fiou_bill_neib, fiou_bill_city, fiou_bill_coun,"
      " fiou_bill_stat, fiou_memo, fiou_memo2, fiou_memo_interno, fiou_jo21, fiou_jo22,"
      " fiou_dist_fkey, fiou_expo_date,"
      " fiou_clas_desc, fiou_carr_paid, fiou_carr_placa, fiou_carr_qty, fiou_carr_espe,"
      " fiou_carr_marc, fiou_carr_nume, fiou_carr_peso_brut, fiou_carr_peso_liqu,"
      " fiou_cuse_fkey, fiou_tall_fkey, fiou_tall_memo, fiou_nsu, fiou_nsu_date,"
      " fiou_pis_valor, fiou_pis_valor_bc, fiou_cofins_valor, fiou_cofins_valor_bc,"
      " fiou_city_ibge_code, fiou_cobranca_city_ibge_code, fiou_entrega_city_ibge_code,"
      " fiou_coun_bacen_code, fiou_nfe_tipo_emissao, fiou_nfe_ambiente,"
      " fiou_iss_valor_retido_fonte, fiou_pis_valor_retido_fonte,"
      " fiou_cofins_valor_retido_fonte, fiou_csll_valor_retido_fonte, fiou_nfe_finalidade,"
      " fiou_devo_fiou_fkey)"
      " SELECT $1, $2, $3, $4, $5, $6, NULL, NULL, $7, $7, $8, $9, $10, GETDATE(), NULL, NULL,"
      " 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, $11, 0, $11, 100, 0, 0, 0, 0, '2', $12,"
      " btrim(c.cust_docu_01::text), btrim(c.cust_docu_02::text), '', '', btrim(c.cust_phon::text),"
      " btrim(c.cust_adrr::text), btrim(c.cust_numb::text), btrim(c.cust_comp::text),"
      " btrim(c.cust_zip::text), btrim(c.cust_neib::text), btrim(c.cust_city::text),"
      " btrim(c.cust_coun::text), btrim(c.cust_stat::text), btrim(c.cust_bill_adrr::text),"
      " btrim(c.cust_bill_numb::text), btrim(c.cust_bill_comp::text),"
      " btrim(c.cust_bill_zip::text), btrim(c.cust_bill_neib::text),"
      " btrim(c.cust_bill_city::text), btrim(c.cust_bill_coun::text),"
      " btrim(c.cust_bill_stat::text), $13, '', '', NULL, NULL, NULL, NULL, $14, 'S', '', 0, '', "
      "'', '', 0, 0, $15, NULL, '', NULL, NULL, 0, 0, 0, 0,"
      " ibge.code, ibge.code, ibge.code,"
      " (SELECT coun_codigo_bacen FROM country WHERE coun_desc = 'BRASIL'"
      "  ORDER BY coun_pkey LIMIT 1), $16::smallint, $17::smallint, 0, 0, 0, 0, 4, $18"
      " FROM Customer c LEFT JOIN LATERAL (SELECT COALESCE((SELECT city_ibge_code FROM Cities"
      "  WHERE city_desc = btrim(c.cust_city::text) AND city_uf = btrim(c.cust_stat::text)"
      "  ORDER BY city_ibge_code LIMIT 1), '') AS code) ibge ON true"
      " WHERE c.cust_pkey = $8",
      {db::Value(h.key), db::Value(session.CompanyCode), db::Value(h.branch), db::Value(h.year),
       db::Value(h.series), db::Value(h.sequence), db::Value(h.seller), db::Value(h.customer_key),
       db::Value(h.cfop), db::Value(h.moviment_type), db::Value(h.total),
       db::Value(h.customer_name), db::Value(h.memo), db::Value(h.cfop_desc), db::Value(h.user),
       tipo_emissao, ambiente, text_or_null(h.sold_key)});
  // Written second, under the same key as the header; a blank vivi_pkey leaves the tie to the
  // counter order NULL.
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_regi_date, fiex_upda_cuse_fkey,"
      " fiex_upda_date, fiex_cust_retira, fiex_troca_vivi_fkey)"
      " VALUES ($1, GETDATE(), $2, GETDATE(), 1, $3)",
      {db::Value(h.key), db::Value(h.user), text_or_null(h.vivi_pkey)});
}

// Take the keys before the inserts: insert_item makes none and expects Item::key to be filled.
std::vector<std::string> next_item_keys(std::size_t count) {
  return fiscal::take_item_keys(conn(), count);
}

// Selects from the sold item, so an unknown sold_item inserts nothing. The LEFT JOIN still writes
// the row when the product is gone, with a buying price of 0. The description is cut to 120
// characters, and to 80 for the alias. The sold item's key goes into fiot_devo_fiot_fkey and the
// kardex key into fiot_kard_fkey; returned_before finds the return and its lot rows through these
// two, so neither may be dropped.
void insert_item(const Item& i) {
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, fiot_qty,"
      " fiot_unit_pric, fiot_disc_perc, fiot_sell_fkey, fiot_sell_fkey_efet, fiot_tax1_rate,"
      " fiot_tax1_redu, fiot_tax2_rate, fiot_ipi_valor, fiot_ipi_valor_bc, fiot_tax2_redu,"
      " fiot_tax3_rate, fiot_iss_valor, fiot_tax3_redu, fiot_tax4_rate, fiot_tax4_redu,"
      " fiot_sequ, fiot_prod_desc, fiot_prod_desc_mascara, fiot_prod_alia, fiot_prod_unit,"
      " fiot_prod_bar__code, fiot_prod_fact_fkey, fiot_prod_trib_situ_a, fiot_prod_trib_situ,"
      " fiot_cson_fkey, fiot_buac_qty, fiot_buac_fkey, fiot_prod_buy__pric, fiot_custo_medio,"
      " fiot_prod_desc_tecn, fiot_perc_iva, fiot_clas_fkey, fiot_icms_valor_base,"
      " fiot_icms_valor, fiot_icms_valor_base_subst_trib, fiot_icms_valor_subst_trib,"
      " fiot_pis_valor_bc, fiot_pis_aliq, fiot_pis_valor, fiot_cofins_valor_bc,"
      " fiot_cofins_aliq, fiot_cofins_valor, fiot_cstp_fkey, fiot_cstc_fkey, fiot_csti_fkey,"
      " fiot_spcei_id, fiot_iss_valor_retido_fonte, fiot_pis_valor_retido_fonte,"
      " fiot_pis_aliq_retido_fonte, fiot_cofins_valor_retido_fonte,"
      " fiot_cofins_aliq_retido_fonte, fiot_csll_valor_retido_fonte,"
      " fiot_csll_aliq_retido_fonte, fiot_ii_valor_base_calculo,"
      " fiot_ii_valor_desp_aduaneiras, fiot_ii_valor_iof, fiot_ii_valor,"
      " fiot_ii_valor_aduaneiro, fiot_cust_invo, fiot_num_item_pc, fiot_kard_fkey,"
      " fiot_osit_fkey, fiot_retorno_remessa_fiot_fkey, fiot_entra_total_nf,"
      " fiot_devo_fiot_fkey)"
      " SELECT $1, $2, s.fiot_prod_fkey, $3, $4, 0, $5, $5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,"
      " $6, left($7, 120), NULL, left($7, 80), p.prod_unit, $8, btrim(p.prod_fact_fkey::text),"
      " '', '', NULL, 0, NULL, COALESCE(p.prod_buy__pric, 0), $9, '', 0, $10,"
      " 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, 0, 0, 0, 0, 0, 0, 0,"
      " 0, 0, 0, 0, 0, '', '', $11, NULL, NULL, 1, s.fiot_pkey"
      " FROM Fiscal_Document_Out_Item s LEFT JOIN Product p ON p.prod_pkey = s.fiot_prod_fkey"
      " WHERE s.fiot_pkey = $12",
      {db::Value(i.key), db::Value(i.document), db::Value(i.quantity), db::Value(i.unit_price),
       db::Value(i.seller), db::Value(i.sequence), db::Value(i.description), db::Value(i.bar_code),
       db::Value(i.average_cost), db::Value(i.cfop), text_or_null(i.kardex),
       db::Value(i.sold_item)});
}

}  // namespace sales::counter_sale::exchange
