/*
 * Lists the purchase orders found in a buying company's database and either turns the selected one
 * into a sales order or rejects it. Choosing a company opens the connection kept in buyer_, which
 * the other handlers need: while it is null, they return without doing anything. A refresh fills
 * the order grid for the chosen state, and selecting a row there loads its items. Generating and
 * rejecting both start from the selected row's key, record the decision in the buyer's database
 * through decide, and then refresh the list.
 */
#include "sales/screens/branch_orders/frmGerar_PV_Interfilial.h"

#include <exception>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "forms/screens/search/picker_grid.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/branch_orders/branch_order_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {
namespace {

namespace bo = branch_orders;

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// Null and Empty both count as 0, so an order without a total is shown as a zero amount instead of
// failing in the conversion.
double number(const vb::Variant& v) { return v.is_null() || v.is_empty() ? 0 : v.to_double(); }

struct Col {
  const char* title;
  int width, align;
};

// Replaces the grid's columns, numbering them from 0 in list order, so records must add their
// items in that same order. A width of 0 hides a column while its item stays readable in the
// record.
void columns(ui::ReportControl& grid, std::initializer_list<Col> cols) {
  grid.Columns().DeleteAll();
  int i = 0;
  for (const Col& c : cols) {
    ui::ReportColumn& col = grid.Columns().Add(i++, c.title, c.width);
    col.SetAlignment(c.align);
    col.SetHeaderAlignment(c.align);
    col.SetVisible(c.width > 0);
  }
}

}  // namespace

frmGerar_PV_Interfilial::frmGerar_PV_Interfilial() : ui::Form("frmGerar_PV_Interfilial") {
  SetCaption("Gerar Pedido de Venda Interfilial");
  cboFilial.SetFontName("Courier New");
  optPC_Aguardando.SetValue(true);
  // The order matches the five fields copied by cmdRefreshGrid_Click: item 2 is the date, item 3
  // the total and item 4 the hidden key that selected_key reads. Moving a column means changing
  // those indexes too.
  columns(rptPedido, {{"Aprovação", 25, ui::vbCenter},
                      {"Pedido", 25, ui::vbCenter},
                      {"Emissão", 25, ui::vbCenter},
                      {"Total", 25, ui::vbRightJustify},
                      {"Buyo_Pkey", 0, ui::vbLeftJustify}});
  columns(rptItens, {{"Código Filial", 15, ui::vbLeftJustify},
                     {"Código Local", 15, ui::vbLeftJustify},
                     {"Descrição", 20, ui::vbLeftJustify},
                     {"UN", 5, ui::vbCenter},
                     {"Qtde", 15, ui::vbRightJustify},
                     {"Unitário", 15, ui::vbRightJustify},
                     {"Total", 15, ui::vbRightJustify}});
  forms::search::shared_grid_look(rptPedido);
  forms::search::shared_grid_look(rptItens);
  ui::Placement(*this)
      .row()
      .field("Empresa:", cboDatabase)
      .field("Filial:", cboFilial)
      .done()
      .row()
      .field(GroupBox1)
      .field(cmdRefreshGrid)
      .done()
      .wide(rptPedido)
      .wide(rptItens)
      .buttons({cmdImportar, cmdReprovar_Pedido, cmdFechar});
  ui::Placement(GroupBox1)
      .row()
      .field(optPC_Aguardando)
      .field(optPC_Aprovados)
      .field(optPC_Reprovados);
  cboDatabase.Click = [this] { cboDatabase_Click(); };
  for (ui::OptionButton* o : {&optPC_Aguardando, &optPC_Aprovados, &optPC_Reprovados})
    o->Click = [this] { cmdRefreshGrid_Click(); };
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  rptPedido.SelectionChanged = [this] { rptPedido_SelectionChanged(); };
  cmdImportar.Click = [this] { cmdImportar_Click(); };
  cmdReprovar_Pedido.Click = [this] { cmdReprovar_Pedido_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

frmGerar_PV_Interfilial::~frmGerar_PV_Interfilial() = default;

void frmGerar_PV_Interfilial::Form_Load() {
  Voq_Proc::CenterForm(*this);
  for (const bo::Database& d : bo::buyer_databases()) {
    cboDatabase.AddItem(d.name);
    cboDatabase.SetItemKey(cboDatabase.NewIndex(), d.database);
  }
  if (cboDatabase.ListCount() > 0) cboDatabase.SetListIndex(0);
}

void frmGerar_PV_Interfilial::cboDatabase_Click() {
  if (cboDatabase.ListIndex() < 0) return;
  Marn_Generic::BusyWork busy("Aguarde...");
  // The previous connection is dropped before the new one is tried, so a failed opening can't
  // leave the form working on the former company's database.
  buyer_.reset();
  database_ = cboDatabase.ItemKey(cboDatabase.ListIndex());
  buyer_ = bo::open_buyer(database_);
  // A database that cannot be reached is not told: the choice is cleared.
  if (!buyer_) cboDatabase.SetListIndex(-1);
  LoadCombo_Filiais_Local(cboFilial);
}

// The list is cleared before the connection is checked, so a company that could not be opened
// leaves no branches of the previous one behind.
void frmGerar_PV_Interfilial::LoadCombo_Filiais_Local(ui::ComboBox& combo) {
  combo.Clear();
  if (!buyer_) return;
  for (const bo::Branch& b : bo::branches(*buyer_)) {
    combo.AddItem(b.text);
    combo.SetItemKey(combo.NewIndex(), b.code);
  }
  if (combo.ListCount() > 0) combo.SetListIndex(0);
}

void frmGerar_PV_Interfilial::cmdRefreshGrid_Click() {
  if (!buyer_) return;
  Marn_Generic::BusyWork busy("Aguarde...");
  // The items belong to the order selected in the old list, so they go before the orders are
  // replaced.
  rptItens.Records().DeleteAll();
  rptItens.Populate();
  // 1 is approved, 0 rejected and 2 waiting; decide takes the same 1 and 0.
  const int state = optPC_Aprovados.Value() ? 1 : optPC_Reprovados.Value() ? 0 : 2;
  // Keeps rptPedido_SelectionChanged from querying items while the rows are being replaced.
  filling_ = true;
  rptPedido.Records().DeleteAll();
  for (db::Recordset rs = bo::purchase_orders(*buyer_, state); !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& r = rptPedido.Records().Add();
    // The raw values stay in the items and only the captions are formatted, which lets the date
    // and total be read back below.
    for (int i = 0; i < 5; ++i) r.AddItem(rs.Fields(i).Value());
    const vb::Variant date = r.Item(2).Value();
    r.Item(2).SetCaption(date.is_null() ? std::string() : vb::Format(date.to_date(), "dd/MM/yyyy"));
    r.Item(3).SetCaption(vb::Format(number(r.Item(3).Value()), "Currency"));
  }
  rptPedido.Populate();
  filling_ = false;
}

// Empty when no row is selected or the key is Null or blank; callers take that as nothing to do.
std::string frmGerar_PV_Interfilial::selected_key() {
  ui::ReportRecord* r = forms::search::first_selected_record(rptPedido);
  return r == nullptr ? std::string() : vb::Trim(r->Item(4).Value().text_or_empty());
}

void frmGerar_PV_Interfilial::rptPedido_SelectionChanged() {
  if (filling_ || !buyer_) return;
  const std::string key = selected_key();
  if (key.empty()) return;
  Marn_Generic::BusyWork busy("Aguarde...");
  rptItens.Records().DeleteAll();
  for (const bo::Item& i : bo::items(*buyer_, key)) {
    ui::ReportRecord& r = rptItens.Records().Add();
    r.AddItem(i.buyer_code);
    r.AddItem(i.local_code);
    r.AddItem(i.description);
    r.AddItem(i.unit);
    // Shows two to four decimals: 2.5 gets two, 1.2345 keeps all four.
    r.AddItem(i.qty).SetCaption(vb::Format(i.qty, "#,###,##0.00##"));
    r.AddItem(i.price).SetCaption(vb::Format(i.price, "Currency"));
    r.AddItem(i.qty * i.price).SetCaption(vb::Format(i.qty * i.price, "Currency"));
  }
  rptItens.Populate();
}

// Shows the refusal itself, so callers just return on false.
bool frmGerar_PV_Interfilial::allowed() {
  if (bo::may_decide_branch_orders()) return true;
  warn(
      "Acesso negado. Seu usuário não possui permissão para gerar ou reprovar pedidos de venda "
      "interfiliais.");
  return false;
}

// The claim is taken before the check for an existing sales order, so two workstations can't both
// pass that check and generate from the same purchase order. Being a local, it lasts through the
// modal form and the recording of the approval.
void frmGerar_PV_Interfilial::cmdImportar_Click() {
  const std::string key = selected_key();
  if (key.empty() || !buyer_ || !allowed()) return;
  // The order is held for this workstation until its sales order is saved or given up.
  bo::OrderClaim claim(*buyer_, key);
  if (!claim.held()) {
    warn("Este pedido de compra está sendo convertido em pedido de venda por outro usuário.");
    return;
  }
  if (bo::already_generated(*buyer_, key)) {
    warn("Já foi gerado um pedido de venda a partir deste pedido de compra.");
    return;
  }
  auto form = std::make_unique<frmPedVenda>();
  {
    // This block ends the busy notice before the modal form opens for the user.
    Marn_Generic::BusyWork busy("Aguarde...");
    form->SetTipoDocumento(2);
    form->Load();
    form->VoqNew();
    form->VoqLoad_From_Buy_Order(*buyer_, database_, key);
  }
  form->ShowModal();
  // The outcome and the order number are read while the form is still loaded, since both are
  // needed after it is unloaded.
  const bool saved = form->Sucess();
  const std::string number = form->panCodigo.Caption();
  if (form->loaded()) form->Unload();
  // Giving up leaves the purchase order undecided and the list as it was.
  if (!saved) return;
  try {
    // The sales order is already saved here, so neither an AlreadyGenerated answer nor an
    // exception undoes it; the user is told and the list is refreshed. The memo ends with the
    // sales order's number, which ties the purchase order to it.
    if (bo::decide(*buyer_, key, 1, bo::kGeneratedMemo + number) == bo::Decided::AlreadyGenerated)
      warn(
          "O pedido de compra já havia gerado outro pedido de venda; a aprovação não foi "
          "registrada novamente. Verifique o pedido de venda " +
          number + ".");
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmGerar_PV_Interfilial.cmdImportar_Click()");
  }
  cmdRefreshGrid_Click();
}

void frmGerar_PV_Interfilial::cmdReprovar_Pedido_Click() {
  const std::string key = selected_key();
  if (key.empty() || !buyer_ || !allowed()) return;
  if (ui::MsgBox("Confirma reprovação do pedido?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  try {
    Marn_Generic::BusyWork busy("Aguarde...");
    // State 0 marks the rejection, with a fixed memo naming this screen as its source.
    bo::decide(*buyer_, key, 0, "SISTEMA: REPROVADO PELA TELA DE PEDIDO INTER FILIAL");
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmGerar_PV_Interfilial.cmdReprovar_Pedido_Click()");
  }
  // Runs after a failure as well, so the grid shows what the database actually holds.
  cmdRefreshGrid_Click();
}

void frmGerar_PV_Interfilial::cmdFechar_Click() { Unload(); }

}  // namespace sales
