#include "fiscal/item_tax/item_tax_document.h"

#include "core/marn_generic_settings.h"
#include "core/session_context.h"
#include "fiscal/item_tax/interstate_rate.h"
#include "platform/db/connection.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace fiscal {

ItemTaxDocument::ItemTaxDocument() : connection_(&Session().Connection()) {}
ItemTaxDocument::ItemTaxDocument(db::Connection& connection) : connection_(&connection) {}
ItemTaxDocument::~ItemTaxDocument() = default;

const std::optional<ItemTaxProduct>& ItemTaxDocument::product(const std::string& prod_pkey) {
  auto it = products_.find(prod_pkey);
  if (it != products_.end()) return it->second;
  ++queries_;
  db::Recordset rs = connection_->open(
      "SELECT prod_fisc_clas, prod_service, prod_defa_tax1, prod_aliquota_pis,"
      " prod_aliquota_cofins FROM Product WHERE prod_pkey = $1::citext",
      {db::Value(prod_pkey)});
  std::optional<ItemTaxProduct> found;
  if (!rs.EOF_()) {
    const db::Value service = rs.Fields(1).Value();
    if (service.is_null())
      throw vb::RuntimeError(vb::kInvalidUseOfNull,
                             "O produto " + prod_pkey + " não informa se é um serviço.");
    auto number = [&](int column) {
      const db::Value v = rs.Fields(column).Value();
      return v.is_null() ? 0.0 : v.to_double();
    };
    found = ItemTaxProduct{vb::Trim(rs.Fields(0).Value().text_or_empty()), service.to_long() != 0,
                           number(2), number(3), number(4)};
  }
  return products_.emplace(prod_pkey, std::move(found)).first->second;
}

InterstateRates ItemTaxDocument::rates(const std::string& uf_origem, const std::string& uf_destino,
                                       const std::string& ncm) {
  // Found without copying the key: every tax rule of every item asks its rates here.
  auto it = rates_.find(std::tie(uf_origem, uf_destino, ncm));
  if (it != rates_.end()) return it->second;
  ++queries_;
  InterstateRates r;
  mod_Fiscal::Load_Aliquota_Interestadual(uf_origem, uf_destino, ncm, r.icms, r.fcp, connection_);
  rates_.emplace(std::make_tuple(uf_origem, uf_destino, ncm), r);
  return r;
}

bool ItemTaxDocument::setting_on(const std::string& key) {
  auto it = settings_.find(key);
  if (it != settings_.end()) return it->second;
  ++queries_;
  const bool on = Marn_Generic::GetSetting(key, connection_) == "1";
  settings_.emplace(key, on);
  return on;
}

bool ItemTaxDocument::site_icms_simples(const std::string& filial) {
  auto it = sites_.find(filial);
  if (it != sites_.end()) return it->second;
  ++queries_;
  db::Recordset rs = connection_->open(
      "SELECT site_icms_simples FROM site WHERE site_code = $1::citext ORDER BY site_pkey LIMIT 1",
      {db::Value(filial)});
  bool on = false;
  if (!rs.EOF_()) {
    const db::Value v = rs.Fields(0).Value();
    on = !v.is_null() && v.to_long() != 0;
  }
  sites_.emplace(filial, on);
  return on;
}

int ItemTaxDocument::server_year() {
  if (!year_) {
    ++queries_;
    year_ = connection_->server_now().year();
  }
  return *year_;
}

bool ItemTaxDocument::difal_double_base(const std::string& uf_destino) {
  if (!difal_double_base_) {
    ++queries_;
    difal_double_base_.emplace();
    db::Recordset rs = connection_->open("SELECT dfuf_uf, dfuf_base_dupla FROM DIFAL_Base_UF");
    for (; !rs.EOF_(); rs.MoveNext())
      (*difal_double_base_)[vb::UCase(vb::Trim(rs.Fields(0).Value().text_or_empty()))] =
          rs.Fields(1).Value().to_long() != 0;
  }
  auto it = difal_double_base_->find(uf_destino);
  if (it == difal_double_base_->end())
    it = difal_double_base_->find(vb::UCase(vb::Trim(uf_destino)));
  return it != difal_double_base_->end() && it->second;
}

ItemFormulaRunner& ItemTaxDocument::formulas(const std::string& formula_id) {
  if (!runner_) {
    auto& provider = Session().State<ItemFormulaProvider>();
    if (provider.make) runner_ = provider.make(*connection_);
    if (!runner_)
      throw vb::RuntimeError(20911, "A fórmula fiscal " + formula_id +
                                        " não pode ser calculada: nenhuma rotina de fórmulas "
                                        "fiscais está disponível.");
  }
  return *runner_;
}

std::string ItemTaxDocument::formula_version(const std::string& formula_id) {
  auto it = versions_.find(formula_id);
  if (it != versions_.end()) return it->second;
  ++queries_;
  std::string version = vb::Trim(formulas(formula_id).version(formula_id));
  versions_.emplace(formula_id, version);
  return version;
}

}  // namespace fiscal
