// Where the entry form's controls go: the document and its parties on the first page, the
// item lines, installments, transport and remarks, other data, export, commission and the
// budget's CRM history each on its own page, the buttons below.
#include "platform/ui/placement.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {

// Sets the tab captions, then goes page by page: text limits and control properties first, then a
// ui::Placement that receives the page's rows, buttons and grids in the order of the calls. Moving
// a row() or field() call therefore moves the control on screen. No data is read here; the load
// methods fill these controls later.
void frmPedVenda::lay_out() {
  // The position in this array is the page number given to each ui::Placement below: "&Duplicatas"
  // is entry 2 and its controls go through Placement(tabPedido_Orcamento, 2). Inserting a page
  // means shifting those numbers and the loop's bound of 8 with it. The ampersand marks the letter
  // that serves as the caption's access key.
  static constexpr const char* kPages[] = {
      "&Dados do Pedido", "&Itens do Pedido", "&Duplicatas", "Transporte e Observações",
      "Outros",           "Exportação",       "Comissão",    "CRM"};
  for (int i = 0; i < 8; ++i) tabPedido_Orcamento.SetTabCaption(i, kPages[i]);

  txtCodigo.SetMaxLength(10);
  panCodigo.SetVisible(false);  // the number as saved, for the texts of the save's requests
  txtValidade.SetMaxLength(40);
  txtOrcamento_Referente.SetMaxLength(30);
  txtOrcamento_Origem.SetMaxLength(10);
  // The origin budget is shown, not typed: load_header fills it from the order's stored budget id,
  // so the lock keeps the user from breaking that reference by hand.
  txtOrcamento_Origem.SetLocked(true);
  txtContatos.SetMaxLength(40);
  // These fields show a short code, the stored key without its company or branch prefix as code_of
  // cuts it in the load, so one narrow width fits them all. The product has a longer code and gets
  // 14 below.
  for (ui::CodeDescription* f : {&perCustomer, &perSeller_1, &perSeller_2, &perSeller_3,
                                 &perSeller_4, &perInstallmenting, &perFluxoCaixa, &perCarrier})
    f->SetCodeWidth(6);
  perProduto.SetCodeWidth(14);

  // The form itself holds just the tab control and the document's buttons; everything else is
  // placed on one of the pages.
  ui::Placement form(*this);
  form.wide(tabPedido_Orcamento)
      .buttons({cmdDuplicar, cmdRevision, cmdCRM, cmdSave_Manter, cmdSave, cmdCancelar});

  ui::Placement data(tabPedido_Orcamento, 0);
  data.row().field("Número:", txtCodigo).field("Emissão:", dtpEmissao).field("Filial:", cboFilial);
  data.row().field("Série:", cboSerie).field("Tipo de Movimento:", cboTipoMovimento);
  data.row().field("Cliente:", perCustomer);
  // cmdCliente is a control array, and its elements 0 to 2 are placed one by one. The one-argument
  // field() is for controls placed without a caption of their own beside them.
  data.row().field(cmdCliente[0]).field(cmdCliente[1]).field(cmdCliente[2]).field(cmdCust_Novo);
  data.field("Observação do Cliente:", panMemo);
  data.field(lblDIFAL);
  data.row().field(panObservacoes).field(lblFator_Incremento);
  data.row().field("Vendedor 1:", perSeller_1).field("Vendedor 2:", perSeller_2);
  data.row().field("Vendedor 3:", perSeller_3).field("Vendedor 4:", perSeller_4);
  // The second caption is a label control of the form rather than a literal, so other code can
  // change or hide it together with its text box. The same form is used for the foreign price,
  // freight and expenses.
  data.row()
      .field("Referência do Cliente:", txtOrcamento_Referente)
      .field(lblOrcamento_Origem, txtOrcamento_Origem);
  data.row().field("Validade:", txtValidade).field("Contatos:", txtContatos).field(cmdAdd_Contact);
  // A budget may be priced in a foreign currency too: the switch is on the first page, not on
  // the order's export page.
  data.row().field(chkExportacao).field("Moeda:", cboMonetary).field("Cotação:", txtCotacao_Moeda);

  // The limit counts characters, separators included: 1.234.567,89 fills the 12 exactly. The
  // quantities, rates and amounts of the line share it, so a longer number format would need a
  // larger limit here.
  for (ui::TextBox* t :
       {&txtQty, &txtDiscount, &txtProd_SellPrice, &txtTotal, &txtDeli_Days, &txtICMS,
        &txtBaseICMS_Perc, &txtIPI, &txtISS, &txtPIS, &txtCOFINS, &txtST_Base, &txtST_Valor,
        &txtST_MVA, &txtSaldo_Reservado, &txtSaldo_Atual})
    t->SetMaxLength(12);
  for (ui::TextBox* t : {&txtSit_Trib_A, &txtSit_Trib, &txtCST_IPI, &txtCST_PIS, &txtCST_Cofins})
    t->SetMaxLength(3);
  ui::Placement items(tabPedido_Orcamento, 1);
  items.row()
      .field("Produto:", perProduto)
      .field("Lista de Preço:", cboPreco)
      .field("Almoxarifado:", cboAlmoxarifado);
  // panProd_Price is a panel, so the list price is displayed and cannot be typed over. Its caption
  // is also read back as a number by Get_KRT_List_Price when a formation is refused, so it must
  // keep holding a plain price.
  items.row()
      .field("Qtde:", txtQty)
      .field("Preço Lista:", panProd_Price)
      .field("%Desc.:", txtDiscount)
      .field("Unitário:", txtProd_SellPrice)
      .field(cmdFormar_Preco);
  items.row()
      .field("Total:", txtTotal)
      .field("c/Impostos:", panSubTotal_Item)
      .field("Entrega (Dias):", txtDeli_Days)
      .field("Data Entrega:", dtpDeli_Date);
  items.row()
      .field("%ICMS:", txtICMS)
      .field("%Base ICMS:", txtBaseICMS_Perc)
      .field("%IPI:", txtIPI)
      .field("%ISS:", txtISS);
  items.row()
      .field("%PIS:", txtPIS)
      .field("%COFINS:", txtCOFINS)
      .field("Origem:", txtSit_Trib_A)
      .field("Sit. Trib.:", txtSit_Trib);
  items.row()
      .field("CST IPI:", txtCST_IPI)
      .field("CST PIS:", txtCST_PIS)
      .field("CST COFINS:", txtCST_Cofins)
      .field("%MVA:", txtST_MVA);
  items.row()
      .field("Base ICMS-ST:", txtST_Base)
      .field("Valor ICMS-ST:", txtST_Valor)
      .field("Reservado:", txtSaldo_Reservado)
      .field("Estoque:", txtSaldo_Atual);
  items.row()
      .field("UN:", panProd_Unit)
      .field("Valor IPI:", panIPI_Valor)
      .field("Valor ST:", panST_Valor)
      .field(cmdICMS_ST);
  for (ui::TextBox* t : {&txtPedidoCliente, &txtNumeroItem_PC}) t->SetMaxLength(15);
  txtObservacoes.SetMaxLength(60);
  // The price in the foreign currency has its own formation button, apart from cmdFormar_Preco
  // beside the unit price above.
  items.row()
      .field("Ped. Cliente:", txtPedidoCliente)
      .field("Item PC:", txtNumeroItem_PC)
      .field(lblPreco_Moeda, txtProd_Sell_Price_Extrangeiro)
      .field(cmdFormar_Preco_Ex);
  items.field("Observações:", txtObservacoes);
  // The three panels are the output of cboConsulta_Item: each choice first resets them to "N/A",
  // and they take the last date, document number and price when one is found for the customer and
  // product.
  items.row()
      .field(cboConsulta_Item)
      .field("Emissão:", panHist_Emissao)
      .field("Documento:", panHist_Documento)
      .field("Preço:", panHist_Preco);
  // Two calls keep the buttons in two groups, both placed ahead of the grid of lines.
  items.buttons(
      {cmdCustom, cmdProd_Detail, cmdProd_Fotos, cmdReferenciar, cmdFechar_OS_Novo, cmdEmbalagens});
  items.buttons({cmdAdicionar, cmdAlterar, cmdUP, cmdDown, cmdExplodir, cmdRemover});
  // The lines can be edited in the grid itself as well as through the entry fields above it.
  rptItens.SetAllowEdit(true);
  items.wide(rptItens);
  items.row()
      .field("Produtos:", panTotal_Produtos)
      .field("Serviços:", panTotal_Servicos)
      .field("IPI:", panTotal_IPI)
      .field("ICMS-ST:", panTotal_ICMS_ST);
  items.row()
      .field("Base ICMS:", panTotal_Base_ICMS)
      .field("ICMS:", panTotal_ICMS)
      .field("Base ICMS-ST:", panTotal_Base_ICMS_ST)
      .field("Total:", panTotal_Pedido);
  items.row()
      .field("Itens:", panQtde)
      .field("Desc. Médio %:", panDesconto_Medio)
      .field("Produtos c/IPI+ST:", panTotal_Produtos_Itens_IPI);

  for (ui::TextBox* t : {&txtDuplicatas_Parcelas, &txtDuplicatas_Dias}) t->SetMaxLength(6);
  // Two characters more than the line amounts: 999.999.999,99 is 14 characters long.
  txtDuplicatas_Valor.SetMaxLength(14);
  dtpDuplicatas_Vencimento.SetFormat(ui::dtpShortDate);
  ui::Placement dups(tabPedido_Orcamento, 2);
  // The two options exclude each other. On loading, a document with a stored condition selects the
  // first one and enables perInstallmenting; one without it selects the second and leaves
  // perInstallmenting disabled.
  dups.row().field(optDET_Cond_Predefinida).field(perInstallmenting);
  dups.row().field(optDET_Cond_Customizada).field(cboDET_Condicao_Personalizada);
  dups.field("Conta Fluxo de Caixa padrão na geração das duplicatas:", perFluxoCaixa);
  dups.row()
      .field("No. Parcelas:", txtDuplicatas_Parcelas)
      .field("Dias:", txtDuplicatas_Dias)
      .field("Data:", dtpDuplicatas_Vencimento)
      .field("Valor:", txtDuplicatas_Valor)
      .field(cmdDuplicatas_ADD);
  dups.wide(rptDuplicatas);
  dups.row()
      .field("Total do Pedido:", panDuplicatas_Total_Pedido)
      .field("Retido na Fonte:", panDuplicatas_Retido)
      .field("Pendente:", panDuplicatas_Saldo);
  dups.buttons({cmdDuplicatas_Clear});
  dups.wide(rptTitulos);

  for (ui::TextBox* t : {&txtFrete, &txtDespAcess, &txtValor_Seguro, &txtValor_Desconto})
    t->SetMaxLength(12);
  txtDeli_Adrr.SetMaxLength(60);
  txtDeli_Numb.SetMaxLength(10);
  txtDeli_Comp.SetMaxLength(30);
  txtDeli_Neib.SetMaxLength(30);
  txtDeli_City.SetMaxLength(30);
  // Nine characters hold a Brazilian postal code with its hyphen, as in 00000-000. The carrier's
  // postal code gets the same limit further down.
  txtDeli_Zip.SetMaxLength(9);
  txtDeli_Coun.SetMaxLength(20);
  for (ui::TextBox* t :
       {&txtPrazoEntrega, &txtEmbalagem, &txtGarantia, &txtMemo_ICMS, &txtMemo_IPI})
    t->SetMaxLength(60);
  ui::Placement transport(tabPedido_Orcamento, 3);
  // The second carrier's code width is set here, as this field is not in the list of fields at the
  // top; it matches the width of perCarrier.
  perCarrier_Redespacho.SetCodeWidth(6);
  transport.row()
      .field("Transportadora:", perCarrier)
      .field("Modalidade do Frete:", cboModalidade_Frete);
  transport.field("Redespacho:", perCarrier_Redespacho);
  transport.field("Perfil de Transporte:", cboPerfil_Transporte);
  transport.row()
      .field("Frete:", txtFrete)
      .field("Despesas:", txtDespAcess)
      .field("Seguro:", txtValor_Seguro)
      .field("Desconto:", txtValor_Desconto);
  // These two amounts are in the document's foreign currency. The load fills them from the
  // header's values after it has found an exchange rate above zero on the first line.
  transport.row()
      .field(lblFrete_Estrangeiro, txtFrete_Estrangeiro)
      .field(lblDespAcess_Estrangeiro, txtDespAcess_Estrangeiro);
  transport.buttons({cmdRatear, cmdCalcular_Frete, cmdCalc_Peso});
  // One masked field takes either document: a formatted CNPJ needs 18 characters and a CPF 14, so
  // 20 leaves room for both.
  for (ui::MaskedEdit* m : {&mskDocu_01, &mskDocu_02}) m->SetMaxLength(20);
  transport.row().field("CNPJ / CPF:", mskDocu_01).field("Inscrição Estadual:", mskDocu_02);
  for (ui::TextBox* t : {&txtCarr_Placa, &txtCarr_Qtde, &txtCarr_PesoBruto, &txtCarr_PesoLiquido,
                         &txtCarr_Numb, &txtCarr_CEP})
    t->SetMaxLength(9);
  for (ui::TextBox* t : {&txtCarr_Especie, &txtCarr_Marca, &txtCarr_Numeros, &txtCarr_Complemento})
    t->SetMaxLength(10);
  for (ui::TextBox* t : {&txtCarr_Bairro, &txtCarr_Cidade}) t->SetMaxLength(15);
  txtCarr_Endereco.SetMaxLength(40);
  txtFreteMemo.SetMaxLength(60);
  transport.row()
      .field("Placa:", txtCarr_Placa)
      .field("UF da Placa:", cboCarr_Placa_UF)
      .field("Volumes:", txtCarr_Qtde)
      .field("Espécie:", txtCarr_Especie);
  transport.row()
      .field("Marca:", txtCarr_Marca)
      .field("Numeração:", txtCarr_Numeros)
      .field("Peso Bruto:", txtCarr_PesoBruto)
      .field("Peso Líq.:", txtCarr_PesoLiquido);
  transport.row()
      .field("End. Transportadora:", txtCarr_Endereco)
      .field("Nº:", txtCarr_Numb)
      .field("Compl.:", txtCarr_Complemento);
  transport.row()
      .field("Bairro:", txtCarr_Bairro)
      .field("Cidade:", txtCarr_Cidade)
      .field("UF:", cboCarr_UF)
      .field("CEP:", txtCarr_CEP);
  transport.field("Obs. do Frete:", txtFreteMemo);
  transport.row().field("Endereço de Entrega:", txtDeli_Adrr).field("Número:", txtDeli_Numb);
  transport.row().field("Complemento:", txtDeli_Comp).field("Bairro:", txtDeli_Neib);
  transport.row().field("Cidade:", txtDeli_City).field("UF:", cboStat).field("CEP:", txtDeli_Zip);
  transport.field("País:", txtDeli_Coun);
  transport.row().field("Prazo de Entrega:", txtPrazoEntrega).field("Embalagem:", txtEmbalagem);
  transport.row().field("Garantia:", txtGarantia).field(chkICMS_Incluso).field(chkIPI_Incluso);
  transport.row().field("Obs. ICMS:", txtMemo_ICMS).field("Obs. IPI:", txtMemo_IPI);
  transport.row()
      .field("Histórico Fiscal:", cboHistorico)
      .field(cmdAplicar_Historico)
      .field(cmdSomar_Historico);
  // Without multi-line mode the remarks would be confined to a single line. No length limit is set
  // for them here, unlike the short remarks above.
  txtMemo.SetMultiLine(true);
  transport.field("Observações:", txtMemo);

  txtMemo_Interno.SetMultiLine(true);
  ui::Placement others(tabPedido_Orcamento, 4);
  others.row().field("Canal de Venda:", cboCanal).field("Tipo de Pedido:", cboTipoPedido);
  others.row().field("Cadastrado por:", panCuse_Fkey).field("Responsável:", panOwner_Cuse_Fkey);
  others.row().field("Beneficiário:", perBeneficiario).field("Saldo Atual:", panSaldoTotal);
  others.field("Observação Interna:", txtMemo_Interno);
  // The participant's code fields are also set apart from the list at the top, with the same width
  // of 6.
  for (ui::CodeDescription* f : {&perProfissional, &perPartic_CondPagto}) f->SetCodeWidth(6);
  for (ui::TextBox* t : {&txtProfissional_Comissao, &txtProfissional_Valor}) t->SetMaxLength(12);
  others.row().field("Profissional:", perProfissional).field("Cond. Pagto.:", perPartic_CondPagto);
  others.row()
      .field("% Comissão:", txtProfissional_Comissao)
      .field("Valor:", txtProfissional_Valor)
      .field(cmdAdd_Profissional)
      .field(cmdRemove_Profissional);
  others.wide(rptProfissionais);
  others.row().field(lblSync, panExpo_Date).field(cmdSync);

  // These boxes are placed on other pages, the exchange rate on the first and the two amounts on
  // the transport page; just their limit is set along with the export fields.
  for (ui::TextBox* t : {&txtCotacao_Moeda, &txtFrete_Estrangeiro, &txtDespAcess_Estrangeiro})
    t->SetMaxLength(12);
  for (ui::TextBox* t : {&txtTipo_Transporte, &txtAviso_Embarque, &txtEmbarque_Origem,
                         &txtEmbarque_Destino, &txtEmbarque_Navio})
    t->SetMaxLength(40);
  for (ui::TextBox* t : {&txtObs_Condicoes_Adicionais, &txtObs_Condicoes_Pagamento,
                         &txtObs_Politica_Reinvindicacao, &txtObs_Instrucoes_Pagamento})
    t->SetMaxLength(100);
  // The check box lets a date be absent: load_export passes an empty value for a stored null or
  // for the stored no-date, and a picker without the box would have to show some date.
  for (ui::DatePicker* d : {&dtpData_Partida, &dtpData_Chegada, &dtpData_Invoice}) {
    d->SetCheckBox(true);
    d->SetFormat(ui::dtpShortDate);
  }
  ui::Placement export_page(tabPedido_Orcamento, 5);
  // On this page the exchange rate is a display panel; the box where it is entered is
  // txtCotacao_Moeda on the first page.
  export_page.field("Cotação:", panCotacao_Moeda);
  export_page.row()
      .field("Tipo de Transporte:", cboTipo_Transporte)
      .field("Descrição do Transporte:", txtTipo_Transporte);
  export_page.row()
      .field("Data de Partida:", dtpData_Partida)
      .field("Data de Chegada:", dtpData_Chegada)
      .field("Data da Invoice:", dtpData_Invoice);
  export_page.row()
      .field("Aviso de Embarque:", txtAviso_Embarque)
      .field("Navio:", txtEmbarque_Navio);
  export_page.row()
      .field("Embarque - Origem:", txtEmbarque_Origem)
      .field("Destino:", txtEmbarque_Destino);
  export_page.field("Condições Adicionais:", txtObs_Condicoes_Adicionais);
  export_page.field("Condições de Pagamento:", txtObs_Condicoes_Pagamento);
  export_page.field("Política de Reclamação:", txtObs_Politica_Reinvindicacao);
  export_page.field("Instruções de Pagamento:", txtObs_Instrucoes_Pagamento);

  ui::Placement commission(tabPedido_Orcamento, 6);
  // Eight characters are enough for 100,0000, a full percentage with four decimals.
  for (ui::TextBox* t :
       {&txtComissao_V1_Perc, &txtComissao_V2_Perc, &txtComissao_V3_Perc, &txtComissao_V4_Perc})
    t->SetMaxLength(8);
  // Sellers 1 and 2 have a panel beside their rate; sellers 3 and 4 below have the rate alone.
  commission.row()
      .field("% Comissão Vendedor 1:", txtComissao_V1_Perc)
      .field("Vendedor 1:", panVendedor_1);
  commission.row()
      .field("% Comissão Vendedor 2:", txtComissao_V2_Perc)
      .field("Vendedor 2:", panVendedor_2);
  commission.row().field("% Comissão Vendedor 3:", txtComissao_V3_Perc);
  commission.row().field("% Comissão Vendedor 4:", txtComissao_V4_Perc);

  ui::Placement crm(tabPedido_Orcamento, 7);
  crm.wide(grpHistorico_Posicao);
  // Called once the group has its place on the page; the list's own columns are then added below.
  lay_out_follow_up_history();
  // Report view is the list mode that shows column headings; in the other modes the columns added
  // below would not appear as a table.
  lvwHistory.SetView(ui::lvwReport);
  lvwHistory.SetFullRowSelect(true);
  // The index of -1 appends, so the order of these calls is the order of the columns. Code that
  // reads a row's values by position depends on it.
  lvwHistory.AddColumn(-1, {}, "Data", 2000);
  lvwHistory.AddColumn(-1, {}, "Posição de Destino", 3500);
  lvwHistory.AddColumn(-1, {}, "Próx Ação", 1300, ui::lvwColumnCenter);
  lvwHistory.AddColumn(-1, {}, "Usuário", 1800);
  // A width of zero keeps this column and the next out of sight while each row still carries their
  // values.
  lvwHistory.AddColumn(-1, {}, "Observacao", 0);
  lvwHistory.AddColumn(-1, {}, "sbpo_pkey", 0);
}

}  // namespace sales
