// The counter's totals, its payment condition and instalments, and its Enter and Esc keys.
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "sales/counter_sale/counter_sale_store.h"
#include "sales/screens/counter_sale/counter_grid.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao.h"

namespace sales::counter_sale {
namespace {

// Works everything out again from the grid and the three amount boxes on each call. Code that
// needs several figures should take one Totals, so that they all come from the same reading.
Totals grid_totals(frmPedVenda_Balcao& f) {
  return totals_of(f.lvwProdutos, f.txtDET_Desconto_Pedido.Text(), f.txtDET_Frete.Text(),
                   f.txtDET_Despesas_Acessorias.Text());
}

// When this is on, the condition click handler leaves the enabled state of the code box alone
// instead of switching it on.
bool block_tall() { return Marn_Generic::GetSetting("SELLPOINT_BLOCK_TALL") == "1"; }

}  // namespace

vb::Currency frmPedVenda_Balcao::Pegar_Subtotal() { return grid_totals(*this).subtotal; }
vb::Currency frmPedVenda_Balcao::Pegar_Total_IPI() { return grid_totals(*this).ipi; }
vb::Currency frmPedVenda_Balcao::Pegar_Total_ICMS_ST() { return grid_totals(*this).st; }
vb::Currency frmPedVenda_Balcao::Pegar_Desconto_Pedido() { return grid_totals(*this).discount; }
vb::Currency frmPedVenda_Balcao::Pegar_Acrescimos() { return grid_totals(*this).additions; }
vb::Currency frmPedVenda_Balcao::Pegar_Total_Pedido() { return grid_totals(*this).total; }

// Only writes captions. The figures must come from one grid_totals call, so that the panels agree
// with each other.
void frmPedVenda_Balcao::show_totals(const Totals& t) {
  panDET_Subtotal_Geral.SetCaption(currency(t.subtotal));
  panDET_Desconto_Geral.SetCaption(currency(t.discount));
  panDET_ICMS_ST.SetCaption(currency(t.st));
  panDET_Acrescimos_Geral.SetCaption(currency(t.additions));
  panDET_Total_Geral.SetCaption(currency(t.total));
  panQtde_Volumes.SetCaption(vb::Format(t.volumes, "General Number"));
  panQtde_Itens.SetCaption(std::to_string(t.items));
  panDET_DescontoItens.SetCaption(currency(vb::Currency::from_double(t.item_discount)));
}

// Follows each change that affects the amounts. The instalments come last because they are rebuilt
// from the new total; Gerar_Parcelas does not call back here, so there is no loop.
void frmPedVenda_Balcao::Calcular_Totais() {
  if (loading_document_) return;  // shown once, with the stored instalments, when it is loaded
  const Totals t = grid_totals(*this);
  show_totals(t);
  Atualizar_Saldo_Parcelas(t.total);
  Recalcular_Parcelas();
}

// Used in place of Calcular_Totais when a document is opened, because rebuilding from the
// condition would lose the payment types stored with each instalment.
void frmPedVenda_Balcao::show_stored_instalments(const std::vector<LoadedInstalment>& stored) {
  // The grid is read once: the instalments' amounts, the panels and the balance all come from
  // the same total.
  loading_document_ = false;
  const Totals t = grid_totals(*this);
  show_totals(t);
  parcelas_.clear();
  for (const LoadedInstalment& i : stored) {
    Parcela p;
    p.days = i.days;
    // Due dates count from today and not from a stored date, so a 30-day instalment always falls
    // 30 days after the document is shown.
    p.due = vb::DateAdd("d", i.days, vb::Date());
    // The amount follows the stored percentage and the current total: 40 percent of 250.00 gives
    // 100.00.
    p.amount = t.total * vb::Currency::from_double(i.percent) / vb::Currency::from_units(100);
    p.percent = i.percent;
    p.payment_type = i.payment_type;
    p.payment_name = i.payment_name;
    parcelas_.push_back(p);
  }
  show_parcelas();
  Atualizar_Saldo_Parcelas(t.total);
}

// Rows are added in the order of parcelas_, so row n is parcelas_[n - 1]. The selection and
// payment type handlers depend on this, and each change to the number or order of instalments must
// be followed by this call.
void frmPedVenda_Balcao::show_parcelas() {
  rptDuplicatas.ClearItems();
  for (const Parcela& p : parcelas_) {
    ui::ListItem& r = rptDuplicatas.AddItem(-1, {}, std::to_string(p.days) + " Dias");
    r.SetSubItems(1, vb::Format(p.due, "dd/MM/yyyy"));
    r.SetSubItems(2, currency(p.amount));
    r.SetSubItems(3, percent4(p.percent) + "%");
    r.SetSubItems(4, p.payment_name);
  }
}

// Gives zero while a document is loading, which then does not mean that the instalments are
// complete.
vb::Currency frmPedVenda_Balcao::Atualizar_Saldo_Parcelas() {
  if (loading_document_) return {};
  return Atualizar_Saldo_Parcelas(Pegar_Total_Pedido());
}

// A positive balance is still to be divided into instalments, a negative one is above the total.
// The amounts are added as their standard text reads, so the balance matches what the user sees.
vb::Currency frmPedVenda_Balcao::Atualizar_Saldo_Parcelas(vb::Currency total) {
  vb::Currency sum;
  for (const Parcela& p : parcelas_)
    sum += vb::Currency::from_double(read_number(standard(p.amount.to_double())));
  const vb::Currency balance = total - sum;
  panDuplicatas_Total_Pedido.SetCaption(standard(total.to_double()));
  // This caption is more than display: cmdDuplicatas_ADD_Click reads it back as the limit for the
  // next instalment.
  panDuplicatas_Saldo.SetCaption(standard(balance.to_double()));
  return balance;
}

void frmPedVenda_Balcao::Recalcular_Parcelas() {
  // No instalments means nothing to adjust, so a change of total does not create any by itself.
  if (cboDET_Condicao_Pagamento.ListIndex() < 0 || parcelas_.empty()) return;
  // Index 0 is the customised condition, whose instalments were typed against the former total.
  // They cannot be derived again, so they are cleared; other conditions are generated anew.
  if (cboDET_Condicao_Pagamento.ListIndex() == 0) {
    cmdDuplicatas_Clear_Click();
    return;
  }
  Gerar_Parcelas(condition_key());
}

// Replaces all instalments by those of the given condition, one for each of its days, and makes
// them sum to the total. A condition without days leaves the list empty.
void frmPedVenda_Balcao::Gerar_Parcelas(const std::string& sTall_Pkey) {
  if (loading_document_) return;
  cmdDuplicatas_Clear_Click();
  const vb::Currency total = Pegar_Total_Pedido();
  for (const ConditionDay& d : condition_days(sTall_Pkey)) {
    Parcela p;
    p.days = static_cast<int>(d.days);
    p.due = vb::DateAdd("d", p.days, vb::Date());
    // At the cent: the balance below reads the amounts at the cent, so an amount of four
    // decimals would leave the instalments summing above the total.
    p.amount = vb::round_by_rule(
        total * vb::Currency::from_double(d.percent) / vb::Currency::from_units(100), 2,
        vb::RoundingRule::HalfEven);
    // The percentage stays that of the condition, even for the last instalment when its amount is
    // corrected below.
    p.percent = read_number(standard(d.percent));
    p.payment_type = d.payment_type;
    p.payment_name = d.payment_name;
    parcelas_.push_back(p);
  }
  show_parcelas();
  const vb::Currency balance = Atualizar_Saldo_Parcelas();
  // What the rounded percentages leave of the total, or take above it, goes to the last
  // instalment.
  if (balance != vb::Currency() && !parcelas_.empty()) {
    // Three instalments of 33.33 percent on 100.00 give 33.33 each and a balance of 0.01, so the
    // last becomes 33.34. A negative balance lowers it in the same way.
    parcelas_.back().amount += balance;
    show_parcelas();
    // Brings the balance caption up to date with the corrected amount.
    Atualizar_Saldo_Parcelas();
  }
}

// Puts zero days, today and zero amount in the boxes, and switches them and their two buttons
// together. Typing is allowed only for the customised condition.
void frmPedVenda_Balcao::reset_typed_instalment(bool enabled) {
  txtDuplicatas_Dias.SetText("0");
  dtpDuplicatas_Vencimento.SetValue(vb::Date());
  txtDuplicatas_Valor.SetText("0");
  // The casts give the list a single element type, which the loop over different control classes
  // needs.
  for (ui::Control* c : {static_cast<ui::Control*>(&txtDuplicatas_Dias),
                         static_cast<ui::Control*>(&dtpDuplicatas_Vencimento),
                         static_cast<ui::Control*>(&txtDuplicatas_Valor),
                         static_cast<ui::Control*>(&cmdDuplicatas_ADD),
                         static_cast<ui::Control*>(&cmdDuplicatas_Clear)})
    c->SetEnabled(enabled);
}

// Handles three cases: no selection, index 0 for the customised condition, and a predefined
// condition above 0. In each, the old instalments are cleared, and only the predefined one
// generates new ones.
void frmPedVenda_Balcao::cboDET_Condicao_Pagamento_Click() {
  const int i = cboDET_Condicao_Pagamento.ListIndex();
  if (i < 0) {
    // Unselected by the code box: what the user is typing there stays.
    if (!mvarBalcao_Digitando_Condicao) txtCondicao_Pagamento_Code.SetText({});
    if (!block_tall()) txtCondicao_Pagamento_Code.SetEnabled(true);
    txtDET_Condicao_Personalizada.SetText({});
    txtDET_Condicao_Personalizada.SetEnabled(false);
    reset_typed_instalment(false);
    cmdDuplicatas_Clear_Click();
    return;
  }
  // Setting an option can run its own click handler. Without this flag, the handler for predefined
  // conditions would set the combo back to -1 and lose the choice being handled.
  mvarBalcao_Carregando_Condicao = true;
  if (i == 0)
    optDET_Cond_Customizada.SetValue(true);
  else
    optDET_Cond_Predefinida.SetValue(true);
  mvarBalcao_Carregando_Condicao = false;
  if (i == 0) {
    txtCondicao_Pagamento_Code.SetText({});
    txtCondicao_Pagamento_Code.SetEnabled(false);
    txtDET_Condicao_Personalizada.SetText({});
    // Only the customised condition opens its description box and the instalment boxes, and the
    // code box is closed because there is no code to type.
    txtDET_Condicao_Personalizada.SetEnabled(true);
    reset_typed_instalment(true);
    panCond_Pagto_Desc.SetCaption({});
    cmdDuplicatas_Clear_Click();
    return;
  }
  const std::string key = condition_key();
  if (!block_tall()) txtCondicao_Pagamento_Code.SetEnabled(true);
  // Shows the key without its first two characters, so "AB030" reads "030". Unlike the customer
  // code, a key of two characters or fewer is shown whole.
  txtCondicao_Pagamento_Code.SetText(key.size() > 2 ? key.substr(2) : key);
  panCond_Pagto_Desc.SetCaption(vb::Trim(vb::Left(cboDET_Condicao_Pagamento.Text(), 80)));
  txtDET_Condicao_Personalizada.SetText({});
  txtDET_Condicao_Personalizada.SetEnabled(false);
  reset_typed_instalment(false);
  // Comes after the boxes are reset, and clears the former instalments itself.
  Gerar_Parcelas(key);
}

void frmPedVenda_Balcao::cmdDuplicatas_ADD_Click() {
  const vb::Currency total = Pegar_Total_Pedido();
  // Stops here without a positive total, which also keeps the percentage below from dividing by
  // zero.
  if (total <= vb::Currency()) return;
  const double pending = read_number(panDuplicatas_Saldo.Caption());
  const double amount = read_number(txtDuplicatas_Valor.Text());
  // An amount equal to the balance is accepted and completes the instalments; only a higher one is
  // refused.
  if (amount > pending) {
    Voq_Proc::ShowTaskDialog(nullptr, "Valor superior ao saldo pendente!",
                             "O valor informado para a parcela é superior ao saldo pendente de "
                             "lançamento, que é de " +
                                 currency(vb::Currency::from_double(pending)),
                             "", kTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconWarning, 0);
    return;
  }
  Parcela p;
  p.days =
      static_cast<int>(vb::Val(Marn_Generic::SqlNumber(db::Value(txtDuplicatas_Dias.Text()), 0)));
  // The due date is taken from its own box, which Enter in the days box fills by adding the days
  // to today.
  p.due = dtpDuplicatas_Vencimento.Date();
  p.amount = vb::Currency::from_double(amount);
  // The share of the current total: 50.00 of 200.00 gives 25 percent.
  p.percent = amount / total.to_double() * 100;
  parcelas_.push_back(p);
  show_parcelas();
  const vb::Currency balance = Atualizar_Saldo_Parcelas();
  // When nothing is left, the boxes go back to their start values but stay open. Otherwise the
  // remainder is proposed: after 50.00 of 200.00 the amount box shows 150.00 and the focus returns
  // to the days.
  if (balance <= vb::Currency()) {
    reset_typed_instalment(true);
  } else {
    txtDuplicatas_Valor.SetText(standard(balance.to_double()));
    Voq_Proc::SafeSetFocus(&txtDuplicatas_Dias);
  }
}

// Emptying the list makes the balance equal to the whole total. Gerar_Parcelas also starts with
// this.
void frmPedVenda_Balcao::cmdDuplicatas_Clear_Click() {
  parcelas_.clear();
  show_parcelas();
  Atualizar_Saldo_Parcelas();
}

// Refills the payment types for the selected instalment, since the list depends on whether it has
// days to run and on the customer.
void frmPedVenda_Balcao::rptDuplicatas_SelectionChanged() {
  ui::ListItem* row = rptDuplicatas.SelectedItem();
  if (row == nullptr) return;
  const Parcela& p = parcelas_[row->Index() - 1];
  // Without a description no customer has been found yet, so an empty key is passed instead of a
  // half-typed one.
  const std::string customer =
      perDET_Customer.Description().empty() ? std::string() : customer_key();
  cboDuplicatas_Tipo_Pagamento.Clear();
  // The blank entry at index 0 lets a payment type be taken away: cmdDuplicatas_Tipo_Click then
  // stores an empty type and name.
  cboDuplicatas_Tipo_Pagamento.AddItem({});
  cboDuplicatas_Tipo_Pagamento.SetItemKey(0, {});
  for (const Entry& e : payment_types(p.days > 0, customer)) {
    cboDuplicatas_Tipo_Pagamento.AddItem(e.key + " - " + e.text);
    cboDuplicatas_Tipo_Pagamento.SetItemKey(cboDuplicatas_Tipo_Pagamento.NewIndex(), e.key);
  }
  cboDuplicatas_Tipo_Pagamento.SetListIndex(0);
  select_combo_key(cboDuplicatas_Tipo_Pagamento, p.payment_type);
}

void frmPedVenda_Balcao::cmdDuplicatas_Tipo_Click() {
  ui::ListItem* row = rptDuplicatas.SelectedItem();
  const int i = cboDuplicatas_Tipo_Pagamento.ListIndex();
  if (row == nullptr || i < 0) return;
  // A reference, so the instalment itself changes and the next show_parcelas shows the same name.
  Parcela& p = parcelas_[row->Index() - 1];
  p.payment_type = vb::Trim(cboDuplicatas_Tipo_Pagamento.ItemKey(i));
  // The entry reads "key - name": the grid shows the name.
  const std::string text = cboDuplicatas_Tipo_Pagamento.List(i);
  const size_t dash = text.find(" - ");
  // Cuts at the first separator, so "15 - Boleto" gives "Boleto" and "3 - A - B" gives "A - B". An
  // entry without a separator is taken whole.
  p.payment_name = p.payment_type.empty()      ? std::string()
                   : dash == std::string::npos ? text
                                               : text.substr(dash + 3);
  row->SetSubItems(4, p.payment_name);
}

// When the user clicks it, the instalments go and the condition is unselected so that one has to
// be chosen. When cboDET_Condicao_Pagamento_Click sets the option, only the balance is refreshed.
void frmPedVenda_Balcao::optDET_Cond_Predefinida_Click() {
  if (!mvarBalcao_Carregando_Condicao) {
    parcelas_.clear();
    show_parcelas();
    cboDET_Condicao_Pagamento.SetListIndex(-1);
  }
  Atualizar_Saldo_Parcelas();
}

void frmPedVenda_Balcao::optDET_Cond_Customizada_Click() {
  if (!mvarBalcao_Carregando_Condicao) {
    parcelas_.clear();
    show_parcelas();
    // The combo is moved only if it is not already at the customised entry, so that the same
    // choice is not made twice.
    if (cboDET_Condicao_Pagamento.ListIndex() != 0) cboDET_Condicao_Pagamento.SetListIndex(0);
    panCond_Pagto_Desc.SetCaption({});
  }
  Atualizar_Saldo_Parcelas();
}

// Enter follows the order in which a page is filled in, Esc mostly steps back, and both fall back
// to the neighbouring control. On pages other than item entry and additional data, Enter does
// nothing here.
void frmPedVenda_Balcao::Tratar_Enter_Esc(int KeyAscii, ui::Control* active) {
  const int page = tabBalcao.Tab();
  const auto go = [](ui::Control& c) { Voq_Proc::SafeSetFocus(&c); };
  const auto move = [this, active](int direction) {
    if (active != nullptr) Marn_Generic::MoveFocus(*this, active, direction);
  };
  if (KeyAscii == ui::vbKeyReturn) {
    if (page == kDetalhado) {
      if (active == &perDET_Produto) {
        // In automatic mode Enter in the product box leaves the focus there, ready for the next
        // product.
        if (chkAutomatico.Value() == 1) return;
        // When reading by serial number the quantity is skipped and the focus goes to the unit
        // price.
        go(optLeitura_NumeroSerie.Value() ? static_cast<ui::Control&>(txtDET_Unitario)
                                          : static_cast<ui::Control&>(txtDET_Qtde));
      } else if (active == &txtDET_Qtde) {
        // The path runs from quantity through percentage and amount of discount to the unit price.
        // With this setting it passes the price list first, or goes straight to the unit price if
        // the price list is disabled.
        if (Marn_Generic::GetSetting("SELLPOINT_FOCO_DESCONTO") == "1")
          go(cboDET_Lista_Preco.Enabled() ? static_cast<ui::Control&>(cboDET_Lista_Preco)
                                          : static_cast<ui::Control&>(txtDET_Unitario));
        else
          go(txtDET_Desconto_Perc);
      } else if (active == &cboDET_Lista_Preco) {
        go(txtDET_Desconto_Perc);
      } else if (active == &txtDET_Desconto_Perc) {
        go(txtDET_Desconto_Valor);
      } else if (active == &txtDET_Desconto_Valor) {
        go(txtDET_Unitario);
      } else if (active == &txtDET_Unitario) {
        // The unit price just typed must be worked into the item's figures before the item is
        // added. The button is tested only afterwards, so its state after the calculation decides.
        Calcular_Preco_Item(perDET_Produto.Key(), customer_key(), PriceSource::Unit);
        if (cmdDET_Adicionar.Enabled()) cmdDET_Adicionar_Click();
      } else {
        move(1);
      }
    } else if (page == kDadosAdicionais) {
      if (active == &txtDuplicatas_Dias) {
        dtpDuplicatas_Vencimento.SetValue(vb::DateAdd(
            "d", vb::Val(Marn_Generic::SqlNumber(db::Value(txtDuplicatas_Dias.Text()), 0)),
            vb::Date()));
        go(dtpDuplicatas_Vencimento);
      } else if (active == &dtpDuplicatas_Vencimento) {
        go(txtDuplicatas_Valor);
      } else if (active == &txtDuplicatas_Valor) {
        cmdDuplicatas_ADD_Click();
      } else {
        move(1);
      }
    }
    // Enter ends here on each page, so it can never reach the Esc steps below.
    return;
  }
  if (KeyAscii != ui::vbKeyEscape) return;
  if (page == kListaPreco) {
    go(txtLP_Busca);
  } else if (page == kDadosAdicionais && active == &dtpDuplicatas_Vencimento) {
    go(txtDuplicatas_Dias);
  } else if (page == kDadosAdicionais && active == &txtDuplicatas_Valor) {
    go(dtpDuplicatas_Vencimento);
  } else {
    move(-1);
  }
}

// Setting the key to 0 marks it as handled. Three controls have their own Enter action and must be
// tested before the general navigation; other keys pass through untouched.
void frmPedVenda_Balcao::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii != ui::vbKeyReturn && KeyAscii != ui::vbKeyEscape) return;
  if (KeyAscii == ui::vbKeyReturn && ActiveControl() == &txtLP_Busca) {
    cmdLP_RefreshGrid_Click();
    KeyAscii = 0;
    return;
  }
  if (KeyAscii == ui::vbKeyReturn && ActiveControl() == &txtCondicao_Pagamento_Code) {
    Confirmar_Codigo_Condicao();
    KeyAscii = 0;
    return;
  }
  if (KeyAscii == ui::vbKeyReturn && ActiveControl() == &rptLista_Preco) {
    rptLista_Preco_Enter();
    KeyAscii = 0;
    return;
  }
  Tratar_Enter_Esc(KeyAscii, ActiveControl());
  KeyAscii = 0;
}

void frmPedVenda_Balcao::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  const int page = tabBalcao.Tab();
  switch (KeyCode) {
    case ui::vbKeyF9: {
      ui::Control* a = ActiveControl();
      // With the focus still in one of these boxes, a newly typed amount may not be in the totals
      // yet, so they are recalculated before saving.
      if (a == &txtDET_Desconto_Pedido || a == &txtDET_Frete || a == &txtDET_Despesas_Acessorias)
        Calcular_Totais();
      Salvar_Documento();
      KeyCode = 0;
      break;
    }
    case ui::vbKeyF2:
      if (page == kLivre)
        cmdLIVRE_Novo_Pedido_Click();
      else if (page == kDetalhado)
        tabBalcao.SetTab(kDadosAdicionais);
      else if (page == kDadosAdicionais)
        tabBalcao.SetTab(kDetalhado);
      KeyCode = 0;
      break;
    case ui::vbKeyF3:
      // F3 is consumed only when it really starts a budget, and F6 below only in the product box.
      // Elsewhere the key is left for others to handle.
      if (page == kLivre && cmdLIVRE_Novo_Orcamento.Enabled()) {
        cmdLIVRE_Novo_Orcamento_Click();
        KeyCode = 0;
      }
      break;
    case ui::vbKeyF6:
      if (ActiveControl() == &perDET_Produto) {
        cmdDescartavel_Click();
        KeyCode = 0;
      }
      break;
    case ui::vbKeyF4:
      // Opened from a document, the price list gives its product to the item entry.
      Abrir_Lista_Preco();
      KeyCode = 0;
      break;
    case ui::vbKeyF11:
      if (tabBalcao.TabVisible(kManutencao)) tabBalcao.SetTab(kManutencao);
      KeyCode = 0;
      break;
    case ui::vbKeyF12:
      // On the free position F12 closes the form; from other pages it first leads back there,
      // provided that page is visible.
      if (page == kLivre)
        user_close();
      else if (tabBalcao.TabVisible(kLivre))
        tabBalcao.SetTab(kLivre);
      KeyCode = 0;
      break;
    default:
      break;
  }
}

}  // namespace sales::counter_sale

namespace sales::counter_sale {

namespace {

// The item number is also the cell's position in each record, so a new or moved column needs the
// same change in the kMan constants and in the order in which RefreshGrid_Pedidos adds cells.
struct ListColumnShape {
  short item;
  const char* caption;
  int width;
  int alignment;
};
// The maintenance list's columns in their order; from "Acerto" on they start hidden and the
// column chooser offers them.
constexpr ListColumnShape kListColumns[] = {
    {0, "", 24, ui::vbCenter},
    {1, "Número", 80, ui::vbCenter},
    {2, "Emissão", 110, ui::vbCenter},
    {3, "Cliente", 256, ui::vbLeftJustify},
    {4, "Vendedor", 152, ui::vbLeftJustify},
    {5, "Total", 90, ui::vbRightJustify},
    {6, "Acerto", 80, ui::vbCenter},
    {7, "Observações Internas", 160, ui::vbLeftJustify},
    {8, "Observações Cliente", 160, ui::vbLeftJustify},
    {9, "Endereço", 160, ui::vbLeftJustify},
    {10, "Número", 80, ui::vbLeftJustify},
    {11, "Complemento", 80, ui::vbLeftJustify},
    {12, "CEP", 80, ui::vbLeftJustify},
    {13, "Bairro", 120, ui::vbLeftJustify},
    {14, "Cidade", 80, ui::vbLeftJustify},
    {15, "UF", 80, ui::vbLeftJustify},
    {16, "Entrega Iniciada", 110, ui::vbCenter},
    {17, "Entrega Concluída", 110, ui::vbCenter},
    {18, "Duplicatas", 90, ui::vbRightJustify},
    {19, "Pkey", 80, ui::vbLeftJustify},
};

ui::ReportRecordItem& add_text(ui::ReportRecord& r, const std::string& text) {
  return r.AddItem(vb::Variant(text));
}

ui::ReportRecordItem& add_money(ui::ReportRecord& r, vb::Currency value) {
  // The cell's value stays a currency amount and only the caption is formatted text.
  ui::ReportRecordItem& cell = r.AddItem(vb::Variant(value));
  cell.SetCaption(currency(value));
  return cell;
}

// A delivery step's cell: its time, or what is still missing.
void add_delivery(ui::ReportRecord& r, bool order, const std::optional<vb::DateTime>& when,
                  const char* missing) {
  // Budgets have no delivery but still get a cell, so that the cells after it keep their
  // positions.
  if (!order) {
    add_text(r, "N/A");
  } else if (when) {
    r.AddItem(vb::Variant(*when)).SetCaption(vb::Format(*when, "dd/MM/yyyy hh:mm"));
  } else {
    add_text(r, missing);
  }
}

}  // namespace

// With a key the list shows that document alone, whatever filters are set on the page; with an
// empty key the page's filters apply. The option for orders or budgets counts in both cases.
void frmPedVenda_Balcao::RefreshGrid_Pedidos(const std::string& sPkey) {
  // Stays set while records and columns are replaced. It is released just before the selection
  // handler is called once by hand, so that the handler sees the finished list.
  mvarBalcao_Carregando = true;
  ui::BusyPointer busy;
  const bool order = !optMAN_Orcamento.Value();
  const int mode = order ? 1 : 0;
  DocumentFilter filter = sPkey.empty() ? Montar_Filtro_Pedidos() : DocumentFilter{};
  filter.key = sPkey;
  const std::vector<ListedDocument> rows = filtered_documents(mode, filter);

  rptPedidos.Records().DeleteAll();
  rptPedidos.FooterRecords().DeleteAll();
  // Columns are rebuilt on each refresh because orders and budgets, and the setting for the total,
  // need different ones.
  rptPedidos.Columns().DeleteAll();
  for (const ListColumnShape& c : kListColumns) {
    ui::ReportColumn& column = rptPedidos.Columns().Add(c.item, c.caption, c.width, true);
    column.SetAlignment(c.alignment);
    column.SetHeaderAlignment(c.alignment);
    column.SetEditable(c.item == kManCheck);
    column.SetVisible(c.item <= kManTotal);
  }
  const auto shape = [this](short item, bool visible, bool offered) {
    ui::ReportColumn* column = rptPedidos.Columns().Find(item);
    column->SetVisible(visible);
    column->SetShowInFieldChooser(offered);
  };
  // The key is never shown nor offered; budgets have no settlement nor delivery; the orders'
  // total is hidden where the company asks for it.
  shape(kManPkey, false, false);
  const bool hide_total = order && Marn_Generic::GetSetting("ERP_PV_MANUT_SUPRIMIR_TOTAL") == "1";
  shape(kManTotal, !hide_total, !hide_total);
  if (!order)
    for (short c : {kManAcerto, kManEntregaIniciada, kManEntregaConcluida}) shape(c, false, false);

  // Read once, so that all rows are compared with the same moment.
  const vb::DateTime now = Marn_Generic::GetServerDate();
  for (const ListedDocument& d : rows) {
    ui::ReportRecord& r = rptPedidos.Records().Add();
    add_text(r, {}).SetHasCheckbox(true);
    add_text(r, d.number);
    // An undated document gets an empty text instead of no cell, which would shift the following
    // cells one column to the left.
    ui::ReportRecordItem& issued =
        d.issued ? r.AddItem(vb::Variant(*d.issued)) : r.AddItem(vb::Variant(std::string()));
    issued.SetCaption(d.date);
    add_text(r, d.customer);
    add_text(r, d.seller);
    add_money(r, d.total);
    // These ten texts fill columns 6 to 15 in this order; the two delivery cells, the receivables
    // and the key follow as 16 to 19.
    for (const std::string* t :
         {&d.settlement, &d.memo_interno, &d.customer_memo, &d.address, &d.address_number,
          &d.complement, &d.zip, &d.district, &d.city, &d.state})
      add_text(r, *t);
    add_delivery(r, order, d.delivery_start, "**PARADO");
    add_delivery(r, order, d.delivery_end, "**PENDENTE");
    add_money(r, d.receivables);
    add_text(r, d.key);
    for (int c = 0; c < r.ItemCount(); ++c) r.Item(c).SetEditable(c == kManCheck);
    // Issued after the server's time now: the whole row in red, its issue bold.
    if (d.issued && *d.issued > now) {
      issued.SetBold(true);
      for (int c = 0; c < r.ItemCount(); ++c) r.Item(c).SetForeColor(255);
    }
  }
  // The user's own layout of the list, then the total of what it shows.
  Cls_CodeJock().Load_Layout(*this, rptPedidos);
  rptPedidos.Populate();
  Cls_CodeJock totals;
  totals.AddSubtotal(kManTotal, "CURRENCY");
  totals.DoSubtotal(rptPedidos);
  if (rptPedidos.Visible()) Voq_Proc::SafeSetFocus(&rptPedidos);
  panMemoInterno.SetCaption({});
  panMemoCliente.SetCaption({});
  mvarBalcao_Carregando = false;
  rptPedidos_SelectionChanged();
}

}  // namespace sales::counter_sale

namespace sales::counter_sale {

// Gives the key of the first selected row, or an empty text when nothing is selected or the row
// carries no full record. The cast is needed because the rows are reached through a non-const
// control.
std::string frmPedVenda_Balcao::selected_document() const {
  ui::ReportSelectedRows& selected = const_cast<ui::ReportControl&>(rptPedidos).SelectedRows();
  if (selected.Count() == 0) return {};
  const ui::ReportRecord* r = selected.Row(0).Record();
  if (r == nullptr || r->ItemCount() <= kManPkey) return {};
  return vb::Trim(r->Item(kManPkey).Value().text_or_empty());
}

// Looks at each record and its tick, not at the selection, and returns the keys in the order of
// the records.
std::vector<std::string> frmPedVenda_Balcao::ticked_documents() const {
  std::vector<std::string> keys;
  ui::ReportRecords& records = const_cast<ui::ReportControl&>(rptPedidos).Records();
  for (int i = 0; i < records.Count(); ++i) {
    const ui::ReportRecord& r = records.Record(i);
    if (r.ItemCount() > kManPkey && r.Item(kManCheck).Checked())
      keys.push_back(vb::Trim(r.Item(kManPkey).Value().text_or_empty()));
  }
  return keys;
}

// Applies to orders only, since budgets are not delivered. The list is read again with the current
// filters, but only when report_delivery_step accepts the outcome.
void frmPedVenda_Balcao::Iniciar_Entrega() {
  const std::string key = selected_document();
  if (key.empty() || !optMAN_Pedido.Value()) return;
  // The grid shows what was recorded; only a refusal is told.
  if (report_delivery_step(start_delivery(key), true, false)) RefreshGrid_Pedidos({});
}

void frmPedVenda_Balcao::Concluir_Entrega() {
  const std::string key = selected_document();
  if (key.empty() || !optMAN_Pedido.Value()) return;
  if (report_delivery_step(finish_delivery(key), false, false)) RefreshGrid_Pedidos({});
}

// Passes each grid row as product key and subtotal. Which rows count as services and what is
// withheld is left to withheld_iss, so the result always reflects the grid as it stands.
double frmPedVenda_Balcao::Calcular_ISS_Retido(const std::string& sCust_Pkey,
                                               const std::string& sFilial) {
  std::vector<ServiceLine> lines;
  for (int i = 1; i <= lvwProdutos.ItemCount(); ++i)
    lines.push_back({cell(lvwProdutos.Item(i), col::ProdPkey),
                     cell_number(lvwProdutos.Item(i), col::SubTotal)});
  return withheld_iss(sCust_Pkey, sFilial, lines);
}

}  // namespace sales::counter_sale

namespace sales::counter_sale {

// Row n of the price list is price_rows_[n - 1], so the vector and the grid are replaced together
// and in the same order. The other price list methods look products up this way.
void frmPedVenda_Balcao::cmdLP_RefreshGrid_Click() {
  ui::BusyPointer busy;
  rptSaldos.ClearItems();
  const PriceListKind kind = optBusca_Servicos.Value() ? PriceListKind::Services
                             : optBusca_Todos.Value()  ? PriceListKind::Both
                                                       : PriceListKind::Products;
  price_rows_ = price_list_search(txtLP_Busca.Text(), kind, branch_warehouse(branch_key()));
  rptLista_Preco.ClearItems();
  for (const PriceListRow& p : price_rows_) {
    ui::ListItem& r = rptLista_Preco.AddItem(-1, {}, p.code);
    r.SetSubItems(1, p.reference);
    r.SetSubItems(2, p.memo.empty() ? p.description : p.description + " — " + p.memo);
    r.SetSubItems(3, p.unit);
    r.SetSubItems(4, p.manufacturer);
    r.SetSubItems(5, standard(p.available));
    r.SetSubItems(6, standard(p.reserved));
    r.SetSubItems(7, p.location);
    r.SetSubItems(8, currency(vb::Currency::from_double(p.price1)));
  }
  // Called directly so that prices, photo button and stock match the new result, including an
  // empty one.
  rptLista_Preco_SelectionChanged();
  Voq_Proc::SafeSetFocus(&rptLista_Preco);
}

void frmPedVenda_Balcao::rptLista_Preco_SelectionChanged() {
  Calcular_Preco_Lista();
  rptSaldos.ClearItems();
  ui::ListItem* row = rptLista_Preco.SelectedItem();
  // The null test comes first and protects the index: without a selected row the button is simply
  // disabled.
  cmdLP_Exibir_Foto.SetEnabled(row != nullptr && price_rows_[row->Index() - 1].picture);
  if (row == nullptr) return;
  for (const WarehouseStock& w : warehouse_stock(price_rows_[row->Index() - 1].key)) {
    ui::ListItem& r = rptSaldos.AddItem(-1, {}, w.name);
    r.SetSubItems(1, vb::Format(w.available, "#,###,##0.00##"));
    r.SetSubItems(2, vb::Format(w.reserved, "#,###,##0.00##"));
  }
}

// Shows list price, increase and final price for the selected row, or clears the three panels when
// there is none.
void frmPedVenda_Balcao::Calcular_Preco_Lista() {
  ui::ListItem* row = rptLista_Preco.SelectedItem();
  if (row == nullptr) {
    for (ui::Panel* p : {&panLP_Preco_Lista, &panLP_Acrescimo_Condicao, &panLP_Preco_Final})
      p->SetCaption({});
    return;
  }
  const int n = static_cast<int>(vb::Val(combo_key(cboLP_Lista_Preco)));
  const ProductPrices prices = product_prices(price_rows_[row->Index() - 1].key);
  // Lists count from 1 and the array from 0, so list 3 reads prices.list[2]. A number outside 1 to
  // 10, such as 0 when no list is chosen, gives a price of zero.
  const vb::Currency price = vb::Currency::from_double(n >= 1 && n <= 10 ? prices.list[n - 1] : 0);
  // The first entry or no selection means no increase. Otherwise a price of 100.00 becomes 105.00
  // with 5, and 97.00 with -3.
  const double increase = cboLP_Condicao_Pagamento.ListIndex() <= 0
                              ? 0
                              : condition_increase(combo_key(cboLP_Condicao_Pagamento));
  // A discount of the condition lowers the price here as in the item entry.
  const vb::Currency final_price =
      increase != 0 ? price * vb::Currency::from_double(1 + increase / 100) : price;
  panLP_Preco_Lista.SetCaption(currency(price));
  panLP_Acrescimo_Condicao.SetCaption(standard(increase) + "%");
  panLP_Preco_Final.SetCaption(currency(final_price));
}

void frmPedVenda_Balcao::rptLista_Preco_Enter() {
  // In serial number stock mode a product can be taken from this list only for an "Encomenda".
  if (chkEncomenda.Value() != 1 && Session().SerialNumberStockMode) return;
  ui::ListItem* row = rptLista_Preco.SelectedItem();
  if (row == nullptr || !mvarBalcao_Controle_Busca) return;
  // Copied before the page changes, so the product no longer depends on the list's rows or
  // selection.
  const std::string key = price_rows_[row->Index() - 1].key;
  perDET_Produto.ClearField();
  tabBalcao.SetTab(kDetalhado);
  Voq_Proc::SafeSetFocus(&perDET_Produto);
  // Read by its key, whatever the reading mode: priced for the document's customer, whose
  // contract price wins.
  Carregar_Produto_Chave(key, false);
}

}  // namespace sales::counter_sale
