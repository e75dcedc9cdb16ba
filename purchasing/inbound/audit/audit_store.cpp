#include "purchasing/inbound/audit/audit_store.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "core/data/key_order.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/strings.h"
#include "security/rights/record_rights.h"

namespace purchasing::audit {

namespace {

db::Connection& conn() { return Session().Connection(); }

std::string text(const db::Recordset& rs, const char* field) {
  return vb::Trim(rs.Fields(field).Value().text_or_empty());
}
double number(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0.0 : v.to_double();
}
bool flag(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return !v.is_null() && v.to_double() != 0;
}

// The row versions of the document and its items: any change another workstation commits to
// them (an update, an item added or removed) gives a different text. A save compares it with
// the one read when the screen loaded. The screen's load reads the same text in two parts
// (read_document): keep the two alike.
constexpr const char* kFingerprint =
    "SELECT COALESCE((SELECT xmin::text FROM Fiscal_Document_In WHERE fiin_pkey = $1), '-')"
    " || '/' || (SELECT count(*) || '/' || COALESCE(sum(xmin::text::bigint), 0) || '/' ||"
    " COALESCE(max(xmin::text::bigint), 0) FROM Fiscal_Document_In_Item"
    " WHERE fiit_fiin_fkey = $1)";

std::string fingerprint(const std::string& fiin_pkey) {
  return conn().open(kFingerprint, {db::Value(fiin_pkey)}).Fields(0).Value().text_or_empty();
}

db::Value amount(double v) { return db::Value(vb::Currency::from_double(v)); }

}  // namespace

namespace {

// The header's columns, read by header_of; `version` is added after them.
constexpr const char* kHeaderColumns =
    "SELECT fiin_dist_fkey, fiin_cust_fkey, fiin_fimo_fkey, fiin_simples_nacional, cust_desc,"
    " dist_desc, fiin_valu, fiin_type, fiin_code, fiin_memo, fiin_nfe_chave_acesso,"
    " fiin_nfe_protocolo, fiin_nfe_xml_filename, fiin_fiscal_validado, ";
constexpr const char* kHeaderFrom =
    " FROM Fiscal_Document_In LEFT JOIN Customer ON fiin_cust_fkey = cust_pkey"
    " LEFT JOIN Distributor ON fiin_dist_fkey = dist_pkey WHERE fiin_pkey = $1";

AuditHeader header_of(const db::Recordset& rs) {
  AuditHeader h;
  h.dist_pkey = text(rs, "fiin_dist_fkey");
  h.cust_pkey = text(rs, "fiin_cust_fkey");
  h.cust_desc = text(rs, "cust_desc");
  h.dist_desc = text(rs, "dist_desc");
  h.fimo_fkey = text(rs, "fiin_fimo_fkey");
  h.simples_nacional = flag(rs, "fiin_simples_nacional");
  const db::Value valu = rs.Fields("fiin_valu").Value();
  h.valu = valu.is_null() ? vb::Currency() : valu.to_currency();
  h.serie = text(rs, "fiin_type");
  h.numero = text(rs, "fiin_code");
  h.memo = text(rs, "fiin_memo");
  h.chave_acesso = text(rs, "fiin_nfe_chave_acesso");
  h.protocolo = text(rs, "fiin_nfe_protocolo");
  h.xml_filename = text(rs, "fiin_nfe_xml_filename");
  h.validado = flag(rs, "fiin_fiscal_validado");
  return h;
}

}  // namespace

std::optional<AuditHeader> read_header(const std::string& fiin_pkey) {
  db::Recordset rs =
      conn().open(kHeaderColumns + ("(" + std::string(kFingerprint) + ") AS version") + kHeaderFrom,
                  {db::Value(fiin_pkey)});
  if (rs.EOF_()) return std::nullopt;
  AuditHeader h = header_of(rs);
  h.fingerprint = rs.Fields("version").Value().text_or_empty();
  return h;
}

namespace {

// The emitter's columns of one register ("cust_" or "dist_"), in the order emitter_of reads them.
std::string emitter_columns(const std::string& p) {
  std::string out;
  for (const char* name : {"adrr", "numb", "comp", "zip", "neib", "city", "stat", "coun", "docu_01",
                           "docu_02", "docu_03", "suframa", "is___ente"})
    out += (out.empty() ? "" : ", ") + p + name;
  return out;
}

// The emitter from column `c` on; none when its first column is NULL (no register row).
std::optional<EmitterAddress> emitter_of(const db::Recordset& rs, int c) {
  const auto trimmed = [&rs, &c] { return vb::Trim(rs.value(c++).text_or_empty()); };
  EmitterAddress a;
  a.endereco = trimmed();
  a.numero = trimmed();
  a.complemento = trimmed();
  a.cep = trimmed();
  a.bairro = trimmed();
  a.cidade = trimmed();
  a.uf = rs.value(c++).text_or_empty();
  a.pais = trimmed();
  a.cnpj_cpf = trimmed();
  a.ie_rg = trimmed();
  a.im = trimmed();
  a.suframa = trimmed();
  const db::Value ente = rs.value(c++);
  if (!ente.is_null()) a.ente = static_cast<long>(ente.to_double());
  return a;
}

}  // namespace

std::optional<EmitterAddress> read_emitter(const std::string& cust_pkey,
                                           const std::string& dist_pkey) {
  const bool supplier = !dist_pkey.empty();
  db::Recordset rs = conn().open("SELECT " + emitter_columns(supplier ? "dist_" : "cust_") +
                                     (supplier ? " FROM Distributor WHERE dist_pkey = $1"
                                               : " FROM Customer WHERE cust_pkey = $1"),
                                 {db::Value(supplier ? dist_pkey : cust_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return emitter_of(rs, 0);
}

std::vector<ModelEntry> read_models() {
  db::Recordset rs = conn().open(
      "SELECT fimo_pkey, fimo_desc, fimo_sigla FROM Fiscal_Models"
      " ORDER BY CASE WHEN fimo_pkey = '0' THEN 'aaa' ELSE fimo_desc END, fimo_pkey");
  std::vector<ModelEntry> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({text(rs, "fimo_pkey"), text(rs, "fimo_desc"), text(rs, "fimo_sigla")});
  return out;
}

double first_item_icms_rate(const std::string& fiin_pkey) {
  db::Recordset rs = conn().open(
      "SELECT fiit_tax1_rate FROM Fiscal_Document_In_Item WHERE fiit_fiin_fkey = $1"
      " ORDER BY fiit_pkey LIMIT 1",
      {db::Value(fiin_pkey)});
  return rs.EOF_() ? 0.0 : number(rs, "fiit_tax1_rate");
}

// The document's items with their row versions and products, read by position. Every column
// is named "c": a row streamed on its own carries the names of its columns, so short ones
// spare copying them for each of the rows.
constexpr const char* kItems =
    "SELECT Fiscal_Document_In_Item.xmin::text::bigint AS c, fiit_clas_fkey AS c, "
    "(prod_pkey IS NOT NULL AND moty_pkey IS NOT NULL)::int AS c, fiit_pkey AS c, "
    "COALESCE(moty_code, '') || ' - ' || COALESCE(moty_desc, '') AS c, fiit_clas_fkey AS c, "
    "fiit_prod_bar__code AS c, fiit_prod_desc AS c, replace(COALESCE(prod_fisc_clas, ''), "
    "'.', '') AS c, fiit_prod_unit AS c, fiit_qty AS c, fiit_unit_pric AS c, "
    "fiit_prod_trib_situ_a AS c, fiit_prod_trib_situ AS c, "
    "fiit_icms_credito_valor_base AS c, fiit_icms_credito_aliquota AS c, "
    "fiit_icms_credito_valor AS c, fiit_csti_fkey AS c, fiit_ipi_credito_valor_base AS c, "
    "fiit_ipi_credito_aliquota AS c, fiit_ipi_credito_valor AS c, fiit_cstp_fkey AS c, "
    "fiit_pis_credito_base_valor AS c, fiit_pis_credito_aliquota AS c, "
    "fiit_pis_credito_valor AS c, fiit_cstc_fkey AS c, fiit_cofins_credito_base_valor AS c, "
    "fiit_cofins_credito_aliquota AS c, fiit_cofins_credito_valor AS c, "
    "COALESCE(prod_service, 0) AS c, prod_spti_fkey AS c, prod_cc_bloco_h AS c, "
    "prod_trib_situ_a AS c FROM Fiscal_Document_In_Item"
    " LEFT JOIN Product ON fiit_prod_fkey = prod_pkey"
    " LEFT JOIN Moviment_Type ON fiit_moty_fkey = moty_pkey WHERE fiit_fiin_fkey = $1";

std::optional<AuditDocument> read_document(const std::string& fiin_pkey) {
  std::optional<AuditDocument> doc = read_head(fiin_pkey);
  if (!doc) return doc;
  std::vector<AuditItem> read;
  read_items(*doc, fiin_pkey, [&read](const AuditItem& i) { read.push_back(i); });
  doc->items.reserve(read.size());
  for (const std::size_t i : doc->order) doc->items.push_back(std::move(read[i]));
  doc->order.clear();
  return doc;
}

namespace {

// The header with its fingerprint, emitter and place. The emitter is the customer when the
// document names one, else the supplier (as the screen asks read_emitter); its place is
// looked up for its trimmed country and city. The first item's rate is looked for only where
// the screen shows it, on a Simples document.
const std::string& document_sql() {
  static const std::string kDocument =
      std::string(kHeaderColumns) +
      "Fiscal_Document_In.xmin::text AS version,"
      " CASE WHEN fiin_simples_nacional <> 0 THEN COALESCE((SELECT fiit_tax1_rate FROM"
      " Fiscal_Document_In_Item WHERE fiit_fiin_fkey = fiin_pkey ORDER BY fiit_pkey LIMIT 1), 0)"
      " ELSE 0 END,"
      " (SELECT coun_codigo_bacen FROM country WHERE coun_desc = btrim(e.coun)::citext"
      " ORDER BY coun_pkey LIMIT 1), (SELECT count(*) FROM Cities INNER JOIN State_Province"
      " ON city_uf_ibge_code = stap_ibge_code WHERE city_desc = btrim(e.city)::citext"
      " AND stap_alia = upper(btrim(e.stat))::citext), e.*"
      " FROM Fiscal_Document_In LEFT JOIN Customer ON fiin_cust_fkey = cust_pkey"
      " LEFT JOIN Distributor ON fiin_dist_fkey = dist_pkey"
      " LEFT JOIN LATERAL (SELECT 1, " +
      emitter_columns("cust_") +
      " FROM Customer AS c WHERE c.cust_pkey = COALESCE(btrim(fiin_cust_fkey), '')::citext"
      " AND (COALESCE(btrim(fiin_cust_fkey), '') <> ''"
      " OR COALESCE(btrim(fiin_dist_fkey), '') = '')"
      " UNION ALL SELECT 1, " +
      emitter_columns("dist_") +
      " FROM Distributor AS d WHERE d.dist_pkey = btrim(fiin_dist_fkey)::citext"
      " AND COALESCE(btrim(fiin_cust_fkey), '') = '' AND btrim(fiin_dist_fkey) <> ''"
      ") AS e (found, adrr, numb, comp, zip, neib, city, stat, coun, docu_01, docu_02, docu_03,"
      " suframa, ente) ON true WHERE fiin_pkey = $1";
  return kDocument;
}

// The document made from the header's row.
// The header's row into `doc`, whose items (if read) it leaves as they are.
void take_head(const db::Recordset& rs, AuditDocument& doc) {
  doc.header = header_of(rs);
  int c = 14;
  doc.header.fingerprint = rs.value(c++).text_or_empty();
  doc.first_icms_rate = rs.value(c++).to_double();
  doc.place.bacen = vb::Trim(rs.value(c++).text_or_empty());
  doc.place.cities = rs.value(c++).to_double();
  if (!rs.value(c++).is_null()) {
    doc.emitter = emitter_of(rs, c);
    doc.place.country = doc.emitter->pais;
    doc.place.city = doc.emitter->cidade;
    doc.place.uf = vb::UCase(vb::Trim(doc.emitter->uf));
    const AuditHeader& h = doc.header;
    if (!h.cust_pkey.empty() || !h.dist_pkey.empty())
      doc.emitter_doc = rs.value(c + 8).text_or_empty();
  }
}

// The items once, with their row versions for the fingerprint (of every item, shown or not)
// and their products for the validation, each row read as it arrives while the server joins
// the next ones.
class ItemsReader {
 public:
  ItemsReader(std::optional<AuditDocument>& doc, const std::function<void(const AuditItem&)>& item)
      : doc_(doc), item_(item) {}

  void row(const db::Recordset& rs) {
    if (!doc_) return;
    AuditDocument& doc = *doc_;
    // Read by position, cell by cell: 500 items make a name look-up (or a Field) per cell
    // count.
    int c = 0;
    const std::int64_t version = rs.value(c++).as_integer();
    ++count_;
    sum_ += version;
    greatest_ = std::max(greatest_, version);
    if (std::string cfop = rs.value(c++).text_or_empty(); !cfop.empty())
      doc.cfops.insert(std::move(cfop));
    if (rs.value(c++).to_double() == 0) return;
    // Text columns are read in place ("" for NULL), without a value made for each.
    const auto raw = [&rs, &c] { return std::string(rs.text(c++)); };
    const auto num = [&rs, &c] { return rs.number(c++).value_or(0.0); };
    const auto credit = [&] {
      TaxCredit t;
      t.cst = raw();
      t.base = num();
      t.rate = num();
      t.credit = num();
      return t;
    };
    AuditItem& i = item_row_;
    keys_.push_back(raw());
    i.fiit_pkey = vb::Trim(keys_.back());
    i.movement = raw();
    i.cfop = raw();
    i.code = vb::Trim(raw());
    i.desc = raw();
    i.ncm = raw();
    i.unit = raw();
    i.qty = num();
    i.unit_price = num();
    i.origin = raw();
    i.icms = credit();
    i.ipi = credit();
    i.pis = credit();
    i.cofins = credit();
    ItemProduct& product = doc.products[i.fiit_pkey];
    product.service = num() != 0;
    product.sped_type = vb::Trim(raw());
    product.account = vb::Trim(raw());
    product.origin = vb::Trim(raw());
    item_(i);
  }

  // The items' part of the fingerprint as the save's read makes it (their count, and the sum
  // and the greatest of their row versions), and their order. Read unordered and put in key
  // order by the caller, sparing the server a sort under its collation.
  void finish() {
    if (!doc_) return;
    doc_->header.fingerprint += fmt::format("/{}/{}/{}", count_, sum_, greatest_);
    doc_->order = core::citext_order(conn(), {keys_});
  }

 private:
  std::optional<AuditDocument>& doc_;
  const std::function<void(const AuditItem&)>& item_;
  std::vector<std::string> keys_;  // of the shown items, as stored
  std::int64_t count_ = 0, sum_ = 0, greatest_ = 0;
  AuditItem item_row_;
};

}  // namespace

std::optional<AuditDocument> read_head(const std::string& fiin_pkey) {
  db::Recordset rs = conn().open(document_sql(), {db::Value(fiin_pkey)});
  if (rs.EOF_()) return std::nullopt;
  AuditDocument doc;
  take_head(rs, doc);
  return doc;
}

void read_items(AuditDocument& document, const std::string& fiin_pkey,
                const std::function<void(const AuditItem&)>& item) {
  std::optional<AuditDocument> doc(std::move(document));
  ItemsReader items(doc, item);
  conn().each_row(kItems, {db::Value(fiin_pkey)},
                  [&items](const db::Recordset& rs) { items.row(rs); });
  items.finish();
  document = std::move(*doc);
}

std::optional<AuditDocument> read_head_and_items(const std::string& fiin_pkey,
                                                 const std::function<void(const AuditItem&)>& item,
                                                 std::span<const db::Connection::Rows> more,
                                                 const std::function<void()>& meanwhile) {
  const db::Value key(fiin_pkey);
  // The items first: the server joins them while the caller fills its rows, and makes the
  // header's row meanwhile. A document without its header row is none (its items dropped).
  std::optional<AuditDocument> doc(std::in_place);
  bool found = false;
  ItemsReader items(doc, item);
  std::vector<db::Connection::Rows> statements{
      {kItems, {&key, 1}, [&items](const db::Recordset& rs) { items.row(rs); }},
      {document_sql(), {&key, 1}, [&doc, &found](const db::Recordset& rs) {
         take_head(rs, *doc);
         found = true;
       }}};
  statements.insert(statements.end(), more.begin(), more.end());
  conn().each_row_together(statements, meanwhile);
  if (!found) return std::nullopt;
  items.finish();
  return doc;
}

namespace {

std::optional<InfoCode> info_code(db::Recordset rs) {
  if (rs.EOF_()) return std::nullopt;
  return InfoCode{static_cast<long>(rs.Fields(0).Value().to_double()),
                  vb::Trim(rs.Fields(1).Value().text_or_empty()),
                  vb::Trim(rs.Fields(2).Value().text_or_empty())};
}

}  // namespace

namespace {

constexpr const char* kLinkedInfo =
    "SELECT infdf_id, infdf_codigo, infdf_descricao, fincp_descricao_complementar"
    " FROM Fiscal_Document_In_Info_Complementar"
    " INNER JOIN Informacao_Complementar_Documento_Fiscal ON fincp_infdf_id = infdf_id"
    " WHERE fincp_fiin_fkey = $1 ORDER BY infdf_codigo, fincp_pkey";

LinkedInfo linked_info_of(const db::Recordset& rs) {
  return {{static_cast<long>(rs.value(0).to_double()), rs.value(1).text_or_empty(),
           rs.value(2).text_or_empty()},
          rs.value(3).text_or_empty()};
}

}  // namespace

db::Connection::Rows linked_info_rows(const db::Value& fiin_pkey, std::vector<LinkedInfo>& out) {
  return {kLinkedInfo, {&fiin_pkey, 1}, [&out](const db::Recordset& rs) {
            out.push_back(linked_info_of(rs));
          }};
}

std::optional<InfoCode> find_info_code(const std::string& codigo) {
  return info_code(conn().open(
      "SELECT infdf_id, infdf_codigo, infdf_descricao FROM"
      " Informacao_Complementar_Documento_Fiscal WHERE infdf_codigo = $1 ORDER BY infdf_id"
      " LIMIT 1",
      {db::Value(vb::Trim(codigo))}));
}

std::optional<InfoCode> find_info_code(long id) {
  return info_code(
      conn().open("SELECT infdf_id, infdf_codigo, infdf_descricao FROM"
                  " Informacao_Complementar_Documento_Fiscal WHERE infdf_id = $1",
                  {db::Value(id)}));
}

SaveResult save_audit(const AuditSave& a) {
  using security::holds_record_right;
  using security::RecordChange;
  if (!holds_record_right(kInboundForm, RecordChange::Edit)) return SaveResult::NoRight;
  if (!a.ncm_changes.empty() && !holds_record_right(kProductForm, RecordChange::Edit))
    return SaveResult::NoNcmRight;
  Marn_Generic::TransactionScope tx("frm_Fiscal_Document_In_SPED.cmdSalvar_Click()");
  const db::Value key(a.fiin_pkey);
  if (conn().open("SELECT 1 FROM Fiscal_Document_In WHERE fiin_pkey = $1 FOR UPDATE", {key}).EOF_())
    return SaveResult::Missing;
  if (fingerprint(a.fiin_pkey) != a.fingerprint) return SaveResult::Changed;

  std::vector<db::Value> header{key,
                                db::Value(a.serie),
                                db::Value(a.fimo_fkey),
                                db::Value(vb::Trim(a.memo)),
                                db::Value(vb::Trim(a.chave_acesso)),
                                db::Value(a.validado ? 1 : 0)};
  std::string simples;
  if (a.simples_nacional) {
    header.emplace_back(*a.simples_nacional ? 1 : 0);
    simples = ", fiin_simples_nacional = $7";
  }
  conn().execute(
      "UPDATE Fiscal_Document_In SET fiin_type = $2, fiin_fimo_fkey = $3, fiin_memo = $4,"
      " fiin_nfe_chave_acesso = $5, fiin_fiscal_validado = $6" +
          simples + " WHERE fiin_pkey = $1",
      header);

  // The item's own IPI (base, rate, value as the supplier charged it) is the document's and
  // stays as received: the audit writes only what the company credits.
  for (const AuditSave::Item& i : a.items) {
    conn().execute(
        "UPDATE Fiscal_Document_In_Item SET fiit_clas_fkey = $2, fiit_prod_trib_situ_a = $3,"
        " fiit_prod_trib_situ = $4, fiit_icms_credito_valor_base = $5,"
        " fiit_icms_credito_aliquota = $6, fiit_icms_credito_valor = $7, fiit_csti_fkey = $8,"
        " fiit_ipi_credito_valor_base = $9, fiit_ipi_credito_aliquota = $10,"
        " fiit_ipi_credito_valor = $11, fiit_cstp_fkey = $12, fiit_pis_credito_base_valor = $13,"
        " fiit_pis_credito_aliquota = $14, fiit_pis_credito_valor = $15, fiit_cstc_fkey = $16,"
        " fiit_cofins_credito_base_valor = $17, fiit_cofins_credito_aliquota = $18,"
        " fiit_cofins_credito_valor = $19 WHERE fiit_pkey = $1 AND fiit_fiin_fkey = $20",
        {db::Value(i.fiit_pkey),  db::Value(i.cfop),
         db::Value(i.origin),     db::Value(i.icms.cst),
         amount(i.icms.base),     amount(i.icms.rate),
         amount(i.icms.credit),   db::Value(i.ipi.cst),
         amount(i.ipi.base),      amount(i.ipi.rate),
         amount(i.ipi.credit),    db::Value(i.pis.cst),
         amount(i.pis.base),      amount(i.pis.rate),
         amount(i.pis.credit),    db::Value(i.cofins.cst),
         amount(i.cofins.base),   amount(i.cofins.rate),
         amount(i.cofins.credit), key});
  }
  for (const auto& [fiit_pkey, ncm] : a.ncm_changes) {
    conn().execute(
        "UPDATE Product SET prod_fisc_clas = $2 WHERE prod_pkey = (SELECT fiit_prod_fkey FROM"
        " Fiscal_Document_In_Item WHERE fiit_pkey = $1 AND fiit_fiin_fkey = $3)",
        {db::Value(fiit_pkey), db::Value(ncm), key});
  }
  conn().execute("DELETE FROM Fiscal_Document_In_Info_Complementar WHERE fincp_fiin_fkey = $1",
                 {key});
  for (const LinkedInfo& info : a.info) {
    conn().execute(
        "INSERT INTO Fiscal_Document_In_Info_Complementar (fincp_fiin_fkey, fincp_infdf_id,"
        " fincp_descricao_complementar) VALUES ($1, $2, $3)",
        {key, db::Value(info.code.id), db::Value(info.complemento)});
  }
  tx.commit();
  return SaveResult::Saved;
}

}  // namespace purchasing::audit
