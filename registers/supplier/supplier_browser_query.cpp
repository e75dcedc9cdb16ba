#include "registers/supplier/supplier_browser_query.h"

#include <fmt/format.h>

#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/constants.h"
#include "platform/vb/strings.h"
#include "registers/party/party_store.h"

namespace registers::supplier_browser {

namespace {

constexpr int kLeft = vb::vbLeftJustify;
constexpr int kCentre = vb::vbCenter;

// The shared conditions, and this browser's own.
class Builder : public browser_filters::ConditionBuilder {
 public:
  using ConditionBuilder::ConditionBuilder;
  // A document box: the digits of the stored document against the box's value, so a document
  // stored with or without punctuation is found; a partly typed box keeps its "_" places and
  // matches nothing.
  void document(const std::string& unmasked) {
    const std::string value = vb::Trim(unmasked);
    if (value.find_first_not_of('_') == std::string::npos) return;
    add("dbo.Fc_QIX_Pegar_Numeros(dist_docu_01) = {}", value);
  }
  // From the start day at 00:00:00 to the end of the end day, half-open.
  void period(std::string_view column, const DateFilter& range) {
    if (!range.start) return;
    const vb::DateTime from = range.start->date_part();
    db::Value to;  // an empty end date is passed on as it is: no row matches
    if (range.end)
      to = vb::DateTime::from_micros(range.end->date_part().micros() + 86'400'000'000LL);
    add(std::string(column) + " >= {} AND " + std::string(column) + " < {}", from, to);
  }
};

}  // namespace

Where make_where(const Filters& f) {
  Where where;
  Builder b(where);
  party::add_shared_conditions(b, party::kSuppliers, f);
  b.document(f.cpf);
  b.document(f.cnpj);
  b.equals("dist_docu_03", vb::Trim(f.im));
  b.period("dist_regi_date", f.registered);
  b.period(f.changed_kind == ChangedKind::Changed ? "dist_upda_date" : "dist_validade_certificado",
           f.changed);
  if (f.criticality == 0) b.add("COALESCE(dist_criticidade, 0) = 0");
  if (f.criticality > 0) b.add("dist_criticidade = {}", f.criticality);
  return where;
}

const std::vector<party::GridColumn>& grid_columns() {
  static const std::vector<party::GridColumn> columns =
      party::grid_columns(party::kSuppliers, {"S", 20, 20},
                          {
                              {"IE / RG", false, kCentre, 10},
                              {"IM", false, kCentre, 10},
                          },
                          {
                              {"Site", false, -1, 10},
                              {"E-Mail Principal", false, -1, 10},
                              {"Observações", false, -1, 10},
                              {"Cadastrado Em", false, kCentre, 10},
                              {"Atualizado Em", false, kCentre, 10},
                              {"Criticidade", false, kLeft, 10},
                              {"Fundação / Aniversário", false, kCentre, 10},
                              {"Conta Contábil", false, -1, 10},
                              {"Data Certificado", false, kCentre, 10},
                              {"Vendedor Responsável", false, -1, 10},
                              {"Situação", false, -1, 10},
                          });
  return columns;
}

std::string grid_statement(const std::string& condition, int limit) {
  // The values of the 33 columns in result order; the captions are the grid's (grid_columns),
  // so the statement names its columns c0 .. c32.
  static const std::vector<std::string> values = party::grid_values(
      party::kSuppliers, {
                             "dist_docu_02",
                             "dist_docu_03",
                             "dist_phon",
                             "dist_fax",
                             "dist_celular",
                             "dist_adrr",
                             "dist_numb",
                             "dist_comp",
                             "dist_zip",
                             "dist_neib",
                             "dist_coun",
                             "COALESCE(dist_inet_addr, '')",
                             "COALESCE(dist_inet_mail, '')",
                             "COALESCE(dist_memo, '')",
                             "dist_regi_date",
                             "dist_upda_date",
                             "COALESCE(dist_criticidade, 0)",
                             "COALESCE(dist_birt_date, '1900-01-01')",
                             "COALESCE(dist_conta_contabil, '')",
                             "COALESCE(dist_validade_certificado, '1900-01-01')",
                             "COALESCE(sell_alia, '<NÃO EXISTE>')",
                             "CASE WHEN btrim(dist_status) = '2' THEN 'Ativo' ELSE 'Inativo' END",
                         });
  return party::grid_statement(party::kSuppliers, values,
                               " LEFT JOIN Seller ON dist_sell_fkey = sell_pkey", condition, limit);
}

db::Recordset open_grid(const Where& where, int limit) {
  return Session().Connection().open(grid_statement(where.text, limit), where.params);
}

db::Recordset open_supplier_types() {
  return Session().Connection().open(
      "SELECT * FROM Distributor_Type ORDER BY dity_desc, dity_pkey");
}

std::vector<std::string> criticality_names() {
  const char* keys[] = {"DIST_CRITICIDADE_1", "DIST_CRITICIDADE_2", "DIST_CRITICIDADE_3"};
  const char* defaults[] = {"ALTA", "MÉDIA", "BAIXA"};
  std::vector<std::string> out;
  for (int i = 0; i < 3; ++i)
    out.push_back(Marn_Generic::GetSetting(keys[i], nullptr, {}, defaults[i]));
  return out;
}

std::string criticality_caption(int value) {
  if (value < 1 || value > 3) return "<INDEFINIDO>";
  return std::to_string(value) + " - " + criticality_names()[value - 1];
}

}  // namespace registers::supplier_browser
