/*
 * Collects customers, order numbers and an issue period as filters, runs the shipping-list query
 * with them and shows the result in rptRomaneio. The filter boxes hold only pending input until
 * the refresh button turns them into a BrowseFilter and rebuilds the grid from scratch. Each grid
 * record carries the list's key as its last item, and the toolbar actions that open, delete or
 * print a list start from that key on the selected row. Creating and editing are handed to a modal
 * frmPedidos_Romaneio_Detail, while deletion goes straight to the store and then drops the row
 * from the grid.
 */
#include "sales/screens/shipping_lists/frmPedidos_Romaneio.h"

#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_lookup_store.h"
#include "registers/screens/common/browser_tools.h"
#include "sales/order_release/report_preview.h"
#include "sales/screens/shipping_lists/frmPedidos_Romaneio_Detail.h"
#include "security/rights/Cls_Security.h"

namespace sales {
namespace {

constexpr const char* kFormName = "frmPedidos_Romaneio";
// Shows two to four decimals with thousands grouped: 1234.5 gets two decimals and 12.3456 keeps
// its four.
constexpr const char* kWeight = "#,###,##0.00##";

void inform(const std::string& text, int icon) {
  ui::MsgBox(text, ui::vbOKOnly | icon, core::kAppTitle);
}

// The empty check matters because find_first_not_of also returns npos for an empty string, which
// would otherwise count as a number.
bool all_digits(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

frmPedidos_Romaneio::frmPedidos_Romaneio() : ui::Form(kFormName) {
  set_mdi_child(true);
  SetCaption("Manutenção de Romaneios de Embarque");
  // The form has to see keys before the focused control does, because Form_KeyDown handles Enter
  // and F3 for the customer boxes.
  SetKeyPreview(true);
  // The check box lets the start date be switched off, leaving it without a value; Montar_Filtro
  // then sets no period at all.
  dtpEmissaoInicio.SetCheckBox(true);
  // These keys are the strings tbrPedidos_ButtonClick compares against, so a renamed key must
  // change in both places.
  for (const char* key : {"Novo", "Excluir", "Detalhes", "Imprimir"})
    tbrPedidos.AddButton(-1, key, key);
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdField.SetToolTipText("Personalizar exibição de campos");
  cmdExportCSV.SetToolTipText("Exportar para arquivo tipo CSV");
  ui::Placement form(*this);
  form.row().field(fraClientes).field(fraPedidos).done();
  form.row().field(fraEmissao).field(cmdRefreshGridPedido).field(cmdLimparPedido).done();
  form.wide(tbrPedidos).wide(rptRomaneio).buttons({cmdRptPreview, cmdField, cmdExportCSV});
  ui::Placement(fraClientes)
      .row()
      .field("Cliente", txtCust_Code)
      .field(txtCust_Desc)
      .done()
      .row()
      .field(cboCustDist)
      .field(cmdOrcCustRemove);
  ui::Placement(fraPedidos)
      .row()
      .field("Pedido", txtPedido)
      .field(cmdAdd)
      .done()
      .row()
      .field(cboPedido)
      .field(cmdPedidoRemove);
  ui::Placement(fraEmissao).row().field(dtpEmissaoInicio).field(lblA).field(dtpEmissaoFinal);
  txtCust_Code.SetMaxLength(6);
  txtPedido.KeyPress = [this](int& key) {
    if (key != ui::vbKeyReturn) return;
    // Zeroing the key consumes the Enter, so the text box does not process it after the number has
    // been added.
    key = 0;
    cmdAdd_Click();
  };
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdOrcCustRemove.Click = [this] { cmdOrcCustRemove_Click(); };
  cmdPedidoRemove.Click = [this] { cmdPedidoRemove_Click(); };
  cmdLimparPedido.Click = [this] { cmdLimparPedido_Click(); };
  cmdRefreshGridPedido.Click = [this] { cmdRefreshGridPedido_Click(); };
  // The end date has a meaning only beside a start date, so it follows the start's check box.
  dtpEmissaoInicio.Change = [this] {
    dtpEmissaoFinal.SetEnabled(dtpEmissaoInicio.Value().has_value());
  };
  tbrPedidos.ButtonClick = [this](ui::ToolbarButton& b) { tbrPedidos_ButtonClick(b.Key()); };
  cmdRptPreview.Click = [this] { cmdRptPreview_Click(); };
  cmdField.Click = [this] { cmdField_Click(); };
  cmdExportCSV.Click = [this] { cmdExportCSV_Click(); };
}

// The starting period runs from 15 days ago to today, the same one cmdLimparPedido_Click restores.
// No query runs here; the grid is filled on request.
void frmPedidos_Romaneio::Form_Load() {
  dtpEmissaoInicio.SetValue(vb::DateAdd("d", -15, vb::Date()));
  dtpEmissaoFinal.SetValue(vb::Date());
  dtpEmissaoFinal.SetEnabled(true);
  if (Session().DatabaseUpper() == "TRELMO") tbrPedidos.Button("Excluir")->SetVisible(false);
}

// Enter moves a customer through two steps: in the code box it looks up the name, in the name box
// it adds the customer to the filter list. F3 in the code box opens the search instead. Empty
// boxes ignore Enter.
void frmPedidos_Romaneio::Form_KeyDown(int& KeyCode, int) {
  ui::Control* active = ActiveControl();
  if (KeyCode == ui::vbKeyReturn && active == &txtCust_Code && !txtCust_Code.Text().empty()) {
    customer_code_entered();
  } else if (KeyCode == ui::vbKeyReturn && active == &txtCust_Desc &&
             !txtCust_Desc.Text().empty()) {
    KeyCode = 0;
    customer_name_entered();
  } else if (KeyCode == ui::vbKeyF3 && active == &txtCust_Code) {
    customer_search();
  }
}

// Pads the code to six digits, so 123 becomes 000123, and looks the name up under company code
// plus customer code. When a name is found, focus moves to the name box, where a second Enter
// confirms it. Otherwise focus stays on the code with its text selected, ready to be typed over.
void frmPedidos_Romaneio::customer_code_entered() {
  txtCust_Code.SetText(Voq_Proc::ZeroFill(vb::Trim(txtCust_Code.Text()), 6));
  Voq_Proc::SafeSetFocus(&txtCust_Code);
  txtCust_Code.SetSelStart(0);
  txtCust_Code.SetSelLength(static_cast<int>(vb::Len(txtCust_Code.Text())));
  const std::string alias =
      registers::customer_lookups::alias(Session().CompanyCode + txtCust_Code.Text());
  txtCust_Desc.SetText(alias);
  if (!vb::Trim(alias).empty()) Voq_Proc::SafeSetFocus(&txtCust_Desc);
}

// The entry is identified by company code plus padded customer code; the name is only its label,
// so editing the name does not change which customer is filtered. A customer already in the list
// is not added twice, but the boxes are cleared either way for the next one.
void frmPedidos_Romaneio::customer_name_entered() {
  const std::string key = Session().CompanyCode + Voq_Proc::ZeroFill(txtCust_Code.Text(), 6);
  if (ui::find_key(cboCustDist, key) < 0) {
    cboCustDist.SetListIndex(ui::add_keyed(cboCustDist, vb::Trim(txtCust_Desc.Text()), key));
  }
  txtCust_Code.SetText("");
  txtCust_Desc.SetText("");
  Voq_Proc::SafeSetFocus(&txtCust_Code);
}

void frmPedidos_Romaneio::customer_search() {
  Cls_Search_Customer search;
  if (!search.ShowSearch(false)) return;
  const std::string key = vb::Trim(search.CustomerKey());
  // The result is used only if the code box has the focus once the search closes; otherwise both
  // boxes are left as they were.
  if (key.empty() || ActiveControl() != &txtCust_Code) return;
  const auto found = registers::customer_lookups::code_and_name(key);
  // The box takes the short customer code, while the alias below is looked up with the full key
  // the search returned.
  txtCust_Code.SetText(found ? vb::Trim(found->code) : std::string());
  txtCust_Desc.SetText(registers::customer_lookups::alias(key));
  Voq_Proc::SafeSetFocus(&txtCust_Desc);
}

// Numbers of up to nine digits are padded to ten, so 1234 is listed as 0000001234. Text with other
// characters, or with ten digits or more, goes in as typed. Blank input adds nothing and just
// clears the box.
void frmPedidos_Romaneio::cmdAdd_Click() {
  std::string number = vb::Trim(txtPedido.Text());
  if (!number.empty()) {
    if (all_digits(number) && number.size() < 10) number = Voq_Proc::ZeroFill(number, 10);
    cboPedido.AddItem(number);
    cboPedido.SetListIndex(cboPedido.ListCount() - 1);
  }
  txtPedido.SetText("");
  Voq_Proc::SafeSetFocus(&txtPedido);
}

// After a removal the last entry becomes the selected one, so repeated clicks go on emptying the
// list. With nothing selected, no entry is removed.
void frmPedidos_Romaneio::cmdOrcCustRemove_Click() {
  if (cboCustDist.ListIndex() >= 0) cboCustDist.RemoveItem(cboCustDist.ListIndex());
  if (cboCustDist.ListCount() > 0) cboCustDist.SetListIndex(cboCustDist.ListCount() - 1);
}

void frmPedidos_Romaneio::cmdPedidoRemove_Click() {
  if (cboPedido.ListIndex() >= 0) cboPedido.RemoveItem(cboPedido.ListIndex());
  if (cboPedido.ListCount() > 0) cboPedido.SetListIndex(cboPedido.ListCount() - 1);
}

void frmPedidos_Romaneio::cmdLimparPedido_Click() {
  dtpEmissaoInicio.SetValue(vb::DateAdd("d", -15, vb::Date()));
  dtpEmissaoFinal.SetValue(vb::Date());
  dtpEmissaoFinal.SetEnabled(true);
  cboCustDist.Clear();
  cboPedido.Clear();
  txtPedido.SetText("");
}

// Every entry of both combo boxes goes into the filter, not just the selected one: customers by
// their stored key, orders by their displayed text.
shipping::BrowseFilter frmPedidos_Romaneio::Montar_Filtro() const {
  shipping::BrowseFilter f;
  for (int i = 0; i < cboCustDist.ListCount(); ++i)
    f.customers.push_back(ui::key_of(cboCustDist, i));
  for (int i = 0; i < cboPedido.ListCount(); ++i) f.order_numbers.push_back(cboPedido.List(i));
  if (const auto start = dtpEmissaoInicio.Value()) {
    f.from = *start;
    // A missing end date narrows the period to the start day alone.
    f.to = dtpEmissaoFinal.Value().value_or(*start);
  }
  return f;
}

// Rebuilds columns and records on every refresh. Column i shows record item i, so the column
// table, the AddItem calls below and the enum in the header must keep the same order.
void frmPedidos_Romaneio::cmdRefreshGridPedido_Click() {
  Marn_Generic::BusyWork busy("Atualizando grid...");
  rptRomaneio.Records().DeleteAll();
  rptRomaneio.Columns().DeleteAll();
  const struct {
    const char* title;
    int width, alignment;
    bool visible;
  } columns[kRomaPkey] = {{"Romaneio", 10, ui::vbCenter, true},
                          {"Emissão", 15, ui::vbCenter, true},
                          {"Faturamento", 20, ui::vbLeftJustify, true},
                          {"Destino", 35, ui::vbLeftJustify, true},
                          {"Peso Bruto", 10, ui::vbRightJustify, false},
                          {"Peso Liquido", 10, ui::vbRightJustify, false},
                          {"Total Pedidos", 10, ui::vbRightJustify, true},
                          {"Total Cancelado", 10, ui::vbRightJustify, true}};
  // The key (the last item) gets no column: it is never shown nor offered to the chooser.
  for (int i = 0; i < kRomaPkey; ++i) {
    ui::ReportColumn& c = rptRomaneio.Columns().Add(i, columns[i].title, columns[i].width, true);
    c.SetAlignment(columns[i].alignment);
    c.SetHeaderAlignment(columns[i].alignment);
    c.SetVisible(columns[i].visible);
  }
  // Keeps the numeric value in the item and puts the formatted text in its caption. An absent
  // value still adds an empty item, because skipping it would shift the later items, the key
  // included, one position to the left.
  const auto number = [](ui::ReportRecord& r, const std::optional<vb::Currency>& v,
                         const char* format) {
    ui::ReportRecordItem& item = r.AddItem(v ? vb::Variant(*v) : vb::Variant());
    if (v) item.SetCaption(vb::Format(vb::Variant(*v), format));
  };
  for (const shipping::BrowseRow& row : shipping::browse(Montar_Filtro())) {
    ui::ReportRecord& r = rptRomaneio.Records().Add();
    r.AddItem(row.number);
    r.AddItem(row.created ? vb::Variant(*row.created) : vb::Variant());
    r.AddItem(row.status);
    r.AddItem(row.destination);
    number(r, row.gross, kWeight);
    number(r, row.net, kWeight);
    number(r, row.ordered_value, "CURRENCY");
    number(r, row.cancelled_value, "CURRENCY");
    r.AddItem(row.key);
  }
  // The totals are set up once all records exist and before Populate() displays them.
  Cls_CodeJock totals;
  totals.AddSubtotal(kTotalPedidos, "CURRENCY");
  totals.AddSubtotal(kTotalCancelado, "CURRENCY");
  totals.DoSubtotal(rptRomaneio);
  rptRomaneio.Populate();
}

// Returns an empty string when no row is selected or when the first selected row has no record
// behind it; callers treat that as nothing to act on.
std::string frmPedidos_Romaneio::selected_key() {
  if (rptRomaneio.SelectedRows().Count() == 0) return {};
  const ui::ReportRecord* r = rptRomaneio.SelectedRows().Row(0).Record();
  return r == nullptr ? std::string() : r->Item(kRomaPkey).Value().text_or_empty();
}

// Creating a list needs no selection and is handled first; the other buttons do nothing without a
// selected list.
void frmPedidos_Romaneio::tbrPedidos_ButtonClick(const std::string& key) {
  if (key == "Novo") {
    frmPedidos_Romaneio_Detail editor;
    editor.ShowModal();
    // The editor may already have unloaded itself on save or exit. If not, it is unloaded here,
    // since its unload handler gives back the list number it reserved.
    if (editor.loaded()) editor.Unload();
    return;
  }
  const std::string list = selected_key();
  if (list.empty()) return;
  if (key == "Excluir") {
    delete_selected(list);
  } else if (key == "Detalhes") {
    frmPedidos_Romaneio_Detail editor;
    // Load() must come before VoqLoad(): the form's load step fills in a fresh number and today's
    // date, which VoqLoad then replaces with the stored list's data.
    editor.Load();
    editor.VoqLoad(list);
    editor.ShowModal();
    if (editor.loaded()) editor.Unload();
  } else if (key == "Imprimir") {
    Print_Romaneio(list);
  }
}

// Asks for confirmation first, then checks the right, and only for an invoiced list; other lists
// are deleted without consulting it.
void frmPedidos_Romaneio::delete_selected(const std::string& key) {
  if (ui::MsgBox("Confirma exclusão do romaneio selecionado?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  // A list of invoiced orders is the record of what left: deleting it is a right of its own.
  if (shipping::list_invoiced(key) &&
      !Cls_Security().HasFunctionAcess("EXCLUIR ROMANEIO FATURADO", kFormName)) {
    return inform("Você não possui permissão para excluir um romaneio de pedidos já faturados.",
                  ui::vbExclamation);
  }
  shipping::delete_list(key);
  // The record is removed from the grid directly instead of repeating the query, so the filters
  // and the other rows stay as they are. Its own index is used because a row's position in the
  // display can differ from it.
  const ui::ReportRecord* r = rptRomaneio.SelectedRows().Row(0).Record();
  if (r != nullptr) rptRomaneio.Records().RemoveAt(r->Index());
  rptRomaneio.Populate();
}

// The key is matched against the named report field, which limits the report to this one list.
void frmPedidos_Romaneio::Print_Romaneio(const std::string& key) {
  order_release::preview_record_report(Caption(), "Romaneio.rpt", "{Romaneio.roma_pkey}", key);
}

void frmPedidos_Romaneio::cmdRptPreview_Click() {
  grid_print::print_grid(rptRomaneio, "Manutenção de Romaneios");
}

void frmPedidos_Romaneio::cmdField_Click() { frmFieldChooser::ShowFor(*this, rptRomaneio); }

void frmPedidos_Romaneio::cmdExportCSV_Click() {
  // The success message depends on the export returning true; otherwise this handler shows
  // nothing.
  if (registers::browser_tools::export_csv(rptRomaneio))
    inform("O arquivo CSV foi gerado com sucesso!", ui::vbExclamation);
}

}  // namespace sales
