#include "shell/sites/site_store.h"

#include <filesystem>
#include <system_error>

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/value.h"
#include "platform/vb/strings.h"

namespace shell {
namespace {

constexpr const char* kSource = "frmSite.cmdSave_Click()";
constexpr const char* kSimplesIcmsRateDescription =
    "Alíquota do ICMS transferido como crédito pelo optante do Simples";

db::Value flag_value(bool on) { return db::Value(on ? 1 : 0); }

// A rate as the number the column takes; SqlNumber never lets a text that is not a number by.
db::Value rate_value(const std::string& rate) {
  return db::Value(Marn_Generic::SqlNumber(db::Value(rate), 2));
}

void save_company(const SiteData& d) {
  const std::string desc = vb::Trim(d.trade_name);
  Marn_Generic::ExecuteSQL(
      "INSERT INTO Enterprise (ente_pkey, ente_ente, ente_code, ente_desc, ente_alia)"
      " VALUES ('01', '01', '01', $1, $2)"
      " ON CONFLICT (ente_pkey) DO UPDATE SET ente_desc = EXCLUDED.ente_desc,"
      " ente_alia = EXCLUDED.ente_alia",
      {db::Value(desc), db::Value(vb::Left(desc, 20))}, nullptr, Marn_Generic::adExecuteNoRecords);
}

void save_branch(const SiteSave& s) {
  const SiteData& d = s.data;
  const db::Value params[] = {
      db::Value(vb::Trim(d.legal_name)),
      db::Value(vb::Trim(d.trade_name)),
      db::Value(vb::Trim(d.cnpj)),
      db::Value(vb::Trim(d.state_registration)),
      db::Value(vb::Trim(d.municipal_registration)),
      db::Value(vb::Trim(d.cnae)),
      db::Value(vb::Trim(d.address)),
      db::Value(vb::Trim(d.number)),
      db::Value(vb::Trim(d.complement)),
      db::Value(d.zip),
      db::Value(vb::Trim(d.district)),
      db::Value(vb::Trim(d.city)),
      db::Value(vb::Trim(d.state)),
      db::Value(vb::Trim(d.phone)),
      db::Value(vb::Trim(d.fax)),
      db::Value(vb::Trim(d.internet)),
      db::Value(vb::Trim(d.email)),
      db::Value(s.memo),
      flag_value(is_simples_regime(d.regime)),
      db::Value(d.regime),
      flag_value(d.credit_icms),
      flag_value(d.credit_ipi),
      flag_value(d.credit_pis),
      flag_value(d.credit_cofins),
      rate_value(d.rate_pis),
      rate_value(d.rate_cofins),
      rate_value(d.rate_transparency),
  };
  Marn_Generic::ExecuteSQL(
      "INSERT INTO Site (site_pkey, site_ente, site_site, site_code, site_desc, site_alia,"
      " site_docu_01, site_docu_02, site_docu_03, site_cnae, site_addr, site_numb, site_comp,"
      " site_zip, site_neib, site_city, site_coun, site_stat, site_phon, site_fax,"
      " site_inet_addr, site_inet_mail, site_memo, site_icms_simples, site_cod_reg_trib,"
      " site_aproveita_cred_icms, site_aproveita_cred_ipi, site_aproveita_cred_pis,"
      " site_aproveita_cred_cofins, site_aliquota_pis, site_aliquota_cofins,"
      " site_aliquota_transparencia)"
      " VALUES ('01001', '01', '001', '001', $1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12,"
      " 'BRASIL', $13, $14, $15, $16, $17, $18, $19::smallint, $20, $21::smallint,"
      " $22::smallint, $23::smallint, $24::smallint, $25::numeric, $26::numeric, $27::numeric)"
      " ON CONFLICT (site_pkey) DO UPDATE SET site_desc = EXCLUDED.site_desc,"
      " site_alia = EXCLUDED.site_alia, site_docu_01 = EXCLUDED.site_docu_01,"
      " site_docu_02 = EXCLUDED.site_docu_02, site_docu_03 = EXCLUDED.site_docu_03,"
      " site_cnae = EXCLUDED.site_cnae, site_addr = EXCLUDED.site_addr,"
      " site_numb = EXCLUDED.site_numb, site_comp = EXCLUDED.site_comp,"
      " site_zip = EXCLUDED.site_zip, site_neib = EXCLUDED.site_neib,"
      " site_city = EXCLUDED.site_city, site_coun = EXCLUDED.site_coun,"
      " site_stat = EXCLUDED.site_stat, site_phon = EXCLUDED.site_phon,"
      " site_fax = EXCLUDED.site_fax, site_inet_addr = EXCLUDED.site_inet_addr,"
      " site_inet_mail = EXCLUDED.site_inet_mail, site_memo = EXCLUDED.site_memo,"
      " site_icms_simples = EXCLUDED.site_icms_simples,"
      " site_cod_reg_trib = EXCLUDED.site_cod_reg_trib,"
      " site_aproveita_cred_icms = EXCLUDED.site_aproveita_cred_icms,"
      " site_aproveita_cred_ipi = EXCLUDED.site_aproveita_cred_ipi,"
      " site_aproveita_cred_pis = EXCLUDED.site_aproveita_cred_pis,"
      " site_aproveita_cred_cofins = EXCLUDED.site_aproveita_cred_cofins,"
      " site_aliquota_pis = EXCLUDED.site_aliquota_pis,"
      " site_aliquota_cofins = EXCLUDED.site_aliquota_cofins,"
      " site_aliquota_transparencia = EXCLUDED.site_aliquota_transparencia",
      params, nullptr, Marn_Generic::adExecuteNoRecords);
}

// The logo goes through the session's connection, inside the save's transaction, so it is
// stored exactly when the company row is.
void save_logo(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return;
  db::Value bytes;
  if (!Marn_Generic::FileToField(bytes, path)) return;
  Marn_Generic::ExecuteSQL("UPDATE Enterprise SET ente_logo = $1 WHERE ente_pkey = '01'", {bytes},
                           nullptr, Marn_Generic::adExecuteNoRecords);
}

}  // namespace

bool is_simples_regime(const std::string& regime) { return regime == "1" || regime == "2"; }

std::optional<SiteData> load_site() {
  db::Recordset rs = Marn_Generic::ExecuteSQL("SELECT * FROM Site WHERE site_pkey = '01001'");
  if (rs.EOF_()) return std::nullopt;
  SiteData d;
  d.legal_name = core::trimmed(rs, "site_desc");
  d.trade_name = core::trimmed(rs, "site_alia");
  d.cnpj = core::trimmed(rs, "site_docu_01");
  d.state_registration = core::trimmed(rs, "site_docu_02");
  d.municipal_registration = core::trimmed(rs, "site_docu_03");
  d.cnae = core::trimmed(rs, "site_cnae");
  d.address = core::trimmed(rs, "site_addr");
  d.number = core::trimmed(rs, "site_numb");
  d.complement = core::trimmed(rs, "site_comp");
  d.zip = core::trimmed(rs, "site_zip");
  d.district = core::trimmed(rs, "site_neib");
  d.city = core::trimmed(rs, "site_city");
  d.state = core::trimmed(rs, "site_stat");
  d.phone = core::trimmed(rs, "site_phon");
  d.fax = core::trimmed(rs, "site_fax");
  d.internet = core::trimmed(rs, "site_inet_addr");
  d.email = core::trimmed(rs, "site_inet_mail");
  d.regime = core::trimmed(rs, "site_cod_reg_trib");
  d.credit_icms = core::flag(rs, "site_aproveita_cred_icms");
  d.credit_ipi = core::flag(rs, "site_aproveita_cred_ipi");
  d.credit_pis = core::flag(rs, "site_aproveita_cred_pis");
  d.credit_cofins = core::flag(rs, "site_aproveita_cred_cofins");
  d.rate_pis = Marn_Generic::SqlNumber(rs.Fields("site_aliquota_pis").Value(), 2);
  d.rate_cofins = Marn_Generic::SqlNumber(rs.Fields("site_aliquota_cofins").Value(), 2);
  d.rate_transparency =
      Marn_Generic::SqlNumber(rs.Fields("site_aliquota_transparencia").Value(), 2);
  const std::string setting =
      Marn_Generic::GetSetting(kSimplesIcmsRateKey, nullptr, core::trimmed(rs, "site_code"));
  d.simples_icms_rate = Marn_Generic::SqlNumber(db::Value(setting), 2);
  return d;
}

bool load_company_logo(const std::string& path) {
  return Marn_Generic::LoadFileFromDatabase(
      "SELECT ente_logo FROM Enterprise WHERE ente_pkey = '01'", "ente_logo", path);
}

std::string new_logo_file_name() {
  db::Recordset rs = Marn_Generic::ExecuteSQL("SELECT NewID() AS ID");
  std::string id = core::text_of(rs, "Id");
  std::erase(id, '{');
  std::erase(id, '}');
  return id + ".tmp";
}

void save_site(const SiteSave& save) {
  Marn_Generic::TransactionScope tx(kSource);
  save_company(save.data);
  save_logo(save.logo_path);
  save_branch(save);
  Marn_Generic::SaveSetting(kSimplesIcmsRateKey, "N", save.simples_icms_setting,
                            kSimplesIcmsRateDescription, "VoqMarn", {}, "001");
  tx.commit();
}

}  // namespace shell
