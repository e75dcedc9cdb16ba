/*
 * Browses customers through a panel of filters above a grid. The constructor wires the buttons and
 * lays out the frames, Form_Load has the lists filled, and filters() turns the current choices
 * into one cb::Filters value. Lists hold a text with a key behind it, and an empty key at the
 * first entry stands for no filter. Much of the work goes through browser_tools, which receives
 * the form itself, while this code adds the lists and criteria particular to customers.
 */
#include "registers/screens/customer/frmCustomer_Maintenance.h"

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_error.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/ui/status_bar.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "registers/screens/common/browser_tools.h"

namespace registers {

namespace cb = customer_browser;

namespace {

// The placeholder (no filter) first, then one entry per row of `rs`: its description and key.
void fill_keyed(std::initializer_list<ui::ComboBox*> lists, const char* placeholder,
                db::Recordset rs, const char* text_column, const char* key_column) {
  // Several lists can share one call because the recordset is walked only once; each row is added
  // to all of them.
  for (ui::ComboBox* l : lists) {
    l->Clear();
    ui::add_keyed(*l, placeholder, "");
  }
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string text = vb::Trim(rs.Fields(text_column).Value().text_or_empty());
    const std::string key = vb::Trim(rs.Fields(key_column).Value().text_or_empty());
    for (ui::ComboBox* l : lists) ui::add_keyed(*l, text, key);
  }
  // Entry 0 exists even when the recordset is empty, since the placeholder was added first.
  for (ui::ComboBox* l : lists) l->SetListIndex(0);
}

// The ABC lists have no keys, so the text itself is the value. Index -1 (nothing chosen) and 0
// ("<TODAS>") both give an empty text; index 3 gives "C".
std::string letter(const ui::ComboBox& list) {
  return list.ListIndex() <= 0 ? std::string() : list.List(list.ListIndex());
}

}  // namespace

frmCustomer_Maintenance::frmCustomer_Maintenance() : ui::Form("frmCustomer_Maintenance") {
  SetCaption(kCaption);
  set_mdi_child(true);
  perCustomer.SetCodeWidth(6);
  perCustomer.Search = [this](std::string& k, bool& f, int m) { perCustomer_Search(k, f, m); };
  // Starts with no restriction on the kind of person, the same state cmdLimpar_Click returns to.
  person.optPessoa_Todos.SetValue(true);
  browser_tools::wire_common_buttons(*this);
  cmdField_Calc.Click = [this] { cmdField_Calc_Click(); };
  cmdField_Calc.SetToolTipText("Calcular e preencher campos especiais");
  browser_tools::wire_bar_and_grid(*this, rptCustomer);
  layout_panel();
}

// Places the fields in their frames first, then the frames in the form. A control added to the
// form needs a place here too.
void frmCustomer_Maintenance::layout_panel() {
  ui::Placement(fraCliente).field(perCustomer);
  browser_tools::place_common_filters(*this);
  ui::Placement(fraSituacao).field(cboSituacao);
  ui::Placement(fraTipoCliente).field(cboTipoCliente);
  ui::Placement(fraVendedor)
      .field("Primeiro:", cboVendedor_Primeiro)
      .field("Segundo:", cboVendedor_Segundo);

  ui::Placement(fraOutros)
      .row()
      .field("Região:", cboRegiao)
      .field("Ramo de Atividade:", cboRamo)
      .row()
      .field("Transportadora:", cboTransportadora)
      .field("Condição Pagamento:", cboCondicaoPagto)
      .row()
      .field("N° de Telefone:", txtTelefone)
      .field(cboParcial_Telefone)
      .row()
      .field("N° de FAX:", txtFAX)
      .field(cboParcial_FAX)
      .row()
      .field("N° de Celular:", txtCelular)
      .field(cboParcial_Celular)
      .row()
      .field("Classificação ABC:", cboABC)
      .field("Potencial ABC:", cboPotencial_ABC);
  ui::Placement(fraDocumento)
      .row()
      .field("CPF:", txtCPF)
      .field("CNPJ:", txtCNPJ)
      .row()
      .field("IE:", txtIE)
      .field("RG:", txtRG)
      .row()
      .field("IM:", txtIM)
      .field("IP:", txtIP);
  ui::Placement(fraCadastrados).field(drgCadastrados);
  ui::Placement(fraAlterados).field(drgAlterados);
  ui::Placement(fraPeriodicidade).field(cboPeriodicidade);
  // The additional filters sit in a frame of their own, with smaller frames nested inside it.
  ui::Placement(fraMaisFiltros)
      .wide(fraOutros)
      .row()
      .field(fraDocumento)
      .field(fraPeriodicidade)
      .row()
      .field(fraCadastrados)
      .field(fraAlterados);

  // cmdField_Calc belongs to this form and is set beside the buttons of the shared grid part.
  ui::Placement(grid.panRpt)
      .buttons({grid.cmdRptPreview, grid.cmdField, grid.cmdCollapse, grid.cmdExpand,
                grid.cmdExportCSV, grid.cmdMarcar, grid.cmdDesmarcar, cmdField_Calc});
  ui::Placement(grid.fraResultado).wide(grid.panRpt).wide(rptCustomer);

  ui::Placement form(*this);
  form.wide(foot.CommandBars);
  // The filters in three columns and the search buttons below them, so that the browser fits
  // a narrow main window; the list scrolls sideways instead.
  form.row().field(fraCliente).field(person.fraPessoa).field(fraSituacao);
  form.row().field(names.fraNomenclatura).field(fraVendedor).field(fraTipoCliente);
  form.wide(fraBotoes).wide(grid.fraResultado).wide(fraMaisFiltros).wide(foot.stdStatus);
}

// Hands over the command bar and the lists as callbacks, so load_browser decides when they run;
// the panel is prepared after it returns.
void frmCustomer_Maintenance::Form_Load() {
  browser_tools::load_browser(
      *this, [this] { CreateCommandBar(); }, [this] { fill_lists(); },
      "frmCustomer_Maintenance.Form_Load()");
  browser_tools::prepare_panel(*this);
}

void frmCustomer_Maintenance::fill_lists() {
  fill_keyed({&cboTipoCliente}, "<TODOS>", cb::open_customer_types(), "cuty_desc", "cuty_pkey");
  // Both seller lists come from one recordset, so they offer the same sellers in the same order.
  fill_keyed({&cboVendedor_Primeiro, &cboVendedor_Segundo}, "<TODOS>", cb::open_sellers(),
             "sell_alia", "sell_pkey");
  fill_keyed({&cboRegiao}, "<TODOS>", cb::open_regions(), "regi_desc", "regi_pkey");
  fill_keyed({&cboRamo}, "<TODOS>", party::open_lines_of_business(), "ramo_desc", "ramo_pkey");
  fill_keyed({&cboTransportadora}, "<TODOS>", cb::open_carriers(), "carr_desc", "carr_pkey");
  fill_keyed({&cboCondicaoPagto}, "<TODOS>", cb::open_payment_terms(), "tall_desc", "tall_pkey");
  cboSituacao.Clear();
  ui::add_keyed(cboSituacao, "<TODOS>", "");
  ui::add_keyed(cboSituacao, "Ativos", "2");
  ui::add_keyed(cboSituacao, "Inativos", "10");
  ui::add_keyed(cboSituacao, "Em Débito", "12");
  ui::add_keyed(cboSituacao, "Em Protesto", "8");
  cboSituacao.SetListIndex(1);
  browser_tools::fill_match_kinds({&names.cboParcial_Nome, &names.cboParcial_Razao,
                                   &names.cboParcial_Fantasia, &cboParcial_Telefone,
                                   &cboParcial_FAX, &cboParcial_Celular});
  for (ui::ComboBox* abc : {&cboABC, &cboPotencial_ABC}) {
    abc->Clear();
    for (const char* l : {"<TODAS>", "A", "B", "C", "D", "E"}) abc->AddItem(l);
    // Starts blank, not on "<TODAS>"; letter treats both as no filter.
    abc->SetListIndex(-1);
  }
  cboPeriodicidade.Clear();
  // The first two entries share an empty key, so the key cannot tell "no filter" from "Não
  // Possui". filters() goes by the index instead, which makes the order of these two entries
  // matter.
  ui::add_keyed(cboPeriodicidade, "<TODAS>", "");
  ui::add_keyed(cboPeriodicidade, "Não Possui", "");
  ui::add_keyed(cboPeriodicidade, "Fechamento Mensal", "M");
  ui::add_keyed(cboPeriodicidade, "Fechamento Quinzenal", "Q");
  ui::add_keyed(cboPeriodicidade, "Fechamento Semanal", "S");
  ui::add_keyed(cboPeriodicidade, "Fechamento Diário", "D");
  cboPeriodicidade.SetListIndex(0);
}

void frmCustomer_Maintenance::reset_dates() { browser_tools::reset_dates(*this); }

// Builds a fresh set of criteria from the controls and changes none of them. The shared reader
// fills its part first; the lines below then add the criteria read by this form itself.
cb::Filters frmCustomer_Maintenance::filters() const {
  cb::Filters f;
  browser_tools::read_shared_filters(*this, perCustomer, f);
  f.type = ui::selected_key(cboTipoCliente);
  f.seller_1 = ui::selected_key(cboVendedor_Primeiro);
  f.seller_2 = ui::selected_key(cboVendedor_Segundo);
  f.region = ui::selected_key(cboRegiao);
  f.carrier = ui::selected_key(cboTransportadora);
  f.payment_term = ui::selected_key(cboCondicaoPagto);
  // The text is paired with its own match list, which says how it is to be compared.
  f.fax = browser_tools::text_filter(txtFAX, cboParcial_FAX);
  f.mobile = browser_tools::text_filter(txtCelular, cboParcial_Celular);
  // Only digits go into the filter, so the punctuation of the mask drops out: "123.456.789-09"
  // becomes "12345678909", and an untouched mask gives an empty text.
  f.cpf_digits = Marn_Generic::OnlyDigits(db::Value(txtCPF.Text()));
  f.cnpj_digits = Marn_Generic::OnlyDigits(db::Value(txtCNPJ.Text()));
  f.ip = txtIP.Text();
  f.im = txtIM.Text();
  // Read through letter and not selected_key, because these lists were filled without keys.
  f.abc = letter(cboABC);
  f.potential_abc = letter(cboPotencial_ABC);
  f.changed = {drgAlterados.StartDate(), drgAlterados.EndDate()};
  // Index 0 leaves the field at its default; index 1, "Não Possui", assigns an empty key, and
  // "Fechamento Mensal" assigns "M".
  if (cboPeriodicidade.ListIndex() > 0) f.closing_period = ui::selected_key(cboPeriodicidade);
  return f;
}

// Puts the filters back to their widest setting. A filter added to the form must be added here as
// well, or it would go on narrowing the list after a clear.
void frmCustomer_Maintenance::cmdLimpar_Click() {
  perCustomer.RemoveAll();
  person.optPessoa_Todos.SetValue(true);
  // An empty list has no entry 0, hence the count test; a list can be empty if filling it failed.
  for (ui::ComboBox* c : {&cboTipoCliente, &cboSituacao, &cboVendedor_Primeiro,
                          &cboVendedor_Segundo, &cboRegiao, &cboRamo, &cboTransportadora,
                          &cboCondicaoPagto, &cboABC, &cboPotencial_ABC, &cboPeriodicidade})
    if (c->ListCount() > 0) c->SetListIndex(0);
  for (ui::ComboBox* kind :
       {&names.cboParcial_Nome, &names.cboParcial_Razao, &names.cboParcial_Fantasia,
        &cboParcial_Telefone, &cboParcial_FAX, &cboParcial_Celular})
    if (kind->ListCount() > 0) kind->SetListIndex(0);
  for (ui::TextBox* t : {&names.txtNome, &names.txtRazaoSocial, &names.txtFantasia, &txtTelefone,
                         &txtFAX, &txtCelular, &txtIE, &txtRG, &txtIM, &txtIP})
    t->SetText("");
  // These two are left out of the text loop above and get their masks set again instead.
  txtCPF.SetMask(browser_tools::kCpfMask);
  txtCNPJ.SetMask(browser_tools::kCnpjMask);
  reset_dates();
}

void frmCustomer_Maintenance::cmdMaisFiltros_Click() { browser_tools::toggle_more_filters(*this); }

// Gives search_picker a function that opens the search window and returns the chosen keys. It can
// return several customers, unlike the history window, which takes a single key.
void frmCustomer_Maintenance::perCustomer_Search(std::string& key, bool& found, int mode) {
  browser_tools::search_picker(party::kCustomers, perCustomer, key, found, mode, [] {
    Cls_Search_Customer search;
    search.ShowSearch(true);
    // No key means no choice, and an empty list is returned. The type is written out because both
    // returns of the lambda must deduce the same one.
    if (vb::Trim(search.CustomerKey()).empty()) return std::vector<std::string>{};
    return search.Colecao_CustomerPkey();
  });
}

void frmCustomer_Maintenance::Form_Activate() {
  // Switched on at every activation, not just when the form loads.
  foot.tmrResize.SetEnabled(true);
  // The count of the customers the grid lists, not a reset to zero: the rows stay.
  set_count(shown_count_);
}

void frmCustomer_Maintenance::set_count(int count) {
  browser_tools::show_count(*this, party::kCustomers, count);
}

// Saves the window state on the way out and leaves the cancel flag alone, so this handler does not
// hold the window open.
void frmCustomer_Maintenance::Form_Unload(int& /*Cancel*/) {
  browser_tools::save_window_state(*this);
}

}  // namespace registers
