// The kardex screen's ledger commands: the product's stock location, the source document of a
// ledger row, the recalculation of the kardex from a row (or the zeroing of a warehouse without
// movements), the grid's preview, CSV export and column chooser, clearing the filters and the
// product card. Every change checks the user's right first and runs as one statement or one
// transaction; no dialog is shown while a transaction is open.
#include <algorithm>
#include <exception>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/data/voq_proc_sql.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/grids/grid_print.h"
#include "core/services/hook_registry.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/progress_bar.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "products/screens/form/frmProduct_New.h"
#include "products/store/product_record_store.h"
#include "registers/screens/common/browser_tools.h"
#include "security/rights/Cls_Security.h"
#include "stock/kardex/kardex_store.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/queries/screen_openers.h"
#include "stock/screens/kardex/frmKardex.h"
#include "stock/screens/kardex/frmKardex_Edit.h"

namespace stock {

namespace {

// The product register's menu item, whose right opens the product card from here.
constexpr const char* kProductMenu = "72F66AA4-472D-4B8D-8AB0-1C146E442F4C";
// The function right that lets the user rewrite the kardex (edit and recalculation).
constexpr const char* kEditRight = "PERMITIR EDIÇÃO DE REGISTRO";

// The text is trimmed, so callers can treat a blank cell and an empty one alike with a single
// empty() test.
std::string cell(const ui::ReportRecord& record, int c) {
  return vb::Trim(record.Item(c).Value().text_or_empty());
}

}  // namespace

const ui::ReportRecord* frmKardex::selected_ledger_record() const {
  // The cast serves only to read the selection from a const method; nothing in the grid is
  // changed. The record returned belongs to the grid, so callers take the values they need before
  // they reload it.
  auto& grid = const_cast<ui::ReportControl&>(rptKardex);
  if (grid.SelectedRows().Count() == 0) return nullptr;
  return grid.SelectedRows().Row(0).Record();
}

void frmKardex::cmdAlterar_Localizacao_Click() {
  if (product_key_.empty()) return;
  // The location is the product's: the product card's edit right is asked first.
  ui::Form card(products::kProductForm);
  if (!mod_Cadastro::CheckFormAccess(card, 1)) return;
  const std::string current = panLocalizacao.Caption();
  const std::string typed =
      vb::Trim(ui::InputBox("Entre com a nova localização:", "Alterar Localização", current));
  // A cancelled box and a blank answer both end here, so this command cannot clear a location.
  if (typed.empty()) return;
  // Cut to 120 characters before the comparison and the question, so the user confirms exactly the
  // text that will be stored.
  const std::string location = vb::Left(typed, 120);
  if (location == current) return;
  if (ui::MsgBox("Confirma alteração da informação de localização? \n\nDe: " + current +
                     "\nPara: " + location,
                 ui::vbQuestion | ui::vbYesNo, core::kAppTitle) != ui::vbYes)
    return;
  try {
    // The user's key goes into the same update as the location, so the two cannot be stored one
    // without the other.
    products::update_product(Session().Connection(), product_key_,
                             {{"prod_localizacao", db::Value(location)},
                              {"prod_cuse_fkey", db::Value(Session().UserKey)}});
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmKardex.cmdAlterar_Localizacao_Click()");
    return;
  }
  Load_Saldos();
  ui::MsgBox("Informação atualizada.", ui::vbInformation, core::kAppTitle);
}

void frmKardex::cmdDetalhes_Click() {
  const ui::ReportRecord* record = selected_ledger_record();
  if (!record || cell(*record, kCellId).empty()) return;
  const std::string outgoing = cell(*record, kCellFiou), voucher = cell(*record, kCellBuac),
                    inbound = cell(*record, kCellFiin), production = cell(*record, kCellPror);
  const StockScreenOpeners& openers = stock_screen_openers();
  // The first filled key decides which document opens, in this order: outgoing document, voucher,
  // inbound document, production order. A row with both an outgoing document and a production
  // order therefore opens the outgoing document.
  if (!outgoing.empty()) {
    // An opener may be unset. It is tested before the call, because calling an empty one would
    // fail, and the user gets the not-built notice instead.
    if (!openers.outgoing_document) return core::services::show_not_built("Consultar Nota Fiscal");
    openers.outgoing_document(outgoing);
  } else if (!voucher.empty()) {
    if (!openers.buyer_voucher) return core::services::show_not_built("Detalhar Vale");
    openers.buyer_voucher(voucher);
  } else if (!inbound.empty()) {
    if (!openers.inbound_document)
      return core::services::show_not_built("Consultar Nota Fiscal de Entrada");
    openers.inbound_document(inbound);
  } else if (!production.empty()) {
    if (!openers.production_order)
      return core::services::show_not_built("Consultar Ordem de Produção");
    openers.production_order(production, true);
  } else if (cell(*record, kCellAcer).empty()) {
    // Reached only when the four keys above and the kCellAcer cell are all empty.
    inform("Detalhe Indisponível",
           "Não é possível detalhar o movimento por um dos motivos abaixo:\n\n - O documento "
           "atrelado ao movimento foi excluído (Ex: Nota de entrada cancelada e excluída, OP "
           "cancelada e excluída, etc.)\n\n - O movimento está atrelado a um documento que não "
           "possui a opção de detalhamento.\n\n - O movimento não está atrelado ao um documento "
           "formal do sistema (Ex: Movimentos de ajuste manual de estoque).");
  }
}

void frmKardex::cmdEditar_Click() {
  const ui::ReportRecord* record = selected_ledger_record();
  // No selection, a group row and a record without a kardex key all give an empty key and get the
  // same warning.
  const std::string key = record ? cell(*record, kCellId) : std::string();
  if (key.empty()) {
    Voq_Proc::ShowTaskDialog(&tskDialog, "Editar Registro",
                             "Não há registro selecionado para edição.", "", core::kAppTitle,
                             Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconWarning, 0);
    return;
  }
  if (!Cls_Security().HasFunctionAcess(kEditRight, "frmKardex")) {
    ui::MsgBox("Acesso Negado! Você não possui acesso ao recurso solicitado.", ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  // Read before the dialog opens: this is the row's date before the edit, needed for the replay
  // below even if the user changes it.
  const vb::DateTime row_date = record->Item(kCellData).Value().to_date();
  // Unloading first guarantees a new dialog, so no key or success flag from an earlier edit can
  // carry over.
  Forms().unload<frmKardex_Edit>();
  frmKardex_Edit& dialog = Forms().get<frmKardex_Edit>();
  dialog.Load();
  // Must come before the dialog is shown, because a move inside it uses this date and warehouse.
  dialog.set_screen(row_date, warehouse_key());
  dialog.VoqLoad(key);
  dialog.ShowModal();
  // Both results are copied before the unload below destroys the dialog that holds them.
  const bool done = dialog.Success();
  const vb::DateTime adjusted = dialog.Data_Ajustada();
  Forms().unload<frmKardex_Edit>();
  if (!done) return;
  // The screen's product replays from the product's last movement before the earlier day.
  try {
    // The replay has to cover the row's old place and its new one. A row taken from 10/03 to 05/03
    // gives 05/03, and one taken from 10/03 to 18/03 still gives 10/03.
    const vb::DateTime day = std::min(row_date.date_part(), adjusted.date_part());
    // This replays the screen's own product. After a move, the dialog has already replayed the
    // destination product.
    Cls_Stock().Recalculate_Kardex(product_key_,
                                   kardex_replay_start(Session().Connection(), product_key_, day),
                                   warehouse_key());
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmKardex.cmdEditar_Click()");
  }
  // Runs even when the replay failed, since the dialog's change is already stored and the grid
  // would otherwise show the old row.
  cmdRefreshGrid_Click();
}

void frmKardex::cmdRecalcular_Click() {
  if (product_key_.empty() || all_warehouses()) return;
  // Rewriting the kardex is the edit right's, whatever the button's state.
  if (!Cls_Security().HasFunctionAcess(kEditRight, "frmKardex")) {
    ui::MsgBox("Acesso Negado! Você não possui acesso ao recurso solicitado.", ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  const std::string warehouse = warehouse_key();
  // One question shared by both paths below: the replay from a selected row and the zeroing of an
  // unused warehouse.
  const auto ask = [this] {
    return Voq_Proc::ShowTaskDialog(
               &tskDialog, "Recalcular Sequência",
               "Confirma recálculo da Ficha Kardex partindo do registro selecionado?", "",
               core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
               Voq_Proc::kTaskIconWarning, 0) == Voq_Proc::kTaskYes;
  };
  // With a selected record the kardex is replayed from that row's date. Without one, the only work
  // left is to zero a warehouse that has no movements.
  if (const ui::ReportRecord* record = selected_ledger_record()) {
    // A listed record without a kardex key is no starting point for a replay.
    if (cell(*record, kCellId).empty()) {
      ui::MsgBox("Selecione um registro de partida para o recálculo.", ui::vbExclamation,
                 core::kAppTitle);
      return;
    }
    const vb::DateTime from = record->Item(kCellData).Value().to_date();
    if (!ask()) return;
    {
      ui::BusyPointer busy;
      // The inner block limits the busy pointer to the replay; it is released before the grid
      // reloads.
      Cls_Stock().Recalculate_Kardex(product_key_, from, warehouse);
    }
    RefreshGrid();
    return;
  }
  try {
    // A warehouse that is in use needs a starting row, so the user is told to select one and
    // nothing is changed.
    if (!kardex_warehouse_unused(Session().Connection(), product_key_, warehouse)) {
      Voq_Proc::ShowTaskDialog(&tskDialog, "Parâmetro Inválido",
                               "Selecione um registro de partida para o recálculo!", "",
                               core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                               Voq_Proc::kTaskIconWarning, 0);
      return;
    }
    if (!ask()) return;
    // Zeroed only while there is still neither a movement nor a reservation: the check is
    // repeated under the lock of the rows.
    if (!zero_unused_stock(Session().Connection(), product_key_, warehouse)) {
      Voq_Proc::ShowTaskDialog(&tskDialog, "Parâmetro Inválido",
                               "Selecione um registro de partida para o recálculo!", "",
                               core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                               Voq_Proc::kTaskIconWarning, 0);
      return;
    }
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmKardex.cmdRecalcular_Click()");
    return;
  }
  RefreshGrid();
}

namespace {

// Writes a date as a report formula call, which does not depend on regional date formats: 5 March
// 2024 becomes DATE(2024, 3, 5).
std::string date_call(const vb::DateTime& d) {
  return "DATE(" + std::to_string(vb::Year(d)) + ", " + std::to_string(vb::Month(d)) + ", " +
         std::to_string(vb::Day(d)) + ")";
}

// Braces enclose field names in a report formula, so they are taken out of any value placed in
// one.
std::string without_braces(std::string text) {
  std::erase(text, '{');
  std::erase(text, '}');
  return text;
}

}  // namespace

void frmKardex::prepare_sheet(Cls_Crystal& report) const {
  report.WindowTitle("Ficha Kardex do Produto - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  // The template depends on the warehouse choice, as does the warehouse condition added further
  // down; both use all_warehouses(), so they agree.
  report.Report_Filename(sheet_template());
  // Keys and codes reach the formula quoted, their quotes doubled and braces removed.
  std::string selection =
      "{kardex.kard_prod_fkey} = '" + Voq_Proc::SqlText(without_braces(product_key_)) + "' ";
  if (const std::optional<vb::DateTime> start = drgPeriodo.StartDate()) {
    // An empty end date counts as today.
    const vb::DateTime end = drgPeriodo.EndDate().value_or(vb::Date());
    selection += " AND {kardex.kard_data} >= " + date_call(*start) +
                 " AND {kardex.kard_data} <= " + date_call(end);
  }
  // With no movement type chosen the whole group is left out, since empty parentheses would not
  // form a valid condition.
  if (perMoty.ListCount() > 0) {
    selection += " AND (";
    for (int i = 0; i < perMoty.ListCount(); ++i)
      selection += " {kardex.kard_moty_fkey} = '" +
                   Voq_Proc::SqlText(without_braces(perMoty.GetPkey(i))) + "' OR";
    // Each type adds a condition ending in "OR", so the last two characters are dropped before the
    // parenthesis closes. For types A and B, "= 'A' OR {kardex.kard_moty_fkey} = 'B' OR" loses
    // only its final OR.
    selection.resize(selection.size() - 2);
    selection += ")";
  }
  // With all warehouses shown there is no warehouse condition, so rows of each of them are
  // selected.
  if (!all_warehouses())
    selection += " AND {kardex.kard_almx_fkey} = '" +
                 Voq_Proc::SqlText(without_braces(warehouse_key())) + "'";
  report.SelectionFormula(selection);
  // The figures are taken from the panel captions, not read again, so the sheet prints the
  // balances the user sees. Each is rewritten as a number with two decimals that a formula can
  // hold.
  const auto number = [](const ui::Panel& panel) {
    return Marn_Generic::SqlNumber(db::Value(panel.Caption()), 2);
  };
  report.AddFormula("f_saldo_empenhado", number(panSaldo_Empenhado));
  report.AddFormula("f_saldo_disponivel", number(panSaldo_Disponivel));
  report.AddFormula("f_saldo_fisico", number(panSaldo_Fisico));
  report.AddFormula("f_saldo_producao", number(panSaldo_Em_Producao));
  report.AddFormula("f_saldo_encomendado", number(panSaldo_Encomendado));
  // This formula is text, so it needs quotes of its own; the balances above go in as bare numbers.
  report.AddFormula("f_hora_saldo", "'" + Voq_Proc::SqlText(panLabel_Resumo.Caption()) + "'");
}

void frmKardex::cmdPrint_Ficha_Click() {
  if (product_key_.empty()) return;
  Marn_Generic::BeginWork("Imprimindo o Relatório ...");
  try {
    if (all_warehouses()) {
      // The sheet of every warehouse prints each row's issuer or recipient as the ledger shows
      // it: written for all listed rows at once.
      ui::ProgressBar* bar = core::main_window() ? core::main_window()->progress_bar() : nullptr;
      const ui::ReportRows& rows = rptKardex.Rows();
      if (bar) {
        bar->SetMin(0);
        bar->SetValue(0);
        // The maximum is at least 1, so an empty ledger does not give the bar a range of zero
        // length.
        bar->SetMax(std::max(1, rows.Count()));
      }
      std::vector<std::pair<std::string, std::string>> counterparts;
      for (const ui::ReportRow* row : rows) {
        const ui::ReportRecord* record = row->Record();
        // Group rows have no record and some records have no kardex key; neither has a row to
        // write a counterpart for.
        if (record == nullptr || cell(*record, kCellId).empty()) continue;
        counterparts.emplace_back(cell(*record, kCellId), cell(*record, kCellEmitente));
      }
      // Must finish before the report opens, as the sheet prints these counterparts. If it throws,
      // no report is shown.
      write_sheet_counterparts(Session().Connection(), counterparts);
      if (bar) bar->SetValue(rows.Count());
    }
    Cls_Crystal report;
    prepare_sheet(report);
    report.ShowReport(false, false, false);
  } catch (...) {
    // The busy state is ended before the error is reported; the normal path ends it after the
    // report call.
    Marn_Generic::EndWork();
    Marn_Generic::HandleError(true, false, "frmKardex.cmdPrint_Ficha_Click()");
    return;
  }
  Marn_Generic::EndWork();
}

void frmKardex::cmdRptPreview_Click() {
  ui::ReportColumn* lots = rptKardex.Columns().Find(kCellLotes);
  // Remembers whether the lots column was showing, so that printing without it does not reveal a
  // column the user had hidden. The column may also be absent, in which case nothing is hidden or
  // restored.
  const bool hide = lots && lots->Visible();
  if (hide) lots->SetVisible(false);
  grid_print::print_grid(rptKardex,
                         "Ficha Kardex: " + perProduct.Code() + " - " + perProduct.Description());
  if (hide) lots->SetVisible(true);
}

void frmKardex::cmdExportCSV_Click() {
  ui::BusyPointer busy;
  // The message appears only when the export reports success; otherwise this handler says nothing.
  if (registers::browser_tools::export_csv(rptKardex))
    inform("Exportação Concluída!", "O arquivo CSV foi gerado com sucesso!");
}

void frmKardex::cmdField_Click() { frmFieldChooser::ShowFor(*this, rptKardex); }

// Resets the period, the movement types and manual ordering. The product and the warehouse stay as
// they are.
void frmKardex::cmdLimpar_Click() {
  // The period back to every date up to today.
  drgPeriodo.SetStartDate(std::nullopt);
  drgPeriodo.SetEndDate(vb::Date());
  // An empty list means no restriction by type, as in the sheet's selection.
  perMoty.RemoveAll();
  chkOrdenacao.SetValue(ui::vbUnchecked);
}

void frmKardex::cmdProd_Detail_Click() {
  // The right may come from the user's own rows or from one of his groups.
  if (!Cls_Security::holds_menu_item(kProductMenu, Session().UserKey)) {
    ui::MsgBox(
        "Você não possui acesso ao cadastro de produtos. Para habilitar essa opção, primeiro "
        "conceda direitos para acesso ao cadastro.",
        ui::vbExclamation, core::kAppTitle);
    return;
  }
  // The card is looked up by the code in the product field, not by the key held for the ledger.
  show_product_card(perProduct.Code());
}

void show_product_card(const std::string& code) {
  const std::string key = products::product_key_by_code(Session().Connection(), vb::Trim(code));
  // Unloaded before and after use, so each call starts with a new card and leaves none behind with
  // this product in it.
  Forms().unload<products::frmProduct_New>();
  products::frmProduct_New& card = Forms().get<products::frmProduct_New>();
  card.Load();
  // An unknown code gives an empty key; the load is then skipped and the card opens blank.
  if (!key.empty()) card.VoqLoad(key);
  card.ShowModal();
  Forms().unload<products::frmProduct_New>();
}

}  // namespace stock
