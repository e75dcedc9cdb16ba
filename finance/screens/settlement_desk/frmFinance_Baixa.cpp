/*
 * Runs the settlement screen from set-up to running totals. SetNatureza loads the form, AddAccount
 * then adds the titles and takes the party and credit balance from the first one, and
 * Form_Activate puts their net total on a panel. From there the amount boxes drive everything:
 * their Change handlers call Atualiza_Totais, which derives the corrected, paid, pending and
 * credit figures. The cheque, counterpart and card dialogs hand their results back into member
 * fields, and the first two also write a total into an amount box and lock it. Panels carry their
 * value twice, as a formatted caption and as a plain Tag that later calculations read.
 */
#include "finance/screens/settlement_desk/frmFinance_Baixa.h"

#include <fmt/format.h>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/engine_support.h"
#include "finance/screens/settlement_desk/frmFinance_Baixa_Cheques.h"
#include "finance/screens/settlement_desk/frmFinance_Baixa_Topa.h"
#include "finance/screens/settlement_desk/settlement_entries.h"
#include "finance/settlement_desk/settlement_desk_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace store = finance::settlement;

namespace {

// Caption of an account slot until Form_Load puts a company account on it; slots beyond the number
// of accounts keep it and stay disabled.
constexpr const char* kFreeSlot = "Bco: XXX | CC: XXXXXX-X.........................";

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// Gives the text form used inside the amount boxes, without the currency sign that show_amount
// puts on the panels.
std::string standard(vb::Currency v) { return vb::Format(db::Value(v), "Standard"); }

}  // namespace

// Wires each control to its handler and leaves the account slots disabled, because which of them
// are usable is known only once Form_Load has read the accounts and settings.
frmFinance_Baixa::frmFinance_Baixa() : ui::Form("frmFinance_Baixa") {
  SetCaption("Baixa de Título");
  for (int i = 0; i < kSlots; ++i) {
    // Arrays count from 0, but control names and the slot numbers passed to the handlers count
    // from 1: element 0 is "txtBanco_1" and calls cmdBanco_Click(1). Slot 0 is kept for the
    // "Outros" line.
    const std::string n = std::to_string(i + 1);
    lblLabel_Banco[i] = std::make_unique<ui::Label>(this, "lblLabel_Banco_" + n, kFreeSlot);
    txtBanco[i] = std::make_unique<ui::TextBox>(this, "txtBanco_" + n);
    cmdBanco[i] = std::make_unique<ui::CommandButton>(this, "cmdBanco_" + n, "+");
    // The 24 cheque buttons share one name and are told apart by their index, unlike the numbered
    // names of the other slot controls.
    btnCheques[i] = std::make_unique<ui::CommandButton>(this, "btnCheques", "Cheques (0)");
    btnCheques[i]->SetIndex(i);
    cmdBanco[i]->SetToolTipText("Preencher com o Total Pendente");
    txtBanco[i]->SetEnabled(false);
    cmdBanco[i]->SetEnabled(false);
    btnCheques[i]->SetEnabled(false);
    txtBanco[i]->Change = [this] { Atualiza_Totais(); };
    cmdBanco[i]->Click = [this, i] { cmdBanco_Click(i + 1); };
    btnCheques[i]->Click = [this, i] { btnCheques_Click(i + 1); };
  }
  cmdBanco_Outros.SetToolTipText("Preencher com o Total Pendente");
  // The "Outros" amount, fill and cheque controls wait for an account to be chosen in the combo
  // box; cboBanco_Outros_Click unlocks them.
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&txtBanco_Outros, &cmdBanco_Outros, &btnCheques_Outros})
    c->SetEnabled(false);
  for (ui::TextBox* box :
       {&txtBanco_Outros, &txtBaixa_Sem_Banco, &txtCredito, &txtJuros, &txtMulta, &txtDesconto})
    box->Change = [this] { Atualiza_Totais(); };
  for (ui::TextBox* box : {&txtBanco_Outros, &txtBaixa_Sem_Banco, &txtCredito, &txtJuros, &txtMulta,
                           &txtDesconto, &txtCartao}) {
    box->SetMaxLength(16);
    box->SetAlignment(ui::vbRightJustify);
  }
  for (auto& box : txtBanco) {
    box->SetMaxLength(16);
    box->SetAlignment(ui::vbRightJustify);
  }
  // The card details were split for one exact amount, so a change of the amount drops them and
  // btnDados_Cartao_Click has to collect them again.
  txtCartao.Change = [this] {
    m_Pagamento_Cartao.reset();
    Atualiza_Totais();
  };
  cmdBanco_Outros.Click = [this] { cmdBanco_Outros_Click(); };
  btnCheques_Outros.Click = [this] { btnCheques_Click(0); };
  cboBanco_Outros.Click = [this] { cboBanco_Outros_Click(); };
  btnDados_Cartao.Click = [this] { btnDados_Cartao_Click(); };
  btnPagar.Click = [this] { btnPagar_Click(); };
  cmdBaixa_Credito.Click = [this] { cmdBaixa_Credito_Click(); };
  cmdBaixa_Sem_Banco.Click = [this] { cmdBaixa_Sem_Banco_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cmdBaixar.Click = [this] { cmdBaixar_Click(); };
  // The history text is built from the first title in the list, so nothing happens while no title
  // has been added or no history is selected.
  cboHistorico.Click = [this] {
    if (cboHistorico.ListIndex() < 0 || m_Titulos.empty()) return;
    txtHistorico.SetText(store::standard_history(static_cast<int>(m_Natureza), m_Titulos.front(),
                                                 cboHistorico.List(cboHistorico.ListIndex())));
  };
  // Separate interest and fine titles need both cash-flow accounts and the reversal movement type.
  // With one of the three empty, the tick is taken back after the warning.
  chkJuros_Multa_Avulso.Click = [this] {
    if (chkJuros_Multa_Avulso.Value() == 1 &&
        (m_Cafl_Juros_Avulso.empty() || m_Cafl_Multa_Avulso.empty() ||
         m_Mofi_Estorno_Fluxo_Caixa.empty())) {
      warn(
          "Para usar esta opção é necessário configurar as contas fluxo de caixa utilizadas na "
          "geração do título avulso, além do movimento de estorno utilizado para cálculo no "
          "fluxo de caixa. Vá até o painel de controle na opção financeiro e informe as contas "
          "envolvidas.");
      chkJuros_Multa_Avulso.SetValue(0);
      return;
    }
    Atualiza_Totais();
  };
  for (ui::Panel* p : {&panTotal_Liquido, &panValor_Corrigido, &panTotal_Pago, &panTotal_Pendente,
                       &panCredito_Concedido}) {
    p->SetAlignment(ui::vbRightJustify);
    // Gives each panel a zero Tag as well as a caption, so the calculations have a number to read
    // before the first real total arrives.
    show_amount(*p, vb::Currency());
  }
  lay_out();
}

// Places the controls on the form and on the four tab pages; page numbers passed to Placement
// count from 0, as the tab captions do.
void frmFinance_Baixa::lay_out() {
  tabBaixa.SetTabCaption(0, "Valor a Pagar");
  tabBaixa.SetTabCaption(1, "Contas 1 a 12");
  tabBaixa.SetTabCaption(2, "Contas 13 a 24");
  tabBaixa.SetTabCaption(3, "Outras Formas de Baixa");
  ui::Placement form(*this);
  form.wide(lblTitulo)
      .row()
      .field("Natureza:", lblNatureza)
      .field("Sacado:", lblSacado_Cedente)
      .row()
      .field("Documento:", lblDocumento)
      .field("Vencimento:", lblVencimento)
      .done()
      .wide(tabBaixa);
  ui::Placement value(tabBaixa, 0);
  value.field("Valor em Aberto (Valor Líquido):", panTotal_Liquido)
      .row()
      .field("(+) Juros:", txtJuros)
      .field("Observação:", txtObs_Juros)
      .row()
      .field("(+) Multa:", txtMulta)
      .field("Observação:", txtObs_Multa)
      .row()
      .field("(-) Desconto:", txtDesconto)
      .field("Observação:", txtObs_Desconto)
      .done()
      .field("(=) Valor Corrigido:", panValor_Corrigido)
      .field(chkJuros_Multa_Avulso);
  for (int page = 1; page <= 2; ++page) {
    ui::Placement slots(tabBaixa, page);
    // Page 1 takes elements 0 to 11 and page 2 takes 12 to 23, which matches the captions "Contas
    // 1 a 12" and "Contas 13 a 24". A change of kSlots needs a change here too.
    for (int i = (page - 1) * 12; i < page * 12; ++i)
      slots.row().field(*lblLabel_Banco[i], *txtBanco[i]).field(*cmdBanco[i]).field(*btnCheques[i]);
  }
  ui::Placement other(tabBaixa, 3);
  other.row()
      .field("Outros:", cboBanco_Outros)
      .field(txtBanco_Outros)
      .field(cmdBanco_Outros)
      .field(btnCheques_Outros)
      .row()
      .field(lblBaixa_Sem_Banco, txtBaixa_Sem_Banco)
      .field(cmdBaixa_Sem_Banco)
      .field(btnPagar)
      .row()
      .field(lblCartao, txtCartao)
      .field(btnDados_Cartao)
      .row()
      .field(lblLabel_Credito, txtCredito)
      .field(cmdBaixa_Credito)
      .row()
      .field("Observação da baixa sem movimento bancário:", txtObs_Baixa_Sem_Mov_Bancario);
  form.field("Data da Baixa e do Movimento no Extrato Bancário:", dtpData_Baixa)
      .row()
      .field("Histórico da Baixa no Extrato Bancário:", cboHistorico)
      .field(txtHistorico)
      .row()
      .field("TOTAL PENDENTE:", panTotal_Pendente)
      .field("TOTAL PAGO:", panTotal_Pago)
      .field("CRÉDITO CONCEDIDO:", panCredito_Concedido)
      .done()
      .buttons({cmdFechar, cmdBaixar});
  txtHistorico.SetMaxLength(100);
  for (ui::TextBox* t :
       {&txtObs_Juros, &txtObs_Multa, &txtObs_Desconto, &txtObs_Baixa_Sem_Mov_Bancario})
    t->SetMaxLength(60);
}

// Warning text used when Atualiza_Totais meets a currency overflow.
const char* const frmFinance_Baixa::kTooLarge =
    "Os valores informados ultrapassam o maior valor que o sistema registra "
    "(R$ 922.337.203.685.477,58): corrija-os antes de efetuar a baixa.";

// Empty or unreadable text that does not parse counts as zero, so callers never have to handle a
// missing amount. Four decimals are kept while parsing so that the cut to two is made here and not
// by rounding beforehand.
vb::Currency frmFinance_Baixa::amount(const std::string& text) {
  // Every amount counts with two decimals, the further ones cut (12,349 is 12,34).
  return finance::engine::cut(
      vb::Currency::parse(Marn_Generic::SqlNumber(db::Value(text), 4)).value_or(vb::Currency()), 2);
}

// The caption is for the user and the Tag for the code: 1234.5 is tagged "1234.50". A panel must
// be changed through this method, or the Tag that amount() reads would no longer agree with what
// is shown.
void frmFinance_Baixa::show_amount(ui::Panel& panel, vb::Currency value) {
  panel.SetCaption(vb::Format(db::Value(value), "Currency"));
  panel.SetTag(value.to_fixed(2));
}

// The kind is stored before Load because Form_Load decides on it whether card, counterpart and
// separate-title controls are offered. A later call changes the stored kind and the caption but
// does not run that set-up again.
void frmFinance_Baixa::SetNatureza(long natureza) {
  m_Natureza = natureza;
  if (!loaded_) Load();
  lblNatureza.SetCaption(natureza == 1 ? "A Pagar" : "A Receber");
}

void frmFinance_Baixa::Form_Load() {
  // Set first, so that SetNatureza does not load the form a second time and fill the lists twice.
  loaded_ = true;
  Voq_Proc::CenterForm(*this);
  dtpData_Baixa.SetValue(Marn_Generic::GetServerDate());
  const store::DeskSetup setup = store::load_setup();
  for (const std::string& h : setup.histories) cboHistorico.AddItem(h);
  for (std::size_t p = 0; p < setup.accounts.size(); ++p) {
    const store::DeskAccount& a = setup.accounts[p];
    const std::string caption = "Bco: " + a.bank_number + "  | CC: " + a.name;
    // The first 24 accounts get a slot each and the rest go to the combo box: with 26 accounts,
    // the last two are found under "Outros".
    if (p < kSlots) {
      lblLabel_Banco[p]->SetCaption(caption + std::string(35, '.'));
      // The Tag holds the account key behind the visible caption.
      lblLabel_Banco[p]->SetTag(a.key);
      btnCheques[p]->SetEnabled(true);
      txtBanco[p]->SetEnabled(true);
      cmdBanco[p]->SetEnabled(true);
    } else {
      // The key is hidden in the item text, pushed out of sight by 200 blanks. outros_key and
      // outros_name take the two ends apart again, so this layout must change together with them.
      cboBanco_Outros.AddItem(caption + std::string(200, ' ') + a.key);
    }
  }
  m_Mofi_Baixa_Banco = Marn_Generic::GetSetting("FINA_MOFI_BAIXA_BANCO");
  m_Mofi_Baixa_Sem_Banco = Marn_Generic::GetSetting("FINA_MOFI_BAIXA_SEM_BANCO");
  m_Mofi_Juros = Marn_Generic::GetSetting("FINA_MOFI_JUROS");
  m_Mofi_Multa = Marn_Generic::GetSetting("FINA_MOFI_MULTA");
  m_Mofi_Desconto = Marn_Generic::GetSetting("FINA_MOFI_DESCONTO");
  // Without a movement type for bank settlement the slot amounts cannot be typed or filled, which
  // overrides the enabling done per account above.
  if (m_Mofi_Baixa_Banco.empty()) {
    for (int i = 0; i < kSlots; ++i) {
      txtBanco[i]->SetEnabled(false);
      cmdBanco[i]->SetEnabled(false);
    }
  }
  if (m_Mofi_Baixa_Sem_Banco.empty()) {
    // Counterparts are settled without bank movement too.
    txtBaixa_Sem_Banco.SetEnabled(false);
    btnPagar.SetEnabled(false);
  }
  // Interest, fine and discount each depend on their own movement type; a box without one stays
  // closed and so counts as zero.
  if (m_Mofi_Juros.empty()) txtJuros.SetEnabled(false);
  if (m_Mofi_Multa.empty()) txtMulta.SetEnabled(false);
  if (m_Mofi_Desconto.empty()) txtDesconto.SetEnabled(false);
  m_Mofi_Renegociacao = setup.renegotiation_type;
  // The renegotiation type is required even for a single title, and so is the credit type below:
  // without either, the button that posts is disabled for the life of the form.
  if (m_Mofi_Renegociacao.empty()) {
    warn(
        "Para utilizar esse recurso é necessário que um movimento de Baixa por "
        "Renegociação/Agrupamento esteja configurado no sistema.");
    cmdBaixar.SetEnabled(false);
  }
  m_Mofi_Credito = setup.credit_type;
  if (m_Mofi_Credito.empty()) {
    warn(
        "Para utilizar esse recurso é necessário que um movimento de concessão de crédito esteja "
        "configurado no sistema.");
    cmdBaixar.SetEnabled(false);
  }
  m_Cafl_Juros_Avulso = vb::Trim(Marn_Generic::GetSetting("FINA_CAFL_JUROS_AVULSO"));
  m_Cafl_Multa_Avulso = vb::Trim(Marn_Generic::GetSetting("FINA_CAFL_MULTA_AVULSO"));
  m_Mofi_Estorno_Fluxo_Caixa = setup.cash_flow_reversal_type;
  // Separate titles are the default as soon as all three settings are there; the test is the same
  // one the check box's Click handler makes.
  if (!m_Cafl_Juros_Avulso.empty() && !m_Cafl_Multa_Avulso.empty() &&
      !m_Mofi_Estorno_Fluxo_Caixa.empty())
    chkJuros_Multa_Avulso.SetValue(1);
  // Card amounts are taken only when the kind is not payable and the card setting is filled.
  const bool card = m_Natureza != 1 && !Marn_Generic::GetSetting("FINA_BAIXA_CARTAO").empty();
  btnDados_Cartao.SetEnabled(card);
  txtCartao.SetEnabled(card);
  // Separate interest and fine titles and counterpart payables are for receivables only.
  if (m_Natureza == 1) {
    chkJuros_Multa_Avulso.SetValue(0);
    chkJuros_Multa_Avulso.SetVisible(false);
    btnPagar.SetEnabled(false);
  }
}

// The net total is worked out here and not in AddAccount, so one calculation covers all the titles
// added before the form is shown. The panel must be filled before Atualiza_Totais, which starts
// from its Tag.
void frmFinance_Baixa::Form_Activate() {
  show_amount(panTotal_Liquido, store::net_total(static_cast<int>(m_Natureza), m_Titulos));
  Atualiza_Totais();
}

// Adds one title to the settlement. The first title fixes the party, the cash-flow account and the
// credit balance for the whole desk; later ones are taken to belong to the same party and are not
// checked against it here.
void frmFinance_Baixa::AddAccount(const std::string& sPkey, bool bShow_Message_Credito) {
  m_Titulos.push_back(sPkey);
  // The party key that fits the kind also serves as the "already set" mark: supplier for 1,
  // customer for 2. While it is empty, the next title looks the party up again.
  const bool first_payable = m_Natureza == 1 && m_Dist_Pkey.empty();
  const bool first_receivable = m_Natureza == 2 && m_Cust_Pkey.empty();
  if (first_payable || first_receivable) {
    if (first_payable) btnPagar.SetEnabled(false);
    m_Saldo_Credito = vb::Currency();
    const store::TitleHeader h = store::title_header(static_cast<int>(m_Natureza), sPkey);
    (first_payable ? m_Dist_Pkey : m_Cust_Pkey) = h.party;
    (first_payable ? m_Cust_Pkey : m_Dist_Pkey).clear();
    m_Cafl_Fkey = h.cash_flow;
    lblSacado_Cedente.SetCaption(h.alias);
    // Guards the case where the party is looked up again on a later title: document and due date
    // describe a single title only.
    if (m_Titulos.size() == 1) {
      lblDocumento.SetCaption(h.document);
      lblVencimento.SetCaption(h.due_date);
    }
    finance::Cls_FinanceMoviment fm;
    m_Saldo_Credito =
        vb::Currency::from_double(fm.GetSaldo_Credito(m_Cust_Pkey, m_Dist_Pkey, m_Bacc_Credito));
  }
  // The balance is used by size alone, so a negative figure such as -50,00 is offered as 50,00 of
  // credit. On later titles it is already positive and stays as it is.
  if (m_Saldo_Credito < vb::Currency()) m_Saldo_Credito = -m_Saldo_Credito;
  lblLabel_Credito.SetCaption(
      "Crédito Utilizado (Saldo: " + vb::Format(db::Value(m_Saldo_Credito), "Currency") + "):");
  if (m_Saldo_Credito > vb::Currency()) {
    if (bShow_Message_Credito) {
      ui::MsgBox(m_Natureza == 1 ? "Atenção, o Cedente possui valor de crédito disponível."
                                 : "Atenção, o Sacado possui valor de crédito disponível.",
                 ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
    }
    lblLabel_Credito.SetFontBold(true);
    lblLabel_Credito.SetForeColor(255);
    txtCredito.SetFontBold(true);
    cmdBaixa_Credito.SetEnabled(true);
  } else {
    cmdBaixa_Credito.SetEnabled(false);
  }
  // From the second title on, no single document number or due date fits, so both labels are
  // replaced.
  if (m_Titulos.size() >= 2) {
    lblDocumento.SetCaption("**Vários**");
    lblVencimento.SetCaption("**Vários**");
  }
}

// Recalculates the four result panels from the net total and all amount boxes. Net 100,00 with
// 5,00 interest, 2,00 fine and 7,00 discount gives 100,00 corrected; if 120,00 is paid, e is
// -20,00, so pending shows zero and 20,00 appears as credit granted.
void frmFinance_Baixa::Atualiza_Totais() {
  vb::Currency corrected, paid, e;
  try {
    const vb::Currency net = amount(panTotal_Liquido.Tag());
    corrected =
        net + amount(txtJuros.Text()) + amount(txtMulta.Text()) - amount(txtDesconto.Text());
    paid = amount(txtBaixa_Sem_Banco.Text()) + amount(txtBanco_Outros.Text()) +
           amount(txtCredito.Text()) + amount(txtCartao.Text());
    for (auto& box : txtBanco) paid += amount(box->Text());
    e = corrected - paid;
    totals_overflow_ = false;
  } catch (const vb::RuntimeError& error) {
    // Only an overflow is handled here; other runtime errors go on to the caller.
    if (error.number() != vb::kOverflow) throw;
    // The totals are left at zero and the posting refused until the amounts are corrected.
    totals_overflow_ = true;
    corrected = paid = e = vb::Currency();
    warn(kTooLarge);
  }
  show_amount(panValor_Corrigido, corrected);
  show_amount(panTotal_Pago, paid);
  // One signed difference feeds two panels, so at most one of them is above zero: a shortfall is
  // pending, an excess is credit.
  show_amount(panTotal_Pendente, e < vb::Currency() ? vb::Currency() : e);
  show_amount(panCredito_Concedido, e < vb::Currency() ? -e : vb::Currency());
}

// Relies on the pending panel being current. With 100,00 due and 60,00 in another box, an empty
// box receives 40,00, and its Change handler then brings the pending amount to zero.
void frmFinance_Baixa::fill_with_pending(ui::TextBox& box) {
  box.SetText(standard(amount(panTotal_Pendente.Tag())));
}

void frmFinance_Baixa::cmdBanco_Click(int slot) { fill_with_pending(*txtBanco[slot - 1]); }
void frmFinance_Baixa::cmdBanco_Outros_Click() { fill_with_pending(txtBanco_Outros); }
void frmFinance_Baixa::cmdBaixa_Sem_Banco_Click() { fill_with_pending(txtBaixa_Sem_Banco); }
// Offers the party's whole balance as found by AddAccount, not the pending amount.
void frmFinance_Baixa::cmdBaixa_Credito_Click() { txtCredito.SetText(standard(m_Saldo_Credito)); }

// An index of -1 means no account is selected, and then there is no key to post the amount under,
// so the controls stay closed.
void frmFinance_Baixa::cboBanco_Outros_Click() {
  if (cboBanco_Outros.ListIndex() == -1) return;
  cmdBanco_Outros.SetEnabled(true);
  txtBanco_Outros.SetEnabled(true);
  btnCheques_Outros.SetEnabled(true);
}

// This and the two lookups below map a slot number to its line: 0 is "Outros", 1 to 24 are
// elements 0 to 23. The range is not checked, so callers must keep to it.
finance::settlement::DeskCheques& frmFinance_Baixa::cheques_of(int slot) {
  return slot == 0 ? m_Cheques_Outros : m_Cheques_Banco[slot - 1];
}
ui::CommandButton& frmFinance_Baixa::cheque_button(int slot) {
  return slot == 0 ? btnCheques_Outros : *btnCheques[slot - 1];
}
ui::TextBox& frmFinance_Baixa::amount_box(int slot) {
  return slot == 0 ? txtBanco_Outros : *txtBanco[slot - 1];
}

// Opens the cheque dialog on a fresh instance, preloaded with the line's present cheques. Closing
// it without saving leaves the line as it was. After saving, three cheques worth 450,00 give the
// caption "Cheques (3)" and a box that reads 450,00.
void frmFinance_Baixa::btnCheques_Click(int slot) {
  Forms().unload<frmFinance_Baixa_Cheques>();
  frmFinance_Baixa_Cheques& d = Forms().renew<frmFinance_Baixa_Cheques>();
  if (slot != 0) d.SetNatureza(static_cast<int>(m_Natureza));
  d.Load_Cheques(cheques_of(slot));
  d.ShowModal();
  if (d.Success()) {
    cheques_of(slot) = d.Get_Cheques();
    const std::size_t n = cheques_of(slot).size();
    cheque_button(slot).SetCaption(fmt::format("Cheques ({})", n));
    ui::TextBox& box = amount_box(slot);
    ui::CommandButton& fill = slot == 0 ? cmdBanco_Outros : *cmdBanco[slot - 1];
    box.SetText(n == 0 ? "0,00" : standard(d.Get_Total_Cheques()));
    // While cheques are attached, the amount is their sum, so typing and the fill button are
    // locked to keep the two from drifting apart.
    box.SetEnabled(n == 0);
    fill.SetEnabled(n == 0);
  }
  // The results are copied out before this point, since the dialog is gone afterwards.
  Forms().unload<frmFinance_Baixa_Cheques>();
}

// Hands the card amount to the installed entry function. It needs a positive amount first, because
// the split is made for exactly that value.
void frmFinance_Baixa::btnDados_Cartao_Click() {
  const vb::Currency card = amount(txtCartao.Text());
  if (card <= vb::Currency()) {
    warn("Informe o valor recebido como cartão de crédito e em seguida clique nesta opção.");
    return;
  }
  const store::CardSplitEntry& entry = store::card_split_entry();
  // The entry is a callable that may be empty; calling it without this test would fail.
  if (!entry) {
    warn("O desdobramento do pagamento em cartão não está disponível nesta instalação.");
    return;
  }
  // An empty result leaves earlier details in place, which still fit because any change of the
  // amount would have cleared them.
  if (std::optional<Cls_CashDesk_Payment> p = entry(card)) m_Pagamento_Cartao = std::move(p);
}

void frmFinance_Baixa::btnPagar_Click() {
  Forms().unload<frmFinance_Baixa_Topa>();
  frmFinance_Baixa_Topa& d = Forms().renew<frmFinance_Baixa_Topa>();
  d.Load();
  // A choice made earlier is put back into the grid, so reopening the dialog continues from it
  // instead of starting empty.
  if (!m_Topa_Cafl.empty()) d.VoqLoad(m_Topa_Cafl, m_Topa_Valor);
  d.ShowModal();
  // The dialog has no cancel: whatever its grid holds when it closes is taken back.
  vb::Currency total;
  d.Pegar_Retorno(m_Topa_Cafl, m_Topa_Valor, total);
  btnPagar.SetCaption(fmt::format("A Pagar ({})", m_Topa_Cafl.size()));
  // Two counterparts of 30,00 and 20,00 give "A Pagar (2)" and 50,00 in this box; with none left,
  // the box returns to zero.
  txtBaixa_Sem_Banco.SetText(m_Topa_Cafl.empty() ? "0,00" : standard(total));
  // Locked while counterparts are chosen: its value is their total.
  const bool typed = m_Topa_Cafl.empty() && !m_Mofi_Baixa_Sem_Banco.empty();
  txtBaixa_Sem_Banco.SetEnabled(typed);
  cmdBaixa_Sem_Banco.SetEnabled(typed);
  Forms().unload<frmFinance_Baixa_Topa>();
}

// Hides and does not unload, so the caller can still read Sucess() after the form closes.
void frmFinance_Baixa::cmdFechar_Click() {
  m_Sucess = false;
  Hide();
}

std::string frmFinance_Baixa::outros_key() const {
  if (cboBanco_Outros.ListIndex() < 0) return {};
  // Reads the key from the end of the item text. The 200 blanks before it guarantee that the last
  // 30 characters hold only blanks and the key, provided that the key is no longer than 30.
  return vb::Trim(vb::Right(cboBanco_Outros.List(cboBanco_Outros.ListIndex()), 30));
}

// Takes the visible start of the item text. The length must stay short of the hidden key behind
// the blanks.
std::string frmFinance_Baixa::outros_name(int length) const {
  if (cboBanco_Outros.ListIndex() < 0) return {};
  return vb::Trim(vb::Left(cboBanco_Outros.List(cboBanco_Outros.ListIndex()), length));
}
