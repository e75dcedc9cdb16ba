// The service order form's shell: controls, tabs, lists of choices, the state of a new order,
// the small handlers and the opening routine of its callers.
#include "services/screens/orders/frmOrdemServico.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "services/orders/os_document_store.h"
#include "services/orders/os_sql.h"

namespace services {

namespace ds = document_store;
using os_sql::conn;

namespace {

// Filled into cboCust_UF in this order: the 27 Brazilian federative units, then "EX", the mark
// that Brazilian fiscal documents use for an address abroad. It is no state, so it stays last,
// outside the alphabetical run.
constexpr const char* kStates[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA",
                                   "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR", "RJ", "RN",
                                   "RO", "RR", "RS", "SC", "SE", "SP", "TO", "EX"};

// Replaces whatever the combo held, so an entry that is not in the table, such as a blank or "<NÃO
// DEFINIDO>", has to be added after this call; added before, it would be cleared away.
void fill(ui::ComboBox& combo, const ds::Entries& entries) {
  combo.Clear();
  for (const auto& [text, key] : entries) ui::add_keyed(combo, text, key);
}

}  // namespace

// Sets only what stays the same for each order: captions, formats, length limits and starting
// texts. Values, lists and the pages that depend on the installation follow in Form_Load().
frmOrdemServico::frmOrdemServico() : ui::Form("frmOrdemServico") {
  SetCaption("Ordem de Serviço");
  SetKeyPreview(true);
  const char* captions[] = {
      "&Dados Gerais",     "&Diagnóstico",  "&Produtos Utilizados",
      "&Faturamento",      "&Eventos",      "&Apontamentos e Custos de Execução",
      "Ordem de Retirada", "Notas Fiscais", "Observações e Fotos"};
  // The position in the array is the page number that the rest of the form uses: 3 is billing, 6
  // the withdrawal order, 7 the fiscal notes. Inserting a caption in the middle would shift the
  // pages that layout(), Form_Load() and open_service_order() address by number.
  for (int i = 0; i < 9; ++i) tabOS.SetTabCaption(i, captions[i]);
  TabControl1.SetTabCaption(0, "Mão de Obra");
  TabControl1.SetTabCaption(1, "Deslocamento e Custos Externos");
  TabControl1.SetTabCaption(2, "Contas a Pagar");
  txtCodigo.SetLocked(true);
  txtCodigo.SetMaxLength(20);
  dtpAbertura_Hora.SetFormat(ui::dtpTime);
  dtpEncerramento_Hora.SetFormat(ui::dtpTime);
  // The check box lets the picker hold no date at all. Form_Load() relies on this when it sets
  // std::nullopt, and dtpEncerramento_Data_Change() when it asks has_value().
  dtpEncerramento_Data.SetCheckBox(true);
  dtpPrevisao_Atendimento.SetCheckBox(true);
  for (ui::DatePicker* d :
       {&dtpDataRetirada0, &dtpData_Vivi_PO, &dtpData_Vivi_AP, &dtpData_Vivi_CO2, &dtpEmpresa_Saida,
        &dtpEmpresa_Chegada, &dtpCliente_Saida, &dtpCliente_Chegada})
    d->SetCheckBox(true);
  // Opening and closing keep date and hour in two pickers, but each of these four travel moments
  // lives in a single control, so its format has to show both parts.
  for (ui::DatePicker* d :
       {&dtpEmpresa_Saida, &dtpEmpresa_Chegada, &dtpCliente_Saida, &dtpCliente_Chegada}) {
    d->SetFormat(ui::dtpCustom);
    d->SetCustomFormat("dd/MM/yyyy HH:mm");
  }
  panColor_Status.SetCaption("      ");
  txtSintoma.SetMultiLine(true);
  txtSolucao.SetMultiLine(true);
  txtMemo.SetMultiLine(true);
  txtMemo_Nota_Fiscal.SetMultiLine(true);
  txtMemo_Retirada.SetMultiLine(true);
  for (ui::TextBox* t : {&txtCust_Razao_Social, &txtCust_Fantasia, &txtCust_Endereco,
                         &txtCust_Cidade, &txtEmail, &txtAssunto, &txtProd_Desc,
                         &txtPonto_Referencia, &txtCusto_Memo, &txtMemo_Custos, &txtMO_Memo})
    t->SetMaxLength(60);
  for (ui::TextBox* t :
       {&txtCust_Numero, &txtCust_Pais, &txtTelefone, &txtCelular, &txtPedidoCliente,
        &txtProduto_Serie, &txtProduto_Lote, &txtReferencia_Fornecedor, &txtSolicitante,
        &txtCust_Complemendo, &txtCust_Bairro})
    t->SetMaxLength(30);
  for (ui::TextBox* t : {&txtCusto_Deslocamento_Pedagios_Memo, &txtCusto_Deslocamento_Outros_Memo,
                         &txtCusto_Alimentacao_Memo, &txtCusto_Estadia_Memo, &txtCusto_Outros_Memo,
                         &txtExtin_Vivi_Memo_Po, &txtExtin_Vivi_Memo_Apem, &txtExtin_Vivi_Memo_Co2})
    t->SetMaxLength(40);
  // Nine characters hold a Brazilian postal code with its hyphen: five digits, the hyphen and
  // three digits.
  txtCust_CEP.SetMaxLength(9);
  // The starting text is a zero in the Brazilian notation, with a decimal comma; right alignment
  // keeps the decimals of stacked totals under each other.
  for (ui::Panel* p :
       {&panOS_Produtos, &panOS_Servicos, &panOS_Total, &panOS_Produtos_Prev, &panOS_Servicos_Prev,
        &panOS_Total_Prev, &panOS_Produtos_Geral, &panOS_Servicos_Geral, &panOS_Total_Geral,
        &panFat_Total_Produtos, &panFat_Total_Servicos, &panFat_Total_Geral, &panCusto_Subtotal,
        &panApontamento_Total_Horas, &panApontamento_Total_Valor, &panCusto_KM_Total,
        &panCusto_Deslocamento_Total}) {
    p->SetAlignment(ui::vbRightJustify);
    p->SetCaption("0,00");
  }
  panLote.SetCaption("");
  panMoty_Mov_estoque.SetCaption("");
  // With a width of 6 and zero fill, customer 42 is written 000042. customer_key() appends the
  // code as the field gives it, so changing the width also changes the keys it builds.
  perCustomer.SetCodeWidth(6);
  perCustomer.SetZeroFill(true);
  // The handlers are connected last, so none of the settings made above can reach a handler of a
  // form that is still half built.
  layout();
  set_up_grids();
  wire();
}

// Places the controls container by container: the header, then pages 0 to 8 of tabOS, numbered as
// their captions are in the constructor. A frame with controls of its own, such as fraFrete or
// fraRP, is filled by a separate placement first and then put on its page as one field. The order
// within a chain is the order on the screen.
void frmOrdemServico::layout() {
  ui::Placement header(*this);
  header.row()
      .field(fraLabel_Numero, txtCodigo)
      .field("Abertura:", dtpAbertura_Data)
      .field(dtpAbertura_Hora)
      .field("Encerramento:", dtpEncerramento_Data)
      .field(dtpEncerramento_Hora)
      .row()
      .field("Tipo de OS:", cboOS_Tipo)
      .field("Status da OS:", cboOS_Status)
      .field(panColor_Status)
      .field("Previsão:", dtpPrevisao_Atendimento)
      .done()
      .wide(tabOS)
      .row()
      .field("Filial:", cboFilial)
      .field("Emitido Por:", cboEmployee)
      .field("Responsável:", cboResponsavel)
      .row()
      .field("Cond Pagto.:", perInstallmenting)
      .field("Total Produtos:", panOS_Produtos_Geral)
      .field("Serviços:", panOS_Servicos_Geral)
      .field("TOTAL da OS:", panOS_Total_Geral)
      .done()
      .buttons({lblPedido_Vinculado, cmdImprimir, cmdRevision, cmdSalvar0, cmdSalvar1, cmdSair});

  ui::Placement(fraFrete)
      .row()
      .field(optFrete_Emitente)
      .field(optFrete_Destinatario)
      .field(optFrete_SemFrete);
  ui::Placement(tabOS, 0)
      .row()
      .field("Cliente:", perCustomer)
      .field(cmdNovo_Cliente)
      .field(cmdCopy)
      .field(cmdDetalhes)
      .row()
      .field(lblDocu_01, txtCust_Docu_01)
      .field("Razão Social:", txtCust_Razao_Social)
      .row()
      .field("Fantasia:", txtCust_Fantasia)
      .field("Endereço:", txtCust_Endereco)
      .row()
      .field("Número:", txtCust_Numero)
      .field("Complemento:", txtCust_Complemendo)
      .row()
      .field("Bairro:", txtCust_Bairro)
      .field("Cidade:", txtCust_Cidade)
      .row()
      .field("UF:", cboCust_UF)
      .field("CEP:", txtCust_CEP)
      .field("País:", txtCust_Pais)
      .row()
      .field(lblContato_na_OS, cboContato)
      .field("Solicitante:", txtSolicitante)
      .row()
      .field("Telefone:", txtTelefone)
      .field("Celular:", txtCelular)
      .row()
      .field("E-mail:", txtEmail)
      .field("Pedido do Cliente:", txtPedidoCliente)
      .row()
      .field("Ponto de Referência:", txtPonto_Referencia)
      .row()
      .field("Veículo do Cliente:", cboVeiculo_Terceiro)
      .field(cmdNovo_Veiculo)
      .field(cmdVeiculo_Mais)
      .row()
      .field(fraFrete)
      .done()
      .buttons({cmdNova_Foto});

  ui::Placement(fraProduto)
      .row()
      .field(optItem_Proprio)
      .field(optItem_Nao_Cadastrado)
      .field(chkGarantia)
      .field(cmdGarantia)
      .row()
      .field("Produto:", perProduto)
      .field("Descrição:", txtProd_Desc)
      .field(cmdConfigurar)
      .row()
      .field("Qtde:", txtQtde)
      .field("Nº de Série:", txtProduto_Serie)
      .row()
      .field(lblLabel_Lote, txtProduto_Lote)
      .field("Ref. Fornecedor:", txtReferencia_Fornecedor);
  ui::Placement(tabOS, 1)
      .wide(fraProduto)
      .row()
      .field("Assunto:", txtAssunto)
      .field("Criticidade:", cboCriticidade)
      .row()
      .field("Tipo de Defeito:", cboDefeito)
      .field("Causa do Defeito:", cboCausa_Defeito)
      .done()
      .field("Problema Relatado:", txtSintoma)
      .field("Solução:", txtSolucao)
      .buttons({PushButton3});

  ui::Placement(fraRP).row().field(optRP_Todos).field(optRP_Previsto).field(optRP_Realizado);
  ui::Placement(fraImpresso)
      .row()
      .field(optImpresso_Todos)
      .field(optImpresso_Sim)
      .field(optImpresso_Nao);
  ui::Placement(tabOS, 2)
      .row()
      .field("Produto:", perCusto_Produto)
      .field("Lote:", panLote)
      .field("Preço:", cboPreco)
      .row()
      .field("Qtde:", txtCusto_Qtde)
      .field("Unitário:", txtCusto_Unitario)
      .field("SubTotal:", panCusto_Subtotal)
      .row()
      .field("Estoque?", cboCusto_Estoque)
      .field("Impresso?", cboCusto_Print)
      .field("Garantia?", cboCusto_Garantia)
      .row()
      .field("Obs.:", txtCusto_Memo)
      .field(fraRP)
      .field(fraImpresso)
      .done()
      .buttons({cmdAplicar_Desconto_Produtos, cmdAplicar_Desconto_Servicos, cmdGrade_Extin,
                cmdExplodir, cmdCusto_Adicionar, cmdCusto_Alterar, cmdCusto_Remover})
      .wide(rptProdutos)
      .row()
      .field("Produtos Real:", panOS_Produtos)
      .field("Serviços Real:", panOS_Servicos)
      .field("Total Real:", panOS_Total)
      .row()
      .field("Produtos Prev:", panOS_Produtos_Prev)
      .field("Serviços Prev:", panOS_Servicos_Prev)
      .field("Total Prev:", panOS_Total_Prev)
      .row()
      .field("Desconto Geral:", txtOS_Desconto_Geral)
      .field("Tipo de Movimento:", cboMoty)
      .field(panMoty_Mov_estoque)
      .done()
      .field("Obs. Custos:", txtMemo_Custos);

  ui::Placement(tabOS, 3)
      .row()
      .field("Mov. Produtos:", cboMoty_Faturamento_Produto)
      .field("Série:", cboSerie_Faturamento_Produto)
      .row()
      .field("Mov. Serviços:", cboMoty_Faturamento_Servico)
      .field("Série:", cboSerie_Faturamento_Servico)
      .row()
      .field("Item:", perFat_Produto)
      .field("Qtde:", txtFat_Qtde)
      .field("Unitário:", txtFat_Unitario)
      .done()
      .buttons({cmdCopy_Produto0, cmdCopy_Produto1, cmdFat_Produto_Adicionar,
                cmdFat_Produto_Alterar, cmdFat_Produto_Remover})
      .wide(rptFat_Produtos)
      .buttons({cmdCopy_Servico0, cmdCopy_Servico1, cmdFat_Servico_Adicionar,
                cmdFat_Servico_Alterar, cmdFat_Servico_Remover})
      .wide(rptFat_Servicos)
      .row()
      .field("Desc. Produtos:", txtFat_Desconto_Produto)
      .field("Desc. Serviços:", txtFat_Desconto_Servico)
      .row()
      .field("Produtos:", panFat_Total_Produtos)
      .field("Serviços:", panFat_Total_Servicos)
      .field("Total Faturamento:", panFat_Total_Geral);

  tabCRM.SetTabCaption(0, "Eventos");
  tabCRM.SetTabCaption(1, "Calendário");
  // Page 4 contains nothing but a second tab control, whose pages 0 and 1 are numbered on their
  // own. TabControl1 on page 5 works the same way, so a tab number means something only together
  // with its control.
  ui::Placement(tabOS, 4).wide(tabCRM);
  ui::Placement(tabCRM, 0).wide(rptCRM).buttons({cmdCRM_Novo, cmdCRM_Detalhes, cmdCRM_Excluir});
  ui::Placement(tabCRM, 1).field("Dia:", dtpCalendar).wide(cldCalendar);

  ui::Placement(tabOS, 5).wide(TabControl1);
  ui::Placement(TabControl1, 0)
      .row()
      .field("Técnico:", perMO_Tecnico)
      .field("Data:", dtpMO_Data)
      .row()
      .field("Horas:", txtMO_Horas)
      .field("Unitário:", txtMO_Unitario)
      .done()
      .field("Obs.:", txtMO_Memo)
      .buttons({cmdMO_Adicionar, cmdMO_Alterar, cmdMO_Remover})
      .wide(rptMO)
      .row()
      .field("Horas Previstas:", txtHoras_Previstas)
      .field("Total Horas:", panApontamento_Total_Horas)
      .field("Total Valor:", panApontamento_Total_Valor);
  // In the four travel pickers the prefix names where the leg starts, not where the moment takes
  // place: dtpEmpresa_Chegada is the arrival at the customer, and dtpCliente_Chegada the arrival
  // back at the company. The labels on the screen tell it correctly.
  ui::Placement(TabControl1, 1)
      .row()
      .field("Veículo:", cboVeiculo1)
      .field("KM Saída:", txtKM_Saida)
      .field("KM Retorno:", txtKM_Retorno)
      .row()
      .field("Custo KM:", txtCusto_KM_Unit)
      .field("Total KM:", panCusto_KM_Total)
      .row()
      .field("Saída Empresa:", dtpEmpresa_Saida)
      .field("Chegada Cliente:", dtpEmpresa_Chegada)
      .row()
      .field("Saída Cliente:", dtpCliente_Saida)
      .field("Chegada Empresa:", dtpCliente_Chegada)
      .row()
      .field("Pedágios:", txtCusto_Deslocamento_Pedagios)
      .field("Obs.:", txtCusto_Deslocamento_Pedagios_Memo)
      .row()
      .field("Outros Desloc.:", txtCusto_Deslocamento_Outros)
      .field("Obs.:", txtCusto_Deslocamento_Outros_Memo)
      .row()
      .field("Alimentação:", txtCusto_Alimentacao)
      .field("Obs.:", txtCusto_Alimentacao_Memo)
      .row()
      .field("Estadia:", txtCusto_Estadia)
      .field("Obs.:", txtCusto_Estadia_Memo)
      .row()
      .field("Outros:", txtCusto_Outros)
      .field("Obs.:", txtCusto_Outros_Memo)
      .row()
      .field("Total Deslocamento:", panCusto_Deslocamento_Total);
  ui::Placement(TabControl1, 2).wide(rptTopa).buttons({cmdNovo_Titulo});

  ui::Placement(tabOS, 6)
      .row()
      .field("Data da Retirada:", dtpDataRetirada0)
      .field("Veículo:", cboVeiculo0)
      .row()
      .field("Lacre PO:", txtExtin_Vivi_Memo_Po)
      .field(dtpData_Vivi_PO)
      .row()
      .field("Lacre APEM:", txtExtin_Vivi_Memo_Apem)
      .field(dtpData_Vivi_AP)
      .row()
      .field("Lacre CO2:", txtExtin_Vivi_Memo_Co2)
      .field(dtpData_Vivi_CO2)
      .row()
      .field("Produto:", perRet_Produto)
      .field("A Retirar:", txtRet_Qtde)
      .done()
      .buttons({cmdRet_Produto_Adicionar, cmdRet_Produto_Remover})
      .wide(rptRet_Produto)
      .field("Observações:", txtMemo_Retirada);

  ui::Placement(tabOS, 7)
      .wide(rptNota_Fiscal)
      .buttons({cmdDetalhar_NF})
      .field("Texto para a Nota:", txtMemo_Nota_Fiscal);

  ui::Placement(tabOS, 8)
      .field("Observações:", txtMemo)
      .row()
      .field("Histórico Fiscal:", cboHistorico)
      .field(cmdHistorico_Aplicar)
      .row()
      .field("Entrega:", cboObs_Entrega)
      .field("Garantia:", cboObs_Garantia)
      .row()
      .field("Validade:", cboObs_Validade)
      .done()
      .wide(rptFotos)
      .buttons(
          {cmdFoto_Novo, cmdFoto_Novo_Varias, cmdFoto_Detalhar, cmdSalvar_Foto, cmdFoto_Excluir});
}

// Connects each control to its handler, once, from the constructor. Buttons that come in pairs
// share one method and differ by the argument: 0 or 1 for the numbered ones, false for products
// and true for services in the billing grids. A new control does nothing until it gets a line
// here.
void frmOrdemServico::wire() {
  cmdSalvar0.Click = [this] { cmdSalvar_Click(0); };
  cmdSalvar1.Click = [this] { cmdSalvar_Click(1); };
  cmdSair.Click = [this] { cmdSair_Click(); };
  cmdRevision.Click = [this] { cmdRevision_Click(); };
  cmdImprimir.Click = [this] { cmdImprimir_Click(); };
  cmdCusto_Adicionar.Click = [this] { cmdCusto_Adicionar_Click(); };
  cmdCusto_Alterar.Click = [this] { cmdCusto_Alterar_Click(); };
  cmdCusto_Remover.Click = [this] { cmdCusto_Remover_Click(); };
  cmdExplodir.Click = [this] { cmdExplodir_Click(); };
  cmdAplicar_Desconto_Produtos.Click = [this] { cmdAplicar_Desconto_Produtos_Click(); };
  cmdAplicar_Desconto_Servicos.Click = [this] { cmdAplicar_Desconto_Servicos_Click(); };
  cmdCopy_Produto0.Click = [this] { cmdCopy_Produto_Click(0); };
  cmdCopy_Produto1.Click = [this] { cmdCopy_Produto_Click(1); };
  cmdCopy_Servico0.Click = [this] { cmdCopy_Servico_Click(0); };
  cmdCopy_Servico1.Click = [this] { cmdCopy_Servico_Click(1); };
  cmdFat_Produto_Adicionar.Click = [this] { cmdFat_Adicionar_Click(false); };
  cmdFat_Servico_Adicionar.Click = [this] { cmdFat_Adicionar_Click(true); };
  cmdFat_Produto_Remover.Click = [this] { cmdFat_Remover_Click(false); };
  cmdFat_Servico_Remover.Click = [this] { cmdFat_Remover_Click(true); };
  cmdFat_Produto_Alterar.Click = [this] { cmdFat_Alterar_Click(false); };
  cmdFat_Servico_Alterar.Click = [this] { cmdFat_Alterar_Click(true); };
  // billing_tag_ belongs to the item chosen before; once the field changes it would describe the
  // wrong one, so it is emptied.
  perFat_Produto.Change = [this] { billing_tag_.clear(); };
  cmdMO_Adicionar.Click = [this] { cmdMO_Adicionar_Click(); };
  cmdMO_Remover.Click = [this] { cmdMO_Remover_Click(); };
  cmdMO_Alterar.Click = [this] { cmdMO_Alterar_Click(); };
  cmdRet_Produto_Adicionar.Click = [this] { cmdRet_Produto_Adicionar_Click(); };
  cmdRet_Produto_Remover.Click = [this] { cmdRet_Produto_Remover_Click(); };
  cmdCopy.Click = [this] { cmdCopy_Click(); };
  cmdConfigurar.Click = [this] { cmdConfigurar_Click(); };
  cmdGrade_Extin.Click = [this] { cmdGrade_Extin_Click(); };
  cmdNovo_Veiculo.Click = [this] { cmdNovo_Veiculo_Click(); };
  cmdVeiculo_Mais.Click = [this] { cmdVeiculo_Mais_Click(); };
  txtCodigo.LostFocus = [this] { txtCodigo_LostFocus(); };
  perProduto.Reset = [this] { perProduto_Reset(); };
  cmdHistorico_Aplicar.Click = [this] { cmdHistorico_Aplicar_Click(); };
  cmdGarantia.Click = [this] { cmdGarantia_Click(); };
  cmdFoto_Novo.Click = [this] { cmdFoto_Novo_Click(); };
  cmdDetalhar_NF.Click = [this] { cmdDetalhar_NF_Click(); };
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  cmdNovo_Cliente.Click = [this] { cmdNovo_Cliente_Click(); };
  cmdFoto_Excluir.Click = [this] { cmdFoto_Excluir_Click(); };
  cmdNova_Foto.Click = [this] { cmdNova_Foto_Click(); };
  cmdFoto_Novo_Varias.Click = [this] { cmdFoto_Novo_Varias_Click(); };
  cmdFoto_Detalhar.Click = [this] { cmdFoto_Detalhar_Click(); };
  cmdSalvar_Foto.Click = [this] { cmdSalvar_Foto_Click(); };
  cmdCRM_Excluir.Click = [this] { cmdCRM_Excluir_Click(); };
  cmdCRM_Novo.Click = [this] { cmdCRM_Novo_Click(); };
  cmdCRM_Detalhes.Click = [this] { cmdCRM_Detalhes_Click(); };
  rptCRM.RowDblClick = [this](ui::ReportRow&, ui::ReportRecordItem*) { cmdCRM_Detalhes_Click(); };
  tabCRM.TabClick = [this](int) { tabCRM_Click(); };
  cldCalendar.SetWorkDay(8, 18);
  dtpCalendar.Change = [this] { cldCalendar.ShowDay(dtpCalendar.Date()); };
  cldCalendar.DblClick = [this] { cldCalendar_DoubleClick(); };
  // The first test is a range, so it counts on the constants from calOpEditSubjectByF2 to
  // calOpEditSubjectByTab being consecutive. refuse is only ever set to true; for other operations
  // the value the control passed in stands.
  cldCalendar.IsEditOperationDisabled = [](int op, bool& refuse) {
    // Subjects are not typed in place, nor items created by typing: the event form does that.
    if ((op >= ui::calOpEditSubjectByF2 && op <= ui::calOpEditSubjectByTab) ||
        op == ui::calOpCreateByTyping)
      refuse = true;
  };
  cldCalendar.EventAdded = [this](ui::CalendarEvent& e) { cldCalendar_EventAdded(e); };
  cldCalendar.EventChanged = [this](ui::CalendarEvent& e) { cldCalendar_EventChanged(e); };
  cldCalendar.EventDeleted = [this](ui::CalendarEvent& e) { cldCalendar_EventDeleted(e); };
  cmdNovo_Titulo.Click = [this] { cmdNovo_Titulo_Click(); };
  cboFilial.Click = [this] { cboFilial_Click(); };
  cboOS_Tipo.Click = [this] { cboOS_Tipo_Click(); };
  cboOS_Status.Click = [this] { cboOS_Status_Click(); };
  cboMoty.Click = [this] { cboMoty_Click(); };
  cboPreco.Click = [this] { cboPreco_Click(); };
  cboVeiculo_Terceiro.Click = [this] { cboVeiculo_Terceiro_Click(); };
  // Each of the two vehicle combos passes its choice on to the other, so the withdrawal page and
  // the travel page show the same vehicle.
  cboVeiculo0.Click = [this] { cboVeiculo_Espelhar(0); };
  cboVeiculo1.Click = [this] { cboVeiculo_Espelhar(1); };
  chkGarantia.Click = [this] { chkGarantia_Aplicar(); };
  optItem_Proprio.Click = [this] { optItem_Click(); };
  optItem_Nao_Cadastrado.Click = [this] { optItem_Click(); };
  // One handler serves both groups of options, since the rows shown depend on the two choices
  // together.
  for (ui::OptionButton* o : {&optRP_Todos, &optRP_Previsto, &optRP_Realizado, &optImpresso_Todos,
                              &optImpresso_Sim, &optImpresso_Nao})
    o->Click = [this] { filter_Click(); };
  // The key and the flag are taken by reference, here and in the searches below, so that what the
  // handler writes into them gets back to the field that asked.
  perCustomer.Search = [this](std::string& k, bool& f, int m) { perCustomer_Search(k, f, m); };
  perCustomer.Reset = [this] { perCustomer_Reset(); };
  perProduto.Search = [this](std::string& k, bool& f, int m) { perProduto_Search(k, f, m); };
  perInstallmenting.Search = [this](std::string& k, bool& f, int m) {
    perInstallmenting_Search(k, f, m);
  };
  PushButton3.Click = [] {
    ui::MsgBox("Recurso em Desenvolvimento!", ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  };
  perCusto_Produto.Search = [this](std::string& k, bool& f, int m) {
    perCusto_Produto_Search(k, f, m);
  };
  perCusto_Produto.Reset = [this] { perCusto_Produto_Reset(); };
  perFat_Produto.Search = [this](std::string& k, bool& f, int m) {
    product_field_search(perFat_Produto, k, f, m);
  };
  perMO_Tecnico.Search = [this](std::string& k, bool& f, int m) { perMO_Tecnico_Search(k, f, m); };
  perRet_Produto.Search = [this](std::string& k, bool& f, int m) {
    perRet_Produto_Search(k, f, m);
  };
  txtCusto_Qtde.Change = [this] { txtCusto_Change(); };
  txtCusto_Unitario.Change = [this] { txtCusto_Change(); };
  txtOS_Desconto_Geral.Change = [this] { Totalizar_Custos(); };
  txtFat_Desconto_Produto.Change = [this] { Totalizar_Faturamento(); };
  txtFat_Desconto_Servico.Change = [this] { Totalizar_Faturamento(); };
  for (ui::NumericEdit* n :
       {&txtKM_Saida, &txtKM_Retorno, &txtCusto_KM_Unit, &txtCusto_Deslocamento_Pedagios,
        &txtCusto_Deslocamento_Outros, &txtCusto_Alimentacao, &txtCusto_Estadia, &txtCusto_Outros})
    n->Change = [this] { Totalizar_Deslocamento(); };
  dtpEncerramento_Data.Change = [this] { dtpEncerramento_Data_Change(); };
  // The loop variable is captured by value: it is gone once the loop ends, and a captured
  // reference would dangle when the user edits a cell. The pointer itself stays good, because the
  // grids are members and live as long as the form. grid_edited() learns from it which of the five
  // grids changed.
  for (ui::ReportControl* grid :
       {&rptProdutos, &rptFat_Produtos, &rptFat_Servicos, &rptMO, &rptRet_Produto})
    grid->ValueChanged = [this, grid](ui::ReportRow& row, ui::ReportColumn& column,
                                      ui::ReportRecordItem& item) {
      grid_edited(*grid, row, column, item);
    };
}

// Puts the form in the state of a new, empty order. VoqLoad() runs after it when an existing order
// is opened, so each default set here must be one that loading may overwrite. Lists are filled
// before a choice is made in them, and the totals are worked out at the end, from fields that
// already have their starting values.
void frmOrdemServico::Form_Load() {
  Voq_Proc::CenterForm(*this);
  db::Connection& c = conn();
  const std::string custom = vb::UCase(Session().CustomizationId);
  // For these two customizations the contact of the order is labelled as the driver. The id is put
  // in capitals first, so its case in the settings does not matter.
  if (custom == "SORVANEL" || custom == "PRAVIK") lblContato_na_OS.SetCaption("Motorista:");
  optItem_Proprio.SetValue(true);
  // The handler is called directly, so the product fields match the chosen option without relying
  // on SetValue() to raise the click.
  optItem_Click();
  lblPedido_Vinculado.SetCaption("");
  extras_ = OrderExtras{};
  const std::string database = Session().DatabaseUpper();
  tabOS.SetTab(0);
  cldCalendar.ShowDay(Marn_Generic::GetServerDate());
  // The withdrawal page is hidden whatever the installation; open_service_order() brings it back
  // for the withdrawal view. The next two lines depend on the database name: page 7 stays for
  // three databases only, and page 3 goes for one.
  HideTab(6);
  if (database != "BRASEVO" && database != "SOLDRAN" && database != "CALMIRO") HideTab(7);
  if (database == "QIX_SOVRENA") HideTab(3);
  dtpMO_Data.SetValue(vb::Now());
  dtpPrevisao_Atendimento.SetValue(std::nullopt);
  // The three combos share the same positions, 0 for "SIM" and 1 for "NÃO", and none of them gets
  // a choice here.
  for (ui::ComboBox* combo : {&cboCusto_Estoque, &cboCusto_Print, &cboCusto_Garantia}) {
    combo->Clear();
    combo->AddItem("SIM");
    combo->AddItem("NÃO");
  }
  const std::string employee = ds::user_employee(c, Session().UserKey);
  fill(cboEmployee, ds::employees(c));
  fill(cboResponsavel, ds::employees(c));
  cboEmployee.SetListIndex(ui::find_key(cboEmployee, employee));
  // The issuer is locked only when the user's own employee was found in the list. Otherwise the
  // combo would be left empty with no way to fill it.
  if (cboEmployee.ListIndex() >= 0 && Marn_Generic::GetSetting("ERP_OS_LOCK_EMITIDO") == "1")
    cboEmployee.SetEnabled(false);
  // After the code is set the lookup is raised by hand, so the technician field resolves it as it
  // would a code the user typed. A user without an employee leaves the field empty.
  if (!employee.empty()) {
    perMO_Tecnico.SetCode(employee);
    perMO_Tecnico.RaiseLookup(ui::kLookupCode);
  }
  // This runs before cboFilial is filled further down, so a cboOS_Tipo_Click() raised while the
  // lists are built can find no branch chosen yet.
  fill_lists();
  // The moment comes from the server and not from the workstation's clock. It is read once for
  // both pickers, so date and hour cannot fall on different sides of midnight.
  const vb::DateTime now = Marn_Generic::GetServerDate();
  dtpAbertura_Data.SetValue(now);
  dtpAbertura_Hora.SetValue(now);
  if (Marn_Generic::GetSetting("OS_LOCK_REGI_DATE") == "1") {
    dtpAbertura_Data.SetEnabled(false);
    dtpAbertura_Hora.SetEnabled(false);
  }
  dtpEncerramento_Data.SetValue(std::nullopt);
  // 30 December 1899 is day zero of Visual Basic dates, so this value is a bare midnight, 00:00,
  // with no real day behind it.
  dtpEncerramento_Hora.SetValue(vb::DateTime::from_parts(1899, 12, 30));
  // Called by hand so that the hour starts disabled, as there is no closing date yet.
  dtpEncerramento_Data_Change();
  mod_Shared::FillBranchCombo(cboFilial, false);
  cboFilial_Click();
  // Page 4 holds the events and their calendar; a new order opens without it.
  tabOS.SetTabVisible(4, false);
  dtpDataRetirada0.SetValue(std::nullopt);
  for (ui::DatePicker* d :
       {&dtpData_Vivi_PO, &dtpData_Vivi_AP, &dtpData_Vivi_CO2, &dtpEmpresa_Saida,
        &dtpEmpresa_Chegada, &dtpCliente_Saida, &dtpCliente_Chegada})
    d->SetValue(std::nullopt);
  // The colour merely marks the field as required by the setting; the choice itself is not checked
  // here. The same holds for the cause below.
  if (Marn_Generic::GetSetting("OS_TIPO_DEFEITO_OBRIGATORIO") == "1")
    cboDefeito.SetBackColor(0xC0FFFF);
  if (Marn_Generic::GetSetting("OS_CAUSA_DEFEITO_OBRIGATORIO") == "1")
    cboCausa_Defeito.SetBackColor(0xC0FFFF);
  new_order_sms_ = true;
  // An empty key_ goes with an order that has no record yet, so revision, printing, copying and
  // details have nothing to work on and are switched off together.
  key_.clear();
  cmdRevision.SetVisible(false);
  cmdImprimir.SetEnabled(false);
  cmdCopy.SetEnabled(false);
  cmdDetalhes.SetEnabled(false);
  optFrete_SemFrete.SetValue(true);
  optRP_Todos.SetValue(true);
  optImpresso_Todos.SetValue(true);
  chkGarantia_Aplicar();
  Totalizar_Custos();
  Totalizar_Faturamento();
  Totalizar_Deslocamento();
}

// Selects the type marked as default; if several are marked, the last one wins. A single type is
// chosen even without the mark. With three types and no default, nothing is selected, and the
// handler is then called directly so that whatever depends on the type is still brought in line
// with having none.
void frmOrdemServico::fill_order_types() {
  cboOS_Tipo.Clear();
  for (const ds::TypeEntry& t : ds::order_types(conn())) {
    const int at = ui::add_keyed(cboOS_Tipo, t.description, t.key);
    if (t.is_default) cboOS_Tipo.SetListIndex(at);
  }
  if (cboOS_Tipo.ListCount() == 1) cboOS_Tipo.SetListIndex(0);
  if (cboOS_Tipo.ListIndex() < 0) cboOS_Tipo_Click();
}

// The blank entry goes in at position 0 after fill(), which clears the combo, so the registered
// movements begin at 1. cboMoty starts on the blank, while the two billing combos are left without
// a selection.
void frmOrdemServico::fill_movement_lists() {
  db::Connection& c = conn();
  fill(cboMoty, ds::document_movement_types(c));
  cboMoty.AddItem("", 0);
  cboMoty.SetListIndex(0);
  for (ui::ComboBox* combo : {&cboMoty_Faturamento_Produto, &cboMoty_Faturamento_Servico}) {
    fill(*combo, ds::sale_movement_types(c));
    combo->AddItem("", 0);
  }
}

// Reads the registers again while an order is on the screen and puts the user's choices back, so
// that types or movements changed elsewhere appear without losing what was selected.
void frmOrdemServico::refill_register_lists() {
  // As while loading: a type chosen again asks nothing and leaves the problem text alone.
  const bool was_loading = loading_;
  loading_ = true;
  // The calls are nested because the statuses follow the type: the type list is rebuilt and its
  // choice restored first, then cboOS_Tipo_Click() renews what hangs on it, and only then is the
  // former status looked for. The other way round, the status would be sought in the list of
  // another type.
  ui::refill_keeping_choice(cboOS_Status, [this] {
    ui::refill_keeping_choice(cboOS_Tipo, [this] { fill_order_types(); });
    cboOS_Tipo_Click();
  });
  // fill_movement_lists() does not fill the two series combos; they are named here so that their
  // choice too is kept through the refill.
  ui::refill_keeping_choice({&cboMoty, &cboMoty_Faturamento_Produto, &cboMoty_Faturamento_Servico,
                             &cboSerie_Faturamento_Produto, &cboSerie_Faturamento_Servico},
                            [this] { fill_movement_lists(); });
  // The former value is put back instead of false, because the method may be called while an order
  // is still loading.
  loading_ = was_loading;
}

// Fills the combos that do not change with the order on the screen. Each one is cleared first, so
// a second call does not double the entries. Where a blank or undefined entry exists it is at
// position 0, and the registered ones start at 1.
void frmOrdemServico::fill_lists() {
  db::Connection& c = conn();
  fill_order_types();
  fill(cboDefeito, ds::defects(c));
  cboDefeito.AddItem("<NÃO DEFINIDO>", 0);
  cboDefeito.SetListIndex(0);
  fill(cboCausa_Defeito, ds::defect_causes(c));
  cboCausa_Defeito.AddItem("<NÃO DEFINIDO>", 0);
  cboCausa_Defeito.SetListIndex(0);
  // Both combos are filled from one reading, so the same vehicle has the same position in each.
  // cboVeiculo_Espelhar() copies the bare position and would pick another vehicle if the lists
  // differed.
  const ds::Entries vehicles = ds::company_vehicles(c);
  fill(cboVeiculo0, vehicles);
  fill(cboVeiculo1, vehicles);
  fill_movement_lists();
  fill(cboHistorico, ds::fiscal_histories(c));
  const std::pair<ui::ComboBox*, const char*> remarks[] = {{&cboObs_Validade, "oser_memo_validade"},
                                                           {&cboObs_Garantia, "oser_memo_garantia"},
                                                           {&cboObs_Entrega, "oser_memo_entrega"}};
  // The column name tells earlier_remarks() which remark to collect; the combo then offers the
  // texts already used in other orders.
  for (const auto& [combo, column] : remarks) {
    combo->Clear();
    for (const std::string& text : ds::earlier_remarks(c, column)) combo->AddItem(text);
  }
  // Price lists: each entry keeps its list number, so an inactive list leaves no gap in the
  // positions readers would otherwise count on.
  cboPreco.Clear();
  // The list number is padded to two digits in one setting and not in the other: list 3 reads
  // LISTA_PRECO_03_INATIVO and PRICE_3_NAME, list 10 reads LISTA_PRECO_10_INATIVO and
  // PRICE_10_NAME.
  for (int list = 1; list <= 10; ++list) {
    const std::string inactive =
        (list < 10 ? "LISTA_PRECO_0" : "LISTA_PRECO_") + std::to_string(list) + "_INATIVO";
    // List 1 is kept even when its setting says inactive, so the combo has at least one numbered
    // list and position 0 is list 1. With list 2 inactive, position 1 holds list 3, which is why
    // the key has to be read and not the position.
    if (list > 1 && Marn_Generic::GetSetting(inactive) == "1") continue;
    std::string name = Marn_Generic::GetSetting("PRICE_" + std::to_string(list) + "_NAME");
    if (vb::Trim(name).empty()) name = "NÃO NOMEADO-" + std::to_string(list);
    ui::add_keyed(cboPreco, name, std::to_string(list));
  }
  // This key is a word and not a number, so code that reads the key has to test for it before
  // converting.
  ui::add_keyed(cboPreco, "DE CONTRATO", "CONTRATO");
  cboPreco.SetListIndex(0);
  cboCriticidade.Clear();
  // The digit in front of each text equals its position in the combo, 0 to 3; a new level belongs
  // at the end to keep the two in step.
  for (const char* text : {"0 - <Indefinido>", "1 - Crítico", "2 - Urgente", "3 - Normal"})
    cboCriticidade.AddItem(text);
  cboCriticidade.SetListIndex(0);
  cboCust_UF.Clear();
  for (const char* uf : kStates) cboCust_UF.AddItem(uf);
  for (ui::ComboBox* combo : {&cboSerie_Faturamento_Produto, &cboSerie_Faturamento_Servico}) {
    // The series are those of the session's branch, not of the branch chosen in cboFilial, which
    // is filled only after this method.
    fill(*combo, ds::fiscal_series(c, Session().BranchCode));
    combo->AddItem("", 0);
  }
}

// Reached when the form is unloaded, not when cmdSair_Click() hides it, so a caller that forgets
// to unload would keep the number reserved. A blank number releases nothing.
void frmOrdemServico::Form_Unload(int& /*Cancel*/) {
  // The number a new order showed was reserved for the user by the installations that reserve.
  if (!vb::Trim(txtCodigo.Text()).empty())
    Marn_Generic::ReleaseCode("OS", vb::Trim(txtCodigo.Text()));
}

// Takes a page number, or -1 for all pages; a number outside the range matches no page and changes
// nothing.
void frmOrdemServico::HideTab(int tab) {
  for (int i = 0; i < tabOS.Tabs(); ++i)
    if (tab == -1 || tab == i) tabOS.SetTabVisible(i, false);
}

// Unlike HideTab(), it also moves to the page it shows. With -1 all pages become visible and the
// current one stays, since there is no single page to go to.
void frmOrdemServico::ShowTab(int tab) {
  for (int i = 0; i < tabOS.Tabs(); ++i)
    if (tab == -1 || tab == i) tabOS.SetTabVisible(i, true);
  if (tab >= 0 && tab < tabOS.Tabs()) tabOS.SetTab(tab);
}

// Hides the form without unloading it, which ends ShowModal() and leaves the fields and sucess_
// readable for the caller, who then unloads it. If the user chooses to stay, sucess_ is not
// touched.
void frmOrdemServico::cmdSair_Click() {
  if (!unsaved_.may_close()) return;
  sucess_ = false;
  Hide();
}

void frmOrdemServico::Form_Activate() {
  // What the caller prepared before showing the order is no input of the user's.
  if (!activated_) unsaved_.mark_saved();
  activated_ = true;
  register_lists_.activated();
}

// Asks about unsaved input only when the user closes a visible form by its control menu or close
// box. An Unload() made by the program passes without a question; cmdSair_Click() has asked
// already by then.
void frmOrdemServico::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (UnloadMode == ui::vbFormControlMenu && Visible() && !unsaved_.may_close()) Cancel = 1;
}

// An hour without a closing date has no meaning, so it can be edited only while the date is
// ticked.
void frmOrdemServico::dtpEncerramento_Data_Change() {
  dtpEncerramento_Hora.SetEnabled(dtpEncerramento_Data.Value().has_value());
}

// index names the combo that was changed, and the other one follows. The comparison ends the
// exchange: choosing position 2 in cboVeiculo0 sets cboVeiculo1 to 2, and if that raises its own
// click, the call with index 1 finds both at 2 and stops.
void frmOrdemServico::cboVeiculo_Espelhar(int index) {
  ui::ComboBox& from = index == 0 ? cboVeiculo0 : cboVeiculo1;
  ui::ComboBox& to = index == 0 ? cboVeiculo1 : cboVeiculo0;
  if (to.ListIndex() != from.ListIndex()) to.SetListIndex(from.ListIndex());
}

std::string frmOrdemServico::branch() const { return mod_Shared::BranchCodeOf(cboFilial); }

// The description is the sign that the code was resolved, so a number typed without finding a
// customer gives an empty key and not a key to nothing. Otherwise company "01" with code "000042"
// gives "01000042".
std::string frmOrdemServico::customer_key() const {
  if (perCustomer.Description().empty()) return {};
  return Session().CompanyCode + vb::Trim(perCustomer.Code());
}

// Only the Yes button gives true; any other way of leaving the dialog counts as a no, so callers
// should put the step that needs consent behind true.
bool frmOrdemServico::task_question(const std::string& instruction, const std::string& content) {
  return Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo, 5,
                                  Voq_Proc::kTaskIconInformation) == Voq_Proc::kTaskYes;
}

// Offers nothing but OK and returns nothing, so the caller has to stop the operation on its own
// after the warning.
void frmOrdemServico::task_warning(const std::string& instruction, const std::string& content) {
  Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", core::kAppTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
}

// Opens the order in a form of its own and returns when the user is done with it. An empty key
// leaves the new order that Form_Load() prepared; withdrawal_view reduces the form to the
// withdrawal page.
void open_service_order(const std::string& key, bool withdrawal_view) {
  frmOrdemServico form;
  {
    // The inner block exists for this object: its destructor restores the pointer before
    // ShowModal(), which would otherwise run with the busy pointer for as long as the form is
    // open.
    ui::BusyPointer busy;
    ui::DoEvents();
    form.Load();
    try {
      if (!key.empty()) form.VoqLoad(key);
    } catch (const std::exception& e) {
      // The failed load may have left the form loaded or not, hence the question. Unloading it
      // also gives back a reserved number through Form_Unload(), and the order is never shown half
      // filled.
      if (form.loaded()) form.Unload();
      ui::MsgBox("Não foi possível abrir a Ordem de Serviço: " + std::string(e.what()),
                 ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
      return;
    }
    if (withdrawal_view) {
      // All pages are hidden first, so ShowTab(6) leaves the withdrawal page as the only one and
      // selects it, undoing the hiding done in Form_Load(). The withdrawal data comes last, after
      // the order itself is in the form.
      form.HideTab(-1);
      form.ShowTab(6);
      form.Load_Retirada_Inicial();
    }
  }
  form.ShowModal();
  // Leaving by cmdSair_Click() only hides the form, so it is still loaded and is unloaded here;
  // closing it by its close box may have done so already.
  if (form.loaded()) form.Unload();
}

}  // namespace services
