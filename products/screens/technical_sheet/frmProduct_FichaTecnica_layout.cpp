// The technical-sheet form's pages and the wiring of its events.
#include "platform/ui/placement.h"
#include "products/screens/technical_sheet/frmProduct_FichaTecnica.h"
#include "products/screens/technical_sheet/mod_FichaTecnica.h"

namespace products::technical_sheet {

// Fills page 0 of the tab control and then the form itself. Each frame gets its own controls
// before it is placed, and every row() is closed by done() before the page takes its next control.
void frmProduct_FichaTecnica::layout_structure_page() {
  cmdCollapse.SetToolTipText("Recolher grupos");
  cmdExpand.SetToolTipText("Expandir grupos");
  // Descriptions are the starting choice. optTree_Click reads only optTree_Fantasia, so this
  // option stands for its being off.
  optTree_Descricao.SetValue(true);
  // The legend takes its colours from the constants of mod_FichaTecnica, so a change there reaches
  // the legend without an edit here.
  lblLegenda_Online.SetBackColor(mod_FichaTecnica::kOnlineColor);
  lblLegenda_Offline.SetBackColor(mod_FichaTecnica::kOfflineColor);
  lblLegenda_Fantasma.SetFontBold(true);
  ui::Placement(fraExibir).field(optTree_Descricao).field(optTree_Fantasia);
  ui::Placement(tabFichaTecnica, 0)
      .wide(trvFicha)
      .row()
      .field(fraExibir)
      .field(lblLegenda_Online)
      .field(lblLegenda_Offline)
      .field(lblLegenda_Normal)
      .field(lblLegenda_Fantasma)
      .done()
      .row()
      .field("Localizar Produto na Árvore (Código/Descrição):", txtLocalizar)
      .field(cmdLocalizar)
      .done()
      .buttons({cmdCollapse, cmdExpand})
      .buttons({cmdAdicionar, cmdRemover, cmdAlterar, cmdNovo, cmdCopyFrom, cmdCopyFrom_Offline,
                cmdImportar, cmdFechar});
  // The product lookup and the lock button sit on the form, not on a page, so they stay in view
  // whichever of the six pages (0 to 5) is open.
  ui::Placement(*this)
      .row()
      .field("Produto:", perProduto)
      .field(cmdCadeado)
      .done()
      .wide(tabFichaTecnica);
  // The task dialog is a helper handed to ShowTaskDialog after a CSV export and has no place in
  // the layout.
  tskDialog.SetVisible(false);
}

void frmProduct_FichaTecnica::layout_grid_page() {
  // TxtCell starts hidden and gets no placement here, although wire_events connects its key and
  // focus events.
  TxtCell.SetVisible(false);
  ui::Placement(fraSomas).field("Quantidade", panQtde_Total);
  ui::Placement(fraCustos)
      .field("Reposição Off-Line", panCusto_Offline_Total)
      .field("Reposição Atual", panCusto_Atual_Total)
      .field("Custo Médio", panCusto_Medio_Total);
  ui::Placement(fraMoeda)
      .field("Preço Dólar", panPreco_Dolar_Total)
      .field("Preço Euro", panPreco_Euro_Total);
  // The three frames filled above are placed here on page 1. The order of the sort buttons is the
  // order of the numbers 0 to 3 that wire_events passes to cmdOrdenar_Click.
  ui::Placement(tabFichaTecnica, 1)
      .field("Item Selecionado", panProdutoSelecionado)
      .wide(Grid)
      .buttons(
          {cmdOrdenar0, cmdOrdenar1, cmdOrdenar2, cmdOrdenar3, cmdUP, cmdDown, cmdExcluir_Marcados})
      .row()
      .field(fraSomas)
      .field(fraCustos)
      .field(fraMoeda)
      .done();
}

// Builds pages 2 to 5 in turn. Each block sets captions and starting values first, then fills the
// inner frames, and places the page last.
void frmProduct_FichaTecnica::layout_other_pages() {
  lblBI.SetCaption(
      "A lista abaixo especifica um ou mais produtos considerados equivalentes, similares ou em "
      "processo intermediário, cujo saldo pode ser somado ao produto atual como sendo um único "
      "saldo para efeito de cálculos de Necessidade de Reposição de Material. Essa relação de "
      "equivalência pode se dar na proporção 1 x 1 ou 1 x n. Essa configuração pode interferir "
      "significativamente nos cálculos de reposição e gerar resultados indesejáveis, devendo ser "
      "utilizado com critério e prévio estudo de caso.");
  // Page 2 edits the relation shown by Carregar_Bruto_Intermediario. txtProporcao is the n of "1 x
  // n", and cmdAdd_Bruto_Click puts it back to 1 after a successful add.
  ui::Placement(tabFichaTecnica, 2)
      .wide(lblBI)
      .field("Produto Intermediário:", perBI)
      .row()
      .field("Proporção da Relação:", lblProporcao)
      .field(txtProporcao)
      .done()
      .buttons({cmdAdd_Bruto, cmdRemove_Bruto})
      .wide(rptBI);

  cboType.SetToolTipText("Tipo de Relatório Escolhido");
  // A fixed-pitch font keeps text padded with spaces aligned from entry to entry. cmdPrinter_Click
  // uses only the first 50 characters of the chosen entry as the window title.
  cboType.SetFontName("Courier New");
  cboOrdem.SetToolTipText("Ordenação dos Campos dentro do Relatório");
  optOrder_ASC.SetValue(true);
  // The name says "Maior", but the caption and the filter in cmdPrinter_Click both select
  // materials whose available, ordered and in-production quantities add up to less than the
  // minimum stock.
  chkMaior_Minimo.SetCaption(
      "Exibir somente materiais cujo Saldo Disponível + Encomendado + Em Produção seja INFERIOR "
      "ao Estoque Mínimo");
  chkNecessidade_Maior_Zero.SetCaption(
      "Exibir somente materiais cuja Necessidade de Compra é MAIOR QUE ZERO");
  // These two options choose the branch taken in products_for_need: the first level with phantoms
  // replaced by their children, or every node of the tree without children.
  optFilhos_Imediatos.SetCaption(
      "Selecionar somente Filhos Imediatos do Produto Pai Fabricado (Exceto Fantasmas)");
  optComponentes.SetCaption(
      "Varrer a árvore e selecionar somente Produtos Acabados (componentes finais), "
      "consolidando os repetidos");
  // Immediate children are the starting choice and also the value that
  // Habilitar_Parametros_Necessidade returns to when another report is chosen.
  optFilhos_Imediatos.SetValue(true);
  lblSimulacao.SetCaption(
      "* Deixe \"0\" para desligar simulação e visualizar Necessidade Real Atual");
  ui::Placement(fraSaida).field(cboType);
  ui::Placement(fraOrdem).field(optOrder_DESC).field(optOrder_ASC);
  ui::Placement(GroupBox2).field(chkMaior_Minimo).field(chkNecessidade_Maior_Zero);
  ui::Placement(GroupBox1).field(optFilhos_Imediatos).field(optComponentes);
  ui::Placement(GroupBox3).row().field(txtQtde_Simulacao).field(lblSimulacao).done();
  // Three levels are nested here: options in their group boxes, the boxes in grpNecessidade, and
  // that group on page 3. The parameters inside are enabled only for the purchase-need report.
  ui::Placement(grpNecessidade).wide(GroupBox2).wide(GroupBox1).wide(GroupBox3);
  ui::Placement(tabFichaTecnica, 3)
      .wide(lblProduct)
      .wide(fraSaida)
      .field("Ordenado por:", cboOrdem)
      .wide(fraOrdem)
      .wide(grpNecessidade)
      .buttons({cmdPrinter});

  optResumo_Componente_Final.SetCaption(
      "Gerar Lista Consolidada dos Componentes/Matérias-Primas totais necessário à fabricação "
      "de:");
  optResumo_Componente_Final.SetValue(true);
  // Average cost is the starting choice. cmdProcessar_Click tests this option and then the
  // last-entry one; the replacement option is never tested, because its price is what remains when
  // neither is set.
  optCusto_Medio.SetValue(true);
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdExportCSV.SetToolTipText("Exportar para arquivo tipo CSV");
  ui::Placement(GroupBox6)
      .field(optCusto_Medio)
      .field(optCusto_Reposicao)
      .field(optCusto_Ultima_Entrada);
  // txtQtde_Pai is the number of parent units to make. cmdProcessar_Click multiplies each
  // component quantity by it.
  ui::Placement(tabFichaTecnica, 4)
      .field(optResumo_Componente_Final)
      .row()
      .field(txtQtde_Pai)
      .field(lblUnidades)
      .done()
      .row()
      .field(GroupBox6)
      .field(cmdProcessar)
      .done()
      .wide(rptResumo)
      .buttons({cmdRptPreview, cmdExportCSV});

  chkFicha_Tecnica_Embalagem.SetCaption(
      "Habiltar este produto como opção de \"Embalagem\" em Orçamentos e Pedidos de Venda");
  chkFicha_Tecnica_Explodir_Auto.SetCaption(
      "Explodir a estrutura automaticamente quando adicionado");
  chkFicha_Tecnica_Preco_Pai.SetCaption(
      "Na explosão, buscar o preço de venda do PAI a invés de se basear nos filhos");
  chkIsentoFCI.SetCaption(
      "Este produto é ISENTO de geração de FCI (Ficha de Conteúdo de Importação). Marque esta "
      "opção para excluir definitivamente este item do cálculo de FCI.");
  chkIsentoReprocessoCusto.SetCaption(
      "A Ficha Técnica deste produto deve ser IGNORADA no reprocesso de custos, não havendo "
      "recálculo de custo baseado nos itens filhos.");
  // A minus sign is kept out at the control, so the handler only has to deal with zero, which the
  // label describes as switching the rule off, and positive multiples.
  txtMultiplo.SetAllowNegative(false);
  ui::Placement(GroupBox5)
      .field(chkFicha_Tecnica_Embalagem)
      .field(chkFicha_Tecnica_Explodir_Auto)
      .field(chkFicha_Tecnica_Preco_Pai)
      .field("Obrigar quantidades múltiplas de (anter zero para desabilitar):", txtMultiplo);
  // The split between GroupBox5 and the page is only visual: chkIsentoReprocessoCusto stands
  // outside the box but shares sheet_flag_Click with the three boxes inside it.
  ui::Placement(tabFichaTecnica, 5)
      .field("Status Padrão na Abertura de Ordens de Produção:", cboStatusOP)
      .wide(GroupBox5)
      .wide(chkIsentoFCI)
      .wide(chkIsentoReprocessoCusto);
}

// Connects the controls to the form's methods. The lambdas capture this, so they may run only
// while the form exists.
void frmProduct_FichaTecnica::wire_events() {
  // The key and the found flag are passed by reference, so what the handler assigns reaches the
  // lookup control.
  perProduto.Search = [this](std::string& k, bool& f, int m) { perProduto_Search(k, f, m); };
  perProduto.Change = [this] { perProduto_Change(); };
  // Clearing the lookup runs the same handler as choosing another product, so both cases must be
  // handled in perProduto_Change.
  perProduto.Reset = [this] { perProduto_Change(); };
  cmdCadeado.Click = [this] { cmdCadeado_Click(); };
  tabFichaTecnica.TabClick = [this](int) { tabFichaTecnica_Click(); };
  optTree_Descricao.Click = [this] { optTree_Click(); };
  optTree_Fantasia.Click = [this] { optTree_Click(); };
  // The clicked node is dropped because trvFicha_Click reads the selected item. Expand and
  // Collapse do pass their node, which need not be the selected one.
  trvFicha.NodeClick = [this](ui::Node&) { trvFicha_Click(); };
  trvFicha.Expand = [this](ui::Node& n) { trvFicha_Expand(n); };
  trvFicha.Collapse = [this](ui::Node& n) { trvFicha_Collapse(n); };
  cmdCollapse.Click = [this] { cmdCollapse_Click(); };
  cmdExpand.Click = [this] { cmdExpand_Click(); };
  cmdLocalizar.Click = [this] { cmdLocalizar_Click(); };
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdAlterar.Click = [this] { cmdAlterar_Click(); };
  cmdNovo.Click = [this] { cmdNovo_Click(); };
  cmdCopyFrom.Click = [this] { cmdCopyFrom_Click(); };
  cmdCopyFrom_Offline.Click = [this] { cmdCopyFrom_Offline_Click(); };
  cmdImportar.Click = [this] { cmdImportar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  Grid.Click = [this] { Grid_Click(); };
  Grid.DblClick = [this] { Grid_DblClick(); };
  Grid.KeyPress = [this](int& k) { Grid_KeyPress(k); };
  Grid.RowColChange = [this] { Grid_RowColChange(); };
  TxtCell.KeyPress = [this](int& k) { TxtCell_KeyPress(k); };
  TxtCell.LostFocus = [this] { TxtCell_LostFocus(); };
  ui::CommandButton* sorts[] = {&cmdOrdenar0, &cmdOrdenar1, &cmdOrdenar2, &cmdOrdenar3};
  // The index is captured by value, so each button keeps its own number after the loop ends. The
  // sorts array is local and must not be captured by reference.
  for (int i = 0; i < 4; ++i) sorts[i]->Click = [this, i] { cmdOrdenar_Click(i); };
  cmdUP.Click = [this] { cmdUP_Click(); };
  cmdDown.Click = [this] { cmdDown_Click(); };
  cmdExcluir_Marcados.Click = [this] { cmdExcluir_Marcados_Click(); };
  perBI.Search = [this](std::string& k, bool& f, int m) { perBI_Search(k, f, m); };
  cmdAdd_Bruto.Click = [this] { cmdAdd_Bruto_Click(); };
  cmdRemove_Bruto.Click = [this] { cmdRemove_Bruto_Click(); };
  cboType.Click = [this] { cboType_Click(); };
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdProcessar.Click = [this] { cmdProcessar_Click(); };
  cmdRptPreview.Click = [this] { cmdRptPreview_Click(); };
  cmdExportCSV.Click = [this] { cmdExportCSV_Click(); };
  cboStatusOP.Click = [this] { cboStatusOP_Click(); };
  // One handler serves these four flags and tells them apart by the address of the box, so the
  // pointer is captured by value. chkIsentoFCI is wired separately because it is stored under the
  // product code, not the sheet.
  for (ui::CheckBox* c : {&chkFicha_Tecnica_Embalagem, &chkFicha_Tecnica_Explodir_Auto,
                          &chkFicha_Tecnica_Preco_Pai, &chkIsentoReprocessoCusto})
    c->Click = [this, c] { sheet_flag_Click(*c); };
  // The multiple is handled when the field is left, so a half-typed number is not stored.
  txtMultiplo.LostFocus = [this] { txtMultiplo_LostFocus(); };
  chkIsentoFCI.Click = [this] { chkIsentoFCI_Click(); };
}

}  // namespace products::technical_sheet
