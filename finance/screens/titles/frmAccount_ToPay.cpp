#include "finance/screens/titles/frmAccount_ToPay.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "forms/screens/search/frmSearch_Projeto.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace {

enum Tab : int { kPrincipal = 0, kOutros = 1, kMovimentos = 2, kSispag = 3, kArrecadacao = 4 };

constexpr const char* kStates[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                                   "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                                   "RJ", "RS", "RN", "RR", "RO", "SC", "SE", "SP", "TO"};

}  // namespace

frmAccount_ToPay::frmAccount_ToPay() : TitleForm("frmAccount_ToPay", 1) {
  SetCaption("Título à Pagar");
  perCedente.SetCodeWidth(6);
  perSispag_Favorecido_Banco.SetCodeWidth(3);
  txtArrecadacao_Numero.SetMaxLength(40);
  txtArrecadacao_Autenticacao.SetMaxLength(60);
  txtSispag_Codigo_Barras.SetMaxLength(44);
  txtSispag_Favorecido_Agencia.SetMaxLength(10);
  txtSispag_Favorecido_Conta_Sem_Dac.SetMaxLength(15);
  txtSispag_Favorecido_Conta_DAC.SetMaxLength(2);
  cmdProjeto_Buscar.SetToolTipText("Efetua a busca dos registros");
  cmdProjeto_Limpar.SetToolTipText("Efetua a busca dos registros");
  tabSispag.SetVisible(false);
  dtpSispag_Pagamento.SetCheckBox(true);
  layout();

  perCedente.Search = [this](std::string& k, bool& f, int m) { perCedente_Search(k, f, m); };
  perCedente.Change = [this] { cmdDetalhes.SetEnabled(false); };
  cmdAccount_Browse.Click = [this] { cmdAccount_Browse_Click(); };
  cmdProjeto_Buscar.Click = [this] { cmdProjeto_Buscar_Click(); };
  cmdProjeto_Limpar.Click = [this] { cmdProjeto_Limpar_Click(); };
  cmdSalvar_Opcoes.Click = [this] { cmdSalvar_DropDown(); };
  mnuSalvarNovo.Click = [this] { mnuSalvarNovo_Click(); };
  mnuSalvarCopiar.Click = [this] { mnuSalvarCopiar_Click(); };
  mnuPopup.SetVisible(false);
  // The drop-down of the save button comes right after it.
  cmdSalvar_Opcoes.SetTabIndex(cmdSalvar.TabIndex() + 1);
}

void frmAccount_ToPay::layout() {
  tabTopa.SetTabCaption(kPrincipal, "&Principal");
  tabTopa.SetTabCaption(kOutros, "&Outros Dados");
  tabTopa.SetTabCaption(kMovimentos, "&Movimentações Financeiras");
  tabTopa.SetTabCaption(kSispag, "CNAB - SISPAG");
  tabTopa.SetTabCaption(kArrecadacao, "Doc de Arrecadação");
  tabSispag.SetTabCaption(0, "Seg A - OP/DOC/TED/Transferência");
  tabSispag.SetTabCaption(1, "Seg J - BOLETOS");
  tabSispag.SetTabCaption(2, "GUIAS");
  tabSispag.SetTabVisible(2, false);

  ui::Placement form(*this);
  form.wide(tabTopa).buttons(
      {lblFilial, cboFilial, cmdCopiar, cmdSalvar, cmdSalvar_Opcoes, cmdSair});

  place_main_tab(tabTopa, "Identificação do Cedente:", &cboAccount, &cmdAccount_Browse);

  ui::Placement other(tabTopa, kOutros);
  other.wide(fraPedido).field("Observações:", txtMemo).wide(fraProjeto);
  ui::Placement(fraPedido)
      .row()
      .field("Pedido:", panPedido_Venda_Numero)
      .field("Cliente:", panPedido_Venda_Cliente)
      .field(cmdAtrelar_Pedido);
  ui::Placement(fraProjeto)
      .row()
      .field("Projeto:", panProjeto)
      .field(cmdProjeto_Buscar)
      .field(cmdProjeto_Limpar);

  ui::Placement moves(tabTopa, kMovimentos);
  moves.wide(CommandBars).wide(rptMofi).wide(panMemo);

  ui::Placement sispag(tabTopa, kSispag);
  sispag.row()
      .field("Tipo de Pagamento:", cboSispag_Tipo_Pagamento)
      .field("Forma de Pagamento:", cboSispag_Forma_Pagamento)
      .done()
      .field("Data do Pagamento:", dtpSispag_Pagamento)
      .wide(tabSispag)
      .wide(fraSispag_Movimento);
  ui::Placement(tabSispag, 0)
      .field("Banco Favorecido:", perSispag_Favorecido_Banco)
      .row()
      .field("Agência:", txtSispag_Favorecido_Agencia)
      .field("Conta Sem DAC:", txtSispag_Favorecido_Conta_Sem_Dac)
      .field("DAC Conta:", txtSispag_Favorecido_Conta_DAC)
      .done()
      .row()
      .field("Finalidade do DOC:", cboSispag_Finalidade_DOC)
      .field("Finalidade da TED:", cboSispag_Finalidade_TED);
  ui::Placement(tabSispag, 1)
      .field(lblSispag_Codigo_Barras)
      .row()
      .field(txtSispag_Codigo_Barras)
      .field(cmdLer_Barra)
      .done()
      .row()
      .field("Valor do Título:", panSispag_Valor_Titulo)
      .field("Descontos:", txtSispag_Descontos)
      .done()
      .row()
      .field("Acréscimos:", txtSispag_Acrescimos)
      .field("Valor do Pagamento:", panSispag_Valor_Pagamento);
  ui::Placement(fraSispag_Movimento).wide(rptSispag_Movimento);

  ui::Placement tax(tabTopa, kArrecadacao);
  tax.wide(fraArrecadacao).wide(fraNotaFiscal);
  ui::Placement(fraArrecadacao)
      .row()
      .field("Modelo do Documento:", cboArrecadacao_Modelo)
      .field("UF Beneficiada:", cboArrecadacao_UF)
      .done()
      .field("Número do Documento:", txtArrecadacao_Numero)
      .field("Autenticação Bancária:", txtArrecadacao_Autenticacao);
  ui::Placement(fraNotaFiscal)
      .row()
      .field("Nº:", panNFNumero)
      .field("Série:", panNFSerie)
      .field("Total:", panNFTotal)
      .done()
      .buttons({cmdAtrelarNF, cmdDetalhesNF});
}

void frmAccount_ToPay::Form_Load() {
  common_start_up();
  const vb::DateTime today =
      vb::DateTime::from_day_number(Marn_Generic::GetServerDate().day_number());
  dtpDue__Date.SetValue(today);
  dtpPrin_Date.SetValue(dtpDue__Date.Value());
  dtpSispag_Pagamento.SetValue(dtpDue__Date.Value());
  dtpSispag_Pagamento.SetValue(std::nullopt);
  fill_combo(cboSispag_Finalidade_DOC, finance::titles::sispag_doc_purposes(), "<NÃO SE APLICA>",
             true);
  fill_combo(cboSispag_Finalidade_TED, finance::titles::sispag_ted_purposes(), "<NÃO SE APLICA>",
             true);
  fill_combo(cboSispag_Tipo_Pagamento, finance::titles::sispag_payment_types(), "<NÃO HABILITADO>",
             true);
  std::string account;
  finance::Cls_FinanceMoviment fm;
  const std::string line = fm.Pegar_Centro_Custo_Padrao_Combo(branch_code(), account);
  if (!line.empty()) {
    cboAccount.AddItem(line);
    cboAccount.SetListIndex(cboAccount.NewIndex());
  }
  dtpData_Carteira.SetValue(vb::Date());
  dtpData_Carteira.SetValue(std::nullopt);
  cboArrecadacao_Modelo.Clear();
  for (const char* item : {"", "0 - Documento Estadual de Arrecadação", "1 - GNRE"})
    cboArrecadacao_Modelo.AddItem(item);
  cboArrecadacao_Modelo.SetListIndex(0);
  cboArrecadacao_UF.Clear();
  cboArrecadacao_UF.AddItem("");
  for (const char* uf : kStates) cboArrecadacao_UF.AddItem(uf);
  cboArrecadacao_UF.SetListIndex(0);
  core::set_main_watermark(rptMofi);
}

void frmAccount_ToPay::VoqNew(bool clear) {
  Load();
  start_new_title();
  if (clear) {
    perCedente.SetCode("");
    perCedente.SetDescription("");
    txtDocu_Numb.SetText("");
    perBanco.SetCode("");
    perBanco.SetDescription("");
    txtValu.SetText("");
    txtMemo.SetText("");
    dtpPrin_Date.SetValue(vb::Date());
    dtpDue__Date.SetValue(vb::Date());
    if (cboPosition.ListCount() > 0) cboPosition.SetListIndex(0);
    if (cboPayment.ListCount() > 0) cboPayment.SetListIndex(0);
    panSequ.SetCaption("0001");
    // A new title is tied to no invoice, whatever the one before was.
    InvoiceKey.clear();
    for (ui::Panel* p : {&panNFNumero, &panNFSerie, &panNFTotal}) p->SetCaption("");
    LoadInvoicePanel();
  }
  lblVenctoOriginal_Label.SetVisible(false);
  panVenctoOriginal.SetVisible(false);
  panValu_Quitado.SetCaption("");
}

void frmAccount_ToPay::perCedente_Search(std::string& key, bool& found, int mode) {
  party_lookup(key, found, mode, [](std::string& chosen) {
    Cls_Search_Distributor search;
    if (!search.ShowSearch()) return false;
    chosen = search.DistributorKey();
    return true;
  });
}

void frmAccount_ToPay::set_own_updatable(bool updatable) {
  cmdAccount_Browse.SetEnabled(updatable);
}

void frmAccount_ToPay::cmdSair_Click() {
  if (!hide_on_save_) return TitleForm::cmdSair_Click();
  if (!unsaved_.may_close()) return;
  // A title saved here and then replaced by "Salvar + Novo" is still the one the caller gets.
  if (vb::Trim(current_key_).empty()) current_key_ = saved_key_;
  Hide();
}

void frmAccount_ToPay::after_saved() {
  saved_key_ = current_key_;
  if (hide_on_save_)
    Hide();
  else
    TitleForm::after_saved();
}

void frmAccount_ToPay::cmdSalvar_DropDown() {
  // The menu is kept out of the menu bar and offered only as the button's drop-down.
  mnuPopup.SetVisible(true);
  PopupMenu(mnuPopup);
  mnuPopup.SetVisible(false);
}

void frmAccount_ToPay::mnuSalvarNovo_Click() { save_and_continue(false); }

void frmAccount_ToPay::mnuSalvarCopiar_Click() { save_and_continue(true); }

void frmAccount_ToPay::save_and_continue(bool copy) {
  const bool hide = hide_on_save_;
  hide_on_save_ = false;
  updatable_ = false;
  cmdSalvar_Click();
  if (updatable_) {
    if (copy) {
      cmdCopiar_Click();
    } else {
      VoqNew(true);
      Voq_Proc::SafeSetFocus(&perCedente);
      cmdCopiar.SetEnabled(false);
    }
    unsaved_.mark_saved();
  }
  hide_on_save_ = hide;
}

void frmAccount_ToPay::cmdAccount_Browse_Click() {
  mod_Shared::EditAccountAllocation(cboAccount, typed_value());
}

void frmAccount_ToPay::cmdProjeto_Buscar_Click() {
  Forms().unload<frmSearch_Projeto>();
  frmSearch_Projeto& search = Forms().get<frmSearch_Projeto>();
  search.ShowModal();
  const bool chosen = search.Success;
  const std::string key = vb::Trim(search.Proj_Pkey);
  Forms().unload<frmSearch_Projeto>();
  if (chosen) {
    panProjeto.SetCaption(" " + key + " | " + finance::titles::project_name(key));
    panProjeto.SetTag(key);
  } else {
    cmdProjeto_Limpar_Click();
  }
}

void frmAccount_ToPay::cmdProjeto_Limpar_Click() {
  panProjeto.SetCaption("");
  panProjeto.SetTag("");
}

void frmAccount_ToPay::VoqLoad_Doc_Arrecadacao(const std::string& key) {
  VoqLoad(key);
  tabTopa.SetTabVisible(kArrecadacao, true);
  tabTopa.SetTab(kArrecadacao);
  for (int tab : {kMovimentos, kOutros, kPrincipal, kSispag}) tabTopa.SetTabVisible(tab, false);
  cmdCopiar.SetVisible(false);
}
