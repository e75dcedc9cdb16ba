/*
 * Runs a stock counter where the products of one service order are handed out or taken back.
 * Carregar_OS comes first: it resolves the typed number to oser_pkey_, has a user identified and
 * fills the product grid. Buscar_Produto then sets product_key_, and Confirmar_Quantidade hands it
 * with a signed quantity to post, which records the movement through the store and reloads the
 * order. The three keys are the shared state: while oser_pkey_ is empty no order is open, and the
 * product look-ups, the posting and the history do nothing.
 */
#include "services/screens/billing/frmOS_Boqueta.h"

#include <cmath>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/screens/reservation/frmNaoEmpenhados.h"
#include "security/rights/Cls_Security.h"
#include "services/billing/os_consumption_store.h"
#include "services/billing/os_counter_store.h"

namespace services::billing {

namespace {

constexpr const char* kQtyMask = "#,###,##0.00##";

// Returns void, so a handler can show the message and leave in one statement with return
// exclaim(...).
void exclaim(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}
// Cuts to two decimals toward zero instead of rounding: 1.239 gives 1.23 and -1.239 gives -1.23.
// The tiny push away from zero makes up for binary fractions, since 0.29 * 100 comes out just
// below 29 and would otherwise be cut to 0.28.
double cut2(double v) { return std::trunc(v * 100 + (v < 0 ? -1e-7 : 1e-7)) / 100; }

// Rebuilds the columns in list order, so a column's index is its position in the list. Width 0
// hides a column but keeps its index, which lets a key such as osit_pkey travel with the row
// unseen.
void columns(ui::ReportControl& grid, std::initializer_list<std::pair<const char*, int>> cols) {
  grid.Columns().DeleteAll();
  int c = 0;
  for (const auto& [caption, width] : cols) {
    ui::ReportColumn& col = grid.Columns().Add(c++, caption, width);
    col.SetVisible(width > 0);
  }
}
void align(ui::ReportControl& grid, int column, int alignment) {
  grid.Columns().Column(column).SetAlignment(alignment);
  grid.Columns().Column(column).SetHeaderAlignment(alignment);
}

}  // namespace

frmOS_Boqueta::frmOS_Boqueta() : ui::Form("frmOS_Boqueta") {
  SetCaption("Ordem de Serviço - Retirada no Estoque (Conferência)");
  tabBoqueta.SetTabCaption(0, "Itens da OS");
  tabBoqueta.SetTabCaption(1, "Registro de Liberações");
  ui::Placement(*this)
      .row()
      .field("Filial:", cboFilial)
      .field("OS:", txtOS)
      .field(cmdBuscar)
      .field(cmdLimpar)
      .done()
      .field(lblUsuario)
      .row()
      .field("Cliente:", panCliente)
      .field("Emitido Por:", panEmitido_Por)
      .done()
      .field(panVeiculo)
      .row()
      .field("Código de Barras:", txtCodigo_Barras)
      .field(cmdF3)
      .field("Quantidade:", txtQtde)
      .done()
      .field(panProduto)
      .wide(tabBoqueta)
      .buttons({cmdCancelar});
  ui::Placement(tabBoqueta, 0).wide(rptProdutos);
  ui::Placement(tabBoqueta, 1).wide(rptHistorico);
  txtOS.KeyPress = [this](int& key) {
    if (key != ui::vbKeyReturn) return;
    key = 0;
    Carregar_OS(txtOS.Text());
  };
  // Editing the number while an order is open closes that order, so the grid never stays beside a
  // number it does not belong to. loading_ marks the changes Carregar_OS makes itself, which must
  // not wipe the screen.
  txtOS.Change = [this] {
    if (!loading_ && !oser_pkey_.empty()) Limpar_Tela();
  };
  cmdBuscar.Click = [this] { Carregar_OS(txtOS.Text()); };
  // Emptying the number is enough, because the Change handler above then clears the rest of the
  // screen.
  cmdLimpar.Click = [this] { txtOS.SetText(""); };
  cmdCancelar.Click = [this] { Unload(); };
  txtCodigo_Barras.KeyPress = [this](int& key) {
    if (key != ui::vbKeyReturn) return;
    key = 0;
    Buscar_Produto(vb::Trim(txtCodigo_Barras.Text()), true);
  };
  cmdF3.Click = [this] { cmdF3_Click(); };
  txtQtde.KeyPress = [this](int& key) {
    if (key == ui::vbKeyReturn) {
      key = 0;
      Confirmar_Quantidade();
    } else if (key == ui::vbKeyEscape) {
      key = 0;
      Limpar_Produto();
    }
  };
  // The history is read each time its tab is chosen, so it includes what was posted since the last
  // visit.
  tabBoqueta.TabClick = [this](int) {
    if (tabBoqueta.Tab() == 1) Carregar_Historico();
  };
  rptProdutos.RowDblClick = [this](ui::ReportRow& row, ui::ReportRecordItem* item) {
    if (item == nullptr || row.Record() == nullptr) return;
    Buscar_Produto(row.Record()->Item(kColCodigo).Value().text_or_empty(), false);
  };
}

void frmOS_Boqueta::Form_Load() {
  Voq_Proc::CenterForm(*this);
  mod_Shared::FillBranchCombo(cboFilial);
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* logo = main->picLogo_Watermark())
      rptProdutos.SetWatermark(logo->Picture(), 20);
  }
}

// The form object may be used again by open_counter, so the order and the confirmed user must not
// survive the closing.
void frmOS_Boqueta::Form_Unload(int&) {
  oser_pkey_.clear();
  user_pkey_.clear();
}

void frmOS_Boqueta::Bloquear_Campos(bool locked) {
  txtCodigo_Barras.SetLocked(locked);
  cmdF3.SetEnabled(!locked);
  txtQtde.SetReadOnly(locked);
}

// Drops the chosen product and reopens the bar code box, which Buscar_Produto disables. Escape in
// the quantity, a failed look-up and a completed posting all end here.
void frmOS_Boqueta::Limpar_Produto() {
  txtQtde.SetValue(0);
  panProduto.SetCaption("");
  panProduto.SetTag("");
  product_key_.clear();
  txtCodigo_Barras.SetEnabled(true);
  txtCodigo_Barras.SetText("");
}

void frmOS_Boqueta::Limpar_Tela() {
  Limpar_Produto();
  oser_pkey_.clear();
  user_pkey_.clear();
  rptProdutos.Records().DeleteAll();
  rptProdutos.Columns().DeleteAll();
  rptProdutos.Populate();
  rptHistorico.Records().DeleteAll();
  rptHistorico.Columns().DeleteAll();
  rptHistorico.Populate();
  lblUsuario.SetCaption("Usuário:");
  panCliente.SetCaption("");
  panEmitido_Por.SetCaption("");
  panVeiculo.SetCaption("");
}

// Opens an order by number and branch, and is also the refresh after a posting. The number is
// padded to ten digits, so 123 is looked up as 0000000123. An unknown number empties the screen
// without a message.
void frmOS_Boqueta::Carregar_OS(const std::string& typed) {
  const std::string number = Voq_Proc::ZeroFill(vb::Trim(typed), 10);
  loading_ = true;
  txtOS.SetText(number);
  loading_ = false;
  const std::string key = counter_order(number, mod_Shared::BranchCodeOf(cboFilial));
  if (key.empty()) {
    loading_ = true;
    txtOS.SetText("");
    loading_ = false;
    Limpar_Tela();
    return;
  }
  // Another order drops the user who confirmed for the one before.
  if (key != oser_pkey_) user_pkey_.clear();
  // Loading the same order again, as post does, leaves user_pkey_ alone, so the user is asked for
  // once per order and not once per movement.
  oser_pkey_ = key;
  const std::optional<CounterHeader> h = counter_header(key);
  // An order that already has a sales order can still be viewed: the warning is shown and the
  // entry fields are locked, but the grid is filled all the same.
  const bool finished = h && !h->sales_order.empty();
  if (finished)
    exclaim(
        "ATENÇÃO! A Ordem de Serviço já foi finalizada em Pedido de Venda e não poderá mais "
        "ser alterada.");
  Bloquear_Campos(finished);
  if (user_pkey_.empty()) {
    Cls_Security security;
    if (!security.ValidateUser(true)) {
      exclaim("Acesso Negado.");
      // Without a confirmed user the order counts as not open, which stops the later steps that
      // test this key.
      oser_pkey_.clear();
      return;
    }
    user_pkey_ = security.ValidateUserPkey();
    lblUsuario.SetCaption("Usuário: " + counter_user(user_pkey_));
  }
  if (h) {
    panCliente.SetCaption(h->customer);
    panEmitido_Por.SetCaption(h->issued_by);
    panVeiculo.SetCaption(h->vehicle);
  }
  // The captions must stay in the order of the kCol values and of the AddItem calls below, because
  // cells are read back by index.
  columns(rptProdutos, {{"Código", 15},
                        {"Produto", 50},
                        {"UN", 5},
                        {"Qtde", 10},
                        {"Entregue", 10},
                        {"Pendente", 10},
                        {"osit_pkey", 0}});
  align(rptProdutos, kColUN, ui::vbCenter);
  for (int c : {kColQtde, kColEntregue, kColPendente}) align(rptProdutos, c, ui::vbRightJustify);
  rptProdutos.Records().DeleteAll();
  for (const CounterItem& i : counter_items(key)) {
    ui::ReportRecord& r = rptProdutos.Records().Add();
    r.AddItem(vb::Variant(i.code));
    r.AddItem(vb::Variant(i.description));
    r.AddItem(vb::Variant(i.unit));
    for (double q : {i.launched, i.delivered, i.pending})
      r.AddItem(vb::Variant(q)).SetCaption(vb::Format(vb::Variant(q), kQtyMask));
    r.AddItem(vb::Variant(i.osit_pkey));
    // Rows with something still to be handed out get a light red background.
    if (i.pending > 0)
      for (int c = 0; c < r.ItemCount(); ++c) r.Item(c).SetBackColor(ui::RGB(255, 192, 192));
  }
  rptProdutos.Populate();
  Voq_Proc::SafeSetFocus(&txtCodigo_Barras);
}

// Makes a code the current product. The bar code box is then disabled, so the product cannot
// change under a quantity being typed; Limpar_Produto enables it again. A double click on the grid
// passes false for move_focus, and the focus is then left where it is.
void frmOS_Boqueta::Buscar_Produto(const std::string& bar_code, bool move_focus) {
  if (oser_pkey_.empty()) {
    txtCodigo_Barras.SetText("");
    return;
  }
  const std::optional<ConsumedProduct> p = product_by_code(bar_code);
  if (!p) {
    exclaim("Produto não encontrado.");
    Limpar_Produto();
    return;
  }
  txtCodigo_Barras.SetText(bar_code);
  panProduto.SetCaption(bar_code + " - " + p->description);
  panProduto.SetTag(p->key);
  product_key_ = p->key;
  txtCodigo_Barras.SetEnabled(false);
  if (move_focus) Voq_Proc::SafeSetFocus(&txtQtde);
}

void frmOS_Boqueta::cmdF3_Click() {
  if (oser_pkey_.empty()) return;
  Cls_Search_Product search;
  if (!search.ShowSearch(false, false, true, true) || search.ProductKey().empty()) return;
  // The search gives a key, while Buscar_Produto works from a code, so the product is read once
  // here to translate one into the other.
  const std::optional<ConsumedProduct> p = product_by_key(search.ProductKey());
  if (!p) return;
  txtCodigo_Barras.SetText(p->code);
  Buscar_Produto(p->code, true);
}

// The sign picks the movement: 3 asks to confirm a withdrawal of 3, while -3 asks to confirm a
// return of 3 and is posted as -3. The quantity is cut before the test, so 0.004 becomes 0 and is
// refused, and the user confirms the same amount that is posted.
void frmOS_Boqueta::Confirmar_Quantidade() {
  if (oser_pkey_.empty() || product_key_.empty()) return Limpar_Produto();
  const double q = cut2(txtQtde.Value());
  if (q == 0) return exclaim("Quantidade inválida.");
  const std::string shown = vb::Format(vb::Variant(std::abs(q)), "STANDARD");
  const std::string question = (q > 0 ? "Confirma RETIRADA de " : "Confirma DEVOLUÇÃO de ") +
                               shown + " unidades do item " + panProduto.Caption() + " ?";
  if (ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes) return;
  post(product_key_, q);
}

void frmOS_Boqueta::post(const std::string& product, double quantity) {
  CounterOutcome out;
  try {
    // The busy pointer lives only inside the try block, so it is gone before a message or dialog
    // appears.
    ui::BusyPointer busy;
    out =
        counter_post(oser_pkey_, product, quantity, user_pkey_, Name() + ".Registrar_Movimento()");
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, Name() + ".Registrar_Movimento()");
    return;
  }
  using Kind = CounterOutcome::Kind;
  switch (out.kind) {
    // The lock on the fields dates from when the order was loaded; the order may have been
    // finished since, so the store's answer counts here. This refusal and the next two leave the
    // entry in place to be corrected or cancelled.
    case Kind::Finished:
      return exclaim(
          "ATENÇÃO! A Ordem de Serviço já foi finalizada em Pedido de Venda e não poderá mais "
          "ser alterada.");
    case Kind::NotInOrder:
      return exclaim("O produto não existe na OS para ser removido.");
    case Kind::AboveLaunched:
      return exclaim("A quantidade retirada excede o total lançado para esse item.");
    // A stock shortage is shown in a dialog with the required and the available quantity, and the
    // entry is then dropped, unlike in the refusals above.
    case Kind::Short: {
      production::frmNaoEmpenhados dialog;
      ui::ListItem& line = dialog.lvwProd.AddItem(-1, "", panProduto.Caption());
      line.SetSubItems(1, vb::Format(vb::Variant(out.required), "#0.00##"));
      line.SetSubItems(2, vb::Format(vb::Variant(out.available), "#0.00##"));
      dialog.lblMsg.SetCaption(
          "Os itens abaixo não possuem saldo disponível suficiente para empenho. As "
          "configurações atuais impedem que o pedido seja salvo sem que todos os itens possam "
          "ser empenhados.");
      dialog.ShowModal();
      if (dialog.loaded()) dialog.Unload();
      Limpar_Produto();
      Voq_Proc::SafeSetFocus(&txtCodigo_Barras);
      return;
    }
    case Kind::Posted:
      break;
  }
  // The product is cleared before the reload because Carregar_OS does not do it, and the bar code
  // box must be enabled again before it can take the focus for the next item.
  Limpar_Produto();
  Carregar_OS(txtOS.Text());
  Voq_Proc::SafeSetFocus(&txtCodigo_Barras);
}

void frmOS_Boqueta::Carregar_Historico() {
  if (oser_pkey_.empty()) return;
  columns(rptHistorico, {{"Usuário", 19},
                         {"Data", 13},
                         {"Código", 13},
                         {"Descrição", 35},
                         {"UN", 5},
                         {"Quantidade", 10}});
  align(rptHistorico, 1, ui::vbCenter);
  align(rptHistorico, 4, ui::vbCenter);
  align(rptHistorico, 5, ui::vbRightJustify);
  rptHistorico.Records().DeleteAll();
  for (const CounterPosting& p : counter_history(oser_pkey_)) {
    ui::ReportRecord& r = rptHistorico.Records().Add();
    r.AddItem(vb::Variant(p.user));
    // A posting without a date gets an empty value and an empty caption. Otherwise the cell keeps
    // the real date and only its caption is formatted text.
    r.AddItem(p.date ? vb::Variant(*p.date) : vb::Variant())
        .SetCaption(p.date ? vb::Format(vb::Variant(*p.date), "dd/MM/yyyy HH:mm") : "");
    r.AddItem(vb::Variant(p.code));
    r.AddItem(vb::Variant(p.description));
    r.AddItem(vb::Variant(p.unit));
    r.AddItem(vb::Variant(p.quantity)).SetCaption(vb::Format(vb::Variant(p.quantity), kQtyMask));
  }
  rptHistorico.Populate();
}

void open_counter() {
  frmOS_Boqueta& f = Forms().get<frmOS_Boqueta>();
  // A counter that is already loaded is only shown again, so its open order and user are kept.
  if (!f.loaded()) f.Load();
  f.Show();
}

}  // namespace services::billing
