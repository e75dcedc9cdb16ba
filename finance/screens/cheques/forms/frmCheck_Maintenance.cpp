/*
 * Runs the cheque console, where cheques are searched, listed, registered, opened, deleted,
 * returned and printed. cmdRefreshGrid_Click has filter() gather the controls into a
 * store::ConsoleFilter, keeps the answer in rows_ and has fill_grid show it. Actions on one cheque
 * start from selected(), which leads from the grid's hidden key back to an entry of rows_, valid
 * only until the next refresh. The title and party searches leave their keys in titulo_pkey_ and
 * party_key_ for filter() to pick up. Printing goes through the popup menu, either to a report
 * preview or to the cheque printer.
 */
#include "finance/screens/cheques/forms/frmCheck_Maintenance.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "finance/cheques/cheque_return.h"
#include "finance/engine/engine_support.h"
#include "finance/screens/cheques/forms/cheque_print.h"
#include "finance/screens/cheques/forms/frmCad_Cheques.h"
#include "finance/screens/cheques/forms/frmCheque_Devo_Topa_Tore.h"
#include "forms/screens/search/Cls_Search_Account.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace store = finance::cheques;

namespace {

// Turns an amount typed by the user into currency cut to two places. Text that does not parse
// counts as zero, so a bad entry never stops a search.
vb::Currency typed(const std::string& text) {
  return finance::engine::cut(
      vb::Currency::parse(Marn_Generic::SqlNumber(db::Value(vb::Trim(text)), 4))
          .value_or(vb::Currency()),
      2);
}

void exclaim(const std::string& message) {
  ui::MsgBox(message, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

}  // namespace

frmCheck_Maintenance::frmCheck_Maintenance() : ui::Form("frmCheck_Maintenance") {
  SetCaption("Manutenção de Cheques");
  // The same word serves as button key and caption, and tbrCheque_ButtonClick compares against it,
  // so changing one here disconnects its action.
  for (const char* key : {"Novo", "Detalhes", "Excluir", "Devolver", "Imprimir"})
    tbrCheque.AddButton(-1, key, key);
  mnuImprimir.SetVisible(false);
  // All three items share one handler and are told apart by Name(), which must match the strings
  // tested in tbrCheque_ButtonMenuClick. The item pointer is captured by value, since the loop
  // variable is gone by the time of a click.
  for (ui::Menu* item : {&mnuPrint_RPT, &mnuPrint_CHQ, &mnuPrint_COPIA})
    item->Click = [this, item] { tbrCheque_ButtonMenuClick(item->Name()); };
  tbrCheque.ButtonClick = [this](ui::ToolbarButton& b) { tbrCheque_ButtonClick(b.Key()); };
  txtSacado.SetMaxLength(40);  // a part of the name
  txtAgencia.SetMaxLength(10);
  txtNumero.SetMaxLength(10);
  txtValor.SetMaxLength(16);
  txtValor.SetAlignment(ui::vbRightJustify);
  txtValor_Variacao.SetMaxLength(16);
  txtValor_Variacao.SetAlignment(ui::vbRightJustify);
  dtpCredito_Inicio.SetCheckBox(true);
  dtpEmissao_Inicio.SetCheckBox(true);
  dtpCredito_Inicio.Change = [this] { dtpCredito_Fim.SetEnabled(dtpCredito_Inicio.Checked()); };
  dtpEmissao_Inicio.Change = [this] { dtpEmissao_Fim.SetEnabled(dtpEmissao_Inicio.Checked()); };
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdLimpar_Filtros.Click = [this] { cmdLimpar_Filtros_Click(); };
  rptCheque.RowDblClick = [this](ui::ReportRow& row, ui::ReportRecordItem*) {
    // A group heading stands for no single cheque, so a double click opens the details only on an
    // ordinary row.
    if (!row.GroupRow()) tbrCheque_ButtonClick("Detalhes");
  };
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdField.SetToolTipText("Personalizar exibição de campos");
  cmdCollapse.SetToolTipText("Recolher grupos");
  cmdExpand.SetToolTipText("Expandir grupos");
  cmdExportCSV.SetToolTipText("Exportar para arquivo tipo CSV");
  cmdRptPreview.Click = [this] { cmdRptPreview_Click(); };
  cmdField.Click = [this] { cmdField_Click(); };
  cmdCollapse.Click = [this] { Cls_CodeJock().Report_CollapseGroups(rptCheque.Rows()); };
  cmdExpand.Click = [this] { Cls_CodeJock().Report_ExpandGroups(rptCheque); };
  cmdExportCSV.Click = [this] { cmdExportCSV_Click(); };
  rptCheque.SetShowFooterRows(true);
  rptCheque.SetShowGroupBox(true);
  define_columns();
  cmdBuscar_Titulo.Click = [this] { cmdBuscar_Titulo_Click(); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  // Switching between payable and receivable drops the chosen title, because it was searched for
  // under the other kind.
  optPagar.Click = [this] { cmdLimpar_Click(); };
  optReceber.Click = [this] { cmdLimpar_Click(); };
  cmdMaisFiltros.Click = [this] { cmdMaisFiltros_Click(); };
  fraTitulo.SetVisible(false);
  fraSacadoCedente.SetVisible(false);
  dtpInicio.SetCheckBox(true);
  dtpInicio.Change = [this] { dtpFinal.SetEnabled(dtpInicio.Checked()); };
  perSacadoCedente.SetCodeWidth(6);
  perSacadoCedente.SetZeroFill(true);
  perSacadoCedente.Search = [this](std::string& key, bool& found, int mode) {
    perSacadoCedente_Search(key, found, mode);
    // The key is kept only after a successful lookup. A failed one empties it, which makes
    // filter() leave out the party.
    party_key_ = found ? key : std::string();
  };

  ui::Placement form(*this);
  form.wide(tbrCheque)
      .wide(fraPosicao)
      .wide(fraFiltros)
      .wide(fraTitulo)
      .wide(fraSacadoCedente)
      .field(chkNaoUtilizados_Pagamento)
      .buttons({cmdRefreshGrid, cmdLimpar_Filtros, cmdMaisFiltros})
      .wide(fraResultado)
      .field(lblQtde);
  ui::Placement position(fraPosicao);
  position.row()
      .field(optTodos)
      .field(optDepositar)
      .field(optDepositado)
      .field(optCompensado)
      .field(optDevolvido)
      .field(optProtestado);
  ui::Placement filters(fraFiltros);
  filters.row()
      .field("Sacado:", txtSacado)
      .field("Agência:", txtAgencia)
      .field("Nº Cheque:", txtNumero)
      .row()
      .field("Crédito de:", dtpCredito_Inicio)
      .field("até:", dtpCredito_Fim)
      .field("Dia Específico:", cboDia)
      .row()
      .field("Emissão de:", dtpEmissao_Inicio)
      .field("até:", dtpEmissao_Fim)
      .row()
      .field("Valor:", txtValor)
      .field("Com variação + / - de:", txtValor_Variacao);
  ui::Placement title(fraTitulo);
  title.row()
      .field(optPagar)
      .field(optReceber)
      .row()
      .field("Sacado/Cedente:", panSace_Code)
      .field("Nome:", panSace_Desc)
      .field(cmdBuscar_Titulo)
      .field(cmdLimpar);
  ui::Placement party(fraSacadoCedente);
  party.row()
      .field(optTitulos_Receber)
      .field(optTitulos_Pagar)
      .field(perSacadoCedente)
      .row()
      .field("E que foram quitados entre:", dtpInicio)
      .field("e", dtpFinal);
  ui::Placement(panRpt).buttons({cmdRptPreview, cmdField, cmdCollapse, cmdExpand, cmdExportCSV});
  ui::Placement result(fraResultado);
  result.wide(panRpt).wide(rptCheque);
}

// The columns, in the list's order: captions, relative widths and alignments; the settlement,
// the custody balance and the payee start hidden, and the key and status code are never shown.
void frmCheck_Maintenance::define_columns() {
  struct Column {
    const char* caption;
    int width, alignment;
    bool shown;
  };
  // The position in this table is the column's index. fill_grid adds its cells in the same order,
  // and kValor, kCustodia and kPkey point into it, so a column moved here must be moved in all
  // those places.
  const Column columns[kColumns] = {{"Banco", 20, ui::vbLeftJustify, true},
                                    {"Agência", 10, ui::vbLeftJustify, true},
                                    {"N° Cheque", 10, ui::vbLeftJustify, true},
                                    {"Sacado", 30, ui::vbLeftJustify, true},
                                    {"Data Crédito", 10, ui::vbCenter, true},
                                    {"Status", 10, ui::vbLeftJustify, true},
                                    {"Valor", 10, ui::vbRightJustify, true},
                                    {"N° Acerto Fin", 10, ui::vbCenter, false},
                                    {"Saldo Custodia", 10, ui::vbRightJustify, false},
                                    {"Repassado a", 20, ui::vbLeftJustify, false},
                                    {"chec_pkey", 0, ui::vbLeftJustify, false},
                                    {"chec_stat", 0, ui::vbLeftJustify, false}};
  rptCheque.Columns().DeleteAll();
  for (int c = 0; c < kColumns; ++c) {
    ui::ReportColumn& column =
        rptCheque.Columns().Add(c, columns[c].caption, columns[c].width, c < kPkey);
    column.SetAlignment(columns[c].alignment);
    column.SetHeaderAlignment(columns[c].alignment);
    column.SetVisible(columns[c].shown);
    // The user can bring back a hidden column through the field chooser, except for the key and
    // the status code. selected() reads the key from the record, so it does not need the column to
    // be visible.
    column.SetShowInFieldChooser(c < kPkey);
  }
}

void frmCheck_Maintenance::Form_Load() {
  Voq_Proc::CenterForm(*this);
  core::set_main_watermark(rptCheque);
  // The credit period's end keeps this server date, since resetting the filters only disables that
  // picker. The registration period is set again by the reset at the end of this method.
  const vb::DateTime now = Marn_Generic::GetServerDate();
  dtpCredito_Fim.SetValue(now);
  dtpEmissao_Fim.SetValue(now);
  optPagar.SetValue(true);
  cboDia.Clear();
  // N/A takes index 0 so that every later index equals its day: "05" sits at index 5. filter()
  // relies on this and uses the index itself as the day.
  cboDia.AddItem("N/A");
  for (int d = 1; d <= 31; ++d)
    cboDia.AddItem(d < 10 ? "0" + std::to_string(d) : std::to_string(d));
  // Runs last because it selects the first entry of cboDia, which has to be filled by then.
  cmdLimpar_Filtros_Click();
}

// Puts the controls back to their starting values without querying, so the listed cheques stay
// until the next refresh. The registration period becomes the last ten days and is ticked, while
// the credit and settlement periods are unticked and thus ignored by filter().
void frmCheck_Maintenance::cmdLimpar_Filtros_Click() {
  optTodos.SetValue(true);
  txtSacado.SetText("");
  dtpCredito_Inicio.SetChecked(false);
  dtpCredito_Fim.SetEnabled(false);
  txtAgencia.SetText("");
  txtNumero.SetText("");
  const vb::DateTime now = vb::Now();
  dtpEmissao_Inicio.SetValue(vb::DateAdd("d", -10, now));
  dtpEmissao_Inicio.SetChecked(true);
  dtpEmissao_Fim.SetValue(now);
  dtpEmissao_Fim.SetEnabled(true);
  txtValor.SetText("0,00");
  txtValor_Variacao.SetText("0,00");
  chkNaoUtilizados_Pagamento.SetValue(0);
  // Selecting an entry needs a filled list, so the step is skipped while the combo is still empty.
  if (cboDia.ListCount() > 0) cboDia.SetListIndex(0);
  cmdLimpar_Click();
  optTitulos_Pagar.SetValue(true);
  dtpInicio.SetValue(now);
  dtpFinal.SetValue(now);
  dtpInicio.SetChecked(false);
  dtpFinal.SetEnabled(false);
}

void frmCheck_Maintenance::cmdLimpar_Click() {
  panSace_Code.SetCaption("");
  panSace_Desc.SetCaption("");
  // This key is what filter() sends, so clearing the two captions alone would leave the title
  // filter in force. titulo_natureza_ keeps its last value.
  titulo_pkey_.clear();
}

// Two views: the grid, or the further filters in its place.
void frmCheck_Maintenance::cmdMaisFiltros_Click() {
  // The visibility of the result frame is the only record of which view is up. If the grid shows,
  // it gives way to both filter frames and the button turns into the way back; otherwise the
  // reverse happens.
  const bool grid = fraResultado.Visible();
  fraResultado.SetVisible(!grid);
  fraTitulo.SetVisible(grid);
  fraSacadoCedente.SetVisible(grid);
  cmdMaisFiltros.SetCaption(grid ? "<< Mais Filtros" : "Mais Filtros >>");
}

void frmCheck_Maintenance::cmdBuscar_Titulo_Click() {
  Cls_Search_Account search;
  // The search uses 1 for payable and 2 for receivable, the same numbers kept in titulo_natureza_.
  search.SearchType = optPagar.Value() ? 1 : 2;
  search.ShowSearch();
  // A search that ends without a key also removes a title chosen earlier, so the panels and the
  // filter never show different titles.
  if (vb::Trim(search.AccountKey()).empty()) return cmdLimpar_Click();
  titulo_pkey_ = vb::Trim(search.AccountKey());
  // The kind is taken from the account found, not from the option buttons, and any type other than
  // 1 counts as receivable.
  titulo_natureza_ = search.AccountType() == 1 ? 1 : 2;
  const store::TitleParty p = store::title_party(titulo_natureza_, titulo_pkey_);
  panSace_Code.SetCaption(p.code);
  panSace_Desc.SetCaption(p.name);
}

// Serves both ways of naming a party. In search mode a dialog supplies the key; otherwise the key
// is built from the typed code. Both then meet in one lookup that fills in the name and decides
// found, which the Search handler uses to keep or drop party_key_.
void frmCheck_Maintenance::perSacadoCedente_Search(std::string& key, bool& found, int mode) {
  const bool supplier = optTitulos_Pagar.Value();
  if (mode == ui::kLookupSearch) {
    if (supplier) {
      Cls_Search_Distributor s;
      s.ShowSearch();
      key = vb::Trim(s.DistributorKey());
    } else {
      Cls_Search_Customer s;
      s.ShowSearch(false);
      key = vb::Trim(s.CustomerKey());
    }
    // Set before the early return, so leaving the dialog without a choice reports no party.
    found = false;
    if (key.empty()) return;
  } else {
    // The typed code is padded to six digits and prefixed with the company code to form the key:
    // 42 becomes 000042, and the key is the company code followed by 000042.
    perSacadoCedente.SetCode(Voq_Proc::ZeroFill(vb::Trim(perSacadoCedente.Code()), 6));
    key = Session().CompanyCode + perSacadoCedente.Code();
  }
  const std::optional<store::TitleParty> party = store::party_named(!supplier, key);
  // Only the dialog route has to write the code into the control, since the typed one is already
  // there.
  if (mode == ui::kLookupSearch && party) perSacadoCedente.SetCode(party->code);
  perSacadoCedente.SetDescription(party ? party->name : std::string());
  // A party without a name counts as not found, even if the lookup returned a record.
  found = !perSacadoCedente.Description().empty();
}

// Reads the screen into a filter without changing anything. Fields whose control is unticked or
// unselected keep the defaults of ConsoleFilter.
store::ConsoleFilter frmCheck_Maintenance::filter() const {
  store::ConsoleFilter f;
  // Each position button maps to one status code. With optTodos chosen none of these tests holds,
  // and the status is left unset.
  if (optDepositar.Value()) f.status = "AD";
  if (optDepositado.Value()) f.status = "DP";
  if (optCompensado.Value()) f.status = "CP";
  if (optDevolvido.Value()) f.status = "DV";
  if (optProtestado.Value()) f.status = "PR";
  f.drawer = txtSacado.Text();
  f.agency = txtAgencia.Text();
  f.number = txtNumero.Text();
  // A picker may hold no value, so both ends are tested before use and a period is passed whole or
  // not at all.
  if (dtpCredito_Inicio.Checked() && dtpCredito_Inicio.Value() && dtpCredito_Fim.Value()) {
    f.credit_from = dtpCredito_Inicio.Value();
    f.credit_to = dtpCredito_Fim.Value();
  }
  if (dtpEmissao_Inicio.Checked() && dtpEmissao_Inicio.Value() && dtpEmissao_Fim.Value()) {
    f.registered_from = dtpEmissao_Inicio.Value();
    f.registered_to = dtpEmissao_Fim.Value();
  }
  f.value = typed(txtValor.Text());
  f.variation = typed(txtValor_Variacao.Text());
  f.title_pkey = titulo_pkey_;
  f.title_natureza = titulo_natureza_;
  f.custody_only = chkNaoUtilizados_Pagamento.Value() == 1;
  // Index 0 is N/A and a negative index means no selection, so neither limits the day.
  if (cboDia.ListIndex() > 0) f.credit_day = cboDia.ListIndex();
  // Needs both a name on display and a key from a successful lookup, so a leftover of just one of
  // them does not narrow the search.
  if (!vb::Trim(perSacadoCedente.Description()).empty() && !party_key_.empty()) {
    f.party_pkey = party_key_;
    f.party_natureza = optTitulos_Pagar.Value() ? 1 : 2;
    // The settlement period belongs to the party filter: without a party these dates have no
    // effect, even when ticked.
    if (dtpInicio.Checked() && dtpInicio.Value() && dtpFinal.Value()) {
      f.settled_from = dtpInicio.Value();
      f.settled_to = dtpFinal.Value();
    }
  }
  return f;
}

void frmCheck_Maintenance::cmdRefreshGrid_Click() {
  {
    ui::BusyPointer busy;
    // Replaces rows_ as a whole, which invalidates any pointer obtained earlier from selected().
    rows_ = store::console_rows(filter());
  }
  fill_grid();
  lblQtde.SetCaption(std::to_string(rows_.size()) + " Cheque(s) encontrado(s)...");
}

// One record per cheque: each cell holds the stored value (a date, a number) and shows it
// formatted; then the user's layout, the footer totals of the value and the custody balance.
void frmCheck_Maintenance::fill_grid() {
  // Records and footer are both emptied first; otherwise a refresh would add to the earlier rows
  // and totals.
  rptCheque.Records().DeleteAll();
  rptCheque.FooterRecords().DeleteAll();
  for (const store::ConsoleRow& r : rows_) {
    ui::ReportRecord& record = rptCheque.Records().Add();
    // The cells follow the column table in define_columns one for one, including the hidden key
    // and status code at the end.
    record.AddItem(r.bank_desc);
    record.AddItem(r.agency);
    record.AddItem(r.number);
    record.AddItem(r.drawer);
    record.AddItem(r.credit_date).SetCaption(vb::Format(db::Value(r.credit_date), "dd/mm/yyyy"));
    record.AddItem(r.status_text);
    record.AddItem(r.value).SetCaption(vb::Format(db::Value(r.value), "Currency"));
    record.AddItem(r.settlement);
    record.AddItem(r.custody).SetCaption(vb::Format(db::Value(r.custody), "Currency"));
    record.AddItem(r.passed_to);
    record.AddItem(r.key);
    record.AddItem(r.status);
  }
  Cls_CodeJock tools;
  tools.Load_Layout(*this, rptCheque);
  tools.AddSubtotal(kValor, "Currency");
  tools.AddSubtotal(kCustodia, "Currency");
  tools.DoSubtotal(rptCheque);
  // The control shows added records only once it is populated, so this comes after the records,
  // the layout and the totals are in place.
  rptCheque.Populate();
  rptCheque.Redraw();
}

// Finds the listed cheque behind the first selected row, or null when nothing is selected or the
// row has no record, as with a group heading. It matches by key because sorting and grouping make
// the row's position differ from its place in rows_.
const store::ConsoleRow* frmCheck_Maintenance::selected() {
  if (rptCheque.SelectedRows().Count() == 0) return nullptr;
  const ui::ReportRecord* record = rptCheque.SelectedRows().Row(0).Record();
  if (!record) return nullptr;
  const std::string key = record->Item(kPkey).Value().text_or_empty();
  for (const store::ConsoleRow& r : rows_)
    if (r.key == key) return &r;
  return nullptr;
}

// The grid as listed, under the console's caption, in a preview window of its own over the
// console (the console is a window of its own, which a preview inside the main window would
// open behind).
void frmCheck_Maintenance::cmdRptPreview_Click() {
  grid_print::GridPrintOptions options;
  options.title = Caption();
  grid_print::show_pages(grid_print::layout_grid(rptCheque, options), Caption() + " - PREVIEW",
                         Caption(), true);
}

void frmCheck_Maintenance::cmdField_Click() { frmFieldChooser::ShowFor(*this, rptCheque); }

void frmCheck_Maintenance::cmdExportCSV_Click() {
  // The message appears only when the export reports success, so an export that did not take place
  // ends quietly.
  if (Cls_CodeJock().ExportCSVAsked(rptCheque))
    Voq_Proc::ShowTaskDialog(&tskDialog, "Exportação Concluída!",
                             "O arquivo CSV foi gerado com sucesso!", "", core::kAppTitle,
                             Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
}

// Carries out a toolbar action by its key, and also serves a double click, which sends "Detalhes".
// Printing and registering come first because they work with nothing selected; the remaining
// actions return quietly when there is no selected cheque.
void frmCheck_Maintenance::tbrCheque_ButtonClick(const std::string& key) {
  if (key == "Imprimir") {
    // The print choices: the listing, the cheque form and the copy of the selected cheque.
    mnuImprimir.SetVisible(true);
    PopupMenu(mnuImprimir);
    mnuImprimir.SetVisible(false);
    return;
  }
  if (key == "Novo") {
    frmCad_Cheques& f = Forms().renew<frmCad_Cheques>();
    f.SetHideOnSave(true);
    f.ShowModal();
    Forms().unload<frmCad_Cheques>();
    // Runs after the form closes whether or not a cheque was saved, as the outcome is not asked
    // for.
    cmdRefreshGrid_Click();
    return;
  }
  const store::ConsoleRow* row = selected();
  if (!row) return;
  // A copy, because row points into rows_ and the refresh further down replaces that vector.
  const std::string cheque = row->key;
  if (key == "Detalhes") {
    frmCad_Cheques& f = Forms().renew<frmCad_Cheques>();
    f.SetHideOnSave(true);
    // Loaded first: loading clears the key and the fields VoqLoad fills.
    f.Load();
    f.VoqLoad(cheque);
    f.ShowModal();
    Forms().unload<frmCad_Cheques>();
  } else if (key == "Excluir") {
    // Tests the status as it was listed, which may have changed since. delete_cheque therefore
    // reports its own verdict, and the NotToDeposit and Gone cases below cover a cheque altered or
    // removed in the meantime.
    if (vb::UCase(row->status) != "AD")
      return exclaim("Somente cheques com situação atual À DEPOSITAR podem ser excluídos.");
    if (!Cls_Security().rights_on_form(Name(), Session().UserKey).Exclusao)
      return exclaim("Você não possui permissão para excluir cheques.");
    if (ui::MsgBox("Confirma exclusão do cheque ?", ui::vbYesNo | ui::vbQuestion,
                   core::kAppTitle) != ui::vbYes)
      return;
    switch (store::delete_cheque(cheque)) {
      case store::DeleteResult::NotToDeposit:
        exclaim("Somente cheques com situação atual À DEPOSITAR podem ser excluídos.");
        break;
      case store::DeleteResult::Gone:
        exclaim("Este cheque já foi excluído por outro usuário.");
        break;
      case store::DeleteResult::Deleted:
        break;
    }
    // Reached after a refused deletion too, so that a list that had gone stale is brought up to
    // date.
    cmdRefreshGrid_Click();
  } else if (key == "Devolver") {
    Devolver_Cheque(cheque, no_custody(row->custody));
  }
}

void frmCheck_Maintenance::tbrCheque_ButtonMenuClick(const std::string& key) {
  // The listing is built from the filters and needs no selected cheque, so it is handled before
  // the selection is tested.
  if (key == "Print_RPT") return Imprimir_Sintetico();
  const store::ConsoleRow* row = selected();
  if (!row) return;
  if (key == "Print_CHQ") return Imprimir_Cheque(row->key);
  if (key == "Print_COPIA") return Imprimir_Copia_Cheque(row->key);
}

namespace {

// Writes a date as a DATE(year,month,day) call for the report's selection formula. The parts are
// plain numbers without padding, so March is 3, and the result does not depend on regional date
// formats.
std::string date_call(const vb::DateTime& d) {
  return "DATE(" + std::to_string(d.year()) + "," + std::to_string(d.month()) + "," +
         std::to_string(d.day()) + ")";
}

// Shows a report whose file and selection the caller has already set.
void show_report(Cls_Crystal& report, const std::string& caption) {
  Marn_Generic::BeginWork("Imprimindo o Relatório ...");
  report.WindowTitle(caption + " - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  try {
    report.ShowReport(false, false, false);
  } catch (...) {
    // Ends the work notice before passing the error on; without this a failed report would leave
    // the notice up.
    Marn_Generic::EndWork();
    throw;
  }
  Marn_Generic::EndWork();
}

}  // namespace

// Builds the listing's selection from the position, the credit period and the drawer as they stand
// on screen, not from rows_. Each condition ends in " AND ", so they can be added in any
// combination.
void frmCheck_Maintenance::Imprimir_Sintetico() {
  std::string selection;
  const std::pair<ui::OptionButton*, const char*> positions[] = {{&optCompensado, "CP"},
                                                                 {&optDepositado, "DP"},
                                                                 {&optDepositar, "AD"},
                                                                 {&optDevolvido, "DV"},
                                                                 {&optProtestado, "PR"}};
  for (const auto& [option, code] : positions)
    if (option->Value()) selection += "{Checks.chec_stat} = '" + std::string(code) + "' AND ";
  if (dtpCredito_Inicio.Checked()) {
    const vb::DateTime from = dtpCredito_Inicio.Value().value_or(vb::DateTime()).date_part();
    const vb::DateTime to =
        vb::DateAdd("d", 1, dtpCredito_Fim.Value().value_or(vb::DateTime()).date_part());
    selection += "{Checks.chec_cred_date} >= " + date_call(from) +
                 " AND {Checks.chec_cred_date} < " + date_call(to) + " AND ";
  }
  // The drawer's text anywhere in the name; the text stays a literal.
  if (const std::string drawer = vb::Trim(txtSacado.Text()); !drawer.empty())
    selection +=
        "{Checks.chec_sacado} LIKE " + store::formula_literal("*" + drawer + "*") + " AND ";
  // Removes the last four characters, the final "AND ", so {Checks.chec_stat} = 'CP' AND ends
  // after 'CP' and one blank. With no condition the formula stays empty.
  if (!selection.empty()) selection = vb::Left(selection, vb::Len(selection) - 4);
  Cls_Crystal report;
  report.Report_Filename("Finance_Checks_Synt.rpt");
  report.SelectionFormula(selection);
  show_report(report, Caption());
}

void frmCheck_Maintenance::Imprimir_Copia_Cheque(const std::string& key) {
  Cls_Crystal report;
  store::prepare_copy_report(report, key);
  show_report(report, Caption());
}

void frmCheck_Maintenance::Imprimir_Cheque(const std::string& key) {
  if (ui::MsgBox("Confirma impressão do cheque?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  // A cheque that did not reach the printer is told, never taken as printed.
  switch (store::print_cheque_form(key)) {
    case store::ChequePrint::NoPort:
      return exclaim(
          "A porta da impressora de cheques não está configurada (parâmetro CHEQUE_PORT). O "
          "cheque não foi impresso.");
    case store::ChequePrint::PortFailed:
      return exclaim(
          "Não foi possível enviar o cheque para a porta da impressora de cheques "
          "(parâmetro CHEQUE_PORT). O cheque não foi impresso.");
    // Any other outcome ends without a message; only the two port failures are reported.
    default:
      return;
  }
}

// True when the custody balance, cut to two places, is zero or negative: 0.004 counts as none,
// 0.01 as a balance. Devolver_Cheque gets the result as other_account.
bool frmCheck_Maintenance::no_custody(vb::Currency custody) {
  return !(finance::engine::cut(custody, 2) > vb::Currency());
}

// Returns or reverses a cheque after a series of checks, each of which can end the operation
// before anything is changed: the user's right, the confirmation, an earlier reversal, the
// presence of movements and the choice of account. Only then is return_cheque called.
void frmCheck_Maintenance::Devolver_Cheque(const std::string& cheque, bool other_account) {
  if (!Cls_Security().rights_on_form(Name(), Session().UserKey).Edicao)
    return exclaim("Você não possui permissão para devolver ou estornar cheques.");
  if (ui::MsgBox("Confirma devolução/estorno do cheque ?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  if (finance::Cls_Checks().IsEstornado(cheque))
    return exclaim(store::return_message(store::ReturnOutcome::AlreadyReversed));
  if (!store::has_movements(cheque)) {
    if (ui::MsgBox("O cheque não possui nenhuma movimentação, não podendo sofrer devolução ou "
                   "estornos de forma automática. Deseja manualmente indicar um Sacado ou um "
                   "Cedente para que sejam gerados títulos que representem essa devolução?",
                   ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes) {
      frmCheque_Devo_Topa_Tore& f = Forms().renew<frmCheque_Devo_Topa_Tore>();
      // The form learns which cheque it works on through this field, so it is set before the modal
      // call.
      f.mvarChec_Pkey = cheque;
      f.ShowModal();
      Forms().unload<frmCheque_Devo_Topa_Tore>();
      cmdRefreshGrid_Click();
    }
    // Either answer ends here, because the automatic return below needs movements to act on.
    return;
  }
  // Every question is asked before the return's transaction opens.
  std::string account;
  // The account question is asked only for a cheque without a custody balance. If it is not asked
  // or is declined, account stays empty and goes to return_cheque that way.
  if (other_account &&
      ui::MsgBox("Deseja alterar a conta corrente por onde ocorrerá a movimentação de estorno?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes) {
    const std::vector<std::string> lines = store::custody_account_lines();
    // With one line or none there is nothing to choose between, so no dialog opens and account
    // stays empty.
    if (lines.size() > 1) {
      frmGeneric_Combo& combo = Forms().renew<frmGeneric_Combo>();
      // Loaded before the caption and the lines are set, so that its load step does not come after
      // them at the modal call.
      combo.Load();
      combo.SetCaption("Devolução de Cheque");
      combo.panMessage.SetCaption(
          "Selecione a Conta Corrente para Movimentação do Estorno de Cheque.");
      for (const std::string& line : lines) combo.cboGeneric.AddItem(line);
      combo.ShowModal();
      const bool chosen = combo.Sucess() && combo.cboGeneric.ListIndex() >= 0;
      // The account is taken from the last 30 characters of the line, trimmed: a line ending in 20
      // blanks and a 10-character key yields just the key. It is read before the unload, which
      // ends the life of combo.
      if (chosen) account = vb::Trim(vb::Right(combo.cboGeneric.Text(), 30));
      Forms().unload<frmGeneric_Combo>();
      // Having asked for another account, the user must pick one. Leaving the dialog without a
      // choice abandons the whole return instead of falling back on an empty account.
      if (!chosen) {
        ui::MsgBox("É necessário selecionar a Conta Corrente para movimentação do estorno.",
                   ui::vbOKOnly | ui::vbCritical, core::kAppTitle);
        return;
      }
    }
  }
  store::ReturnOutcome outcome;
  {
    // The block limits the busy pointer to the store call, so it is gone when the result message
    // appears.
    ui::BusyPointer busy;
    outcome = store::return_cheque(cheque, account);
  }
  if (outcome == store::ReturnOutcome::Returned) {
    exclaim("Cheque devolvido/estornado com sucesso.");
  } else {
    ui::MsgBox(store::return_message(outcome), ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  }
}
