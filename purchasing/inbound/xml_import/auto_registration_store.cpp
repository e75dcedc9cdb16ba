#include "purchasing/inbound/xml_import/auto_registration_store.h"

#include <cstdlib>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "products/pricing/product_keys.h"
#include "stock/codes/code_pattern.h"
#include "stock/posting/Cls_Stock.h"

namespace purchasing::xml_import::auto_registration {
namespace {

using core::trimmed;

// A number typed in a setting, whichever mark separates its decimals ("12,5", "1.234,5",
// "12.5"); 0 when it is no number.
double setting_number(const std::string& text) {
  std::string t = vb::Trim(text);
  const std::size_t mark = t.find_last_of(".,");
  std::string digits;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '.' || t[i] == ',') {
      if (i == mark) digits += '.';
    } else {
      digits += t[i];
    }
  }
  char* end = nullptr;
  const double v = std::strtod(digits.c_str(), &end);
  return end && *end == '\0' && !digits.empty() ? v : 0;
}

std::optional<Register> one(db::Connection& conn, const char* sql, const std::string& key) {
  db::Recordset rs = conn.open(sql, {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return Register{trimmed(rs, 0), trimmed(rs, 1), trimmed(rs, 2)};
}

}  // namespace

std::vector<CodePattern> code_patterns(db::Connection& conn) {
  db::Recordset rs = conn.open(
      "SELECT paco_pkey, paco_desc FROM Product_Code_Schema"
      " WHERE COALESCE(paco_use_descartavel, 0) = 0 ORDER BY paco_desc, paco_pkey");
  std::vector<CodePattern> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({trimmed(rs, 0), trimmed(rs, 1)});
  return out;
}

std::optional<Register> family(db::Connection& conn, const std::string& key) {
  return one(conn,
             "SELECT fal3_pkey, substr(fal3_pkey, 3), fal3_desc FROM familyl3 WHERE fal3_pkey = $1",
             key);
}

std::optional<Register> factory(db::Connection& conn, const std::string& key) {
  return one(conn, "SELECT fact_pkey, fact_code, fact_desc FROM Factory WHERE fact_pkey = $1", key);
}

Defaults read_defaults(bool use_settings) {
  Defaults d;
  if (!use_settings) return d;
  const auto text = [](const char* key, const char* fallback, const char* when_empty) {
    const std::string v = vb::Trim(Marn_Generic::GetSetting(key, nullptr, "", fallback));
    return v.empty() ? std::string(when_empty) : v;
  };
  d.icms_cst = text("CAD_PROD_DEFA_CST_ICMS_B", "", "41");
  d.cson = text("CAD_PROD_DEFA_CSON", "", "");
  d.ipi_cst = text("CAD_PROD_DEFA_CST_IPI", "", "53");
  d.pis_cst = text("CAD_PROD_DEFA_CST_PIS", "08", "08");
  d.cofins_cst = text("CAD_PROD_DEFA_CST_COFINS", "08", "08");
  d.sped = text("CAD_PROD_DEFA_SPED", "00", "00");
  const auto number = [](const std::string& key) {
    return setting_number(Marn_Generic::GetSetting(key));
  };
  d.icms_rate = number("CAD_PROD_DEFA_ALIQ_ICMS");
  d.icms_base = number("CAD_PROD_DEFA_ALIQ_BASE_ICMS");
  d.ipi_rate = number("CAD_PROD_DEFA_ALIQ_IPI");
  d.pis_rate = number("CAD_PROD_DEFA_ALIQ_PIS");
  d.cofins_rate = number("CAD_PROD_DEFA_ALIQ_COFINS");
  for (int i = 0; i < 10; ++i) d.markups[i] = number("CAD_PROD_DEFA_MK_" + std::to_string(i + 1));
  return d;
}

ItemOutcome register_item(db::Connection& conn, const ItemRequest& item, const Defaults& d) {
  Marn_Generic::TransactionScope tx(conn,
                                    "frm_Fiscal_Document_In_XML_Cad_Prod.Cadastrar_Produto()");
  // The codes are decided under a lock each, so two workstations never take the same one.
  core::lock_numbering(conn, "Product.prod_bar__code");
  std::string code = vb::Trim(item.code);
  if (item.pattern.empty()) {
    db::Recordset taken =
        conn.open("SELECT 1 FROM Product WHERE prod_bar__code = $1 LIMIT 1", {db::Value(code)});
    if (!taken.EOF_()) return {"", "já existe um produto com o código " + code};
  }
  db::Recordset staged = conn.open(
      "SELECT p.prod_cProd, p.prod_xProd, p.prod_cEAN, p.prod_NCM, p.prod_uTrib, i.icms_orig"
      " FROM NFE_Prod p LEFT JOIN NFE_ICMS i ON i.icms_prod_id = p.prod_id WHERE p.prod_id = $1",
      {db::Value(static_cast<long long>(item.prod_id))});
  if (staged.EOF_()) return {"", "o item não está mais na NF-e importada"};
  const std::string refe_xml = trimmed(staged, 0), desc = trimmed(staged, 1);
  std::string origin = trimmed(staged, 5);
  if (origin == "1") origin = "2";
  if (!item.pattern.empty()) {
    std::string suggested_desc, suggested_alias;
    code = stock::GetCode_Schema(item.pattern, suggested_desc, suggested_alias);
  }
  const std::string key = products::next_generated_product_key(conn);
  const auto text_or_null = [](const std::string& s) {
    return s.empty() ? db::Value::null() : db::Value(s);
  };
  std::string markups;
  std::vector<db::Value> params = {db::Value(key),
                                   db::Value(Session().CompanyCode),
                                   db::Value(code),
                                   db::Value(Session().UserKey),
                                   db::Value(desc),
                                   db::Value(trimmed(staged, 2)),
                                   db::Value(trimmed(staged, 3)),
                                   db::Value(vb::Left(trimmed(staged, 4), 2)),
                                   db::Value(origin),
                                   db::Value(item.family),
                                   db::Value(item.factory),
                                   db::Value(d.icms_cst),
                                   text_or_null(d.cson),
                                   db::Value(d.ipi_cst),
                                   db::Value(d.pis_cst),
                                   db::Value(d.cofins_cst),
                                   db::Value(d.sped),
                                   db::Value(d.icms_rate),
                                   db::Value(d.icms_base),
                                   db::Value(d.ipi_rate),
                                   db::Value(d.pis_rate),
                                   db::Value(d.cofins_rate)};
  for (int i = 0; i < 10; ++i) params.push_back(db::Value(d.markups[i]));
  conn.execute(
      "INSERT INTO Product (prod_pkey, prod_ente, prod_bar__code, prod_code, prod_codigo_resumido,"
      " prod_type, prod_regi_date, prod_upda_date, prod_cuse_fkey, prod_desc, prod_alia,"
      " prod_codigo_gtin, prod_fisc_clas, prod_unit, prod_trib_situ_a, prod_fal3_fkey,"
      " prod_fact_fkey, prod_trib_situ, prod_cson_fkey, prod_csti_fkey, prod_cstp_fkey,"
      " prod_cstc_fkey, prod_spti_fkey, prod_defa_tax1, prod_defa_tax1_base, prod_defa_tax2,"
      " prod_aliquota_pis, prod_aliquota_cofins, prod_gain_perc, prod_gain_per2,"
      " prod_gain_per3, prod_gain_per4, prod_gain_per5, prod_gain_per6, prod_gain_per7,"
      " prod_gain_per8, prod_gain_per9, prod_gain_per10, prod_defa_tax3, prod_defa_tax2_base,"
      " prod_defa_tax3_base, prod_aliquota_ecf_bematech, prod_lead_time_parcial_tipo,"
      " prod_sell_price, prod_list_pric, prod_buy__pric, prod_avge_buy__pric, prod_actu_qty,"
      " prod_min__qty, prod_max__qty, prod_service, prod_acabado, prod_materia_prima,"
      " prod_comprado, prod_fabricado, prod_importado, prod_consumo_proprio, prod_nf_isolada)"
      " VALUES ($1, $2, $3, '0000', dbo.Fc_VOQ_GetProd_Codigo_Resumido(), '2', GETDATE(),"
      " GETDATE(), $4, $5, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18,"
      " $19, $20, $21, $22, $23, $24, $25, $26, $27, $28, $29, $30, $31, $32, 0, 100, 100,"
      " '18', '+', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
      params);
  std::string refe = refe_xml;
  if (item.strip_zeros) store::strip_leading_zeros(refe);
  if (!refe.empty() && !item.issuer_key.empty())
    store::add_reference(conn, item.kind, key, item.issuer_key, refe, desc);
  std::string stock_key;
  stock::Cls_Stock().Generate_Stock_Record(key, 0, "", stock_key);
  tx.commit();
  return {key, ""};
}

}  // namespace purchasing::xml_import::auto_registration
