#include "products/store/product_check_store.h"

#include <cmath>

#include "core/data/marn_generic_sql.h"
#include "core/data/recordset_fields.h"
#include "core/services/stock_services.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/cest_code.h"
#include "platform/db/connection.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace products {
namespace {

bool blank(std::string_view text) { return vb::Trim(text).empty(); }

// Whether a branch of the company is under the Simples Nacional (regime 1, or 2 over the
// gross-revenue limit).
bool company_under_simples(db::Connection& conn, const std::string& company) {
  db::Recordset rs = conn.open(
      "SELECT count(*) FROM Site WHERE site_ente = $1 AND btrim(site_cod_reg_trib) IN ('1', '2')",
      {db::Value(company)});
  return rs.Fields(0).Value().to_long() > 0;
}

// The stored status and code of the product; nothing when the row is gone.
struct StoredProduct {
  std::string status;
  std::string code;
};
std::optional<StoredProduct> stored_product(db::Connection& conn, std::string_view key) {
  db::Recordset rs = conn.open("SELECT prod_type, prod_bar__code FROM Product WHERE prod_pkey = $1",
                               {db::Value(std::string(key))});
  if (rs.EOF_()) return std::nullopt;
  return StoredProduct{core::trimmed(rs, "prod_type"), core::trimmed(rs, "prod_bar__code")};
}

class CheckRun {
 public:
  CheckRun(db::Connection& conn, const ProductCheckValues& v) : conn_(conn), v_(v) {}

  std::vector<Pendencia> run() {
    const std::string code = vb::Trim(v_.code);
    if (!v_.current_key.empty()) check_stored(code);
    if (code.empty()) {
      refuse("O Código do Produto não foi preenchido.", "txtCodigo");
    } else if (find_other_product(conn_, ProductDuplicateField::Code, code, v_.current_key)) {
      refuse("O código utilizado já está em uso para outro produto!", "txtCodigo");
    }
    check_location();
    if (!v_.status_chosen)
      refuse("A Situação (se é um Produto Ativo ou Inativo) não foi definida.", "cboSituacao");
    if (!v_.nature_service && !v_.nature_product)
      refuse("A Natureza (se é um Produto ou Serviço) não foi definida.", "optNatureza_Produto");
    if (!v_.sped_type_chosen)
      refuse("O Tipo do Item (SPED Fiscal) não foi definido.", "cboSPED_Tipo");
    check_description();
    if (blank(v_.trade_name))
      refuse("A Fantasia (Apelido) do Produto não foi preenchida.", "txtFantasia");
    if (!v_.family_filled) refuse("A Família Nível 3 não foi preenchida.", "perFamily");
    if (!v_.maker_filled) refuse("O Fabricante (Marca) não foi preenchido.", "perFabricante");
    if (!v_.ncm_filled && v_.nature_product)
      refuse("O NCM (Classificação FIscal) não foi preenchido.", "mskNCM");
    if (!v_.unit_chosen) refuse("A unidade de medida não foi preenchida.", "cboUnidade");
    if (!v_.icms_origin_chosen)
      refuse("O Código de Origem do ICMS não foi preenchido.", "cboSituacao_Trib_A");
    if (!v_.icms_cst_chosen)
      refuse("A Situação Tributária (CST) do ICMS não foi preenchida.", "cboSituacao_Trib_B");
    if (!v_.pis_cst_chosen)
      refuse("A Situação Tributária (CST) do PIS não foi preenchida.", "cboCST_PIS");
    if (!v_.cofins_cst_chosen)
      refuse("A Situação Tributária (CST) do COFINS não foi preenchida.", "cboCST_COFINS");
    // The CSOSN is the Simples Nacional's: asked only of a company with a branch under it.
    if (!v_.csosn_chosen && company_under_simples(conn_, v_.company))
      refuse("O Código da Situação da Operação no Simples Nacional (CSOSN) não foi preenchido.",
             "cboCSON");
    if (!core::cest_well_formed(v_.cest)) refuse(core::kCestMessage, "txtCEST");
    check_taxes();
    check_installation();
    return std::move(items_);
  }

 private:
  // `field`: the card's control the refusal is about.
  void refuse(std::string text, std::string field) {
    items_.push_back({std::move(text), Especie_Nao_Permitido, {}, std::move(field)});
  }
  void authorise(std::string text, std::string function = {}) {
    items_.push_back({std::move(text), Especie_Autorizacao, std::move(function)});
  }

  void check_stored(const std::string& code) {
    const std::optional<StoredProduct> stored = stored_product(conn_, v_.current_key);
    const std::string stored_status = stored ? stored->status : std::string();
    const std::string stored_code = stored ? stored->code : std::string();
    if (v_.status_code != stored_status)
      authorise("A alteração da situação cadastral de produtos e serviços para " + v_.status_label +
                    " requer autorização do administrador. [" + code + " - " +
                    vb::Trim(v_.description) + "]",
                kStatusChangeFunction);
    if (v_.status_code == "4" && product_stock_rows(conn_, v_.current_key) > 0)
      refuse("So é possível inativar itens que não possuam saldo fisico ou empenhado.",
             "cboSituacao");
    if (code != stored_code)
      authorise("A alteração do código de produto exige autenticação de usuário.");
  }

  void check_location() {
    const std::string location = vb::Trim(v_.location);
    if (location.empty() ||
        Marn_Generic::GetSetting("PRODUCT_LOCALIZACAO_NOT_REPEAT", &conn_) != "1")
      return;
    if (auto other =
            find_other_product(conn_, ProductDuplicateField::Location, location, v_.current_key))
      authorise("A informação de localização do produto já está em uso pelo produto " +
                other->code + " - " + other->description);
  }

  void check_description() {
    const std::string description = vb::Trim(v_.description);
    if (description.empty()) {
      refuse("A Descrição do Produto não foi preenchida.", "txtDescricao");
      return;
    }
    if (Marn_Generic::GetSetting("PROD_IGNORAR_DESC_DUPLICADA", &conn_) == "1") return;
    if (auto other = find_other_product(conn_, ProductDuplicateField::Description, description,
                                        v_.current_key))
      authorise("Já existe um produto com essa mesma descrição. (Código: " + other->code + ")");
  }

  void check_taxes() {
    if (v_.nature_product) {
      const bool ipi = rate_above_zero(v_.ipi_rate);
      if (ipi && !v_.ipi_cst_chosen)
        refuse("A Situação Tributária (CST) do IPI não foi preenchida.", "cboCST_IPI");
      // The framing goes with the IPI group of the item: asked only of an item subject to IPI
      // (a rate, or an IPI situation chosen).
      if ((ipi || v_.ipi_cst_chosen) && !v_.ipi_framing_chosen)
        refuse("Código do Enquadramento do IPI não foi preenchido.", "cboCENQU_IPI");
    } else if (rate_above_zero(v_.iss_rate) && !v_.service_list_filled) {
      refuse(
          "Se o serviço está sujeito ao ISSQN é obrigatória a especificação da sua natureza no "
          "campo \"Lista de Serviço\".",
          "perLista_Servico");
    }
  }

  void check_installation() {
    if (v_.database_upper == "RUVO" && !v_.current_key.empty() && !v_.preferred_quotation)
      refuse("É obrigatório especificar um fornecedor preferencial.", "rptCotacoes");
    if (v_.database_upper == "QIX_SOVRENA" && !rate_above_zero(v_.markup_1) &&
        vb::Trim(v_.maker_code) != "0039")
      refuse("É obrigatório especificar um %Mark-Up válido na Tabela 1.", "txtMark_Up_1");
  }

  db::Connection& conn_;
  const ProductCheckValues& v_;
  std::vector<Pendencia> items_;
};

}  // namespace

std::vector<Pendencia> product_check_items(db::Connection& conn, const ProductCheckValues& v) {
  return CheckRun(conn, v).run();
}

bool rate_above_zero(std::string_view typed) {
  const double value = vb::Val(Marn_Generic::SqlNumber(db::Value(std::string(typed)), 2));
  // Cut to cents: only a value of at least one cent counts.
  return std::trunc(value * 100.0 + 1e-9) > 0;
}

std::optional<OtherProduct> find_other_product(db::Connection& conn, ProductDuplicateField field,
                                               std::string_view value,
                                               std::string_view current_key) {
  if (value.empty()) return std::nullopt;
  const char* column = "prod_bar__code";
  if (field == ProductDuplicateField::Location) column = "prod_localizacao";
  if (field == ProductDuplicateField::Description) column = "prod_desc";
  db::Recordset rs =
      conn.open(std::string("SELECT prod_bar__code, prod_desc FROM Product WHERE "
                            "rtrim(") +
                    column +
                    ")::citext = rtrim($1)::citext AND ($2 = '' OR prod_pkey <> $2) "
                    "ORDER BY prod_pkey LIMIT 1",
                {db::Value(std::string(value)), db::Value(std::string(current_key))});
  if (rs.EOF_()) return std::nullopt;
  return OtherProduct{core::trimmed(rs, "prod_bar__code"), core::trimmed(rs, "prod_desc")};
}

long product_stock_rows(db::Connection& conn, std::string_view product_key) {
  const auto& count = core::require_stock_service(core::stock_services().rows_with_quantity,
                                                  "A consulta do saldo do produto");
  return count(conn, product_key);
}

}  // namespace products
