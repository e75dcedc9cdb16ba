#include "invoicing/viewer/header_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"

namespace invoicing::viewer::store {
namespace {

db::Connection& conn() { return Session().Connection(); }

std::string first(const char* sql, std::initializer_list<db::Value> params) {
  db::Recordset rs = conn().open(sql, params);
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

// "a = $1, b = $2", the values appended to `params`.
std::string assignments(const std::vector<Column>& cols, std::vector<db::Value>& params) {
  std::string out;
  for (const auto& [name, value] : cols) {
    if (!out.empty()) out += ", ";
    params.push_back(value);
    out += std::string(name) + " = $" + std::to_string(params.size());
  }
  return out;
}

void insert(const char* table, const std::vector<Column>& cols, const char* tail_names = "",
            const char* tail_values = "") {
  std::string names, marks;
  std::vector<db::Value> params;
  for (const auto& [name, value] : cols) {
    params.push_back(value);
    names += (names.empty() ? "" : ", ") + std::string(name);
    marks += (marks.empty() ? "$" : ", $") + std::to_string(params.size());
  }
  conn().execute(std::string("INSERT INTO ") + table + " (" + names + tail_names + ") VALUES (" +
                     marks + tail_values + ")",
                 params);
}

std::vector<std::string> distinct_texts(const char* sql) {
  std::vector<std::string> out;
  for (db::Recordset rs = conn().open(sql); !rs.EOF_(); rs.MoveNext()) {
    const std::string v = core::trimmed(rs, 0);
    if (!v.empty()) out.push_back(v);
  }
  return out;
}

}  // namespace

std::string document_branch_country(const std::string& key) {
  return vb::UCase(
      first("SELECT s.site_coun FROM Fiscal_Document_Out f JOIN site s ON s.site_code = f.fiou_site"
            " WHERE f.fiou_pkey = $1 ORDER BY s.site_pkey LIMIT 1",
            {db::Value(key)}));
}

std::string series_model(const std::string& seri) {
  return first("SELECT seri_modelo FROM Fiscal_Series WHERE seri_pkey = $1", {db::Value(seri)});
}

bool state_exists(const std::string& uf) {
  return !first("SELECT stap_alia FROM State_Province WHERE stap_alia = $1 LIMIT 1",
                {db::Value(uf)})
              .empty();
}

std::string city_ibge_code(const std::string& city, const std::string& uf) {
  return first(
      "SELECT city_ibge_code FROM Cities WHERE city_desc = $1 AND city_uf = $2"
      " ORDER BY city_ibge_code LIMIT 1",
      {db::Value(city), db::Value(uf)});
}

std::string country_bacen_code(const std::string& country) {
  return first(
      "SELECT coun_codigo_bacen FROM country WHERE coun_desc = $1 ORDER BY coun_pkey LIMIT 1",
      {db::Value(country)});
}

std::string carrier_state(const std::string& carr_pkey) {
  return first("SELECT carr_stat FROM Carrier WHERE carr_pkey = $1", {db::Value(carr_pkey)});
}

std::string document_version(const std::string& key) {
  return first("SELECT xmin::text FROM Fiscal_Document_Out WHERE fiou_pkey = $1", {db::Value(key)});
}

bool save_header(const HeaderSave& s) {
  Marn_Generic::TransactionScope tx("frm_ConsultaNotaFiscal.cmdSalvar_Click()");
  // The row is locked while it is compared, so no other save slips in between.
  const std::string now =
      first("SELECT xmin::text FROM Fiscal_Document_Out WHERE fiou_pkey = $1 FOR UPDATE",
            {db::Value(s.key)});
  if (now.empty() || now != s.version) return false;
  std::vector<db::Value> params;
  const std::string set = assignments(s.header, params);
  params.push_back(db::Value(s.key));
  conn().execute("UPDATE Fiscal_Document_Out SET " + set + " WHERE fiou_pkey = $" +
                     std::to_string(params.size()),
                 params);
  for (const auto& [item, mask] : s.masks)
    conn().execute("UPDATE Fiscal_Document_Out_Item SET fiot_pumc_fkey = $1 WHERE fiot_pkey = $2",
                   {db::Value(mask), db::Value(item)});
  const bool has_ex = !first(
                           "SELECT fiex_fiou_fkey FROM Fiscal_Document_Out_Ex"
                           " WHERE fiex_fiou_fkey = $1 LIMIT 1",
                           {db::Value(s.key)})
                           .empty();
  if (has_ex) {
    std::vector<db::Value> ex_params;
    const std::string ex_set = assignments(s.extension, ex_params);
    ex_params.push_back(db::Value(s.key));
    conn().execute("UPDATE Fiscal_Document_Out_Ex SET " + ex_set +
                       ", fiex_upda_date = GETDATE() WHERE fiex_fiou_fkey = $" +
                       std::to_string(ex_params.size()),
                   ex_params);
  } else {
    std::vector<Column> cols{{"fiex_fiou_fkey", db::Value(s.key)}};
    cols.insert(cols.end(), s.extension.begin(), s.extension.end());
    insert("Fiscal_Document_Out_Ex", cols, ", fiex_upda_date", ", GETDATE()");
  }
  conn().execute("DELETE FROM Fiscal_Document_Out_Delivery WHERE fdodl_fiou_fkey = $1",
                 {db::Value(s.key)});
  if (s.delivery) {
    std::vector<Column> cols{{"fdodl_fiou_fkey", db::Value(s.key)}};
    cols.insert(cols.end(), s.delivery->begin(), s.delivery->end());
    insert("Fiscal_Document_Out_Delivery", cols, ", fdodl_pkey", ", NEWID()");
  }
  tx.commit();
  return true;
}

DeliveryAddress delivery_address(const std::string& cust_pkey, long clend_id) {
  db::Recordset rs =
      clend_id == -1
          ? conn().open(
                "SELECT '' AS name, cust_deli_adrr, cust_deli_numb, cust_deli_comp, cust_deli_zip,"
                " cust_deli_neib, cust_deli_city, cust_deli_stat, cust_deli_coun,"
                " cust_deli_cnpj_cpf FROM Customer WHERE cust_pkey = $1",
                {db::Value(cust_pkey)})
          : conn().open(
                "SELECT clend_nome, clend_adrr, clend_numb, clend_comp, clend_zip, clend_neib,"
                " clend_city, clend_stat, clend_coun, clend_cpf_cnpj FROM QIX_Cliente_Enderecos"
                " WHERE clend_id = $1",
                {db::Value(clend_id)});
  if (rs.EOF_()) return {};
  DeliveryAddress a;
  a.found = true;
  std::string* fields[] = {&a.name, &a.adrr, &a.numb, &a.comp, &a.zip,
                           &a.neib, &a.city, &a.stat, &a.coun, &a.document};
  for (int i = 0; i < 10; ++i) *fields[i] = core::trimmed(rs, i);
  return a;
}

RecipientData recipient_data(const std::string& pkey, bool supplier) {
  db::Recordset rs =
      supplier ? conn().open(
                     "SELECT dist_desc, dist_adrr, dist_docu_01, dist_docu_02, dist_docu_03,"
                     " dist_numb, dist_comp, dist_zip, dist_neib, dist_city, dist_coun, dist_stat,"
                     " dist_phon FROM Distributor WHERE dist_pkey = $1",
                     {db::Value(pkey)})
               : conn().open(
                     "SELECT cust_desc, cust_adrr, cust_docu_01, cust_docu_02, cust_docu_03,"
                     " cust_numb, cust_comp, cust_zip, cust_neib, cust_city, cust_coun, cust_stat,"
                     " cust_phon FROM Customer WHERE cust_pkey = $1",
                     {db::Value(pkey)});
  if (rs.EOF_()) return {};
  RecipientData r;
  r.found = true;
  std::string* fields[] = {&r.desc, &r.adrr, &r.docu_01, &r.docu_02, &r.docu_03, &r.numb, &r.comp,
                           &r.zip,  &r.neib, &r.city,    &r.coun,    &r.stat,    &r.phon};
  for (int i = 0; i < 13; ++i) *fields[i] = core::trimmed(rs, i);
  return r;
}

std::pair<std::string, std::string> vehicle_plate(const std::string& key) {
  db::Recordset rs = conn().open("SELECT veic_chapa, veic_uf FROM Veiculos WHERE veic_pkey = $1",
                                 {db::Value(key)});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), core::trimmed(rs, 1)};
}

Weights item_weights(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(SUM(i.fiot_qty * p.prod_peso_bruto), 0),"
      " COALESCE(SUM(i.fiot_qty * p.prod_peso_liquido), 0)"
      " FROM Fiscal_Document_Out_Item i JOIN Product p ON p.prod_pkey = i.fiot_prod_fkey"
      " WHERE i.fiot_fiou_fkey = $1",
      {db::Value(key)});
  // Two decimals, further ones cut: 12.349 kg is 12.34.
  auto cut2 = [&](int i) {
    const vb::Currency c = rs.Fields(i).Value().to_currency();
    return vb::Currency::from_raw(c.raw() / 100 * 100);
  };
  if (rs.EOF_()) return {};
  return {cut2(0), cut2(1)};
}

std::vector<std::string> used_species() {
  return distinct_texts(
      "SELECT DISTINCT fiou_carr_espe FROM Fiscal_Document_Out ORDER BY fiou_carr_espe");
}

std::vector<std::string> used_brands() {
  return distinct_texts(
      "SELECT DISTINCT fiou_carr_marc FROM Fiscal_Document_Out ORDER BY fiou_carr_marc");
}

EventState event_state(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(s.seri_modelo, ''), f.fiou_nfe_protocolo, f.fiou_nfe_canc_protocolo"
      " FROM Fiscal_Document_Out f LEFT JOIN Fiscal_Series s ON f.fiou_seri = s.seri_pkey"
      " WHERE f.fiou_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return {};
  return {true, core::text_of(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)};
}

void delete_unregistered_events(const std::string& key) {
  conn().execute(
      "DELETE FROM Fiscal_Document_Out_Events WHERE fdov_fiou_fkey = $1"
      " AND COALESCE(fdov_nProt, '') = ''",
      {db::Value(key)});
}

void clear_cancellation_request(const std::string& key) {
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_ped_canc_date = NULL WHERE fiou_pkey = $1",
      {db::Value(key)});
}

void attach_xml(const std::string& key, const std::string& access_key, const std::string& protocol,
                const std::string& xml) {
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_chave_acesso = $1, fiou_nfe_protocolo = $2,"
      " fiou_nfe_xml_filename = $3, fiou_nfe_xml = $4 WHERE fiou_pkey = $5",
      {db::Value(access_key), db::Value(protocol), db::Value(access_key + "-procNFe.xml"),
       db::Value(xml), db::Value(key)});
}

void add_xml_reader(const std::string& key, const std::string& digits) {
  Marn_Generic::TransactionScope tx("frm_ConsultaNotaFiscal.cmdAut_XML_Click()");
  remove_xml_reader(key, digits);
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Acesso_XML (fdoax_pkey, fdoax_fiou_fkey, fdoax_cnpj_cpf,"
      " fdoax_nome) VALUES (NEWID(), $1, $2, '')",
      {db::Value(key), db::Value(digits)});
  tx.commit();
}

void remove_xml_reader(const std::string& key, const std::string& digits) {
  conn().execute(
      "DELETE FROM Fiscal_Document_Out_Acesso_XML WHERE fdoax_fiou_fkey = $1 AND fdoax_cnpj_cpf = "
      "$2",
      {db::Value(key), db::Value(digits)});
}

void add_reference(const std::string& key, const std::string& fiou, const std::string& fiin,
                   const std::string& access_key) {
  auto or_null = [](const std::string& s) { return s.empty() ? db::Value::null() : db::Value(s); };
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Referenciada (fdorf_pkey, fdorf_fiou_fkey,"
      " fdorf_referenciada_fiou_fkey, fdorf_referenciada_fiin_fkey,"
      " fdorf_referenciada_chave_acesso_avulsa) VALUES (NEWID(), $1, $2, $3, $4)",
      {db::Value(key), or_null(fiou), or_null(fiin),
       fiou.empty() && fiin.empty() ? or_null(access_key) : db::Value::null()});
}

void clear_references(const std::string& key) {
  conn().execute("DELETE FROM Fiscal_Document_Out_Referenciada WHERE fdorf_fiou_fkey = $1",
                 {db::Value(key)});
}

void change_number(const std::string& key, const std::string& old_number,
                   const std::string& new_number) {
  Marn_Generic::TransactionScope tx("frm_ConsultaNotaFiscal.cmdAlterar_Numero_Click()");
  if (old_number.empty()) {
    conn().execute(
        "UPDATE Fiscal_Document_Out SET fiou_docu_numb = $1 WHERE fiou_pkey = $2"
        " AND COALESCE(TRIM(fiou_docu_numb), '') = ''",
        {db::Value(new_number), db::Value(key)});
  } else {
    conn().execute(
        "UPDATE Fiscal_Document_Out SET fiou_docu_numb = REPLACE(fiou_docu_numb, $1, $2)"
        " WHERE fiou_pkey = $3",
        {db::Value(old_number), db::Value(new_number), db::Value(key)});
    conn().execute(
        "UPDATE Account_ToReceive SET tore_docu_numb = REPLACE(tore_docu_numb, $1, $2)"
        " WHERE tore_fiou_fkey = $3",
        {db::Value(old_number), db::Value(new_number), db::Value(key)});
  }
  tx.commit();
}

std::string history_text(long id) {
  return first("SELECT hifs_desc FROM Historicos_Fiscais WHERE hifs_id = $1", {db::Value(id)});
}

std::vector<ServiceLine> service_order_lines(const std::string& number) {
  std::vector<ServiceLine> out;
  db::Recordset rs = conn().open(
      "SELECT p.prod_desc, i.osit_qtde, i.osit_unit_price FROM OS_Itens i"
      " JOIN OS o ON i.osit_oser_fkey = o.oser_pkey JOIN Product p ON i.osit_prod_fkey = "
      "p.prod_pkey"
      " WHERE o.oser_docu_numb = $1 AND p.prod_service = 1 AND i.osit_sai_impresso = 1"
      " ORDER BY p.prod_bar__code, i.osit_pkey",
      {db::Value(number)});
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), rs.Fields(1).Value().to_currency(),
                   rs.Fields(2).Value().to_currency()});
  return out;
}

std::optional<vb::DateTime> first_due_date(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT tore_due__date FROM Account_ToReceive WHERE tore_fiou_fkey = $1"
      " ORDER BY tore_docu_numb, tore_due__date, tore_pkey LIMIT 1",
      {db::Value(key)});
  if (rs.EOF_() || rs.Fields(0).Value().is_null()) return std::nullopt;
  return rs.Fields(0).Value().to_date();
}

}  // namespace invoicing::viewer::store
