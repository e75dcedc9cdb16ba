#include "shell/labels/label_template_store.h"

#include <fmt/format.h>

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "platform/db/value.h"
#include "platform/vb/strings.h"

namespace shell {

const std::array<LabelUsage, kLabelUsageCount>& label_usages() {
  static constexpr std::array<LabelUsage, kLabelUsageCount> kUsages{{
      {"retq_uso_livre", "Impressão Livre"},
      {"retq_uso_pv", "Pedido Venda (Itens Analítico)"},
      {"retq_uso_pv_sint", "Pedido Venda (Itens Sintético)"},
      {"retq_uso_pv_sint_lote", "Pedido Venda (Itens Sintético c/Lote)"},
      {"retq_uso_nf", "Nota Fiscal (Itens Analítico)"},
      {"retq_uso_nf_item_sintetico", "Nota Fiscal (Itens Sintético)"},
      {"retq_uso_nf_item_sintetico_lote", "Nota Fiscal (Itens Sintético c/Lote)"},
      {"retq_uso_nf_volume", "Nota Fiscal (Volume)"},
      {"retq_uso_texto_livre", "Texto Livre"},
      {"retq_uso_fiin", "Nota Fiscal Entrada (Itens Analítico)"},
      {"retq_uso_fiin_sintetico", "Nota Fiscal Entrada (Itens Sintético)"},
      {"retq_uso_fiin_sintetico_lote", "Nota Fiscal Entrada (Itens Sintético c/Lote)"},
      {"retq_uso_op_fabr_sintetico_lote", "OP (Item Fabricado Sintético p/ Lote)"},
      {"retq_uso_op_fabr_sintetico", "OP (Item Fabricado Sintético)"},
      {"retq_uso_op_fabr_analitico", "OP (Item Fabricado Analítico)"},
  }};
  return kUsages;
}

namespace {

std::string usage_columns() {
  std::string out;
  for (const LabelUsage& u : label_usages()) out += fmt::format(", {}", u.column);
  return out;
}

}  // namespace

std::vector<LabelTemplate> label_templates() {
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      fmt::format("SELECT retq_pkey, retq_nome_rpt, retq_desc_rpt, retq_memo{}"
                  " FROM VOQ_Report_Etiquetas ORDER BY retq_desc_rpt, retq_pkey",
                  usage_columns()));
  std::vector<LabelTemplate> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    LabelTemplate t{core::text_of(rs, "retq_pkey"), core::text_of(rs, "retq_nome_rpt"),
                    core::text_of(rs, "retq_desc_rpt"), kUnknownLabelUsage,
                    core::text_of(rs, "retq_memo")};
    for (const LabelUsage& u : label_usages()) {
      if (core::flag(rs, u.column)) {
        t.usage_text = u.list_text;
        break;
      }
    }
    out.push_back(std::move(t));
  }
  return out;
}

std::string add_label_template(std::string_view file, std::string_view name, std::string_view memo,
                               int usage) {
  std::vector<db::Value> params{db::Value(vb::Trim(file)), db::Value(vb::Trim(name)),
                                db::Value(vb::Trim(memo))};
  std::string placeholders;
  for (int i = 0; i < kLabelUsageCount; ++i) {
    params.emplace_back(i == usage);
    placeholders += fmt::format(", ${}", params.size());
  }
  Marn_Generic::TransactionScope tx("frmControl_Panel_Etiquetas.cmdAdicionar_Click()");
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      fmt::format("INSERT INTO VOQ_Report_Etiquetas (retq_pkey, retq_nome_rpt, retq_desc_rpt,"
                  " retq_memo{}) VALUES (NEWID(), $1, $2, $3{}) RETURNING retq_pkey",
                  usage_columns(), placeholders),
      std::span<const db::Value>(params));
  std::string key = core::text_of(rs, "retq_pkey");
  tx.commit();
  return key;
}

void remove_label_template(std::string_view key) {
  Marn_Generic::TransactionScope tx("frmControl_Panel_Etiquetas.cmdRemover_Click()");
  const db::Value params[] = {db::Value(key)};
  Marn_Generic::ExecuteSQL("DELETE FROM VOQ_Report_Etiquetas WHERE retq_pkey = $1", params, nullptr,
                           Marn_Generic::adExecuteNoRecords);
  tx.commit();
}

std::string label_template_file_name(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  if (name.size() < 4 || vb::LCase(name.substr(name.size() - 4)) != ".rpt") name += ".rpt";
  return name;
}

std::optional<std::filesystem::path> find_label_template_file(const std::filesystem::path& folder,
                                                              std::string_view stored_name) {
  const std::string wanted = vb::LCase(stored_name);
  std::optional<std::filesystem::path> caseless;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    if (name == stored_name) return it->path();
    if (!caseless && vb::LCase(name) == wanted) caseless = it->path();
  }
  return caseless;
}

}  // namespace shell
