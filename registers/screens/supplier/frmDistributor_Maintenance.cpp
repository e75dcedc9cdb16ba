/*
 * Runs the supplier browser: a panel of filters above and below a result grid. The constructor
 * wires the buttons, the bar and the grid and lays out the panel; Form_Load then fills the lists
 * and sets the count to zero. filters() turns the state of the controls into one sb::Filters
 * value, and cmdLimpar_Click puts the controls back to their neutral choices. Much of the work
 * goes through browser_tools, which receives the window itself and reaches its members, so
 * renaming or retyping a control can affect those calls as well.
 */
#include "registers/screens/supplier/frmDistributor_Maintenance.h"

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_error.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "registers/screens/common/browser_tools.h"

namespace registers {

namespace sb = supplier_browser;

namespace {

// The placeholder (no filter) first, then one entry per row of `rs`: its description and key.
void fill_keyed(ui::ComboBox& list, db::Recordset rs, const char* text_column,
                const char* key_column) {
  // The placeholder is added before the rows, so index 0 exists even when `rs` is empty and the
  // final selection is valid. Its empty key is what selected_key has to offer when no filter is
  // wanted.
  list.Clear();
  ui::add_keyed(list, "<TODOS>", "");
  for (; !rs.EOF_(); rs.MoveNext())
    ui::add_keyed(list, vb::Trim(rs.Fields(text_column).Value().text_or_empty()),
                  vb::Trim(rs.Fields(key_column).Value().text_or_empty()));
  list.SetListIndex(0);
}

// The box's text without the mask's literals: the typed digits and "_" at the empty places.
std::string unmasked(const ui::MaskedEdit& box) {
  std::string out;
  for (char c : box.Text())
    if ((c >= '0' && c <= '9') || c == '_') out += c;
  return out;
}

}  // namespace

frmDistributor_Maintenance::frmDistributor_Maintenance() : ui::Form("frmDistributor_Maintenance") {
  SetCaption(kCaption);
  set_mdi_child(true);
  perDistributor.SetCodeWidth(6);
  // The picker calls back into this window; capturing `this` is sound because perDistributor is a
  // member and does not outlive it.
  perDistributor.Search = [this](std::string& k, bool& f, int m) {
    perDistributor_Search(k, f, m);
  };
  person.optPessoa_Todos.SetValue(true);
  // With this option on from the start, filters() takes the drgAlterados range as a date of
  // change, not of certificate.
  optData_Alterado.SetValue(true);
  browser_tools::wire_common_buttons(*this);
  browser_tools::wire_bar_and_grid(*this, rptDistributor);
  layout_panel();
}

// Works from the inside out: each small frame gets its fields first, then fraMaisFiltros collects
// four of them, and the form places the finished frames last.
void frmDistributor_Maintenance::layout_panel() {
  ui::Placement(fraFornecedor).field(perDistributor);
  browser_tools::place_common_filters(*this);
  ui::Placement(fraTipoFornecedor).field(cboTipoFornecedor);
  ui::Placement(fraSituacao).field(cboSituacao);

  ui::Placement(fraOutros)
      .row()
      .field("Ramo de Atividade:", cboRamo)
      .field("Criticidade dos Materiais Fornecidos:", cboCriticidade)
      .row()
      .field("N° de Telefone:", txtTelefone)
      .field(cboParcial_Telefone)
      .row()
      .field("N° de FAX:", txtFax)
      .field(cboParcial_FAX);
  ui::Placement(fraDocumento)
      .row()
      .field("CPF:", txtCPF)
      .field("CNPJ:", txtCNPJ)
      .row()
      .field("IE:", txtIE)
      .field("RG:", txtRG)
      .field("IM:", txtIM);
  ui::Placement(fraCadastrados).field(drgCadastrados);
  ui::Placement(fraAlterados)
      .row()
      .field(optData_Alterado)
      .field(optData_Certificado)
      .row()
      .field(drgAlterados);
  ui::Placement(fraMaisFiltros)
      .wide(fraOutros)
      .row()
      .field(fraDocumento)
      .row()
      .field(fraCadastrados)
      .field(fraAlterados);

  ui::Placement(grid.panRpt)
      .buttons({grid.cmdRptPreview, grid.cmdField, grid.cmdCollapse, grid.cmdExpand,
                grid.cmdExportCSV, grid.cmdMarcar, grid.cmdDesmarcar});
  ui::Placement(grid.fraResultado).wide(grid.panRpt).wide(rptDistributor);

  ui::Placement form(*this);
  form.wide(foot.CommandBars);
  // The filters in three columns and the search buttons below them, so that the browser fits
  // a narrow main window; the list scrolls sideways instead.
  form.row().field(fraFornecedor).field(person.fraPessoa).field(fraTipoFornecedor);
  form.row().field(names.fraNomenclatura).field(fraSituacao);
  // fraMaisFiltros sits under the results, just above the status bar; cmdMaisFiltros_Click toggles
  // it.
  form.wide(fraBotoes).wide(grid.fraResultado).wide(fraMaisFiltros).wide(foot.stdStatus);
}

// load_browser receives the command bar and list set-up as callbacks, together with the name of
// this method. The panel is prepared only after that, and the count starts at 0 because nothing
// has been searched yet.
void frmDistributor_Maintenance::Form_Load() {
  browser_tools::load_browser(
      *this, [this] { Criar_CommandBars(); }, [this] { fill_lists(); },
      "frmDistributor_Maintenance.Form_Load()");
  browser_tools::prepare_panel(*this);
  set_count(0);
}

// The fixed lists are filled before the two that query the database, so an exception from a query
// leaves them ready for use.
void frmDistributor_Maintenance::fill_lists() {
  cboSituacao.Clear();
  ui::add_keyed(cboSituacao, "<TODOS>", "");
  ui::add_keyed(cboSituacao, "Ativos", "2");
  ui::add_keyed(cboSituacao, "Inativos", "10");
  // Index 1 is "Ativos", so the browser opens on active suppliers; cmdLimpar_Click selects index 0
  // instead, which lifts that restriction.
  cboSituacao.SetListIndex(1);
  // These entries carry no keys: filters() works from their position, so changing their order or
  // inserting one changes the meaning of the criticality filter.
  cboCriticidade.Clear();
  for (const char* c : {"<TODOS>", "<INDEFINIDO>", "1 - ALTA", "2 - MÉDIA", "3 - BAIXA"})
    cboCriticidade.AddItem(c);
  cboCriticidade.SetListIndex(0);
  browser_tools::fill_match_kinds({&names.cboParcial_Nome, &names.cboParcial_Razao,
                                   &names.cboParcial_Fantasia, &cboParcial_Telefone,
                                   &cboParcial_FAX});
  fill_keyed(cboTipoFornecedor, sb::open_supplier_types(), "dity_desc", "dity_pkey");
  fill_keyed(cboRamo, party::open_lines_of_business(), "ramo_desc", "ramo_pkey");
}

void frmDistributor_Maintenance::reset_dates() { browser_tools::reset_dates(*this); }

sb::Filters frmDistributor_Maintenance::filters() const {
  sb::Filters f;
  // The shared filters are read first, so the assignments below have the last word on the fields
  // they set.
  browser_tools::read_shared_filters(*this, perDistributor, f);
  f.type = ui::selected_key(cboTipoFornecedor);
  f.fax = browser_tools::text_filter(txtFax, cboParcial_FAX);
  f.cpf = unmasked(txtCPF);
  f.cnpj = unmasked(txtCNPJ);
  f.im = txtIM.Text();
  // Both options share the one date range; changed_kind says which date it applies to. With
  // neither option on, both fields are left as they were.
  if (optData_Alterado.Value() || optData_Certificado.Value()) {
    f.changed = {drgAlterados.StartDate(), drgAlterados.EndDate()};
    f.changed_kind =
        optData_Certificado.Value() ? sb::ChangedKind::Certificate : sb::ChangedKind::Changed;
  }
  // "<TODOS>" first, "<INDEFINIDO>" second, then the levels 1 to 3.
  const int criticality = cboCriticidade.ListIndex();
  f.criticality = criticality <= 0 ? -1 : criticality - 1;
  return f;
}

void frmDistributor_Maintenance::cmdLimpar_Click() {
  person.optPessoa_Todos.SetValue(true);
  // Index 0 is selected only in lists that have entries, since a list not yet filled has no such
  // index.
  for (ui::ComboBox* c :
       {&cboTipoFornecedor, &cboSituacao, &cboRamo, &cboCriticidade, &names.cboParcial_Nome,
        &names.cboParcial_Razao, &names.cboParcial_Fantasia, &cboParcial_Telefone, &cboParcial_FAX})
    if (c->ListCount() > 0) c->SetListIndex(0);
  for (ui::TextBox* t : {&names.txtNome, &names.txtRazaoSocial, &names.txtFantasia, &txtTelefone,
                         &txtFax, &txtIE, &txtRG, &txtIM})
    t->SetText("");
  // The masked boxes are reset by assigning their masks again, unlike the plain text boxes above.
  txtCPF.SetMask(browser_tools::kCpfMask);
  txtCNPJ.SetMask(browser_tools::kCnpjMask);
  reset_dates();
}

void frmDistributor_Maintenance::cmdMaisFiltros_Click() {
  browser_tools::toggle_more_filters(*this);
}

void frmDistributor_Maintenance::perDistributor_Search(std::string& key, bool& found, int mode) {
  browser_tools::search_picker(party::kSuppliers, perDistributor, key, found, mode, [] {
    // The answer is a list of at most one key. A blank key from the search window, tested after
    // trimming, gives an empty list, meaning nothing was chosen.
    Cls_Search_Distributor search;
    search.ShowSearch();
    if (vb::Trim(search.DistributorKey()).empty()) return std::vector<std::string>{};
    return std::vector<std::string>{search.DistributorKey()};
  });
}

void frmDistributor_Maintenance::Form_Activate() {
  foot.tmrResize.SetEnabled(true);
  // The count of the suppliers the grid lists: its rows stay while the window is away.
  set_count(supplier_count());
}

void frmDistributor_Maintenance::set_count(int count) {
  browser_tools::show_count(*this, party::kSuppliers, count);
}

// The Cancel argument is ignored, so this handler never holds back the closing; it only stores the
// window's state.
void frmDistributor_Maintenance::Form_Unload(int& /*Cancel*/) {
  browser_tools::save_window_state(*this);
}

}  // namespace registers
