/*
 * Shows the rows of one shipping list in a grid and writes corrections to the store as they are
 * made. A typed quantity passes the value check first, then edited, which tests the user's right,
 * stores the figure and has the order's reservations adjusted. prom_pkey_ holds the list on
 * screen: VoqLoad sets it and has to run before the other actions, which reload or print by it.
 * Cost figures are worked out only on request and dropped by the next load.
 */
#include "production/screens/programming/frmOP_Moviment_Romaneio_Detalhe.h"

#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmCodeJock_ColCalc.h"
#include "core/screens/grids/grid_print.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "production/screens/programming/frmOP_Moviment_Romaneio.h"
#include "registers/screens/common/browser_tools.h"
#include "security/rights/Cls_Security.h"
#include "stock/posting/Cls_Stock.h"

namespace production {

namespace {

db::Connection& conn() { return Session().Connection(); }
constexpr const char* kQty = "#,###,##0.000#####";
void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

}  // namespace

frmOP_Moviment_Romaneio_Detalhe::frmOP_Moviment_Romaneio_Detalhe()
    : ui::Form("frmOP_Moviment_Romaneio_Detalhe") {
  SetCaption("Detalhe da Programação por Romaneio de Embarque");
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdField_Calc.Click = [this] { cmdField_Calc_Click(); };
  cmdField_Calc.SetToolTipText("Calcular e preencher campos especiais");
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  cmdPrint.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdRptPreview_Orc_Sint.Click = [this] {
    grid_print::print_grid(rptMateriais, "Progrmação por Romaneio de Embarque");
  };
  cmdExportCSV_Orc_Sint.SetToolTipText("Exportar para arquivo tipo CSV");
  cmdExportCSV_Orc_Sint.Click = [this] {
    if (registers::browser_tools::export_csv(rptMateriais))
      ui::MsgBox("O arquivo CSV foi gerado com sucesso!", ui::vbInformation, core::kAppTitle);
  };
  // Edits are stored when made, so closing has nothing left to save and only hides the form.
  cmdFechar.Click = [this] { Hide(); };
  // Runs before the grid takes the typed value. Text that is not numeric is given -1 and refused
  // by the same branch as negatives, while zero is accepted.
  rptMateriais.ValueChanging = [](ui::ReportRow&, ui::ReportColumn&, ui::ReportRecordItem& item,
                                  vb::Variant& value, bool& cancel) {
    if (item.Index() != kColLoaded && item.Index() != kColCancelled) return;
    const std::string text = value.text_or_empty();
    const double n = vb::IsNumeric(vb::Variant(text)) ? taken2(vb::CDbl(vb::Variant(text))) : -1;
    if (!vb::IsNumeric(vb::Variant(text)) || n < 0) {
      warn("Valor inválido.");
      cancel = true;
      return;
    }
    // The cell keeps the figure returned by taken2 instead of the raw text, so edited stores
    // exactly what was checked. The caption is held apart from the value and has to be set with
    // it.
    value = vb::Variant(n);
    item.SetCaption(vb::Format(vb::Variant(n), kQty));
  };
  // Nothing of item is used after edited returns, because edited may reload the grid and delete
  // the record the item belongs to.
  rptMateriais.ValueChanged = [this](ui::ReportRow&, ui::ReportColumn&,
                                     ui::ReportRecordItem& item) {
    edited(item.Record().Item(kColHistory).Value().text_or_empty(), item.Index(),
           item.Value().to_double());
  };
  ui::Placement(fraDocumento).field("Romaneio:", panDocumento);
  ui::Placement(*this)
      .wide(fraDocumento)
      .wide(rptMateriais)
      .buttons({cmdRemover, cmdField_Calc, cmdPrint, cmdRptPreview_Orc_Sint, cmdExportCSV_Orc_Sint,
                cmdFechar});
  // Captions, widths, the column enum and the AddItem calls of VoqLoad share one order, so a new
  // column needs the same position in all four. A zero width hides a key column that the handlers
  // still read: product and warehouse for the cost, history for edits and removal.
  const char* captions[kCols] = {"Código",
                                 "Descrição",
                                 "UN",
                                 "Qtde Carregada",
                                 "Qtde Cancelada",
                                 "Custo Médio Atual",
                                 "Custo Médio Total",
                                 "prod_pkey",
                                 "pror_mp_almx_fkey",
                                 "prhy_pkey"};
  const int widths[kCols] = {15, 51, 4, 15, 15, 15, 15, 0, 0, 0};
  for (int c = 0; c < kCols; ++c) {
    ui::ReportColumn& col = rptMateriais.Columns().Add(c, captions[c], widths[c]);
    col.SetVisible(widths[c] > 0 && c != kColAverage && c != kColTotal);
    col.SetEditable(c == kColLoaded || c == kColCancelled);
    if (c == kColUnit) {
      col.SetAlignment(ui::vbCenter);
      col.SetHeaderAlignment(ui::vbCenter);
    } else if (c >= kColLoaded && c <= kColTotal) {
      col.SetAlignment(ui::vbRightJustify);
      col.SetHeaderAlignment(ui::vbRightJustify);
    }
  }
  rptMateriais.SetAllowEdit(true);
}

void frmOP_Moviment_Romaneio_Detalhe::Form_Load() { Voq_Proc::CenterForm(*this); }

// Can be called again on an open form: it replaces the grid with the stored rows, which is how a
// refused edit is undone on screen.
void frmOP_Moviment_Romaneio_Detalhe::VoqLoad(const std::string& prom_pkey) {
  if (!loaded()) Load();
  ui::BusyPointer busy;
  prom_pkey_ = prom_pkey;
  panDocumento.SetCaption(shipping::list_sequence(conn(), prom_pkey));
  rptMateriais.Records().DeleteAll();
  rptMateriais.FooterRecords().DeleteAll();
  // Costs and the footer total belonged to the rows just deleted, so both columns stay hidden
  // until a new calculation.
  for (int c : {kColAverage, kColTotal}) rptMateriais.Columns().Find(c)->SetVisible(false);
  for (const shipping::DetailRow& d : shipping::list_rows(conn(), prom_pkey)) {
    ui::ReportRecord& r = rptMateriais.Records().Add();
    r.AddItem(vb::Variant(d.code));
    r.AddItem(vb::Variant(d.desc));
    r.AddItem(vb::Variant(d.unit));
    ui::ReportRecordItem& loaded = r.AddItem(vb::Variant(d.loaded));
    loaded.SetCaption(vb::Format(vb::Variant(d.loaded), kQty));
    loaded.SetBackColor(ui::RGB(192, 255, 192));
    ui::ReportRecordItem& cancelled = r.AddItem(vb::Variant(d.cancelled));
    cancelled.SetCaption(vb::Format(vb::Variant(d.cancelled), kQty));
    cancelled.SetBackColor(ui::RGB(255, 192, 192));
    // These zeros keep the key columns after them at their enum positions; Calcular_Colunas
    // replaces them.
    r.AddItem(vb::Variant(0.0)).SetCaption(vb::Format(vb::Variant(0.0), "#,###,##0.0000"));
    r.AddItem(vb::Variant(0.0)).SetCaption(vb::Format(vb::Variant(0.0), "STANDARD"));
    r.AddItem(vb::Variant(d.product));
    r.AddItem(vb::Variant(d.warehouse));
    r.AddItem(vb::Variant(d.history));
  }
  rptMateriais.Populate();
}

// Shows its own warning when the right is missing, so callers just skip the change.
bool frmOP_Moviment_Romaneio_Detalhe::allowed() {
  // The right that cancels shipping lists on the order form also corrects them here.
  if (Cls_Security().HasFunctionAcess("PODE EXCLUIR PROGRAMAÇÃO DE PRODUÇÃO", "frmOP",
                                      "mnuProdMaint"))
    return true;
  warn("Seu usuário não possui permissão para alterar romaneios de produção.");
  return false;
}

// Common tail of an edit and a removal, called once the store has answered. Done with an order key
// adjusts that order's reservations, which depend on the quantities just changed. Gone passes
// without a message, and the caller's reload shows the rows as they now are.
void frmOP_Moviment_Romaneio_Detalhe::after_change(shipping::RowChange state,
                                                   const std::string& order) {
  if (state == shipping::RowChange::NotPending)
    warn(
        "Este romaneio não está mais pendente: ele foi faturado ou cancelado em outra estação. "
        "Nada foi alterado.");
  if (state == shipping::RowChange::Done && !order.empty()) Cls_OP().Ajustar_Empenho(order, "");
}

void frmOP_Moviment_Romaneio_Detalhe::edited(const std::string& history, int column, double value) {
  if (column != kColLoaded && column != kColCancelled) return;
  std::string order;
  // Starting from Gone makes a missing right or an exception in the store call end as not Done,
  // which leads to the reload below.
  shipping::RowChange state = shipping::RowChange::Gone;
  Marn_Generic::BeginWork("Recalculando saldos...");
  try {
    if (allowed())
      state = shipping::set_row_quantity(conn(), history, column == kColCancelled, value, order);
    after_change(state, order);
  } catch (const std::exception& e) {
    warn(std::string("Não foi possível gravar a alteração; nada foi gravado.\r\n") + e.what());
  }
  Marn_Generic::EndWork();
  // What is stored is what the grid shows: a refused change is shown undone.
  if (state != shipping::RowChange::Done) VoqLoad(prom_pkey_);
}

// Removes only the first selected row. Without a selection, or when the row has no record, the key
// stays empty and a Yes merely reloads the grid.
void frmOP_Moviment_Romaneio_Detalhe::cmdRemover_Click() {
  std::string key;
  if (rptMateriais.SelectedRows().Count() > 0) {
    const ui::ReportRecord* r = rptMateriais.SelectedRows().Row(0).Record();
    if (r != nullptr) key = r->Item(kColHistory).Value().text_or_empty();
  }
  if (ui::MsgBox("Confirma remoção do iitem?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  Marn_Generic::BeginWork("Recalculando saldos...");
  try {
    if (!key.empty() && allowed()) {
      std::string order;
      after_change(shipping::remove_row(conn(), key, order), order);
    }
  } catch (const std::exception& e) {
    warn(std::string("Não foi possível remover o item; nada foi alterado.\r\n") + e.what());
  }
  // Reloads whatever the outcome, so the grid again matches what is stored.
  VoqLoad(prom_pkey_);
  Marn_Generic::EndWork();
}

void frmOP_Moviment_Romaneio_Detalhe::cmdField_Calc_Click() {
  const std::optional<std::vector<int>> chosen =
      frmCodeJock_ColCalc::Choose(Name(), [this](frmCodeJock_ColCalc& d) {
        d.Add_Column(rptMateriais, kColAverage,
                     "Custo médio atual do produto no almoxarifado de MP");
        d.Add_Column(rptMateriais, kColTotal,
                     "Custo médio atual do produto multiplicado pela Qtde Carregada");
      });
  if (chosen) Calcular_Colunas(*chosen);
}

// Looks up the average cost by each row's product and warehouse and multiplies it by the loaded
// quantity, leaving the cancelled one out: 12 loaded at 2.5 gives 30. Both columns are filled
// whichever was chosen; the choice decides only what is shown.
void frmOP_Moviment_Romaneio_Detalhe::Calcular_Colunas(const std::vector<int>& columns) {
  if (columns.empty()) return;
  stock::Cls_Stock stock;
  const int count = rptMateriais.Records().Count();
  double total = 0;
  for (int i = 0; i < count; ++i) {
    Marn_Generic::BeginWork("Calculando colunas, aguarde... (Registro " + std::to_string(i + 1) +
                            " de " + std::to_string(count) + ")");
    ui::ReportRecord& r = rptMateriais.Records().Record(i);
    double average = 0, last = 0;
    stock.GetCusto(r.Item(kColProduct).Value().text_or_empty(),
                   r.Item(kColWarehouse).Value().text_or_empty(), average, last);
    const double amount = r.Item(kColLoaded).Value().to_double() * average;
    total += amount;
    r.Item(kColAverage).SetValue(vb::Variant(average));
    r.Item(kColAverage).SetCaption(vb::Format(vb::Variant(average), "#,###,##0.000#"));
    r.Item(kColTotal).SetValue(vb::Variant(amount));
    r.Item(kColTotal).SetCaption(vb::Format(vb::Variant(amount), "#,###,##0.000#"));
  }
  // This only turns columns on, so one shown by an earlier calculation stays visible until VoqLoad
  // hides it.
  for (int c : columns)
    if (c == kColAverage || c == kColTotal) rptMateriais.Columns().Find(c)->SetVisible(true);
  rptMateriais.FooterRecords().DeleteAll();
  ui::ReportRecord& f = rptMateriais.FooterRecords().Add();
  // The footer gets one item per column so that the total falls under kColTotal; the other items
  // stay blank.
  for (int c = 0; c < kCols; ++c) {
    ui::ReportRecordItem& it = f.AddItem();
    if (c == kColTotal) it.SetCaption(vb::Format(vb::Variant(total), "STANDARD"));
  }
  rptMateriais.SetShowFooterRows(true);
  rptMateriais.Populate();
  Marn_Generic::EndWork();
}

// Goes from the list to its order, so the printout covers the order's other shipping lists too.
void frmOP_Moviment_Romaneio_Detalhe::cmdPrint_Click() {
  print_full_shipping_lists(shipping::list_order(conn(), prom_pkey_), Caption());
}

}  // namespace production
