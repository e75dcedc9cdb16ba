/*
 * Collects the filters for a production-order report and opens it in a preview window. The lists
 * of products, sales orders and production orders, together with the dates, are the only state:
 * nothing is copied elsewhere, and printing reads the controls afresh. Build_Selection_Formula
 * turns them into one condition, where values inside a list are alternatives and the different
 * lists and the period must hold together. A list left empty adds no condition. The chosen report
 * type also carries the name of the report file to open.
 */
#include "production/screens/console/frmOP_Report.h"

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/console/console_store.h"
#include "production/screens/console/console_pickers.h"

namespace production {

namespace {

// A text inside a formula's single-quoted literal.
std::string literal(const std::string& text) { return vb::Replace(text, "'", "''"); }

}  // namespace

frmOP_Report::frmOP_Report() : ui::Form("frmOP_Report") {
  SetCaption("Relatórios de Ordens de Produção");
  perProduto.SetCodeWidth(14);
  txtOP.SetMaxLength(15);
  txtPedido.SetMaxLength(15);
  // The check box makes the start date optional. Without a value there, the formula gets no period
  // and the end date is disabled.
  dtpInicio.SetCheckBox(true);
  ui::Placement(fraProduto).field(perProduto);
  ui::Placement(fraOP).row().field(txtOP).field(cmdAddOP).field(cboOP).field(cmdRemoveOP);
  ui::Placement(fraPedido)
      .row()
      .field(txtPedido)
      .field(cmdAddPedido)
      .field(cboPedido)
      .field(cmdRemovePedido);
  ui::Placement(fraPeriodo)
      .row()
      .field(optEmissao)
      .field(optPrevisao)
      .done()
      .row()
      .field(dtpInicio)
      .field("a", dtpFinal);
  ui::Placement(fraRelatorio)
      .field("Tipo de Relatório:", cboType)
      .field("Ordenado por:", cboOrdem)
      .row()
      .field(optOrder_ASC)
      .field(optOrder_DESC);
  ui::Placement(*this)
      .wide(fraRelatorio)
      .wide(fraProduto)
      .row()
      .field(fraOP)
      .field(fraPedido)
      .done()
      .wide(fraPeriodo)
      .buttons({cmdPrinter, cmdClear, cmdClose});
  cboType.Click = [this] { cboType_Click(); };
  cmdAddOP.Click = [this] { cmdAddOP_Click(); };
  cmdRemoveOP.Click = [this] { cmdRemoveOP_Click(); };
  cmdAddPedido.Click = [this] { cmdAddPedido_Click(); };
  cmdRemovePedido.Click = [this] { cmdRemovePedido_Click(); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdClose.Click = [this] { Unload(); };
  dtpInicio.Change = [this] { dtpInicio_Change(); };
  // Key code 13 is Enter, so a number can be typed and added without leaving the box.
  txtOP.KeyPress = [this](int& key) {
    if (key == 13) cmdAddOP_Click();
  };
  txtPedido.KeyPress = [this](int& key) {
    if (key == 13) cmdAddPedido_Click();
  };
  perProduto.Search = [this](std::string& key, bool& found, int mode) {
    console::product_search(perProduto, key, found, mode);
  };
}

void frmOP_Report::Form_Load() {
  Voq_Proc::CenterForm(*this);
  dtpInicio.SetValue(vb::Date());
  dtpFinal.SetValue(vb::Date());
  cboType.Clear();
  // The item holds the visible title, 100 spaces and the report's file name. cmdPrinter_Click
  // takes the last 90 characters and trims them: here 58 spaces and the 32-character name. The
  // padding must stay at 90 or more so that no part of the title gets into the file name, and the
  // name itself must fit in 90 characters.
  cboType.AddItem("Relação de Separações Pendentes" + std::string(100, ' ') +
                  "Production_Order_Separation_Pend");
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {vb::Variant("")});
  optEmissao.SetValue(true);
  optOrder_ASC.SetValue(true);
}

// Compares the exact text with each entry, so callers must bring the number to its final form
// first. A duplicate shows a message and returns false with the list unchanged; otherwise the new
// entry becomes the selected one.
bool frmOP_Report::Add_Unique_Item(ui::ComboBox& list, const std::string& text) {
  for (int i = 0; i < list.ListCount(); ++i) {
    if (list.List(i) != text) continue;
    ui::MsgBox("Item já adicionado.", ui::vbExclamation, core::kAppTitle);
    return false;
  }
  list.AddItem(text);
  list.SetListIndex(list.NewIndex());
  return true;
}

// Clears a filter as well as disabling it, because Build_Selection_Formula looks at contents and
// not at the enabled state: entries left in a disabled list would still restrict the report.
void frmOP_Report::Set_Selection_State(bool products, bool sales_orders, bool orders, bool period) {
  if (!products) perProduto.RemoveAll();
  if (!sales_orders) {
    cboPedido.Clear();
    txtPedido.SetText("");
  }
  if (!orders) {
    cboOP.Clear();
    txtOP.SetText("");
  }
  if (!period) {
    optEmissao.SetValue(true);
    dtpInicio.SetValue(std::nullopt);
    // Called directly so that the end date follows the emptied start date.
    dtpInicio_Change();
  }
  perProduto.SetEnabled(products);
  for (ui::Control* c :
       {static_cast<ui::Control*>(&txtPedido), static_cast<ui::Control*>(&cmdAddPedido),
        static_cast<ui::Control*>(&cmdRemovePedido)})
    c->SetEnabled(sales_orders);
  for (ui::Control* c : {static_cast<ui::Control*>(&txtOP), static_cast<ui::Control*>(&cmdAddOP),
                         static_cast<ui::Control*>(&cmdRemoveOP)})
    c->SetEnabled(orders);
  for (ui::Control* c :
       {static_cast<ui::Control*>(&optEmissao), static_cast<ui::Control*>(&optPrevisao),
        static_cast<ui::Control*>(&dtpInicio)})
    c->SetEnabled(period);
  // The end date needs both conditions, since a permitted period may still have its start date
  // unticked.
  dtpFinal.SetEnabled(period && dtpInicio.Value().has_value());
  Voq_Proc::SafeSetFocus(&cboType);
}

// Every filter is allowed for the chosen type, so this call clears nothing and keeps what the user
// has entered; it enables the controls and moves the focus back to the type list.
void frmOP_Report::cboType_Click() {
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {vb::Variant("")});
  Set_Selection_State(true, true, true, true);
}

void frmOP_Report::dtpInicio_Change() { dtpFinal.SetEnabled(dtpInicio.Value().has_value()); }

// Blank input is ignored. The text goes through ZeroFill with width 10 before the duplicate check,
// so the list holds the same form that the formula later compares. After a duplicate the box keeps
// the filled number; after a successful add it is emptied for the next one.
void frmOP_Report::add_number(ui::TextBox& box, ui::ComboBox& list) {
  if (vb::Trim(box.Text()).empty()) return;
  box.SetText(Voq_Proc::ZeroFill(box.Text(), 10));
  if (Add_Unique_Item(list, box.Text())) {
    box.SetText("");
    Voq_Proc::SafeSetFocus(&box);
  } else {
    Voq_Proc::SafeSetFocus(&box);
  }
}

// Removes the selected entry, then selects the last one left, so repeated clicks empty the list
// from its end. With nothing selected, the first click only makes that selection.
void frmOP_Report::remove_chosen(ui::ComboBox& list) {
  if (list.ListCount() == 0) return;
  if (list.ListIndex() >= 0) list.RemoveItem(list.ListIndex());
  if (list.ListCount() > 0) list.SetListIndex(list.ListCount() - 1);
}

void frmOP_Report::cmdAddOP_Click() { add_number(txtOP, cboOP); }
void frmOP_Report::cmdRemoveOP_Click() { remove_chosen(cboOP); }
void frmOP_Report::cmdAddPedido_Click() { add_number(txtPedido, cboPedido); }
void frmOP_Report::cmdRemovePedido_Click() { remove_chosen(cboPedido); }

// Both dates return to today, so a cleared form still limits the report to today's orders. The
// report type, the sort choice and the kind of date are kept.
void frmOP_Report::cmdClear_Click() {
  perProduto.RemoveAll();
  cboPedido.Clear();
  cboOP.Clear();
  dtpInicio.SetValue(vb::Date());
  dtpFinal.SetValue(vb::Date());
}

std::string frmOP_Report::Build_Selection_Formula() {
  std::string out;
  // Each value adds "field = 'value' OR "; cutting 3 characters drops the last "OR ". One value
  // 0000000012 gives "(field = '0000000012' ) AND ". The values must not be empty, or there would
  // be nothing to cut, which is why each caller checks first.
  const auto group = [&](const std::string& field, const std::vector<std::string>& values) {
    std::string g;
    for (const std::string& v : values) g += field + " = '" + literal(v) + "' OR ";
    out += "(" + vb::Left(g, static_cast<long>(g.size()) - 3) + ") AND ";
  };
  if (perProduto.ListCount() > 0) {
    std::vector<std::string> keys;
    for (int i = 0; i < perProduto.ListCount(); ++i) keys.push_back(perProduto.GetPkey(i));
    group("{Production_Order.pror_prod_fkey}", keys);
  }
  // Both ends of the period are included. 5 March 2024 is written as 2024,03,05.
  if (dtpInicio.Value() && (optEmissao.Value() || optPrevisao.Value())) {
    const std::string field = optEmissao.Value() ? "{production_order.pror_regi_date}"
                                                 : "{production_order.pror_prev_date}";
    const std::string start = vb::Format(*dtpInicio.Value(), "yyyy,MM,dd");
    const std::string end = vb::Format(dtpFinal.Date(), "yyyy,MM,dd");
    out += field + " >= DATE('" + start + "') AND " + field + " <= DATE('" + end + "') AND ";
  }
  if (cboPedido.ListCount() > 0) {
    std::vector<std::string> numbers;
    for (int i = 0; i < cboPedido.ListCount(); ++i) numbers.push_back(cboPedido.List(i));
    // Sales-order numbers are first resolved, within the session's branch, to the keys of their
    // production orders, and the condition is put on those keys.
    std::vector<std::string> orders =
        console::orders_of_sales_orders(numbers, Session().BranchCode);
    // When no production order is found, a condition is still added. Leaving it out would drop the
    // sales-order filter and let unrelated orders into the report.
    if (orders.empty())
      out += "{Production_Order.pror_pkey} = '00000000-0000-0000-0000-000000000000' AND ";
    else {
      for (std::string& o : orders) o = vb::Replace(vb::Replace(o, "{", ""), "}", "");
      group("{Production_Order.pror_pkey}", orders);
    }
  }
  if (cboOP.ListCount() > 0) {
    std::vector<std::string> numbers;
    for (int i = 0; i < cboOP.ListCount(); ++i) numbers.push_back(cboOP.List(i));
    group("{Production_Order.pror_docu_numb}", numbers);
  }
  // Each part ends in " AND ", so cutting 4 characters removes the last "AND " and leaves a
  // harmless space. With no filters the formula stays empty.
  if (!out.empty()) out = vb::Left(out, static_cast<long>(out.size()) - 4);
  return out;
}

void frmOP_Report::cmdPrinter_Click() {
  if (cboType.ListIndex() < 0) {
    ui::MsgBox("Especifique o Tipo de Relatório!", ui::vbInformation, core::kAppTitle);
    return;
  }
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.SelectionFormula(Build_Selection_Formula());
  // The value is itself formula text, so it carries its own single quotes, as in '05/03/2024 a
  // 31/03/2024'.
  report.AddFormula("f_periodo", dtpInicio.Value()
                                     ? "'" + vb::Format(*dtpInicio.Value(), "dd/MM/yyyy") + " a " +
                                           vb::Format(dtpFinal.Date(), "dd/MM/yyyy") + "'"
                                     : "'Nenhum Período Especificado'");
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename(vb::Trim(vb::Right(cboType.Text(), 90)) + ".rpt");
  report.WindowState(2);
  report.WindowTitle(Caption() + " - PREVIEW");
  report.ShowReport(false, false, false);
}

}  // namespace production
