// The product card's construction: its layout, the wiring of its controls' events to the
// members that handle them, and the small accessors over its numbered controls.
#include "products/screens/form/frmProduct_New.h"

#include <algorithm>

#include "platform/ui/placement.h"

namespace products {

// The layout is done before the events are wired, so captions, lengths and visibility set there
// cannot run the handlers attached afterwards.
frmProduct_New::frmProduct_New() : ui::Form("frmProduct_New") {
  SetCaption(kCaption);
  lay_out();
  wire_events();
}

// n is the price list number, from 1 to 10, and nothing checks it: mark_up(1) gives element 0, and
// 0 or 11 would read outside the array. The array is local but the reference returned is to a
// control of the form, so it stays valid after the call.
ui::TextBox& frmProduct_New::mark_up(int n) {
  ui::TextBox* fields[] = {&txtMark_Up_1, &txtMark_Up_2, &txtMark_Up_3, &txtMark_Up_4,
                           &txtMark_Up_5, &txtMark_Up_6, &txtMark_Up_7, &txtMark_Up_8,
                           &txtMark_Up_9, &txtMark_Up_10};
  return *fields[n - 1];
}

// Uses the same numbering and range as mark_up, so one n addresses the markup and the price of the
// same list.
ui::TextBox& frmProduct_New::sale_price(int n) {
  ui::TextBox* fields[] = {&txtPreco_Venda_1, &txtPreco_Venda_2, &txtPreco_Venda_3,
                           &txtPreco_Venda_4, &txtPreco_Venda_5, &txtPreco_Venda_6,
                           &txtPreco_Venda_7, &txtPreco_Venda_8, &txtPreco_Venda_9,
                           &txtPreco_Venda_10};
  return *fields[n - 1];
}

// The third accessor on that numbering; lay_out and wire_events rely on the three staying in step.
ui::CheckBox& frmProduct_New::sync_box(int n) {
  ui::CheckBox* boxes[] = {&chkSinc_Lista_1, &chkSinc_Lista_2, &chkSinc_Lista_3, &chkSinc_Lista_4,
                           &chkSinc_Lista_5, &chkSinc_Lista_6, &chkSinc_Lista_7, &chkSinc_Lista_8,
                           &chkSinc_Lista_9, &chkSinc_Lista_10};
  return *boxes[n - 1];
}

// Places controls container by container: a frame or tab page is first put into its parent and
// then gets its own Placement for what it holds. The order of the calls is the order on the
// screen, so moving a statement moves the control.
void frmProduct_New::lay_out() {
  // A caption's position is its page number and must agree with the kTab constants used below. A
  // new page needs its caption here, a higher loop bound and its own constant.
  static const char* kPages[] = {"&Geral",    "&Fiscal",    "&Máscaras",      "Descrição &Técnica",
                                 "F&otos",    "&Similares", "&Ficha Técnica", "&Custos e Preços",
                                 "&Cotações", "Outros",     "&Grade",         "&Resumo"};
  for (int i = 0; i < 12; ++i) tabProduto.SetTabCaption(i, kPages[i]);
  tabFiscal.SetTabCaption(0, "&Impostos");
  tabFiscal.SetTabCaption(1, "&Históricos e Exceções Fiscais");
  tabFiscal.SetTabCaption(2, "SPED Fiscal");
  // The order of these captions fixes which language box goes on which page further down.
  tabDescricao_Tecnica.SetTabCaption(0, "PORTUGUÊS");
  tabDescricao_Tecnica.SetTabCaption(1, "INGLÊS");
  tabDescricao_Tecnica.SetTabCaption(2, "ESPANHOL");
  tabDescricao_Tecnica.SetTabCaption(3, "Outras Informações Técnicas");
  tabFichaTecnica.SetTabCaption(0, "Ficha Técnica");
  tabFichaTecnica.SetTabCaption(1, "Onde o Produto é Utilizado");
  tabCusto.SetTabCaption(0, "&Nacional");
  tabCusto.SetTabCaption(1, "&Importado");
  tabOutros.SetTabCaption(0, "Diversos");
  tabOutros.SetTabCaption(1, "Anexos");
  tabOutros.SetTabCaption(2, "Segmento Extintores");

  // Number fields are as wide as their figures; texts as their stored lengths.
  for (ui::TextBox* amount :
       {&txtPreco_Tabela,       &txtCusto_Reposicao,    &txtCusto_Moeda_Estrangeira,
        &txtQtde_Minima,        &txtQtde_Maxima,        &txtQtde_Minima_Copia,
        &txtQtde_Maxima_Copia,  &txtPeso_Bruto,         &txtPeso_Liquido,
        &txtLead_Time,          &txtDemanda_Mensal,     &txtEstoque_Seguranca,
        &txtLote_Minimo,        &txtPreco_Lote_Minimo,  &txtPontuacao_Venda,
        &txtLead_Time_Parcial,  &txtExtin_CargaNominal, &txtExtin_CargaNominal_Efetiva,
        &txtMang_Compr_Nominal, &txtMang_Diametro,      &txtCodigoResumido}) {
    // The limit counts characters, separators included: "99999999999,99" just fits with its eleven
    // digits, comma and two decimals. The short code at the end of the group shares the limit.
    amount->SetMaxLength(14);
  }
  for (ui::TextBox* rate : {&txtAliquota_ICMS, &txtBase_ICMS, &txtAliquota_IPI, &txtAliquota_ISS,
                            &txtAliquota_PIS, &txtAliquota_COFINS, &txtIVA, &txtLeiTransp,
                            &txtComissao_V1, &txtComissao_V2, &txtNacionalizacao}) {
    // Eight characters hold a rate such as "100,0000".
    rate->SetMaxLength(8);
  }
  // The reference is needed so that the limit reaches the form's own boxes and not copies.
  for (auto& measure : txtCubagem) measure.SetMaxLength(8);
  for (int n = 1; n <= 10; ++n) {
    // Markups get the same length as the rates above, prices the same as the amounts.
    mark_up(n).SetMaxLength(8);
    sale_price(n).SetMaxLength(14);
  }
  // Fourteen digits is the longest form of a GTIN; the shorter ones fit too.
  txtCodigo_GTIN.SetMaxLength(14);
  // A CEST has seven digits, nine characters when written with its two points, as in "00.000.00".
  txtCEST.SetMaxLength(9);
  txtDiferenciador_Fiscal.SetMaxLength(7);
  txtCodigo_cBenef.SetMaxLength(10);
  txtCodigo_Atividade.SetMaxLength(20);

  // Hidden helpers: the cell editors of the formation grids and the picture measurer. The
  // cover of the cost composition stands in its place for users without the right to see it.
  TxtCell_FormacaoCusto.SetVisible(false);
  TxtCell_FormacaoPreco.SetVisible(false);
  imgDimensao.SetVisible(false);
  panComposicaoManual.SetVisible(false);
  panComposicaoManual.SetCaption("Composição Manual de Custo: acesso não liberado para o usuário.");
  imgList.SetVisible(false);

  // The header in two columns: the coding above the item's classification on the left, the
  // descriptions above the situation on the right, so the tabs keep most of the height.
  ui::Placement form(*this);
  // The two header panels share a row, the tabs take the full width below them and the command
  // buttons close the form.
  form.row().field(panCabecalho_Codigo).field(panCabecalho_Classificacao);
  form.wide(tabProduto);
  // The search buttons appear in the order 0, 2, 3, 1. The index, not the place on the screen, is
  // what the click handler receives, so the buttons can be moved here without touching the
  // handlers.
  form.buttons({cmdSearch_Codigo[0], cmdSearch_Codigo[2], cmdSearch_Codigo[3], cmdSearch_Codigo[1],
                cmdSearch_Descricao[0], cmdSearch_Descricao[2], cmdSearch_Descricao[3],
                cmdSearch_Descricao[1], cmdNovo, cmdEditar, cmdSalvar, cmdDesfazer, cmdDuplicar,
                cmdExcluir, cmdSair});
  ui::Placement left(panCabecalho_Codigo);
  left.wide(fraCodificacao);
  left.row().field(fraClassificacao).field(fraOrigem).field(fraNatureza);
  ui::Placement right(panCabecalho_Classificacao);
  right.wide(fraProduto);
  right.wide(fraSituacao);
  // A temporary Placement is enough for a container with a single control.
  ui::Placement(fraSituacao).field(cboSituacao);

  ui::Placement coding(fraCodificacao);
  // The combo box goes in as the partner of the option button, which takes the place of a text
  // label.
  coding.row().field(optCodigo_Manual).field(optCodigo_Padrao, cboPadrao);
  // Element 0 of the search buttons belongs to the product code; element 1 stands beside the CEST
  // on the general page. They share one handler that gets the index.
  coding.row().field("Código:", txtCodigo).field(cmdSearch_Code[0]);
  coding.field("Código Resumido Automático:", txtCodigoResumido);
  coding.row().field("GTIN (Global Trade Item Number):", txtCodigo_GTIN).field(cmdGTIN);

  ui::Placement product(fraProduto);
  // Element 0 of this pair sits by the description and element 1 by the tool on the technical
  // sheet, so the handler tells them apart by index.
  product.row().field("Descrição:", txtDescricao).field(cmdConfigurar[0]);
  product.row().field("Fantasia (Apelido):", txtFantasia).field(chkCopiarDescricao);
  product.field("Descrição ECF:", txtDescricao_ECF);
  product.field("Tipo do Item (SPED Fiscal):", cboSPED_Tipo);

  ui::Placement klass(fraClassificacao);
  klass.row().field(chkClass_Produto[0]).field(chkClass_Produto[1]).field(chkClass_Produto[2]);
  klass.row().field(chkClass_Produto[3]).field(chkClass_Produto[4]).field(chkClass_Produto[5]);
  ui::Placement origin(fraOrigem);
  origin.field(chkClass_Fabricado_Comprado[0]).field(chkClass_Fabricado_Comprado[1]);
  ui::Placement nature(fraNatureza);
  nature.field(optNatureza_Produto).field(optNatureza_Servico);

  // Tab 0 "&Geral".
  ui::Placement geral(tabProduto, kTabGeral);
  // The stock balances close the first five rows, which lines them up as a column beside the entry
  // fields. They are panels, not text boxes, so they are not typed here.
  geral.row()
      .field("Código do Fabricante:", txtCodigo_Fabricante)
      .field("Fabricante:", perFabricante)
      .field("Saldo Físico:", panSaldo_Fisico);
  geral.row().field("Família Nível 3:", perFamily).field("Empenhado:", panSaldo_Empenhado);
  geral.row()
      .field("Unidade:", cboUnidade)
      .field("Tipo de Produto:", cboTipo_Produto)
      .field("Disponível:", panSaldo_Disponivel);
  // These two boxes have copies on the "Outros" page; a change to their meaning or length concerns
  // both pairs.
  geral.row()
      .field("Estoque Mínimo:", txtQtde_Minima)
      .field("Estoque Máximo:", txtQtde_Maxima)
      .field("Em Produção:", panSaldo_Producao);
  // The gross weight is labelled by a control of the form instead of fixed text, so its caption
  // can be changed at run time; lblIVA on the tax page works the same way.
  geral.row()
      .field(lblPeso_Bruto, txtPeso_Bruto)
      .field("Peso Líquido:", txtPeso_Liquido)
      .field("Encomendado:", panSaldo_Encomendado)
      .field(cmdBrowse_Encomendado);
  geral.row()
      .field("Localização:", txtLocalizacao)
      .field("Diferenciador Fiscal:", txtDiferenciador_Fiscal);
  geral.row()
      .field("Classificação Fiscal (NCM):", mskNCM)
      .field("Código CEST:", txtCEST)
      .field(cmdSearch_Code[1]);
  // The NCM's description, of any length, across the page below its code.
  geral.wide(panNCM);
  // "Resumo dos Impostos Incidentes": three rates a row, in the columns above.
  geral.row()
      .field("%ICMS:", panAliquota_ICMS)
      .field("%Base ICMS:", panBase_ICMS)
      .field("%IPI:", panAliquota_IPI);
  // The rates here are panels; the boxes in which they are typed are on the tax page.
  geral.row()
      .field("%PIS:", panAliquota_PIS)
      .field("%COFINS:", panAliquota_COFINS)
      .field("%ISS:", panAliquota_ISS);
  geral.row().field(imgPicture).field(cmdAumentar);
  geral.row()
      .field("Criação:", panData_Criacao)
      .field("Última Atualização:", panData_Atualizacao)
      .field("Usuário:", panUsuario_Atualizacao);

  // Tab 1 "&Fiscal".
  ui::Placement fiscal(tabProduto, kTabFiscal);
  fiscal.wide(tabFiscal);
  // The page numbers 0, 1 and 2 used for this inner control follow the captions given to tabFiscal
  // at the top of the method.
  ui::Placement taxes(tabFiscal, 0);
  // The code lists hold long descriptions: each has a row of its own across the page.
  taxes.row()
      .field("%ICMS Alíquota Interna:", txtAliquota_ICMS)
      .field("%ICMS Base de Cálculo:", txtBase_ICMS)
      .field(lblIVA, txtIVA);
  taxes.field("Origem:", cboSituacao_Trib_A);
  taxes.field("Situação Tributária:", cboSituacao_Trib_B);
  taxes.field("CSOSN:", cboCSON);
  taxes.row().field("%IPI Alíquota:", txtAliquota_IPI).field("CST IPI:", cboCST_IPI);
  taxes.field("Enquadramento IPI:", cboCENQU_IPI);
  taxes.row()
      .field("%PIS Alíquota:", txtAliquota_PIS)
      .field("%COFINS Alíquota:", txtAliquota_COFINS);
  taxes.field("CST PIS:", cboCST_PIS);
  taxes.field("CST COFINS:", cboCST_COFINS);
  taxes.row()
      .field("Lei da Transparência (Nº 12.741/12):", txtLeiTransp)
      .field("cBenef:", txtCodigo_cBenef);
  taxes.row()
      .field("%ISS Alíquota:", txtAliquota_ISS)
      .field("Código da Atividade:", txtCodigo_Atividade);
  taxes.field("Lista de Serviços:", perLista_Servico);
  ui::Placement histories(tabFiscal, 1);
  // The combos in these two rows supply the choices for an entry, the buttons beside them add or
  // remove it, and the list below takes the rest of the page.
  histories.row().field("Histórico:", cboHistorico).field("Usar:", cboHistorico_Usar);
  histories.row()
      .field("Tipo de Movimento:", cboMoty)
      .field(cmdHistorico_Adicionar)
      .field(cmdHistorico_Remover);
  histories.wide(lvwHistorico);
  ui::Placement sped(tabFiscal, 2);
  sped.field("Código do Combustível da ANP:", cboSPED_ANP);
  sped.field("Código da conta analítica contábil debitada/creditada:", txtSPED_H_Conta);

  // Tab 2 "&Máscaras".
  ui::Placement masks(tabProduto, kTabMascaras);
  // The customer and supplier halves of this page have the same shape: picker, code and three
  // buttons in a row, then the description, then the list. A change to one half usually belongs in
  // the other as well.
  masks.row()
      .field("Cliente:", perCliente)
      .field("Código:", txtMascara_Cliente_Codigo)
      .field(cmdMascara_Cliente_Add)
      .field(cmdMascara_Cliente_Alterar)
      .field(cmdMascara_Cliente_Remover);
  masks.field("Descrição:", txtMascara_Cliente_Descricao);
  masks.wide(lvwMascara_Cliente);
  masks.row()
      .field("Fornecedor:", perFornecedor)
      .field("Código:", txtMascara_Fornecedor_Codigo)
      .field(cmdMascara_Fornecedor_Add)
      .field(cmdMascara_Fornecedor_Alterar)
      .field(cmdMascara_Fornecedor_Remover);
  masks.field("Descrição:", txtMascara_Fornecedor_Descricao);
  masks.wide(lvwMascara_Fornecedor);
  masks.wide(rptCustomer_Price);

  // Tab 3 "Descrição &Técnica".
  ui::Placement technical(tabProduto, kTabDescricaoTecnica);
  technical.wide(tabDescricao_Tecnica);
  technical.field("Observações Livres Diversas:", txtObservacoes);
  // These texts may run over several lines, so their boxes must accept line breaks.
  txtDescricao_Tecnica_Pt.SetMultiLine(true);
  txtDescricao_Tecnica_En.SetMultiLine(true);
  txtDescricao_Tecnica_Es.SetMultiLine(true);
  txtObservacoes.SetMultiLine(true);
  txtObservacoes_Producao.SetMultiLine(true);
  txtObservacoes_Alerta.SetMultiLine(true);
  // Pages 0, 1 and 2 must keep matching the Portuguese, English and Spanish captions; swapping two
  // numbers would put a text under the wrong language.
  ui::Placement(tabDescricao_Tecnica, 0).wide(txtDescricao_Tecnica_Pt);
  ui::Placement(tabDescricao_Tecnica, 1).wide(txtDescricao_Tecnica_En);
  ui::Placement(tabDescricao_Tecnica, 2).wide(txtDescricao_Tecnica_Es);
  ui::Placement other_technical(tabDescricao_Tecnica, 3);
  // The indexes run against the reading order: element 1 of cboDesigner is the product line and
  // element 0 the designer.
  other_technical.row()
      .field("Linha de Produto:", cboDesigner[1])
      .field("Designer:", cboDesigner[0]);
  other_technical.row().field("Acabamento:", txtAcabamento).field("Dimensões:", txtDimensoes);
  other_technical.field("Observações para Ordem de Produção:", txtObservacoes_Producao);
  other_technical.field("Alerta:", txtObservacoes_Alerta);

  // Tab 4 "F&otos".
  ui::Placement photos(tabProduto, kTabFotos);
  // Each picture with its size, its switch and its own buttons, side by side.
  photos.row().field(panImage[0]).field(panImage[1]);
  // The index ties a picture to its size label, its resize switch and its three buttons, the same
  // index that wire_events passes to their handlers.
  for (int i = 0; i < 2; ++i) {
    ui::Placement picture(panImage[i]);
    picture.wide(imgFoto[i]);
    picture.field(lblFoto_Dimensao[i]);
    picture.field(chkFoto_Redimensionar[i]);
    picture.buttons({cmdFoto_Novo[i], cmdFoto_Abrir[i], cmdCapturar_Webcam[i]});
  }

  // Tab 5 "&Similares".
  ui::Placement similars(tabProduto, kTabSimilares);
  similars.row()
      .field("Produto Similar:", perProduto_Similar)
      .field(cmdSimilar_Add)
      .field(cmdSimilar_Remove);
  similars.wide(lvwProduto_Similar);

  // Tab 6 "&Ficha Técnica".
  ui::Placement sheet(tabProduto, kTabFichaTecnica);
  // The two lead time options stand above the inner tabs, so they stay visible on both the sheet
  // and the where-used page.
  sheet.row().field(optLead_Soma).field(optLead_Sobrepoe);
  sheet.row()
      .field("Lead Time Parcial para composição:", txtLead_Time_Parcial)
      .field("Utiliza a Ferramenta:", cboFerramenta)
      .field(cmdConfigurar[1]);
  sheet.wide(tabFichaTecnica);
  ui::Placement(tabFichaTecnica, 0).wide(trvFicha);
  ui::Placement(tabFichaTecnica, 1).wide(rptFicha);

  // Tab 7 "&Custos e Preços".
  ui::Placement costs(tabProduto, kTabCustos);
  // The cost tabs and their cover are neighbours in one row, and the cover starts hidden. Showing
  // the cover without hiding tabCusto would display both.
  costs.row()
      .field(tabCusto)
      .field(panComposicaoManual)
      .field(fraCusto_Reposicao)
      .field(fraFormulacao_Preco_Venda);
  costs.wide(fraListas_Preco);
  ui::Placement national(tabCusto, 0);
  // The frame fills the national page and is then laid out as a container of its own, so its
  // controls follow it if the frame moves.
  national.wide(fraFormulacao_Custo);
  ui::Placement cost_formula(fraFormulacao_Custo);
  cost_formula.row().field("Preço de Tabela:", txtPreco_Tabela).field("Fórmula:", cboFormulaCR);
  // The grid's cell editor is not placed by this method; it starts hidden, and the code that shows
  // it must also position it.
  cost_formula.wide(grd_Formacao_Custo);
  cost_formula.row()
      .field("Pré Custo de Reposição:", panPre_Custo_Reposicao)
      .field(chkFormacao_Sincronizar_Custo);
  ui::Placement imported(tabCusto, 1);
  imported.row().field("Moeda de Origem:", cboMoeda).field("Data da Cotação:", panCotacao_Data);
  imported.row()
      .field("Valor da Cotação:", panCotacao_Valor)
      .field("Custo na Moeda:", txtCusto_Moeda_Estrangeira);
  imported.row().field("% Nacionalização:", txtNacionalizacao).field(panCusto_Moeda_Estrangeira);
  ui::Placement replacement(fraCusto_Reposicao);
  replacement.field(txtCusto_Reposicao);
  ui::Placement sale(fraFormulacao_Preco_Venda);
  sale.field("Fórmula:", cboFormulaPV);
  sale.field("Pré Preço de Venda:", panPre_Preco_Venda);
  sale.wide(grd_Formacao_Preco);
  ui::Placement lists(fraListas_Preco);
  // Three lists a row, each its name, markup, price and synchronisation box.
  for (int n = 1; n <= 10; n += 3) {
    // The row object is kept in a variable because its fields are added in a loop rather than in
    // one chain.
    ui::PlacementRow row = lists.row();
    // With n taking 1, 4, 7 and 10, the rows hold lists 1-3, 4-6, 7-9 and 10 alone: for n = 10 the
    // minimum cuts 12 down to 10, and without it the accessors would be called beyond their range.
    for (int m = n; m <= std::min(n + 2, 10); ++m) {
      // The name panel serves as the label of the markup, so a list's name can change without a
      // new layout.
      row.field(price_name(m), mark_up(m)).field(sale_price(m)).field(sync_box(m));
    }
  }

  // Tab 8 "&Cotações".
  ui::Placement quotations(tabProduto, kTabCotacoes);
  quotations.wide(rptCotacoes);
  quotations.buttons({cmdCotacao_Adicionar, cmdCotacao_Detalhes, cmdCotacao_Remover});

  // Tab 9 "Outros".
  ui::Placement others(tabProduto, kTabOutros);
  others.wide(tabOutros);
  ui::Placement misc(tabOutros, 0);
  // Element 0 is the height, 1 the width and 2 the length; code that reads the array depends on
  // this order.
  misc.row().field("Altura (cm):", txtCubagem[0]).field("Largura (cm):", txtCubagem[1]);
  misc.row().field("Comprimento (cm):", txtCubagem[2]).field("=", lblLabel);
  misc.row()
      .field("Nº de Pontos em Promoções de Venda:", txtPontuacao_Venda)
      .field("Preço do Lote Mínimo na Industrialização:", txtPreco_Lote_Minimo);
  misc.row()
      .field("% Comissão Vendedor 1:", txtComissao_V1)
      .field("% Comissão Vendedor 2:", txtComissao_V2);
  // Second pair of boxes for the minimum and maximum stock of the general page; wire_events
  // attaches Change handlers to both pairs.
  misc.row()
      .field("Estoque Mínimo:", txtQtde_Minima_Copia)
      .field("Estoque Máximo:", txtQtde_Maxima_Copia);
  misc.row()
      .field("Lead Time (LT):", txtLead_Time)
      .field("Estoque de Segurança (ES):", txtEstoque_Seguranca);
  // By the caption's formula, a monthly demand of 90, a safety stock of 5 and a lead time of 10
  // give (90 / 30) * (5 + 10) = 45. Dividing by 30 makes the demand daily, so the other two count
  // as days.
  misc.row()
      .field("Demanda Média Mensal (D):", txtDemanda_Mensal)
      .field("EM = (D / 30) * (ES + LT):", panEstoque_Minimo_Sugerido);
  misc.row()
      .field("Demanda Calculada Em:", panDemanda_Data)
      .field("Média Calculada sobre (Últimos Meses):", cboDemanda_Meses);
  misc.row()
      .field("Catálogo:", txtCatalogo)
      .field("Qtde por Lote na Reposição (Qtde Lote Múltiplos):", txtLote_Minimo);
  misc.field(chkIgnorar_Reposicao);
  misc.field(chkNF_Separada);
  misc.field(chkLoja_Virtual_Enviar);
  ui::Placement attachments(tabOutros, 1);
  attachments.wide(lvwAnexos);
  attachments.buttons({cmdAnexo_Adicionar, cmdAnexo_Detalhes, cmdAnexo_Remover, cmdAnexo_Abrir});
  ui::Placement extinguishers(tabOutros, 2);
  // The agent's unit is a panel beside the combo box, so it is displayed and not typed.
  extinguishers.row().field("Agente Extintor:", cboAgenteExtintor).field(panUnidadeAgente);
  extinguishers.row()
      .field("Carga Nominal:", txtExtin_CargaNominal)
      .field("Carga Nominal Efetiva:", txtExtin_CargaNominal_Efetiva);
  extinguishers.row()
      .field("Mangueira: Comprimento Nominal [M]:", txtMang_Compr_Nominal)
      .field("Mangueira: Diâmetro:", txtMang_Diametro);
  extinguishers.wide(rptServicos);

  // Tab 10 "&Grade".
  ui::Placement grade(tabProduto, kTabGrade);
  grade.field("Gerar Grade para este Produto:", cboGrade);
  grade.field("Produto de Grade Pai:", panGrade_Pai);
  grade.wide(rptGrade);

  // Tab 11 "&Resumo".
  ui::Placement summary(tabProduto, kTabResumo);
  // Eight options in two rows of four; the index is what optHistorico_Click receives, so a
  // reordering here does not change what an option selects.
  summary.row()
      .field(optHistorico[0])
      .field(optHistorico[1])
      .field(optHistorico[2])
      .field(optHistorico[3]);
  summary.row()
      .field(optHistorico[4])
      .field(optHistorico[5])
      .field(optHistorico[6])
      .field(optHistorico[7]);
  summary.field(lblHistorico);
  summary.wide(rptHistorico);
}

// The lambdas capture this and are held by controls that belong to the form, so they live no
// longer than the form does. The form must stay at its address: a copied or moved one would have
// handlers that point to the old object. A control missing from this method raises its events to
// nobody.
void frmProduct_New::wire_events() {
  // Header and command buttons.
  optCodigo_Manual.Click = [this] { optCodigo_Manual_Click(); };
  optCodigo_Padrao.Click = [this] { optCodigo_Padrao_Click(); };
  cboPadrao.Click = [this] { cboPadrao_Click(); };
  // The key code is passed by reference, so the handler can change the keystroke; the shift state
  // is passed by value, for reading.
  txtCodigo.KeyDown = [this](int& key_code, int shift) { txtCodigo_KeyDown(key_code, shift); };
  txtCodigo.KeyPress = [this](int& key_ascii) { txtCodigo_KeyPress(key_ascii); };
  txtCodigoResumido.KeyPress = [this](int& key_ascii) { txtCodigoResumido_KeyPress(key_ascii); };
  cmdGTIN.Click = [this] { cmdGTIN_Click(); };
  // The index is captured by value, so each button keeps its own 0 or 1. A capture by reference
  // would point to a loop variable that no longer exists when the click comes.
  for (int i = 0; i < 2; ++i) {
    cmdSearch_Code[i].Click = [this, i] { cmdSearch_Code_Click(i); };
    cmdConfigurar[i].Click = [this, i] { cmdConfigurar_Click(i); };
    cmdFoto_Novo[i].Click = [this, i] { cmdFoto_Novo_Click(i); };
    cmdFoto_Abrir[i].Click = [this, i] { cmdFoto_Abrir_Click(i); };
    cmdCapturar_Webcam[i].Click = [this, i] { cmdCapturar_Webcam_Click(i); };
    chkFoto_Redimensionar[i].Click = [this, i] { chkFoto_Redimensionar_Click(i); };
  }
  // Runs over the array index, not the order on the screen, where element 1 comes last in each
  // group.
  for (int i = 0; i < 4; ++i) {
    cmdSearch_Codigo[i].Click = [this, i] { cmdSearch_Codigo_Click(i); };
    cmdSearch_Descricao[i].Click = [this, i] { cmdSearch_Descricao_Click(i); };
  }
  // The description is followed twice: Change runs while it is being typed, LostFocus once when
  // the user leaves the box.
  txtDescricao.Change = [this] { txtDescricao_Change(); };
  txtDescricao.LostFocus = [this] { txtDescricao_LostFocus(); };
  chkCopiarDescricao.Click = [this] { chkCopiarDescricao_Click(); };
  optNatureza_Produto.Click = [this] { optNatureza_Produto_Click(); };
  optNatureza_Servico.Click = [this] { optNatureza_Servico_Click(); };
  cmdNovo.Click = [this] { cmdNovo_Click(); };
  cmdEditar.Click = [this] { cmdEditar_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdDesfazer.Click = [this] { cmdDesfazer_Click(); };
  cmdDuplicar.Click = [this] { cmdDuplicar_Click(); };
  cmdExcluir.Click = [this] { cmdExcluir_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
  // The page number the event brings is dropped, so the handler has to ask tabProduto which page
  // is current.
  tabProduto.TabClick = [this](int) { tabProduto_SelectedChanged(); };

  // Tab "&Geral" and the fiscal fields.
  perFabricante.Search = [this](std::string& key, bool& found, int mode) {
    // key and found are references because they carry the handler's answer back to the picker;
    // taking them by value in the lambda would lose the answer. mode is input and tells how the
    // look-up was started.
    perFabricante_Search(key, found, mode);
  };
  perFamily.Search = [this](std::string& key, bool& found, int mode) {
    perFamily_Search(key, found, mode);
  };
  perLista_Servico.Search = [this](std::string& key, bool& found, int mode) {
    perLista_Servico_Search(key, found, mode);
  };
  // The code is handled when the user leaves the field, not at each digit, since a partly typed
  // code identifies nothing.
  mskNCM.LostFocus = [this] { mskNCM_LostFocus(); };
  cmdBrowse_Encomendado.Click = [this] { cmdBrowse_Encomendado_Click(); };
  cmdAumentar.Click = [this] { cmdAumentar_Click(); };
  // Each box of a pair has its own handler, so an edit on either page is noticed. Keep both
  // directions wired if one of them is changed.
  txtQtde_Minima.Change = [this] { txtQtde_Minima_Change(); };
  txtQtde_Minima_Copia.Change = [this] { txtQtde_Minima_Copia_Change(); };
  txtQtde_Maxima.Change = [this] { txtQtde_Maxima_Change(); };
  txtQtde_Maxima_Copia.Change = [this] { txtQtde_Maxima_Copia_Change(); };
  // The rates react to each change of their text, so these handlers must cope with empty and
  // half-typed figures.
  txtBase_ICMS.Change = [this] { txtBase_ICMS_Change(); };
  txtAliquota_ICMS.Change = [this] { txtAliquota_ICMS_Change(); };
  txtAliquota_IPI.Change = [this] { txtAliquota_IPI_Change(); };
  txtAliquota_ISS.Change = [this] { txtAliquota_ISS_Change(); };
  txtAliquota_PIS.Change = [this] { txtAliquota_PIS_Change(); };
  txtAliquota_COFINS.Change = [this] { txtAliquota_COFINS_Change(); };
  cboCST_PIS.Click = [this] { cboCST_PIS_Click(); };
  cboCST_COFINS.Click = [this] { cboCST_COFINS_Click(); };
  cboCST_IPI.Click = [this] { cboCST_IPI_Click(); };
  cboAgenteExtintor.Click = [this] { cboAgenteExtintor_Click(); };
  cmdHistorico_Adicionar.Click = [this] { cmdHistorico_Adicionar_Click(); };
  cmdHistorico_Remover.Click = [this] { cmdHistorico_Remover_Click(); };

  // Masks and similar products.
  perCliente.Search = [this](std::string& key, bool& found, int mode) {
    perCliente_Search(key, found, mode);
  };
  // The customer and supplier pickers also report being cleared, so that the rest of their mask
  // entry can follow. The other pickers wired here have no such handler.
  perCliente.Reset = [this] { perCliente_Clear(); };
  perFornecedor.Search = [this](std::string& key, bool& found, int mode) {
    perFornecedor_Search(key, found, mode);
  };
  perFornecedor.Reset = [this] { perFornecedor_Clear(); };
  perProduto_Similar.Search = [this](std::string& key, bool& found, int mode) {
    perProduto_Similar_Search(key, found, mode);
  };
  cmdMascara_Cliente_Add.Click = [this] { cmdMascara_Cliente_Add_Click(); };
  cmdMascara_Cliente_Alterar.Click = [this] { cmdMascara_Cliente_Alterar_Click(); };
  cmdMascara_Cliente_Remover.Click = [this] { cmdMascara_Cliente_Remover_Click(); };
  cmdMascara_Fornecedor_Add.Click = [this] { cmdMascara_Fornecedor_Add_Click(); };
  cmdMascara_Fornecedor_Alterar.Click = [this] { cmdMascara_Fornecedor_Alterar_Click(); };
  cmdMascara_Fornecedor_Remover.Click = [this] { cmdMascara_Fornecedor_Remover_Click(); };
  cmdSimilar_Add.Click = [this] { cmdSimilar_Add_Click(); };
  cmdSimilar_Remove.Click = [this] { cmdSimilar_Remove_Click(); };

  // Technical sheet, costs and prices.
  tabFichaTecnica.TabClick = [this](int) { tabFichaTecnica_SelectedChanged(); };
  // The clicked item is ignored: a double click anywhere in the row counts for the row as a whole.
  rptFicha.RowDblClick = [this](ui::ReportRow& row, ui::ReportRecordItem*) {
    rptFicha_RowDblClick(row);
  };
  tabCusto.TabClick = [this](int) { tabCusto_SelectedChanged(); };
  // Both grids are wired for the mouse and the keyboard, so either can reach the cell editor's
  // code.
  grd_Formacao_Custo.DblClick = [this] { grd_Formacao_Custo_DblClick(); };
  grd_Formacao_Custo.KeyPress = [this](int& key_ascii) { grd_Formacao_Custo_KeyPress(key_ascii); };
  grd_Formacao_Preco.DblClick = [this] { grd_Formacao_Preco_DblClick(); };
  grd_Formacao_Preco.KeyPress = [this](int& key_ascii) { grd_Formacao_Preco_KeyPress(key_ascii); };
  TxtCell_FormacaoCusto.KeyPress = [this](int& key_ascii) {
    TxtCell_FormacaoCusto_KeyPress(key_ascii);
  };
  // KeyPress alone would miss a user who leaves the editor with the mouse, so leaving it is
  // handled too. Both events can occur for one edit, and the handlers have to allow for that.
  TxtCell_FormacaoCusto.LostFocus = [this] { TxtCell_FormacaoCusto_LostFocus(); };
  TxtCell_FormacaoPreco.KeyPress = [this](int& key_ascii) {
    TxtCell_FormacaoPreco_KeyPress(key_ascii);
  };
  TxtCell_FormacaoPreco.LostFocus = [this] { TxtCell_FormacaoPreco_LostFocus(); };
  // Amounts are handled on leaving the box: typing 125 passes through 1 and 12, and a price worked
  // out from those would be of no use.
  txtPreco_Tabela.LostFocus = [this] { txtPreco_Tabela_LostFocus(); };
  txtCusto_Moeda_Estrangeira.LostFocus = [this] { txtCusto_Moeda_Estrangeira_LostFocus(); };
  txtNacionalizacao.LostFocus = [this] { txtNacionalizacao_LostFocus(); };
  txtCusto_Reposicao.LostFocus = [this] { txtCusto_Reposicao_LostFocus(); };
  // The numbered handlers are separate methods without parameters, so a table maps list numbers to
  // them. Position n - 1 must hold the handler of list n, in the order of the mark_up accessor; a
  // swapped entry would treat one list's edit as another's.
  void (frmProduct_New::*mark_up_left[])() = {
      &frmProduct_New::txtMark_Up_1_LostFocus, &frmProduct_New::txtMark_Up_2_LostFocus,
      &frmProduct_New::txtMark_Up_3_LostFocus, &frmProduct_New::txtMark_Up_4_LostFocus,
      &frmProduct_New::txtMark_Up_5_LostFocus, &frmProduct_New::txtMark_Up_6_LostFocus,
      &frmProduct_New::txtMark_Up_7_LostFocus, &frmProduct_New::txtMark_Up_8_LostFocus,
      &frmProduct_New::txtMark_Up_9_LostFocus, &frmProduct_New::txtMark_Up_10_LostFocus};
  // Same order as sale_price.
  void (frmProduct_New::*price_left[])() = {
      &frmProduct_New::txtPreco_Venda_1_LostFocus, &frmProduct_New::txtPreco_Venda_2_LostFocus,
      &frmProduct_New::txtPreco_Venda_3_LostFocus, &frmProduct_New::txtPreco_Venda_4_LostFocus,
      &frmProduct_New::txtPreco_Venda_5_LostFocus, &frmProduct_New::txtPreco_Venda_6_LostFocus,
      &frmProduct_New::txtPreco_Venda_7_LostFocus, &frmProduct_New::txtPreco_Venda_8_LostFocus,
      &frmProduct_New::txtPreco_Venda_9_LostFocus, &frmProduct_New::txtPreco_Venda_10_LostFocus};
  // Same order as sync_box. A new price list needs an entry in these three tables and in the three
  // accessors, and a higher bound in the loops that run to 10.
  void (frmProduct_New::*sync_click[])() = {
      &frmProduct_New::chkSinc_Lista_1_Click, &frmProduct_New::chkSinc_Lista_2_Click,
      &frmProduct_New::chkSinc_Lista_3_Click, &frmProduct_New::chkSinc_Lista_4_Click,
      &frmProduct_New::chkSinc_Lista_5_Click, &frmProduct_New::chkSinc_Lista_6_Click,
      &frmProduct_New::chkSinc_Lista_7_Click, &frmProduct_New::chkSinc_Lista_8_Click,
      &frmProduct_New::chkSinc_Lista_9_Click, &frmProduct_New::chkSinc_Lista_10_Click};
  for (int n = 1; n <= 10; ++n) {
    // The pointer is copied out of the table and captured by value, because the tables are local
    // and gone when an event comes. For n = 10 this takes element 9, the handler of list 10.
    auto left_mark_up = mark_up_left[n - 1];
    auto left_price = price_left[n - 1];
    auto clicked = sync_click[n - 1];
    // The parentheses around this->*left_mark_up are required, as the call operator binds more
    // tightly than ->*.
    mark_up(n).LostFocus = [this, left_mark_up] { (this->*left_mark_up)(); };
    sale_price(n).LostFocus = [this, left_price] { (this->*left_price)(); };
    sync_box(n).Click = [this, clicked] { (this->*clicked)(); };
    // This handler takes the list number itself, so it needs no table; it counts from 1, unlike
    // the array indexes passed elsewhere.
    price_name(n).DblClick = [this, n] { panPrice_Name_DblClick(n); };
  }

  // Quotations, services, attachments, stock levels and cubage.
  rptCotacoes.RowDblClick = [this](ui::ReportRow& row, ui::ReportRecordItem* item) {
    // The item is passed on as well as the row, so the handler can tell which cell was
    // double-clicked.
    rptCotacoes_RowDblClick(row, item);
  };
  rptServicos.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                     ui::ReportRecordItem& item, vb::Variant& value, bool& cancel) {
    // value and cancel are passed on by reference, which lets the handler replace the new value or
    // refuse it before the cell takes it.
    rptServicos_ValueChanging(row, column, item, value, cancel);
  };
  cmdCotacao_Adicionar.Click = [this] { cmdCotacao_Adicionar_Click(); };
  cmdCotacao_Detalhes.Click = [this] { cmdCotacao_Detalhes_Click(); };
  cmdCotacao_Remover.Click = [this] { cmdCotacao_Remover_Click(); };
  cmdAnexo_Adicionar.Click = [this] { cmdAnexo_Adicionar_Click(); };
  cmdAnexo_Detalhes.Click = [this] { cmdAnexo_Detalhes_Click(); };
  cmdAnexo_Remover.Click = [this] { cmdAnexo_Remover_Click(); };
  cmdAnexo_Abrir.Click = [this] { cmdAnexo_Abrir_Click(); };
  // One handler serves the three measures and is not told which one changed, so it has to read
  // them all. The loop variable is a reference; a copy would leave the form's boxes unwired.
  for (auto& measure : txtCubagem) measure.Change = [this] { txtCubagem_Change(); };
  // These three boxes are the inputs of the suggested minimum stock formula, so a change in any of
  // them has a handler.
  txtDemanda_Mensal.Change = [this] { txtDemanda_Mensal_Change(); };
  txtEstoque_Seguranca.Change = [this] { txtEstoque_Seguranca_Change(); };
  txtLead_Time.Change = [this] { txtLead_Time_Change(); };
  // The bound must match the eight options placed on the summary page.
  for (int i = 0; i < 8; ++i) optHistorico[i].Click = [this, i] { optHistorico_Click(i); };
}

}  // namespace products
