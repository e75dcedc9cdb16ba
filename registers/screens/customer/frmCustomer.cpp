/*
 * Builds the customer card and connects its controls to the methods that act on them. The
 * constructor numbers the button arrays, sets tooltips, text limits, masks, colours and first
 * visibility, then lays the form out and binds the handlers last. The goal accessors turn a goal
 * number into its control, so that other code can loop over goals instead of naming the members.
 * The handlers bound here mostly just forward to a method of the same name; the code-numbering and
 * person-kind options first look at quiet_options_, which select_quietly raises while code, not
 * the user, changes the selection.
 */
#include "registers/screens/customer/frmCustomer.h"

#include "platform/ui/placement.h"

namespace registers {

frmCustomer::frmCustomer() : ui::Form("frmCustomer") {
  SetCaption(kCaption);
  // Each button's index equals its place in the array, the same number that wire_events passes to
  // the click handler. The loop bounds here and there must follow the array sizes.
  for (int i = 0; i < 4; ++i) {
    cmdSearch_Codigo[i].SetIndex(i);
    cmdSearch_Descricao[i].SetIndex(i);
  }
  for (int i = 0; i < 3; ++i) {
    cmdSearch_City[i].SetIndex(i);
    cmdSearch_Country[i].SetIndex(i);
  }
  for (int i = 0; i < 6; ++i) {
    cmdConsultar_CEP[i].SetIndex(i);
    cmdConsultar_CEP[i].SetToolTipText("Pesquisar CEP");
  }
  cmdSearch_Code.SetToolTipText("Pesquisar Cliente");
  // The order must match the direction numbers of Navigate_Customer: 0 first, 1 last, 2 previous,
  // 3 next. So i = 2 gives "Anterior por código" on one button and "Anterior por nome" on the
  // other.
  static const char* kMoves[] = {"Primeiro", "Último", "Anterior", "Próximo"};
  for (int i = 0; i < 4; ++i) {
    // The std::string is needed because two C strings cannot be joined with +.
    cmdSearch_Codigo[i].SetToolTipText(std::string(kMoves[i]) + " por código");
    cmdSearch_Descricao[i].SetToolTipText(std::string(kMoves[i]) + " por nome");
  }
  cmdConsultar_CNPJ.SetToolTipText("Pesquisar CNPJ na Receita");

  txtCodigo.SetMaxLength(6);
  txtDescricao.SetMaxLength(100);
  txtFantasia.SetMaxLength(60);
  // The main, delivery and billing addresses share one limit per field, so text copied from one
  // address to another fits. Change the three together.
  for (ui::TextBox* t : {&txtEndereco, &txtEntrega_Endereco, &txtCobranca_Endereco})
    t->SetMaxLength(120);
  for (ui::TextBox* t : {&txtNumero, &txtEntrega_Numero, &txtCobranca_Numero}) t->SetMaxLength(10);
  for (ui::TextBox* t : {&txtComplemento, &txtEntrega_Complemento, &txtCobranca_Complemento})
    t->SetMaxLength(30);
  for (ui::TextBox* t : {&txtBairro, &txtEntrega_Bairro, &txtCobranca_Bairro}) t->SetMaxLength(60);
  for (ui::TextBox* t : {&txtCidade, &txtEntrega_Cidade, &txtCobranca_Cidade}) t->SetMaxLength(40);
  for (ui::TextBox* t : {&txtPais, &txtEntrega_Pais, &txtCobranca_Pais}) t->SetMaxLength(40);
  for (ui::TextBox* t : {&txtUF_EX, &txtEntrega_UF_EX, &txtCobranca_UF_EX}) t->SetMaxLength(30);
  txtPonto_Referencia.SetMaxLength(30);
  // txtDocu_01 is not in this list because it is a masked field, not a plain text box.
  for (ui::TextBox* t : {&txtDocu_02, &txtDocu_03, &txtDocu_04, &txtSuframa, &txtEntrega_Documento,
                         &txtTelefone_1, &txtTelefone_2, &txtFax, &txtCelular})
    t->SetMaxLength(20);
  txtEmail.SetMaxLength(240);
  txtSite.SetMaxLength(50);
  txtContaContabil.SetMaxLength(18);
  txtConjuge.SetMaxLength(120);
  txtProfissao.SetMaxLength(120);
  // Numbers typed as text: room for the widest value of their columns.
  for (ui::TextBox* t :
       {&txtPostal1, &txtPostal2, &txtCredito, &txtComissao_Base_Perc, &txtComissao_Vendedor1,
        &txtComissao_Vendedor2, &txtComissao_Vendedor3, &txtDesconto_Padrao})
    t->SetMaxLength(18);
  // Two characters are enough for a day of the month. This limits the length only, not the range:
  // 99 can still be typed.
  for (ui::TextBox* t : {&txtFaturamento_Inicio, &txtFaturamento_Fim}) t->SetMaxLength(2);
  // Goals count from 1, as goal_value expects; the loop reaches all twenty boxes, ten for each
  // seller.
  for (int goal = 1; goal <= 10; ++goal) {
    goal_value(goal, 1).SetMaxLength(18);
    goal_value(goal, 2).SetMaxLength(18);
  }
  for (ui::TextBox* t : {&txtMemo, &txtMemo_Producao}) t->SetMultiLine(true);
  // The postal codes' mask, given again at start-up; it also sizes the fields.
  for (ui::MaskedEdit* m : {&txtCEP, &txtEntrega_CEP, &txtCobranca_CEP}) m->SetMask("#####-###");
  for (ui::TextBox* t : {&txtDescricao, &txtFantasia}) t->SetBackColor(ui::RGB(255, 255, 192));
  for (ui::DatePicker* d : {&dtpNascimento, &dtpClienteDesde}) d->SetCheckBox(true);
  perCarrier.SetCodeWidth(3);
  perCarrier.SetZeroFill(true);
  // The warning about an overlong billing address starts hidden, since no address has been entered
  // yet.
  lblCNAB_Max_Len.SetVisible(false);
  lblCNAB_Max_Len.SetForeColor(ui::RGB(192, 0, 0));
  cmdRetornar.SetVisible(false);
  fraCompatibilidade.SetVisible(false);

  // The layout comes before the handlers, and the handlers come last, so that no property set
  // during construction can run one of them on a half-built card.
  lay_out();
  wire_events();
}

// Looks the box up in a table of member addresses built on each call. Goal 10 with seller 2 reads
// second.at(9), which is txtMeta_10_Sell_2. A goal outside 1 to 10 makes at() throw
// std::out_of_range; any seller other than 2 yields the first seller's box. The reference points
// to a member, so it is valid only as long as the form.
ui::TextBox& frmCustomer::goal_value(int goal, int seller) {
  std::array<ui::TextBox*, 10> first = {&txtMeta_1_Sell_1, &txtMeta_2_Sell_1, &txtMeta_3_Sell_1,
                                        &txtMeta_4_Sell_1, &txtMeta_5_Sell_1, &txtMeta_6_Sell_1,
                                        &txtMeta_7_Sell_1, &txtMeta_8_Sell_1, &txtMeta_9_Sell_1,
                                        &txtMeta_10_Sell_1};
  std::array<ui::TextBox*, 10> second = {&txtMeta_1_Sell_2, &txtMeta_2_Sell_2, &txtMeta_3_Sell_2,
                                         &txtMeta_4_Sell_2, &txtMeta_5_Sell_2, &txtMeta_6_Sell_2,
                                         &txtMeta_7_Sell_2, &txtMeta_8_Sell_2, &txtMeta_9_Sell_2,
                                         &txtMeta_10_Sell_2};
  return seller == 2 ? *second.at(goal - 1) : *first.at(goal - 1);
}

// Same numbering as goal_value: goal 1 is entry 0, and a number outside 1 to 10 throws.
ui::Label& frmCustomer::goal_name_label(int goal) {
  std::array<ui::Label*, 10> labels = {
      &lblMeta_1_Nome, &lblMeta_2_Nome, &lblMeta_3_Nome, &lblMeta_4_Nome, &lblMeta_5_Nome,
      &lblMeta_6_Nome, &lblMeta_7_Nome, &lblMeta_8_Nome, &lblMeta_9_Nome, &lblMeta_10_Nome};
  return *labels.at(goal - 1);
}

// The total belongs to the goal as a whole, so no seller is needed; the range rule is that of
// goal_value.
ui::Label& frmCustomer::goal_total_label(int goal) {
  std::array<ui::Label*, 10> labels = {
      &lblMeta_1_Total, &lblMeta_2_Total, &lblMeta_3_Total, &lblMeta_4_Total, &lblMeta_5_Total,
      &lblMeta_6_Total, &lblMeta_7_Total, &lblMeta_8_Total, &lblMeta_9_Total, &lblMeta_10_Total};
  return *labels.at(goal - 1);
}

// Each handler captures this, so the form must stay at one address while its controls can raise
// events. Assigning a handler here replaces one set earlier on the same event.
void frmCustomer::wire_events() {
  // The quiet check sits in the handler, not in the method, so code may select an option silently
  // and still call optCodigo_Manual_Click itself when it wants the effects.
  optCodigo_Manual.Click = [this] {
    if (!quiet_options_) optCodigo_Manual_Click();
  };
  optCodigo_Sequencial.Click = [this] {
    if (!quiet_options_) optCodigo_Sequencial_Click();
  };
  cmdSearch_Code.Click = [this] { cmdSearch_Code_Click(); };
  for (int i = 0; i < 4; ++i) {
    // The index is captured by value because the loop variable is gone by the time a button is
    // clicked.
    cmdSearch_Codigo[i].Click = [this, i] { cmdSearch_Codigo_Click(i); };
    cmdSearch_Descricao[i].Click = [this, i] { cmdSearch_Descricao_Click(i); };
  }
  for (int i = 0; i < 3; ++i) {
    cmdSearch_City[i].Click = [this, i] { cmdSearch_City_Click(i); };
    cmdSearch_Country[i].Click = [this, i] { cmdSearch_Country_Click(i); };
  }
  for (int i = 0; i < 6; ++i) cmdConsultar_CEP[i].Click = [this, i] { cmdConsultar_CEP_Click(i); };
  cmdVeiculo_Adicionar.Click = [this] { cmdVeiculo_Adicionar_Click(); };
  cmdVeiculo_Detalhar.Click = [this] { cmdVeiculo_Detalhar_Click(); };
  cmdVeiculo_Remover.Click = [this] { cmdVeiculo_Remover_Click(); };

  // The combo boxes do not look at quiet_options_, so any Click they raise, whatever its cause,
  // runs the full method.
  cboTipoCliente.Click = [this] { cboTipoCliente_Click(); };
  cboSituacao.Click = [this] { cboSituacao_Click(); };
  cboUF.Click = [this] { cboUF_Click(); };
  cboEntrega_UF.Click = [this] { cboEntrega_UF_Click(); };
  cboCobranca_UF.Click = [this] { cboCobranca_UF_Click(); };
  cmdConsultar_CNPJ.Click = [this] { cmdConsultar_CNPJ_Click(); };
  cmdCopiar_Entrega.Click = [this] { cmdCopiar_Entrega_Click(); };
  cmdCopiar_Cobranca.Click = [this] { cmdCopiar_Cobranca_Click(); };
  cmdCopiar_Entrega_Contato.Click = [this] { cmdCopiar_Entrega_Contato_Click(); };
  cmdContrato_Adicionar.Click = [this] { cmdContrato_Adicionar_Click(); };
  cmdContrato_Detalhes.Click = [this] { cmdContrato_Detalhes_Click(); };
  cmdContrato_Remover.Click = [this] { cmdContrato_Remover_Click(); };

  cmdNovo.Click = [this] { cmdNovo_Click(); };
  cmdEditar.Click = [this] { cmdEditar_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdExcluir.Click = [this] { cmdExcluir_Click(); };
  cmdDesfazer.Click = [this] { cmdDesfazer_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
  cmdRetornar.Click = [this] { cmdRetornar_Click(); };
  cmdCRM.Click = [this] { cmdCRM_Click(); };
  cmdCRM_Perfil.Click = [this] { cmdCRM_Perfil_Click(); };
  cmdContatos.Click = [this] { cmdContatos_Click(); };
  cmdLimiteCredito.Click = [this] { cmdLimiteCredito_Click(); };
  cmdCadastro_Fornecedor.Click = [this] { cmdCadastro_Fornecedor_Click(); };
  cmdMaisEnderecos.Click = [this] { cmdMaisEnderecos_Click(); };
  cmdEmail.Click = [this] { cmdEmail_Click(); };

  // Guarded like the code options, so that setting the person kind from code need not run the
  // rules of a user's click.
  optPessoa_Fisica.Click = [this] {
    if (!quiet_options_) optPessoa_Fisica_Click();
  };
  optPessoa_Juridica.Click = [this] {
    if (!quiet_options_) optPessoa_Juridica_Click();
  };
  // key and found are references, through which the look-up hands back its answer. The mode is
  // reduced to a yes or no: kLookupCode searches by code, and every other mode arrives as false.
  perCarrier.Search = [this](std::string& key, bool& found, int mode) {
    perCarrier_Search(key, found, mode == ui::kLookupCode);
  };
  txtDescricao.LostFocus = [this] { txtDescricao_LostFocus(); };
  txtDocu_01.LostFocus = [this] { txtDocu_01_LostFocus(); };
  txtEmail.LostFocus = [this] { txtEmail_LostFocus(); };
  txtDescricao.Change = [this] { txtDescricao_Change(); };
  // Street, number and complement are watched separately because the CNAB warning concerns their
  // combined length.
  txtCobranca_Endereco.Change = [this] { txtCobranca_Endereco_Change(); };
  txtCobranca_Numero.Change = [this] { txtCobranca_Numero_Change(); };
  txtCobranca_Complemento.Change = [this] { txtCobranca_Complemento_Change(); };
  // The key is passed by reference, so the method can change it for the caller.
  txtCodigo.KeyDown = [this](int& key, int shift) { txtCodigo_KeyDown(key, shift); };
  txtCodigo.KeyPress = [this](int& key) { txtCodigo_KeyPress(key); };
  txtCidade.KeyDown = [this](int& key, int shift) { txtCidade_KeyDown(key, shift); };
  // Leaving a city field goes to one shared method, told apart by address: 0 main, 1 delivery, 2
  // billing. The key handlers of the same fields stay separate methods.
  txtCidade.LostFocus = [this] { city_left(0); };
  txtEntrega_Cidade.LostFocus = [this] { city_left(1); };
  txtCobranca_Cidade.LostFocus = [this] { city_left(2); };
  txtEntrega_Cidade.KeyDown = [this](int& key, int shift) {
    txtEntrega_Cidade_KeyDown(key, shift);
  };
  txtCobranca_Cidade.KeyDown = [this](int& key, int shift) {
    txtCobranca_Cidade_KeyDown(key, shift);
  };

  // Goal events are bound one by one, since each has its own method. Another goal would need lines
  // here, new entries in the tables of the three goal accessors and a higher loop bound in the
  // constructor.
  lblMeta_1_Nome.DblClick = [this] { lblMeta_1_Nome_DblClick(); };
  lblMeta_2_Nome.DblClick = [this] { lblMeta_2_Nome_DblClick(); };
  lblMeta_3_Nome.DblClick = [this] { lblMeta_3_Nome_DblClick(); };
  lblMeta_4_Nome.DblClick = [this] { lblMeta_4_Nome_DblClick(); };
  lblMeta_5_Nome.DblClick = [this] { lblMeta_5_Nome_DblClick(); };
  lblMeta_6_Nome.DblClick = [this] { lblMeta_6_Nome_DblClick(); };
  lblMeta_7_Nome.DblClick = [this] { lblMeta_7_Nome_DblClick(); };
  lblMeta_8_Nome.DblClick = [this] { lblMeta_8_Nome_DblClick(); };
  lblMeta_9_Nome.DblClick = [this] { lblMeta_9_Nome_DblClick(); };
  lblMeta_10_Nome.DblClick = [this] { lblMeta_10_Nome_DblClick(); };
  txtMeta_1_Sell_1.Change = [this] { txtMeta_1_Sell_1_Change(); };
  txtMeta_1_Sell_2.Change = [this] { txtMeta_1_Sell_2_Change(); };
  txtMeta_2_Sell_1.Change = [this] { txtMeta_2_Sell_1_Change(); };
  txtMeta_2_Sell_2.Change = [this] { txtMeta_2_Sell_2_Change(); };
  txtMeta_3_Sell_1.Change = [this] { txtMeta_3_Sell_1_Change(); };
  txtMeta_3_Sell_2.Change = [this] { txtMeta_3_Sell_2_Change(); };
  txtMeta_4_Sell_1.Change = [this] { txtMeta_4_Sell_1_Change(); };
  txtMeta_4_Sell_2.Change = [this] { txtMeta_4_Sell_2_Change(); };
  txtMeta_5_Sell_1.Change = [this] { txtMeta_5_Sell_1_Change(); };
  txtMeta_5_Sell_2.Change = [this] { txtMeta_5_Sell_2_Change(); };
  txtMeta_6_Sell_1.Change = [this] { txtMeta_6_Sell_1_Change(); };
  txtMeta_6_Sell_2.Change = [this] { txtMeta_6_Sell_2_Change(); };
  txtMeta_7_Sell_1.Change = [this] { txtMeta_7_Sell_1_Change(); };
  txtMeta_7_Sell_2.Change = [this] { txtMeta_7_Sell_2_Change(); };
  txtMeta_8_Sell_1.Change = [this] { txtMeta_8_Sell_1_Change(); };
  txtMeta_8_Sell_2.Change = [this] { txtMeta_8_Sell_2_Change(); };
  txtMeta_9_Sell_1.Change = [this] { txtMeta_9_Sell_1_Change(); };
  txtMeta_9_Sell_2.Change = [this] { txtMeta_9_Sell_2_Change(); };
  txtMeta_10_Sell_1.Change = [this] { txtMeta_10_Sell_1_Change(); };
  txtMeta_10_Sell_2.Change = [this] { txtMeta_10_Sell_2_Change(); };

  // The history options have no quiet check, so select_quietly does not hold back their handlers.
  optHistorico_NF_Venda.Click = [this] { optHistorico_NF_Venda_Click(); };
  optHistorico_PV.Click = [this] { optHistorico_PV_Click(); };
  optHistorico_Orc.Click = [this] { optHistorico_Orc_Click(); };
  optHistorico_Preco_Contrato.Click = [this] { optHistorico_Preco_Contrato_Click(); };
  optHistorico_Vales.Click = [this] { optHistorico_Vales_Click(); };
  optHistorico_Duplicatas.Click = [this] { optHistorico_Duplicatas_Click(); };
  optHistorico_Financeiro.Click = [this] { optHistorico_Financeiro_Click(); };
  cmdHistorico_Imprimir.SetEnabled(false);  // until a history shows rows
  cmdHistorico_Exportar.SetEnabled(false);
  cmdHistorico_Imprimir.Click = [this] { cmdHistorico_Imprimir_Click(); };
  cmdHistorico_Exportar.Click = [this] { cmdHistorico_Exportar_Click(); };
  cboTop.Click = [this] { cboTop_Click(); };
  chkMoty_Venda.Click = [this] { chkMoty_Venda_Event(); };
}

// Works only for the four options whose handlers test the flag, and only for a Click raised before
// SetValue returns. Calls must not nest: the flag is a plain bool, so an inner call would lower it
// while the outer one still needs it.
void frmCustomer::select_quietly(ui::OptionButton& option) {
  quiet_options_ = true;
  try {
    option.SetValue(true);
  } catch (...) {
    // The flag must also drop on failure before the exception goes on; if it stayed raised, the
    // user's later clicks on those options would be ignored.
    quiet_options_ = false;
    throw;
  }
  quiet_options_ = false;
}

}  // namespace registers
