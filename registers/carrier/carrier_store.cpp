#include "registers/carrier/carrier_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/vb/error.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace registers {

std::optional<CarrierName> carrier_by_key(db::Connection& conn, std::string_view key) {
  db::Recordset rs = conn.open("SELECT carr_code, carr_desc FROM carrier WHERE carr_pkey = $1",
                               {db::Value(std::string(key))});
  if (rs.EOF_()) return std::nullopt;
  return CarrierName{core::trimmed(rs, "carr_code"), core::trimmed(rs, "carr_desc")};
}

namespace {

db::Connection& conn() { return Session().Connection(); }

db::Value text(const std::string& s) { return db::Value(vb::Trim(s)); }

vb::Currency money(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? vb::Currency() : v.to_currency();
}

// The columns a carrier's save writes after its key, in the order of the statements.
std::vector<db::Value> carrier_values(const CarrierRecord& r) {
  return {db::Value(Voq_Proc::ZeroFill(r.code, 4)),
          text(r.desc),
          text(r.alia),
          db::Value(r.company ? 1 : 0),
          text(r.docu_01),
          text(r.docu_02),
          text(r.docu_03),
          text(r.docu_04),
          text(r.adrr),
          text(r.numb),
          text(r.comp),
          text(r.zip),
          text(r.neib),
          text(r.city),
          text(r.stat),
          text(r.coun),
          text(r.phon),
          text(r.fax),
          text(r.inet_addr),
          text(r.inet_mail),
          text(r.nfe_mail),
          db::Value(r.memo),
          db::Value(vb::truncate_to(r.frete_perc, 2)),
          text(r.placa)};
}

constexpr const char* kInsert =
    "INSERT INTO Carrier (carr_pkey, carr_ente, carr_regi_date, carr_code, carr_desc, carr_alia,"
    " carr_is___ente, carr_docu_01, carr_docu_02, carr_docu_03, carr_docu_04, carr_adrr,"
    " carr_numb, carr_comp, carr_zip, carr_neib, carr_city, carr_stat, carr_coun, carr_phon,"
    " carr_fax, carr_inet_addr, carr_inet_mail, carr_nfe_mail, carr_memo, carr_buyo_frete_perc,"
    " carr_placa) VALUES ($25, $26, GETDATE(), $1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11,"
    " $12, $13, $14, $15, $16, $17, $18, $19, $20, $21, $22, $23, $24)";

constexpr const char* kUpdate =
    "UPDATE Carrier SET carr_pkey = $25, carr_code = $1, carr_desc = $2, carr_alia = $3,"
    " carr_is___ente = $4, carr_docu_01 = $5, carr_docu_02 = $6, carr_docu_03 = $7,"
    " carr_docu_04 = $8, carr_adrr = $9, carr_numb = $10, carr_comp = $11, carr_zip = $12,"
    " carr_neib = $13, carr_city = $14, carr_stat = $15, carr_coun = $16, carr_phon = $17,"
    " carr_fax = $18, carr_inet_addr = $19, carr_inet_mail = $20, carr_nfe_mail = $21,"
    " carr_expo_date = NULL, carr_memo = $22, carr_buyo_frete_perc = $23, carr_placa = $24"
    " WHERE carr_pkey = $26";

}  // namespace

std::string carrier_key(const std::string& code) {
  return Session().CompanyCode + Voq_Proc::ZeroFill(vb::Trim(code), 4);
}

std::optional<CarrierRecord> CarrierStore::load(const std::string& key) {
  db::Recordset rs = conn().open("SELECT * FROM Carrier WHERE carr_pkey = $1", {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  CarrierRecord r;
  using core::text_of;
  using core::trimmed;
  r.code = text_of(rs, "carr_code");
  r.desc = trimmed(rs, "carr_desc");
  r.alia = trimmed(rs, "carr_alia");
  r.company = rs.Fields("carr_is___ente").Value().text_or_empty() == "1";
  r.docu_01 = text_of(rs, "carr_docu_01");
  r.docu_02 = text_of(rs, "carr_docu_02");
  r.docu_03 = text_of(rs, "carr_docu_03");
  r.docu_04 = text_of(rs, "carr_docu_04");
  r.adrr = text_of(rs, "carr_adrr");
  r.numb = text_of(rs, "carr_numb");
  r.comp = text_of(rs, "carr_comp");
  r.zip = text_of(rs, "carr_zip");
  r.neib = text_of(rs, "carr_neib");
  r.city = text_of(rs, "carr_city");
  r.stat = text_of(rs, "carr_stat");
  r.coun = text_of(rs, "carr_coun");
  r.phon = text_of(rs, "carr_phon");
  r.fax = text_of(rs, "carr_fax");
  r.inet_addr = text_of(rs, "carr_inet_addr");
  r.inet_mail = text_of(rs, "carr_inet_mail");
  r.nfe_mail = text_of(rs, "carr_nfe_mail");
  r.memo = text_of(rs, "carr_memo");
  r.frete_perc = money(rs, "carr_buyo_frete_perc");
  r.placa = trimmed(rs, "carr_placa");
  return r;
}

bool CarrierStore::alias_taken(const std::string& alias, const std::string& own_key) {
  return !conn()
              .open("SELECT 1 FROM Carrier WHERE carr_alia = $1 AND carr_pkey <> $2 LIMIT 1",
                    {db::Value(vb::Trim(alias)), db::Value(own_key)})
              .EOF_();
}

std::optional<std::string> CarrierStore::document_owner(const std::string& digits,
                                                        const std::string& own_key) {
  db::Recordset rs = conn().open(
      "SELECT carr_desc FROM Carrier WHERE carr_docu_01 = $1 AND carr_pkey <> $2"
      " ORDER BY carr_pkey LIMIT 1",
      {db::Value(digits), db::Value(own_key)});
  if (rs.EOF_()) return std::nullopt;
  return core::text_of(rs, 0);
}

CarrierSaveResult CarrierStore::save(const std::string& key, const CarrierRecord& record,
                                     const std::string& document_shown) {
  CarrierSaveResult result;
  const std::string digits = Marn_Generic::OnlyDigits(db::Value(document_shown));
  auto duplicate_document = [&]() -> bool {
    if (digits.empty()) return false;
    std::optional<std::string> owner = document_owner(digits, key);
    if (!owner) return false;
    result.status = CarrierSaveResult::Status::DuplicateDocument;
    result.owner_name = *owner;
    return true;
  };
  if (duplicate_document()) return result;
  std::vector<db::Value> values = carrier_values(record);
  const std::string new_key = carrier_key(record.code);
  values.push_back(db::Value(new_key));
  values.push_back(db::Value(key.empty() ? Session().CompanyCode : key));
  try {
    const std::int64_t n = conn().execute(key.empty() ? kInsert : kUpdate, values);
    if (n > 0) {
      result.status = CarrierSaveResult::Status::Saved;
      result.key = new_key;
    }
  } catch (const db::Error& e) {
    // Another workstation wrote the same alias or document since the checks.
    if (e.sqlstate() != "23505") throw;
    if (e.server_message().find("carrier_alia_unique") != std::string::npos) {
      result.status = CarrierSaveResult::Status::DuplicateAlias;
    } else if (e.server_message().find("carrier_docu_01_unique") == std::string::npos ||
               !duplicate_document()) {
      throw;
    }
  }
  return result;
}

bool CarrierStore::remove(const std::string& key) {
  Marn_Generic::TransactionScope tx("frmCarrier.VoqDelete()");
  conn().execute("DELETE FROM Contact WHERE cont_tabl = 'Carrier' AND cont_fkey = $1",
                 {db::Value(key)});
  conn().execute("DELETE FROM Carrier_Region WHERE care_carr_fkey = $1", {db::Value(key)});
  conn().execute("DELETE FROM Carrier_Taxes WHERE catx_carr_fkey = $1", {db::Value(key)});
  const bool deleted =
      conn().execute("DELETE FROM Carrier WHERE carr_pkey = $1", {db::Value(key)}) > 0;
  tx.commit();
  return deleted;
}

std::vector<CarrierContact> CarrierStore::contacts(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT cont_id, cont_desc, cont_fone, cont_emai FROM Contact"
      " WHERE cont_tabl = 'Carrier' AND cont_fkey = $1 ORDER BY cont_sequ, cont_pkey",
      {db::Value(vb::Trim(key))});
  std::vector<CarrierContact> list;
  for (; !rs.EOF_(); rs.MoveNext()) {
    list.push_back(
        {core::text_of(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2), core::trimmed(rs, 3)});
  }
  return list;
}

std::optional<CarrierContact> CarrierStore::load_contact(const std::string& contact_id) {
  db::Recordset rs =
      conn().open("SELECT cont_id, cont_desc, cont_fone, cont_emai FROM Contact WHERE cont_id = $1",
                  {db::Value(contact_id)});
  if (rs.EOF_()) return std::nullopt;
  return CarrierContact{core::text_of(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2),
                        core::trimmed(rs, 3)};
}

void CarrierStore::save_contact(const std::string& carrier_key, const CarrierContact& c) {
  if (c.id.empty()) {
    // The sequence follows the carrier's contacts in the order they were added.
    conn().execute(
        "INSERT INTO Contact (cont_pkey, cont_id, cont_tabl, cont_fkey, cont_sequ, cont_desc,"
        " cont_name, cont_fone, cont_emai)"
        " SELECT k, k, 'Carrier', $1, lpad((count(*) + 1)::text, 6, '0'), $2, $2, $3, $4"
        " FROM (SELECT NEWID() AS k) n LEFT JOIN Contact ON cont_tabl = 'Carrier' AND cont_fkey = "
        "$1"
        " GROUP BY k",
        {db::Value(carrier_key), text(c.desc), text(c.fone), text(c.emai)});
    return;
  }
  conn().execute(
      "UPDATE Contact SET cont_desc = $1, cont_name = $1, cont_fone = $2, cont_emai = $3"
      " WHERE cont_id = $4",
      {text(c.desc), text(c.fone), text(c.emai), db::Value(c.id)});
}

void CarrierStore::delete_contact(const std::string& contact_id) {
  conn().execute("DELETE FROM Contact WHERE cont_id = $1", {db::Value(contact_id)});
}

std::vector<CarrierRegion> CarrierStore::regions(const std::string& carrier_key) {
  db::Recordset rs = conn().open(
      "SELECT care_pkey, care_region_name, care_valor_peso_excedente, care_valor_minimo,"
      " care_percentual_adv, care_valor_fixo FROM Carrier_Region WHERE care_carr_fkey = $1"
      " ORDER BY care_region_name, care_pkey",
      {db::Value(carrier_key)});
  std::vector<CarrierRegion> list;
  for (; !rs.EOF_(); rs.MoveNext()) {
    list.push_back({core::text_of(rs, 0),
                    core::trimmed(rs, 1),
                    money(rs, "care_valor_peso_excedente"),
                    money(rs, "care_valor_minimo"),
                    money(rs, "care_percentual_adv"),
                    money(rs, "care_valor_fixo"),
                    {}});
  }
  return list;
}

std::optional<CarrierRegion> CarrierStore::load_region(const std::string& region_key) {
  db::Recordset rs = conn().open(
      "SELECT care_pkey, care_region_name, care_valor_peso_excedente, care_valor_minimo,"
      " care_percentual_adv, care_valor_fixo FROM Carrier_Region WHERE care_pkey = $1",
      {db::Value(region_key)});
  if (rs.EOF_()) return std::nullopt;
  CarrierRegion r{core::text_of(rs, 0),
                  core::trimmed(rs, 1),
                  money(rs, "care_valor_peso_excedente"),
                  money(rs, "care_valor_minimo"),
                  money(rs, "care_percentual_adv"),
                  money(rs, "care_valor_fixo"),
                  {}};
  db::Recordset bands = conn().open(
      "SELECT creb_peso_inicial, creb_peso_final, creb_valor FROM Carrier_Region_Band"
      " WHERE creb_care_fkey = $1 ORDER BY creb_peso_inicial, creb_pkey",
      {db::Value(region_key)});
  for (; !bands.EOF_(); bands.MoveNext()) {
    r.bands.push_back({money(bands, "creb_peso_inicial"), money(bands, "creb_peso_final"),
                       money(bands, "creb_valor")});
  }
  return r;
}

std::string CarrierStore::save_region(const std::string& carrier_key, const std::string& region_key,
                                      const CarrierRegion& region) {
  Marn_Generic::TransactionScope tx("frmCarrier_Region.cmdSalvar_Click()");
  std::string key = region_key;
  const db::Value name(vb::Trim(region.name));
  if (key.empty()) {
    key = conn().open("SELECT NEWID()").Fields(0).Value().text_or_empty();
    conn().execute(
        "INSERT INTO Carrier_Region (care_pkey, care_carr_fkey, care_region_name,"
        " care_valor_peso_excedente, care_valor_minimo, care_percentual_adv, care_valor_fixo)"
        " VALUES ($1, $2, $3, $4, $5, $6, $7)",
        {db::Value(key), db::Value(carrier_key), name, db::Value(region.valor_peso_excedente),
         db::Value(region.valor_minimo), db::Value(region.percentual_adv),
         db::Value(region.valor_fixo)});
  } else {
    const std::int64_t n = conn().execute(
        "UPDATE Carrier_Region SET care_region_name = $1, care_valor_peso_excedente = $2,"
        " care_valor_minimo = $3, care_percentual_adv = $4, care_valor_fixo = $5"
        " WHERE care_pkey = $6",
        {name, db::Value(region.valor_peso_excedente), db::Value(region.valor_minimo),
         db::Value(region.percentual_adv), db::Value(region.valor_fixo), db::Value(key)});
    if (n == 0) {
      throw vb::RuntimeError(3021, "A região de destino foi excluída por outro usuário.",
                             "frmCarrier_Region.cmdSalvar_Click()");
    }
    conn().execute("DELETE FROM Carrier_Region_Band WHERE creb_care_fkey = $1", {db::Value(key)});
  }
  if (!region.bands.empty()) {
    // One statement for every band, in the list's order.
    std::string from = "{", to = "{", value = "{";
    for (std::size_t i = 0; i < region.bands.size(); ++i) {
      const char* sep = i ? "," : "";
      from += sep + region.bands[i].peso_inicial.to_string();
      to += sep + region.bands[i].peso_final.to_string();
      value += sep + region.bands[i].valor.to_string();
    }
    conn().execute(
        "INSERT INTO Carrier_Region_Band (creb_pkey, creb_care_fkey, creb_peso_inicial,"
        " creb_peso_final, creb_valor) SELECT NEWID(), $1, b.f, b.t, b.v FROM"
        " unnest($2::numeric[], $3::numeric[], $4::numeric[]) WITH ORDINALITY AS b(f, t, v, n)"
        " ORDER BY b.n",
        {db::Value(key), db::Value(from + "}"), db::Value(to + "}"), db::Value(value + "}")});
  }
  tx.commit();
  return key;
}

void CarrierStore::delete_region(const std::string& region_key) {
  Marn_Generic::TransactionScope tx("frmCarrier.tbrRegion_ButtonClick()");
  conn().execute("DELETE FROM Carrier_Region_Band WHERE creb_care_fkey = $1",
                 {db::Value(region_key)});
  conn().execute("DELETE FROM Carrier_Region WHERE care_pkey = $1", {db::Value(region_key)});
  tx.commit();
}

std::vector<CarrierTax> CarrierStore::taxes(const std::string& carrier_key) {
  db::Recordset rs = conn().open(
      "SELECT catx_pkey, catx_name, catx_valor_base_peso, catx_peso_base,"
      " catx_percentual_total_nota, catx_valor_minimo FROM Carrier_Taxes"
      " WHERE catx_carr_fkey = $1 ORDER BY catx_name, catx_pkey",
      {db::Value(carrier_key)});
  std::vector<CarrierTax> list;
  for (; !rs.EOF_(); rs.MoveNext()) {
    list.push_back({core::text_of(rs, 0), core::trimmed(rs, 1), money(rs, "catx_valor_base_peso"),
                    money(rs, "catx_peso_base"), money(rs, "catx_percentual_total_nota"),
                    money(rs, "catx_valor_minimo")});
  }
  return list;
}

std::optional<CarrierTax> CarrierStore::load_tax(const std::string& tax_key) {
  db::Recordset rs = conn().open(
      "SELECT catx_pkey, catx_name, catx_valor_base_peso, catx_peso_base,"
      " catx_percentual_total_nota, catx_valor_minimo FROM Carrier_Taxes WHERE catx_pkey = $1",
      {db::Value(tax_key)});
  if (rs.EOF_()) return std::nullopt;
  return CarrierTax{core::text_of(rs, 0),
                    core::trimmed(rs, 1),
                    money(rs, "catx_valor_base_peso"),
                    money(rs, "catx_peso_base"),
                    money(rs, "catx_percentual_total_nota"),
                    money(rs, "catx_valor_minimo")};
}

void CarrierStore::save_tax(const std::string& carrier_key, const std::string& tax_key,
                            const CarrierTax& tax) {
  const db::Value name(vb::Trim(tax.name));
  if (tax_key.empty()) {
    conn().execute(
        "INSERT INTO Carrier_Taxes (catx_pkey, catx_carr_fkey, catx_name, catx_valor_base_peso,"
        " catx_peso_base, catx_valor_minimo, catx_percentual_total_nota)"
        " VALUES (NEWID(), $1, $2, $3, $4, $5, $6)",
        {db::Value(carrier_key), name, db::Value(tax.valor_base_peso), db::Value(tax.peso_base),
         db::Value(tax.valor_minimo), db::Value(tax.percentual_total_nota)});
    return;
  }
  conn().execute(
      "UPDATE Carrier_Taxes SET catx_name = $1, catx_valor_base_peso = $2, catx_peso_base = $3,"
      " catx_valor_minimo = $4, catx_percentual_total_nota = $5 WHERE catx_pkey = $6",
      {name, db::Value(tax.valor_base_peso), db::Value(tax.peso_base), db::Value(tax.valor_minimo),
       db::Value(tax.percentual_total_nota), db::Value(tax_key)});
}

void CarrierStore::delete_tax(const std::string& tax_key) {
  conn().execute("DELETE FROM Carrier_Taxes WHERE catx_pkey = $1", {db::Value(tax_key)});
}

std::string CarrierStore::branch_country() {
  db::Recordset rs =
      conn().open("SELECT site_coun FROM site WHERE site_code = $1 ORDER BY site_pkey LIMIT 1",
                  {db::Value(Session().BranchCode)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::vector<std::string> CarrierStore::foreign_states() {
  db::Recordset rs = conn().open(
      "SELECT stap_alia FROM State_Province WHERE stap_coun_fkey <> '01001'"
      " GROUP BY stap_alia ORDER BY min(stap_ibge_code)");
  std::vector<std::string> list;
  for (; !rs.EOF_(); rs.MoveNext()) list.push_back(core::trimmed(rs, 0));
  return list;
}

}  // namespace registers
