// The console's filter panel read into the filter's terms.
#include "invoicing/screens/console/console_filter_panel.h"

#include "core/screens/forms/branch_combo.h"
#include "core/session/mod_shared_branch.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/strings.h"

namespace invoicing {

namespace {

// Returns the keys in entry order. A field without entries gives an empty vector.
std::vector<std::string> chosen(const ui::PersistCombo& combo) {
  std::vector<std::string> keys;
  for (int i = 0; i < combo.ListCount(); ++i) keys.push_back(combo.GetPkey(i));
  return keys;
}

// The key kept with a list's chosen entry, or the entry's last `width` characters, trimmed.
std::string list_key(const ui::ComboBox& combo, int width) {
  // The key stored with the entry wins, and the text is cut only when there is none. With width 6,
  // a text ending in four blanks and "12" gives "12".
  const std::string key = ui::selected_key(combo);
  return key.empty() ? vb::Trim(vb::Right(combo.Text(), width)) : key;
}

}  // namespace

// The chart tab has no list of its own, so it falls to Other together with any index not named
// here.
console::ConsolePage page_of(int tab) {
  switch (tab) {
    case frmManutNF::kTabSintetico:
      return console::ConsolePage::Documents;
    case frmManutNF::kTabAnalitico:
      return console::ConsolePage::Items;
    case frmManutNF::kTabConsultas:
      return console::ConsolePage::Analyses;
    default:
      return console::ConsolePage::Other;
  }
}

console::FilterPanel read_panel(frmManutNF& f) {
  console::FilterPanel p;
  p.branch_position = f.cboFilial.ListIndex();
  p.branch_count = f.cboFilial.ListCount();
  if (p.branch_position > 0) p.branch = mod_Shared::BranchCodeOf(f.cboFilial);
  p.period_start = f.dtrPeriodo.StartDate();
  p.period_end = f.dtrPeriodo.EndDate();
  // The first option that is set decides, and None remains when none of the three is on.
  p.period_date = f.optNF_Emissao.Value()      ? console::PeriodDate::Issue
                  : f.optNF_Saida.Value()      ? console::PeriodDate::Exit
                  : f.optNF_Saida_Real.Value() ? console::PeriodDate::RealExit
                                               : console::PeriodDate::None;
  p.status_text = f.cboStatus.Text();
  p.series_position = f.cboSerie.ListIndex();
  if (p.series_position > 0) p.series = list_key(f.cboSerie, 10);
  p.terms_position = f.cboCond_Pagto.ListIndex();
  // Positions 0 and 1 are the fixed entries fill_combos puts first, so real payment terms start at
  // 2.
  if (p.terms_position > 1) p.terms = list_key(f.cboCond_Pagto, 10);
  p.addressees_are_suppliers = f.optFornecedor.Value();
  p.addressees = chosen(f.perDestinatario);
  // Set by Aplicar_Restricao_Vendedor when the form loads. It is passed apart from the sellers
  // picked in perVendedor.
  p.seller_restricted = f.sSellerRestriction.active;
  p.seller_restriction = f.sSellerRestriction.keys;
  p.sellers_by_register = f.optVendedor_Cadastro.Value();
  p.sellers = chosen(f.perVendedor);
  p.note_number = f.txtNota.Text();
  p.movement_position = f.cboTipoMovimento.ListIndex();
  // Four fixed entries (all, sales, returns, both) take positions 0 to 3. A movement type from the
  // store starts at 4.
  if (p.movement_position > 3) p.movement_type = list_key(f.cboTipoMovimento, 6);
  p.product = vb::Trim(f.perProdutos.Key());
  p.partial_description = f.txtDesc_Parcial.Text();
  p.cfop = vb::Trim(f.perCFOP.Key());
  p.invoicing_cfops = f.chkCFOP_Venda.Value() == ui::vbChecked;
  p.makers = chosen(f.perFabricante);
  p.unit_position = f.cboUnidade.ListIndex();
  if (p.unit_position > 0) p.unit = vb::Trim(vb::Left(f.cboUnidade.Text(), 2));
  p.sales_order = vb::Trim(f.txtPedido.Text());
  p.voucher = vb::Trim(f.txtVale.Text());
  p.state_position = f.cboUF.ListIndex();
  if (p.state_position > 0) p.state = f.cboUF.Text();
  p.customer_type_position = f.cboTipoCliente.ListIndex();
  if (p.customer_type_position > 0) p.customer_type = list_key(f.cboTipoCliente, 10);
  p.carriers = chosen(f.perTransportadora);
  p.vehicles = chosen(f.perNossoVeiculo);
  p.ex_works = f.optExWorks_Sim.Value()   ? console::ExWorks::Only
               : f.optExWorks_Nao.Value() ? console::ExWorks::None
                                          : console::ExWorks::All;
  p.product_type_position = f.cboTipo_Produto.ListIndex();
  // Product types are added as plain texts without a key, so the first five characters, trimmed,
  // serve as the code.
  if (p.product_type_position > 1) p.product_type = vb::Trim(vb::Left(f.cboTipo_Produto.Text(), 5));
  p.page = page_of(f.tabNF.Tab());
  return p;
}

console::Conditions panel_conditions(frmManutNF& f, const console::FilterOptions& options) {
  console::Conditions c = console::Montar_Filtro(read_panel(f), options);
  // Reading the conditions can change the form: the padded number goes back into the note box. An
  // empty result leaves the box alone, so what was typed there is not wiped.
  if (!c.padded_note.empty()) f.txtNota.SetText(c.padded_note);
  return c;
}

}  // namespace invoicing
