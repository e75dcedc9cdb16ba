#include "fiscal/item_tax/item_tax_document.h"

#include <algorithm>
#include <vector>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/item_tax/interstate_rate.h"
#include "platform/db/connection.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace fiscal {
namespace {

// The product facts from the row's columns fisc_clas, service, defa_tax1, aliquota_pis and
// aliquota_cofins, from `first` on.
ItemTaxProduct product_of(const db::Recordset& rs, int first) {
  auto number = [&](int column) {
    const db::Value v = rs.Fields(first + column).Value();
    return v.is_null() ? 0.0 : v.to_double();
  };
  return ItemTaxProduct{vb::Trim(rs.Fields(first).Value().text_or_empty()),
                        rs.Fields(first + 1).Value().to_long() != 0, number(2), number(3),
                        number(4)};
}

double number_or_zero(const db::Value& v) { return v.is_null() ? 0.0 : v.to_double(); }

// NULL, empty and zero are false.
bool flag_of(const db::Value& v) { return !v.is_null() && !v.is_empty() && v.to_long() != 0; }

}  // namespace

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
    if (rs.Fields(1).Value().is_null())
      throw vb::RuntimeError(vb::kInvalidUseOfNull,
                             "O produto " + prod_pkey + " não informa se é um serviço.");
    found = product_of(rs, 0);
  }
  return products_.emplace(prod_pkey, std::move(found)).first->second;
}

void ItemTaxDocument::load_products(const std::vector<std::string>& prod_pkeys) {
  // Keys compare as the column does, without regard to case.
  std::map<std::string, std::vector<std::string>> wanted;
  std::string list;
  for (const std::string& key : prod_pkeys) {
    if (key.find('\x1f') != std::string::npos) continue;
    const std::string folded = vb::LCase(key);
    if (products_.count(key) && rows_.count(folded)) continue;
    auto& same = wanted[folded];
    if (same.empty()) list += (list.empty() ? "" : "\x1f") + key;
    if (std::find(same.begin(), same.end(), key) == same.end()) same.push_back(key);
  }
  if (wanted.empty()) return;
  ++queries_;
  // Joined to the list of keys, each a probe of the key's index (or one hash of each product),
  // not every product compared with every key: a comparison of the key type folds the case of
  // both sides each time.
  db::Recordset rs = connection_->open(
      "SELECT prod_pkey, prod_fisc_clas, prod_service, prod_defa_tax1, prod_aliquota_pis,"
      " prod_aliquota_cofins, prod_fabricado, prod_diferenciador_fiscal, prod_perc_iva,"
      " prod_IBSCBS_cstic_id, prod_IBSCBS_cClassTrib"
      " FROM unnest(string_to_array($1::text, chr(31))::citext[]) AS k (key)"
      " JOIN Product ON prod_pkey = k.key",
      {db::Value(list)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string folded = vb::LCase(rs.Fields(0).Value().text_or_empty());
    auto w = wanted.find(folded);
    if (w == wanted.end()) continue;
    const auto at = [&](int column) { return rs.Fields(column).Value(); };
    keep_row(folded, w->second,
             {at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8), at(9), at(10)});
    wanted.erase(w);
  }
  // Keys without a row have no product.
  for (const auto& [folded, keys] : wanted) {
    rows_.emplace(folded, std::nullopt);
    for (const std::string& key : keys) products_.emplace(key, std::nullopt);
  }
}

void ItemTaxDocument::keep_row(const std::string& folded, const std::vector<std::string>& keys,
                               const ProductValues& v) {
  rows_.emplace(folded,
                DocumentProductRow{vb::Trim(v.fisc_clas.text_or_empty()), flag_of(v.fabricado),
                                   vb::Trim(v.diferenciador.text_or_empty()), v.perc_iva,
                                   v.ibscbs_cst.text_or_empty(), v.ibscbs_class.text_or_empty()});
  // A product without its service flag is left to product(), which refuses it when used.
  if (v.service.is_null()) return;
  const ItemTaxProduct p{vb::Trim(v.fisc_clas.text_or_empty()), v.service.to_long() != 0,
                         number_or_zero(v.defa_tax1), number_or_zero(v.aliquota_pis),
                         number_or_zero(v.aliquota_cofins)};
  for (const std::string& key : keys) products_.emplace(key, p);
}

void ItemTaxDocument::put_product(const std::string& prod_pkey,
                                  const std::map<std::string, db::Value, std::less<>>* columns) {
  const std::string folded = vb::LCase(prod_pkey);
  if (products_.count(prod_pkey) && rows_.count(folded)) return;
  if (!columns) {
    rows_.emplace(folded, std::nullopt);
    products_.emplace(prod_pkey, std::nullopt);
    return;
  }
  const auto column = [&](std::string_view name) {
    auto it = columns->find(name);
    return it == columns->end() ? db::Value::null() : it->second;
  };
  keep_row(folded, {prod_pkey},
           {column("prod_fisc_clas"), column("prod_service"), column("prod_defa_tax1"),
            column("prod_aliquota_pis"), column("prod_aliquota_cofins"), column("prod_fabricado"),
            column("prod_diferenciador_fiscal"), column("prod_perc_iva"),
            column("prod_ibscbs_cstic_id"), column("prod_ibscbs_cclasstrib")});
}

const DocumentProductRow* ItemTaxDocument::product_row(const std::string& prod_pkey) {
  const std::string folded = vb::LCase(prod_pkey);
  auto it = rows_.find(folded);
  if (it == rows_.end()) {
    load_products({prod_pkey});
    it = rows_.find(folded);
    if (it == rows_.end()) return nullptr;  // a key the statement cannot name
  }
  return it->second ? &*it->second : nullptr;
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
    year_ = Marn_Generic::ServerNow(*connection_).year();
  }
  return *year_;
}

DifalBase ItemTaxDocument::difal_base(const std::string& uf_destino) {
  if (!difal_bases_) {
    ++queries_;
    difal_bases_.emplace();
    db::Recordset rs = connection_->open("SELECT dfuf_uf, dfuf_base_dupla FROM DIFAL_Base_UF");
    for (; !rs.EOF_(); rs.MoveNext()) {
      const db::Value v = rs.Fields(1).Value();
      (*difal_bases_)[vb::UCase(vb::Trim(rs.Fields(0).Value().text_or_empty()))] =
          v.is_null() ? -1 : v.to_long();
    }
  }
  auto it = difal_bases_->find(uf_destino);
  if (it == difal_bases_->end()) it = difal_bases_->find(vb::UCase(vb::Trim(uf_destino)));
  if (it == difal_bases_->end()) return DifalBase::Unknown;
  if (it->second == 0) return DifalBase::Single;
  if (it->second == 1) return DifalBase::Double;
  if (it->second == 2) return DifalBase::DoubleRateDifference;
  return DifalBase::Unknown;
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
