// Service orders closed into a counter sale: the items of the chosen service orders still to be
// invoiced and priced become the sale's items, the first one gives its customer, seller and
// notes, and the sale remembers them. The service orders' stock reservations are given back
// only once the order is saved, so a sale given up keeps them.
#include <fmt/format.h>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/mod_general_trevandolio_sql.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/services/hook_registry.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/counter_sale/counter_sale_store.h"
#include "sales/order_entry/order_entry_services.h"
#include "sales/order_entry/store/import_store.h"
#include "sales/screens/counter_sale/counter_grid.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao.h"
#include "sales/screens/order_entry/dialogs/frmPedVenda_Balcao_Add_OS.h"

namespace sales::counter_sale {

// Nothing on the form changes until the dialog is confirmed and the conference check has passed,
// so cancelling or being refused leaves the counter as it was. Carregar_Itens_OS does the filling
// and tells by its result whether there is something to sell.
void frmPedVenda_Balcao::cmdFechar_OS_Novo_Click() {
  // A sale that already has a key cannot be started again from service orders, so the button is
  // switched off instead of opening the dialog.
  if (!mvarBalcao_Pkey.empty()) {
    cmdFechar_OS_Novo.SetEnabled(false);
    return;
  }
  std::vector<std::string> keys;
  {
    frmPedVenda_Balcao_Add_OS picker;
    picker.Filial = branch_key();
    picker.ShowModal();
    if (!picker.Success()) return;
    keys = picker.Oser_Pkey();
  }
  if (Marn_Generic::GetSetting("ERP_FL_PV_CLOSE_OS_CONF", nullptr, branch_key()) == "1") {
    const auto& conference = order_entry_services().service_order_conference;
    for (const std::string& k : keys) {
      // With the setting on, an unregistered conference hook counts as a refusal. The first
      // service order that fails stops the whole closing, not just its own items.
      if (!conference || !conference(k)) {
        ui::MsgBox(
            "Uma ou mais Ordens de Serviço não possuem apontamento de conferência, impedindo "
            "fechamento.",
            ui::vbOKOnly | ui::vbExclamation, kTitle);
        return;
      }
    }
  }
  if (!Carregar_Itens_OS(keys)) {
    // Nothing to sell: the counter goes back to its free position, giving the number back.
    mvarBalcao_Numero_Reservado = 0;
    tabBalcao.SetTab(kLivre);
  }
}

// Reads the number of each remembered key and joins them, so two service orders numbered 12 and 15
// show as "12 | 15".
void frmPedVenda_Balcao::show_linked_service_orders() {
  std::string numbers;
  for (const std::string& k : mvarBalcao_OS) {
    if (!numbers.empty()) numbers += " | ";
    numbers += service_order_facts(k).number;
  }
  panObservacoes.SetCaption("Pedido vinculado à OS N° " + numbers);
}

// Returns true only when the grid was filled with items. The grid and totals are emptied first, so
// each false result leaves no items behind.
bool frmPedVenda_Balcao::Carregar_Itens_OS(const std::vector<std::string>& keys) {
  lvwProdutos.ClearItems();
  Calcular_Totais();
  chkEncomenda.SetEnabled(false);
  if (keys.empty()) return false;
  // The keys are kept before the invoiced test below, so an order already invoiced or settled
  // still shows its link even though its items are not rebuilt.
  mvarBalcao_OS = keys;
  show_linked_service_orders();
  if (!mvarBalcao_Pkey.empty() && order_entry::order_invoiced_or_settled(mvarBalcao_Pkey))
    return false;
  const std::vector<ServiceOrderLine> lines = service_order_lines(keys);
  if (lines.empty()) {
    // Without lines the link is undone again, so a later save or Liberar_Empenhos_OS does not work
    // on service orders that gave nothing to this sale.
    mvarBalcao_OS.clear();
    panObservacoes.SetCaption({});
    ui::MsgBox("Esta OS não possui itens a serem finalizados em pedido.",
               ui::vbOKOnly | ui::vbExclamation, kTitle);
    return false;
  }
  const ServiceOrderFacts first = service_order_facts(keys.front());
  // The code is the customer key without its first two characters: "AB000123" gives "000123". A
  // key of two characters or fewer gives an empty code.
  perDET_Customer.SetCode(first.customer_key.size() > 2 ? first.customer_key.substr(2)
                                                        : std::string());
  perDET_Customer.RaiseLookup(ui::kLookupCode);
  // The description is tested after the lookup has run. It is locked only when a customer was
  // found, so otherwise the user can still choose one.
  if (!perDET_Customer.Description().empty()) perDET_Customer.SetEnabled(false);
  for (int i = 0; i < cboDET_Vendedor.ListCount(); ++i) {
    // Only the combo's key is trimmed, and case is ignored on both sides. Without a match the
    // seller selected so far stays.
    if (vb::LCase(vb::Trim(cboDET_Vendedor.ItemKey(i))) == vb::LCase(first.employee_key)) {
      cboDET_Vendedor.SetListIndex(i);
      break;
    }
  }
  const std::string list = list_entry_text(0);
  const std::string today = vb::Format(Marn_Generic::GetServerDate(), "dd/MM/yyyy");
  for (const ServiceOrderLine& l : lines) {
    // The numbers pass through their standard text and back, so the products below start from the
    // same figures that the grid's texts hold.
    const double q = read_number(standard(l.qty));
    const double u = read_number(standard(l.unit_price));
    const double p = read_number(standard(l.list_price));
    ui::ListItem& r = lvwProdutos.AddItem(-1, {}, l.code);
    set_cell(r, col::Lote, l.lot);
    set_cell(r, col::Produto, l.description);
    set_cell(r, col::UN, l.unit);
    set_cell(r, col::Qtde, standard(q));
    set_cell(r, col::Unitario, standard(l.unit_price));
    set_cell(r, col::SubTotal, standard(u * q));
    set_cell(r, col::Fabricante, l.manufacturer);
    set_cell(r, col::ICMS, standard(l.icms));
    set_cell(r, col::Base, standard(l.icms_base));
    set_cell(r, col::IPI, standard(l.ipi));
    // The rate is a percentage of the line's value: 5 on 3 units at 10.00 gives 1.50.
    set_cell(r, col::ValorIPI, standard(l.ipi * u * q / 100));
    double st = 0, st_base = 0, iva = 0;
    Pegar_Valor_ST(l.product_key, q, u, st, st_base, iva);
    set_cell(r, col::STValor, standard(st));
    set_cell(r, col::STBase, standard(st_base));
    set_cell(r, col::STIVA, standard(iva));
    set_cell(r, col::PrecoLista, standard(l.list_price));
    const double listed = cell_number(r, col::PrecoLista);
    const double unit = cell_number(r, col::Unitario);
    // The discount is measured against the list price read back from the cells: 200 listed and 150
    // charged gives 25. A list price of zero gives 0 instead of a division by zero, and a unit
    // price above the list gives a negative percentage.
    set_cell(r, col::DesctoPerc, percent4(listed > 0 ? (1 - unit / listed) * 100 : 0));
    // The same discount as an amount for the whole quantity: 2 units listed at 200 and sold at 150
    // give 400 - 300 = 100.
    set_cell(r, col::DesctoConcedido, standard(q * p - cell_number(r, col::SubTotal)));
    set_cell(r, col::ListaPreco, list);
    set_cell(r, col::CondPagto, standard(0));
    set_cell(r, col::Entrega, today);
    set_cell(r, col::Faturado, standard(0));
    // Takes the higher of list and unit price, so a line sold above its list price keeps the unit
    // price here.
    set_cell(r, col::PrecoExcetoOver, cell(r, listed > unit ? col::PrecoLista : col::Unitario));
    set_cell(r, col::ProdPkey, l.product_key);
    set_cell(r, col::ItemPkey, {});
    // Each row keeps its own service order, because the lines of several may stand together in the
    // grid.
    set_cell(r, col::OserPkey, l.service_order);
  }
  // The notes: the vehicle and tachograph with who asked for the work, then the remarks.
  std::string memo = txtMemo.Text();
  // With a vehicle make the notes are replaced, not extended, so building them again does not
  // repeat this block. Without one, the text already in the box stays.
  if (!vb::Trim(first.make).empty()) {
    memo = "[Veic: " + first.make + " " + first.model + " - " + first.plate +
           " - Ren: " + first.renavam + " - Mot: " + first.contact +
           "][Tac: " + first.tachograph_number + " - " + first.tachograph_make + " - " +
           first.tachograph_model + "]";
    memo += "[Autor. Por: " + first.requester + " Vend: " + first.employee_name + "]";
  }
  // A saved order rebuilt again already holds the remark: it is not written twice.
  const std::string remark = "[Obs:" + vb::Trim(first.memo) + "]";
  // The blank test comes first, since an empty memo would otherwise add a bare "[Obs:]".
  if (!vb::Trim(first.memo).empty() && memo.find(remark) == std::string::npos) memo += remark;
  txtMemo.SetText(memo);
  // Totals are needed a second time: the first call showed the emptied grid, this one counts the
  // new rows and recalculates any instalments.
  Calcular_Totais();
  return true;
}

namespace {
// First entry of the filter combos. Montar_Filtro_OS adds a condition only for an index above 0,
// so this entry must stay at index 0.
constexpr const char* kAll = "<TODOS>";
}  // namespace

void frmPedVenda_Balcao::Configurar_Aba_OS() {
  mod_Shared::FillBranchCombo(cboFilial_OS, true);
  cboResponsavel.Clear();
  cboResponsavel.AddItem(kAll);
  cboResponsavel.SetListIndex(0);
  ServiceOrderTabServices& services = service_order_tab_services();
  if (services.responsibles) services.responsibles(cboResponsavel, cboFilial);
  cboOS_Tipo.Clear();
  cboOS_Tipo.AddItem(kAll);
  for (const Entry& e : service_order_types()) ui::add_keyed(cboOS_Tipo, e.text, e.key);
  cboOS_Tipo.SetListIndex(0);
  cboOS_Tipo_Click();
  if (services.command_bars) services.command_bars(ImageList_OS, imgList_OS_16, CommandBars_OS);
  Mostrar_Comandos_OS(false);  // the service-order commands belong to their position
  // Without a start date Montar_Filtro_OS leaves the opening date out of the search.
  drgAbertura.SetStartDate(std::nullopt);
  chkNaoExibirEncerrados.SetValue(ui::vbChecked);
  optCliente_Especifico.SetValue(true);
  // Called directly so that the visible customer fields agree with the option just set.
  optCliente_Especifico_Click();
}

void frmPedVenda_Balcao::Mostrar_Comandos_OS(bool bMostrar) {
  CommandBars_OS.SetVisible(bMostrar);
  for (int b = 1; b <= CommandBars_OS.Count(); ++b) CommandBars_OS.Item(b).SetVisible(bMostrar);
}

// The statuses belong to the chosen type, so the list is rebuilt and any chosen status falls back
// to the first entry. Index 0 or no selection leaves that entry alone.
void frmPedVenda_Balcao::cboOS_Tipo_Click() {
  cboOS_Status.Clear();
  cboOS_Status.AddItem(kAll);
  cboOS_Status.SetListIndex(0);
  if (cboOS_Tipo.ListIndex() <= 0) return;
  for (const Entry& e : service_order_statuses(ui::selected_key(cboOS_Tipo)))
    ui::add_keyed(cboOS_Status, e.text, e.key);
}

void frmPedVenda_Balcao::cboFilial_OS_Click() {
  const auto& responsibles = service_order_tab_services().responsibles;
  if (responsibles) responsibles(cboResponsavel, cboFilial_OS);
}

// This handler and optCliente_Parcial_Click swap the two customer inputs and empty both, so
// nothing entered earlier reappears when the user switches back.
void frmPedVenda_Balcao::optCliente_Especifico_Click() {
  lblCliente_Parcial.SetVisible(false);
  txtCliente_Parcial.SetVisible(false);
  perCustomer.SetVisible(true);
  txtCliente_Parcial.SetText({});
  perCustomer.RemoveAll();
}

void frmPedVenda_Balcao::optCliente_Parcial_Click() {
  lblCliente_Parcial.SetVisible(true);
  txtCliente_Parcial.SetVisible(true);
  perCustomer.SetVisible(false);
  txtCliente_Parcial.SetText({});
  perCustomer.RemoveAll();
}

// A number made only of digits is padded to ten places, so "123" becomes "0000000123".
// Montar_Filtro_OS compares by equality and relies on this; text with other characters stays as
// typed.
void frmPedVenda_Balcao::txtDocu_Numb_LostFocus() {
  const std::string typed = vb::Trim(txtDocu_Numb.Text());
  if (!typed.empty() && typed.find_first_not_of("0123456789") == std::string::npos)
    txtDocu_Numb.SetText(Voq_Proc::ZeroFill(typed, 10));
}

// Each condition pairs its SQL text with its values, in the order of the question marks. What the
// user types travels as a value and never becomes part of the SQL text. The customer name
// condition needs the customer table under the alias c.
std::vector<ServiceOrderCondition> frmPedVenda_Balcao::Montar_Filtro_OS() const {
  std::vector<ServiceOrderCondition> f;
  if (chkNaoExibirEncerrados.Value() == ui::vbChecked)
    f.push_back({"oser_encerramento IS NULL", {}});
  // With one branch only there is nothing to choose between.
  if (cboFilial_OS.ListIndex() > 0 && cboFilial_OS.ListCount() > 2)
    f.push_back({"oser_site = ?", {db::Value(mod_Shared::BranchCodeOf(cboFilial_OS))}});
  // The upper limit is the start of the day after the last one, so hours on the last day count: 3
  // to 5 May covers everything before 6 May 00:00. Without an end date the start day alone is
  // searched.
  if (drgAbertura.StartDate()) {
    const vb::DateTime from = drgAbertura.StartDate()->date_part();
    const vb::DateTime to = drgAbertura.EndDate().value_or(*drgAbertura.StartDate()).date_part();
    f.push_back({"oser_abertura >= ? AND oser_abertura < ?::timestamp + interval '1 day'",
                 {db::Value(from), db::Value(to)}});
  }
  // Builds one mark per customer, "?, ?, ?" for three. An empty list adds no condition, because
  // "IN ()" is not valid SQL.
  if (optCliente_Especifico.Value() && perCustomer.ListCount() > 0) {
    std::string marks;
    std::vector<db::Value> keys;
    for (int i = 0; i < perCustomer.ListCount(); ++i) {
      marks += i ? ", ?" : "?";
      keys.emplace_back(perCustomer.GetPkey(i));
    }
    f.push_back({"oser_cust_fkey IN (" + marks + ")", std::move(keys)});
  }
  if (optCliente_Parcial.Value())
    f.push_back(
        {"(COALESCE(c.cust_desc, '') || COALESCE(c.cust_alia, '')) ILIKE '%' || ? || '%'"
         " ESCAPE '\\'",
         {db::Value(mod_General_Trevandolio::LikeLiteral(vb::Trim(txtCliente_Parcial.Text())))}});
  if (cboOS_Tipo.ListIndex() > 0)
    f.push_back({"oser_osti_fkey = ?", {db::Value(ui::selected_key(cboOS_Tipo))}});
  if (cboOS_Status.ListIndex() > 0)
    f.push_back({"oser_osst_fkey = ?", {db::Value(ui::selected_key(cboOS_Status))}});
  if (!vb::Trim(txtDocu_Numb.Text()).empty())
    f.push_back({"oser_docu_numb = ?", {db::Value(vb::Trim(txtDocu_Numb.Text()))}});
  if (cboResponsavel.ListIndex() > 0)
    f.push_back({"oser_responsavel_empl_fkey = ?", {db::Value(ui::selected_key(cboResponsavel))}});
  return f;
}

// The hook fills the report from the conditions of this moment. If it is not registered, the user
// is told and the list stays as it is.
void frmPedVenda_Balcao::cmdRefreshGrid_Click() {
  const auto& refresh = service_order_tab_services().refresh;
  if (!refresh) {
    core::services::show_not_built("Ordens de Serviço");
    return;
  }
  ui::BusyPointer busy;
  refresh(rptOS, *this, Montar_Filtro_OS());
}

// Works on the keys in mvarBalcao_OS and leaves that list unchanged, so it does nothing for a sale
// without linked service orders.
void frmPedVenda_Balcao::Liberar_Empenhos_OS() {
  const auto& clear = order_entry_services().clear_service_order_reservations;
  if (!clear) return;
  for (const std::string& k : mvarBalcao_OS) clear(k);
}

}  // namespace sales::counter_sale
