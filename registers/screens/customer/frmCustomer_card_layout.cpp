// The customer card's layout: the header above the tabs and the seven tab pages.
#include "platform/ui/placement.h"
#include "registers/screens/customer/frmCustomer.h"

namespace registers {

// Builds the form from the outside in: the tab pages are attached, the header, the tab control and
// the footer are placed on the form, and each frame is then filled through a `Placement` of its
// own. Controls appear in the order of the calls, so moving a call moves the control. Nothing is
// loaded here; the values come later from the card's load.
void frmCustomer::lay_out() {
  // The captions and the panels below are matched by position, and the same position is the page
  // number used further down. An ampersand marks the access key, so "&Mais" answers to M.
  static const char* kPages[] = {"Dados Principais",
                                 "&Mais Informações",
                                 "Vendas e Faturamento",
                                 "Metas",
                                 "Outros",
                                 "Observações",
                                 "Resumo"};
  ui::Panel* pages[] = {&TabControlPage1, &TabControlPage2, &TabControlPage3, &TabControlPage4,
                        &TabControlPage5, &TabControlPage6, &TabControlPage7};
  // The count must equal the length of both arrays; a new page needs an entry in each and a higher
  // limit here.
  for (int i = 0; i < 7; ++i) {
    tabCustomer.SetTabCaption(i, kPages[i]);
    // The pages' own panels only mark each page; the page's rows hold its controls.
    pages[i]->SetContainer(&tabCustomer, i);
    pages[i]->SetVisible(false);
  }

  ui::Placement form(*this);
  // The four header frames share one row, closed by `done()`, and the button strips, the tabs and
  // the footer then follow below it. The search buttons are listed as 0, 2, 3, 1: the index
  // identifies the button and does not give its place.
  form.row()
      .field(fraCodificacao)
      .field(fraCliente)
      .field(fraClassificacao)
      .field(fraPessoa)
      .done()
      .buttons({chkCopiarDescricao, cmdEmail, cmdCRM, cmdCRM_Perfil, cmdContatos, cmdLimiteCredito})
      .buttons({cmdSearch_Codigo[0], cmdSearch_Codigo[2], cmdSearch_Codigo[3], cmdSearch_Codigo[1],
                cmdSearch_Descricao[0], cmdSearch_Descricao[2], cmdSearch_Descricao[3],
                cmdSearch_Descricao[1], cmdNovo, cmdEditar, cmdSalvar, cmdExcluir, cmdDesfazer,
                cmdSair, cmdRetornar})
      .wide(tabCustomer)
      .wide(fraRodape);
  // The three panels only display; `fill_from` writes the two dates and the user's name into their
  // captions.
  ui::Placement(fraRodape)
      .row()
      .field(lblData_Criacao, panData_Criacao)
      .field(lblData_Atualizacao, panData_Atualizacao)
      .field(lblUsuario_Atualizacao, panUsuario_Atualizacao);
  // This choice decides the save: unless the manual option is set, `Save_Customer` asks for an
  // automatic code.
  ui::Placement(fraCodificacao).field(optCodigo_Manual).field(optCodigo_Sequencial);
  ui::Placement(fraPessoa).field(optPessoa_Fisica).field(optPessoa_Juridica);
  ui::Placement client(fraCliente);
  // `cboGrupo_Empresarial` is refilled on each load, and its blank first entry is saved as NULL.
  client.row()
      .field(lblCodigo, txtCodigo)
      .field(cmdSearch_Code)
      .field("Grupo Empresarial:", cboGrupo_Empresarial)
      .done()
      .field(lblRazao, txtDescricao)
      .field(lblFantasia, txtFantasia);
  ui::Placement(fraClassificacao)
      .field("Situação:", cboSituacao)
      .field("Tipo de Cliente:", cboTipoCliente)
      .field("Canal:", cboCanal);
  // The situation and type lists stand in the classification group.
  fraSituacao.SetVisible(false);
  fraTipoCliente.SetVisible(false);
  ui::Placement(fraCompatibilidade).field(txtCode);

  // Tab 1: the commercial address and the documents (with the customer's fiscal flags) above the
  // commercial data and the communication.
  ui::Placement main_page(tabCustomer, 0);
  // Page numbers start at 0, so the first tab is page 0. Its four frames stand two by two, and
  // their contents are placed separately below.
  main_page.row()
      .field(fraEndereco)
      .field(fraDocumentos)
      .done()
      .row()
      .field(fraComercial)
      .field(fraComunicacao);
  ui::Placement address(fraEndereco);
  // The indexed buttons are shared out among the three addresses: 0 for this one, 1 for delivery
  // and 2 for billing. Each address n has one city and one country button, at n, and two CEP
  // buttons, at 2n and 2n+1, so delivery uses 2 and 3. A handler that receives the index depends
  // on this sharing.
  address.field("Endereço:", txtEndereco)
      .row()
      .field("Nº:", txtNumero)
      .field("Complemento:", txtComplemento)
      .done()
      .field("Bairro:", txtBairro)
      .row()
      .field("CEP:", txtCEP)
      .field("Ponto de Referência:", txtPonto_Referencia)
      .done()
      .field("Cidade:", txtCidade)
      .field("País:", txtPais)
      .row()
      .field("UF:", cboUF)
      .field("UF Exterior:", txtUF_EX)
      .done()
      .buttons({cmdSearch_City[0], cmdSearch_Country[0], cmdConsultar_CEP[0], cmdConsultar_CEP[1]});
  ui::Placement documents(fraDocumentos);
  // A field takes either a label control of the form or a fixed text. Where a label control is
  // used, its caption can still change while the form is open.
  documents.row()
      .field(lblDocu_01, txtDocu_01)
      .field(cmdConsultar_CNPJ)
      .done()
      .field(lblDocu_02, txtDocu_02)
      .field("Inscrição do Produtor:", txtDocu_03)
      .field("Inscrição Municipal:", txtDocu_04)
      .field("SUFRAMA:", txtSuframa)
      .field(lblNascimento, dtpNascimento)
      .buttons({chkConsumidorFinal, chkISSQN_Fonte})
      .buttons({chkSimples, chkMEI});
  ui::Placement communication(fraComunicacao);
  // The two postal boxes show nothing for a stored zero, so an empty box here is normal for a
  // customer without one.
  communication.row()
      .field("Telefone 1:", txtTelefone_1)
      .field("Telefone 2:", txtTelefone_2)
      .done()
      .row()
      .field("FAX:", txtFax)
      .field("Celular:", txtCelular)
      .done()
      .row()
      .field("Cx Postal 1:", txtPostal1)
      .field("Cx Postal 2:", txtPostal2)
      .done()
      .field("E-Mail:", txtEmail)
      .field("Site:", txtSite);
  ui::Placement commercial(fraComercial);
  // In the first three rows only the two ABC lists are stored by their text. The others are stored
  // by key, with their first entry standing for no value.
  commercial.row()
      .field("Vendedor Padrão 1:", cboVendedor1)
      .field("Vendedor Padrão 2:", cboVendedor2)
      .done()
      .row()
      .field("Pertence à Região:", cboRegiao)
      .field("Ramo de Atividade:", cboRamo)
      .done()
      .row()
      .field("Cond. Pagto. Padrão:", cboCondPagto)
      .field("Tipo de Movimento:", cboTipoMovimento)
      .done()
      .row()
      .field("Classificação ABC:", cboABC)
      .field("Potencial ABC:", cboPotencial_ABC)
      .done()
      .field("Transportadora:", perCarrier);

  // Tab 2: the delivery and billing addresses, the commissions and the other data.
  ui::Placement more(tabCustomer, 1);
  // Same two-by-two arrangement as the first page, here on page 1.
  more.row()
      .field(fraEntrega)
      .field(fraCobranca)
      .done()
      .row()
      .field(fraOutros)
      .field(fraComissionamento);
  ui::Placement delivery(fraEntrega);
  // The delivery document's label and box are passed in a button strip, which keeps them together
  // on one line.
  delivery.field("Endereço:", txtEntrega_Endereco)
      .row()
      .field("Nº:", txtEntrega_Numero)
      .field("Complemento:", txtEntrega_Complemento)
      .done()
      .field("Bairro:", txtEntrega_Bairro)
      .row()
      .field("CEP:", txtEntrega_CEP)
      .field("UF:", cboEntrega_UF)
      .done()
      .field("Cidade:", txtEntrega_Cidade)
      .field("País:", txtEntrega_Pais)
      .field("UF Exterior:", txtEntrega_UF_EX)
      .buttons({lblLabel_CNPJ_Entrega, txtEntrega_Documento})
      .buttons({cmdSearch_City[1], cmdSearch_Country[1], cmdConsultar_CEP[2], cmdConsultar_CEP[3]})
      .buttons({cmdCopiar_Entrega, cmdCopiar_Entrega_Contato, cmdMaisEnderecos});
  ui::Placement billing(fraCobranca);
  // Repeats the delivery order so that the two frames read alike side by side; the note on the
  // length limit takes the full width under the address.
  billing.field("Endereço:", txtCobranca_Endereco)
      .row()
      .field("Nº:", txtCobranca_Numero)
      .field("Complemento:", txtCobranca_Complemento)
      .done()
      .field("Bairro:", txtCobranca_Bairro)
      .row()
      .field("CEP:", txtCobranca_CEP)
      .field("UF:", cboCobranca_UF)
      .done()
      .field("Cidade:", txtCobranca_Cidade)
      .field("País:", txtCobranca_Pais)
      .field("UF Exterior:", txtCobranca_UF_EX)
      .wide(lblCNAB_Max_Len)
      .buttons({cmdSearch_City[2], cmdSearch_Country[2], cmdConsultar_CEP[4], cmdConsultar_CEP[5]})
      .buttons({cmdCopiar_Cobranca});
  ui::Placement commission(fraComissionamento);
  // The three shares belong to sellers 1 to 3, though only the first two have a list on the first
  // page.
  commission.row()
      .field("Base Comissão [%]:", txtComissao_Base_Perc)
      .field("Desconto Padrão [%]:", txtDesconto_Padrao)
      .done()
      .row()
      .field("Participação V1 [%]:", txtComissao_Vendedor1)
      .field("Participação V2 [%]:", txtComissao_Vendedor2)
      .done()
      .field("Participação V3 [%]:", txtComissao_Vendedor3);
  ui::Placement others(fraOutros);
  others.row()
      .field("Crédito:", txtCredito)
      .field("Conta Contábil (Export. p/ Contab.):", txtContaContabil)
      .done()
      .field("É Cliente Desde:", dtpClienteDesde)
      .buttons({cmdCadastro_Fornecedor});

  // Tab 3: sales and billing.
  ui::Placement sales(tabCustomer, 2);
  // Only the two e-mail frames share a row; the remaining blocks are stacked across the full
  // width.
  sales.row()
      .field(fraEmail_Cobranca)
      .field(fraNFE_Email)
      .done()
      .wide(chkCertificado_Qualidade)
      .wide(fraLista_Padrao)
      .wide(fraFaturamento_Dia)
      .wide(fraPeriodo);
  ui::Placement(fraEmail_Cobranca).field(txtEmail_Cobranca);
  ui::Placement(fraNFE_Email).field(txtNFE_Email);
  ui::Placement(fraLista_Padrao).wide(lblLista_Padrao).field(cboLista_Padrao);
  ui::Placement billing_day(fraFaturamento_Dia);
  // The free option comes first and the weekdays follow in the order of their stored values, 2 for
  // Monday up to 7 for Saturday. These options and those of the period fill separate columns, so
  // each set has a frame of its own.
  billing_day
      .buttons({optFaturamento_Livre, optFaturamento_Segunda, optFaturamento_Terca,
                optFaturamento_Quarta, optFaturamento_Quinta, optFaturamento_Sexta,
                optFaturamento_Sabado})
      .row()
      .field(lblFaturamento_Inicio, txtFaturamento_Inicio)
      .field(lblFaturamento_Fim, txtFaturamento_Fim)
      .field(lblFaturamento_Nota);
  // The first option has no code and is saved as NULL; the other four stand for M, Q, S and D. A
  // new `row()` may start without closing the one before.
  ui::Placement(fraPeriodo)
      .row()
      .field(optPeriodo_NaoPossui)
      .field(optPeriodo_Mensal)
      .row()
      .field(optPeriodo_Quinzenal)
      .field(optPeriodo_Semanal)
      .row()
      .field(optPeriodo_Diario);

  // Tab 4: the ten goals, one row each.
  ui::Placement goals_page(tabCustomer, 3);
  goals_page.wide(fraMetas).wide(lblMetas_Nota);
  ui::Placement goals(fraMetas);
  // Three headings for three fields in each goal row below: first seller, second seller and total.
  // Adding a column means changing both places.
  goals.row().field(lblMetas_Vendedor1).field(lblMetas_Vendedor2).field(lblMetas_Total);
  // The goals run from 1 to 10, as in the table that binds their values, because `goal_value` is
  // called with the same numbers there.
  for (int goal = 1; goal <= 10; ++goal) {
    goals.row()
        .field(goal_name_label(goal), goal_value(goal, 1))
        .field(goal_value(goal, 2))
        .field(goal_total_label(goal));
  }

  // Tab 5: production notes, contracts, personal data and vehicles.
  ui::Placement other(tabCustomer, 4);
  // Page 4 has two rows of two frames, with the defaults frame across the full width beneath them.
  other.row()
      .field(fraMemo_Producao)
      .field(fraPessoais)
      .done()
      .row()
      .field(fraContratos)
      .field(fraVeiculos)
      .done()
      .wide(fraPadroes);
  // Both lists treat their first entry as no default, and the save writes NULL for it.
  ui::Placement(fraPadroes)
      .row()
      .field("Tipo de OS Padrão:", cboOS_Tipo)
      .field("Frete Padrão:", cboFrete_Padrao);
  ui::Placement(fraMemo_Producao).wide(txtMemo_Producao);
  ui::Placement(fraPessoais).field("Cônjuge:", txtConjuge).field("Profissão:", txtProfissao);
  ui::Placement(fraContratos)
      .wide(rptContratos)
      .buttons({cmdContrato_Adicionar, cmdContrato_Remover, cmdContrato_Detalhes});
  ui::Placement(fraVeiculos)
      .wide(rptVeiculos)
      .buttons({cmdVeiculo_Adicionar, cmdVeiculo_Remover, cmdVeiculo_Detalhar});

  // Tab 6: the notes.
  ui::Placement(tabCustomer, 5).wide(txtMemo);

  // Tab 7: the histories.
  ui::Placement summary(tabCustomer, 6);
  // The filters and the seven kinds of history stand above the one report that they share, with
  // the print and export buttons under it. None of these controls is in the table of bound
  // columns, so what is chosen here is not saved with the customer.
  summary.row()
      .field(lblHistorico)
      .field(cboTop)
      .field(chkMoty_Venda)
      .done()
      .row()
      .field(optHistorico_NF_Venda)
      .field(optHistorico_PV)
      .field(optHistorico_Orc)
      .field(optHistorico_Preco_Contrato)
      .field(optHistorico_Vales)
      .field(optHistorico_Duplicatas)
      .field(optHistorico_Financeiro)
      .done()
      .wide(rptHistorico)
      .buttons({cmdHistorico_Imprimir, cmdHistorico_Exportar});
}

}  // namespace registers
