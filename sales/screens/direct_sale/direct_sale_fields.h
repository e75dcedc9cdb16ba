// What the direct-sale product form and its custom-made variant share: the list helpers (an
// entry's hidden key, the selection of an entry by its key), the supplier field's search, and
// the tab "Parâmetros Fiscais" (its lists, defaults, checks, and the reading and writing of its
// values). The tab's routines work on any form that has the tab's controls under their names.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/forms/brazilian_states.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "sales/direct_sale/direct_sale_store.h"

namespace sales::direct_sale {

inline constexpr const char* kNoIpi = "<ITEM NÃO SUJEITO AO IPI>";
inline constexpr const char* kNoHistory =
    "<< ESTE PRODUTO OU SERVIÇO NÃO POSSUI HISTÓRICO OU EXCESSÃO FISCAL >>";

// Entries show at most `longest` characters, so that the lists keep the form's width; the key
// is kept with each entry.
void fill(ui::ComboBox& combo, const std::vector<ListEntry>& entries, int longest = 40);
// The first entry whose key begins with `value` over `length` characters; false when none
// (the selection is then left as it was).
bool select_by_key(ui::ComboBox& combo, const std::string& value, std::size_t length);
std::string key_of(const ui::ComboBox& combo);
std::string digits(const std::string& text);
// A numeric setting; 0 when missing or no number.
double setting_number(const char* key);
// A supplier's or manufacturer's code: its key after the company code.
std::string code_of_key(const std::string& key);

// The supplier field's search: the search dialog (mode kLookupSearch) or the typed code;
// `found` when a supplier has the key; a code of zeros is cleared.
void search_supplier(ui::CodeDescription& field, std::string& key, bool& found, int mode);
// The supplier's key, empty when the field names none.
std::string supplier_key_of(const ui::CodeDescription& field);

// "&Salvar" of both forms: the checks, the question, the save; true when saved (the form then
// keeps its success and hides). A save that fails says "Registro não atualizado!" and the
// button is enabled again.
bool confirm_and_save(ui::CommandButton& button, const std::function<bool()>& checks,
                      const std::function<bool()>& save, const char* source);
// "&Fechar" of both forms: true when the user confirms giving up.
bool confirm_give_up();

// The stored small and large pictures of the product into the holders, shown from copies in
// the temporary folder (their paths are added to `copies`, for the form to remove); one that
// cannot be written is skipped without a message, and the holders' pending changes are empty.
void show_stored_pictures(const std::string& key, std::array<ui::Image, 2>& holders,
                          std::vector<std::string>& copies);

// The fiscal lists, each with its fixed entries.
template <class Form>
void fill_fiscal_lists(Form& f) {
  db::Connection& conn = Session().Connection();
  fill(f.cboUnidade, units(conn));
  fill(f.cboSituacao_Trib_A, origins(conn));
  fill(f.cboSituacao_Trib_B, icms_situations(conn));
  fill(f.cboCST_PIS, pis_situations(conn));
  fill(f.cboCST_COFINS, cofins_situations(conn));
  std::vector<ListEntry> ipi{{kNoIpi, ""}};
  for (ListEntry& e : ipi_situations(conn)) ipi.push_back(std::move(e));
  fill(f.cboCST_IPI, ipi);
  f.cboCST_IPI.SetListIndex(0);
  std::vector<ListEntry> histories{{kNoHistory, ""}};
  for (ListEntry& e : fiscal_histories(conn)) histories.push_back(std::move(e));
  fill(f.cboHistorico, histories);
  f.cboHistorico_Usar.Clear();
  for (const char* e : {"SEMPRE", "DENTRO DO ESTADO", "FORA DO ESTADO"})
    f.cboHistorico_Usar.AddItem(e);
  for (const std::string& e : core::BrazilianStateEntries(core::Abroad::Offered))
    f.cboHistorico_Usar.AddItem(e);
  f.cboHistorico.SetListIndex(0);
}

// The defaults of a new product's fiscal values and unit.
template <class Form>
void set_fiscal_defaults(Form& f) {
  select_by_key(f.cboSituacao_Trib_A, Marn_Generic::GetSetting("CAD_PROD_DEFA_CST_ICMS_A"), 1);
  select_by_key(f.cboSituacao_Trib_B, Marn_Generic::GetSetting("CAD_PROD_DEFA_CST_ICMS_B"), 2);
  const std::string ipi = Marn_Generic::GetSetting("CAD_PROD_DEFA_CST_IPI");
  if (ipi.empty())
    f.cboCST_IPI.SetListIndex(0);
  else
    select_by_key(f.cboCST_IPI, ipi, 2);
  select_by_key(f.cboCST_PIS, Marn_Generic::GetSetting("CAD_PROD_DEFA_CST_PIS"), 2);
  select_by_key(f.cboCST_COFINS, Marn_Generic::GetSetting("CAD_PROD_DEFA_CST_COFINS"), 2);
  const std::string unit = vb::Trim(vb::Left(Marn_Generic::GetSetting("CAD_PROD_DEFA_UN"), 3));
  select_by_key(f.cboUnidade, unit, std::max<std::size_t>(unit.size(), 1));
  f.txtAliquota_ICMS.SetValue(setting_number("CAD_PROD_DEFA_ALIQ_ICMS"));
  f.txtBase_ICMS.SetValue(setting_number("CAD_PROD_DEFA_ALIQ_BASE_ICMS"));
  f.txtAliquota_IPI.SetValue(setting_number("CAD_PROD_DEFA_ALIQ_IPI"));
  f.txtAliquota_PIS.SetValue(setting_number("CAD_PROD_DEFA_ALIQ_PIS"));
  f.txtAliquota_COFINS.SetValue(setting_number("CAD_PROD_DEFA_ALIQ_COFINS"));
}

template <class Form>
void place_fiscal_tab(Form& f, int tab) {
  ui::Placement(f.tabDescartavel, tab)
      .row()
      .field("ICMS Alíquota Interna:", f.txtAliquota_ICMS)
      .field("Origem:", f.cboSituacao_Trib_A)
      .done()
      .row()
      .field("ICMS Base de Cálculo:", f.txtBase_ICMS)
      .field("CST:", f.cboSituacao_Trib_B)
      .done()
      .row()
      .field("IPI Alíquota:", f.txtAliquota_IPI)
      .field("CST:", f.cboCST_IPI)
      .done()
      .row()
      .field("PIS Alíquota:", f.txtAliquota_PIS)
      .field("CST:", f.cboCST_PIS)
      .done()
      .row()
      .field("COFINS Alíquota:", f.txtAliquota_COFINS)
      .field("CST:", f.cboCST_COFINS)
      .done()
      .row()
      .field("ISSQN Alíquota:", f.txtTax3_Rate)
      .field("NCM:", f.mskClass_Fiscal)
      .done()
      .row()
      .field("Histórico ou Exceção Fiscal:", f.cboHistorico)
      .field("Aplicar:", f.cboHistorico_Usar);
}

// The fiscal history chosen: its use is offered only with a history.
template <class Form>
void history_chosen(Form& f) {
  const bool any = f.cboHistorico.ListIndex() > 0;
  f.cboHistorico_Usar.SetEnabled(any);
  f.cboHistorico_Usar.SetListIndex(any ? 0 : -1);
}

// The fiscal values and unit of a loaded product.
template <class Form>
void show_fiscal(Form& f, const ProductFields& p) {
  f.cboUnidade.SetListIndex(-1);
  select_by_key(f.cboUnidade, p.unit, 2);
  f.txtAliquota_ICMS.SetValue(p.icms);
  f.txtAliquota_IPI.SetValue(p.ipi);
  f.txtTax3_Rate.SetValue(p.iss);
  f.txtBase_ICMS.SetValue(p.icms_base);
  f.cboSituacao_Trib_A.SetListIndex(-1);
  select_by_key(f.cboSituacao_Trib_A, p.origin, 1);
  f.cboSituacao_Trib_B.SetListIndex(-1);
  select_by_key(f.cboSituacao_Trib_B, p.icms_situation, 2);
  Voq_Proc::SetMaskText(f.mskClass_Fiscal, digits(p.ncm));
  f.txtAliquota_PIS.SetValue(p.pis);
  f.txtAliquota_COFINS.SetValue(p.cofins);
  if (p.pis_cst.empty()) f.cboCST_PIS.SetListIndex(-1);
  select_by_key(f.cboCST_PIS, p.pis_cst, 2);
  if (p.cofins_cst.empty()) f.cboCST_COFINS.SetListIndex(-1);
  select_by_key(f.cboCST_COFINS, p.cofins_cst, 2);
  if (p.ipi_cst.empty())
    f.cboCST_IPI.SetListIndex(0);
  else
    select_by_key(f.cboCST_IPI, p.ipi_cst, 2);
}

// The fiscal values and unit as the form holds them, for a finished product.
template <class Form>
void read_fiscal(Form& f, ProductFields& p) {
  p.unit = vb::Left(key_of(f.cboUnidade), 2);
  p.icms = f.txtAliquota_ICMS.Value();
  p.ipi = f.txtAliquota_IPI.Value();
  p.iss = f.txtTax3_Rate.Value();
  p.icms_base = f.txtBase_ICMS.Value();
  p.pis = f.txtAliquota_PIS.Value();
  p.cofins = f.txtAliquota_COFINS.Value();
  p.origin = vb::Left(key_of(f.cboSituacao_Trib_A), 1);
  p.icms_situation = vb::Left(key_of(f.cboSituacao_Trib_B), 2);
  p.ncm = f.mskClass_Fiscal.Text();
  p.pis_cst = vb::Left(key_of(f.cboCST_PIS), 2);
  p.cofins_cst = vb::Left(key_of(f.cboCST_COFINS), 2);
  p.ipi_cst = f.cboCST_IPI.ListIndex() <= 0 ? std::string() : vb::Left(key_of(f.cboCST_IPI), 2);
}

// The fiscal history a new product is linked to, and its use ("S", "D", "F" or a state).
template <class Form>
void read_history(Form& f, int& history, std::string& use) {
  if (f.cboHistorico.ListIndex() <= 0) return;
  history = std::stoi(key_of(f.cboHistorico));
  const int u = f.cboHistorico_Usar.ListIndex();
  use = u <= 0 ? "S" : u == 1 ? "D" : u == 2 ? "F" : vb::Left(f.cboHistorico_Usar.List(u), 2);
}

// The checks of a finished product's situations and NCM (`situations`) and of the rates.
template <class Form>
void check_fiscal(Form& f, bool situations, const std::function<void(const char*)>& pend) {
  if (situations) {
    if (f.cboSituacao_Trib_A.ListIndex() < 0) pend("CST ICMS - Origem");
    if (f.cboSituacao_Trib_B.ListIndex() < 0) pend("CST ICMS");
    if (f.cboCST_PIS.ListIndex() < 0) pend("CST PIS");
    if (f.cboCST_COFINS.ListIndex() < 0) pend("CST COFINS");
    if (f.cboCST_IPI.ListIndex() < 0) pend("CST IPI");
    if (digits(f.mskClass_Fiscal.Text()).size() != 8)
      pend("Classificação Fiscal do Produto (Código NCM) deve ter 8 dígitos.");
  }
  if (f.txtAliquota_ICMS.Value() > 99) pend("Alíquota do ICMS");
  if (f.txtBase_ICMS.Value() > 100) pend("Base de Cálculo do ICMS");
  if (f.txtAliquota_IPI.Value() > 99) pend("Alíquota do IPI");
  if (f.txtTax3_Rate.Value() > 99) pend("Alíquota do ISS");
}

}  // namespace sales::direct_sale
