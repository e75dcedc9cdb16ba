// frmProduct_FichaTecnica: "Ficha Técnica do Produto", the one window on which the technical
// sheet (bill of materials) of an assembled product is viewed and kept: its structure as a tree,
// the components of a node's sheet with their costs, the raw-to-intermediate relation, the prints,
// the consolidated component summary and the sheet's options. One instance for the whole run,
// shown modeless; the change release it holds lasts until the program ends, past a close.
//
// Every change of a sheet needs the release "PODE ALTERAR FICHA TECNICA", asked once per run,
// and is recorded as a released security event after its transaction; the store writes each
// change in one transaction. A locked sheet hides the edit commands.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/ui/tree_view.h"
#include "products/technical_sheet/sheet_store.h"

namespace products::technical_sheet {

// The grid's columns.
struct col {
  enum : int {
    Sel = 0,
    Codigo,
    Produto,
    Un,
    Qtde,
    CustoOffline,
    CustoAtual,
    CustoMedio,
    TotalOffline,
    TotalAtual,
    TotalMedio,
    PrecoVenda,
    UltimaEntrada,
    Dolar,
    Euro,
    ProdPkey,
    PrmiPkey,
    Count
  };
};

class frmProduct_FichaTecnica : public ui::Form {
 public:
  frmProduct_FichaTecnica();

  // Loads the form on the product of the code and shows it (the product browser, the card).
  void open_on_code(const std::string& code);

  // --- Form state ---
  std::string sProd_Pkey;
  std::string sPrmo_Pkey;
  std::string sPrmo_Grid;
  // The user who released sheet changes: kept by the session, so it lasts past a close until
  // the program ends.
  static std::string& sAutorizador();
  int iModo_Ficha = 1;  // 1 not chosen, 2 ON-LINE, 3 OFF-LINE

  // --- Above the tabs ---
  ui::CodeDescription perProduto{this, "perProduto"};
  ui::CommandButton cmdCadeado{this, "cmdCadeado", "Bloquear Ficha"};
  ui::TaskDialog tskDialog{this, "tskDialog"};
  ui::TabControl tabFichaTecnica{this, "tabFichaTecnica", 6};

  // --- 0 Estrutura do Produto ---
  ui::TreeView trvFicha{this, "trvFicha"};
  ui::ImageList imgList{this, "imgList"};
  ui::Frame fraExibir{this, "fraExibir", "Exibição"};
  ui::OptionButton optTree_Descricao{this, "optTree_Descricao",
                                     "Exibir na árvore a DESCRIÇÃO do produto"};
  ui::OptionButton optTree_Fantasia{this, "optTree_Fantasia",
                                    "Exibir na árvore a FANTASIA do produto"};
  ui::CommandButton cmdCollapse{this, "cmdCollapse", "Recolher Árvore"};
  ui::CommandButton cmdExpand{this, "cmdExpand", "Expandir Árvore"};
  ui::TextBox txtLocalizar{this, "txtLocalizar"};
  ui::CommandButton cmdLocalizar{this, "cmdLocalizar", "&Localizar"};
  ui::Label lblLegenda_Online{this, "lblLegenda_Online", "Estrutura em Modo ON-LINE"};
  ui::Label lblLegenda_Offline{this, "lblLegenda_Offline", "Estrutura em Modo OFF-LINE"};
  ui::Label lblLegenda_Normal{this, "lblLegenda_Normal", "Item Fabricado Normal"};
  ui::Label lblLegenda_Fantasma{this, "lblLegenda_Fantasma", "Item Fabricado Fantasma"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::CommandButton cmdAlterar{this, "cmdAlterar", "&Alterar"};
  ui::CommandButton cmdNovo{this, "cmdNovo", "&Novo"};
  ui::CommandButton cmdCopyFrom{this, "cmdCopyFrom", "Copiar ON-LINE de:"};
  ui::CommandButton cmdCopyFrom_Offline{this, "cmdCopyFrom_Offline", "Copiar OFF-LINE de:"};
  ui::CommandButton cmdImportar{this, "cmdImportar", "Importar CSV"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "Fechar"};

  // --- 1 Detalhes do Item Selecionado ---
  ui::FlexGrid Grid{this, "Grid", 1, col::Count};
  ui::TextBox TxtCell{this, "TxtCell"};
  ui::CommandButton cmdOrdenar0{this, "cmdOrdenar0", "Descrição Crescente"};
  ui::CommandButton cmdOrdenar1{this, "cmdOrdenar1", "Descrição Decrescente"};
  ui::CommandButton cmdOrdenar2{this, "cmdOrdenar2", "Código Decrescente"};
  ui::CommandButton cmdOrdenar3{this, "cmdOrdenar3", "Código Crescente"};
  ui::CommandButton cmdUP{this, "cmdUP", "Subir"};
  ui::CommandButton cmdDown{this, "cmdDown", "Descer"};
  ui::CommandButton cmdExcluir_Marcados{this, "cmdExcluir_Marcados", "&Excluir Marcados"};
  ui::Label panProdutoSelecionado{this, "panProdutoSelecionado"};
  ui::Frame fraSomas{this, "fraSomas", "Somas Totais"};
  ui::Label panQtde_Total{this, "panQtde_Total"};
  ui::Frame fraCustos{this, "fraCustos", "Custos Totais"};
  ui::Label panCusto_Offline_Total{this, "panCusto_Offline_Total"};
  ui::Label panCusto_Atual_Total{this, "panCusto_Atual_Total"};
  ui::Label panCusto_Medio_Total{this, "panCusto_Medio_Total"};
  ui::Frame fraMoeda{this, "fraMoeda", "Moeda Estrangeira"};
  ui::Label panPreco_Dolar_Total{this, "panPreco_Dolar_Total"};
  ui::Label panPreco_Euro_Total{this, "panPreco_Euro_Total"};

  // --- 2 Relação Item Bruto x Item Intermediário ---
  ui::Label lblBI{this, "lblBI"};
  ui::CodeDescription perBI{this, "perBI"};
  ui::Label lblProporcao{this, "lblProporcao", "1 x "};
  ui::NumericEdit txtProporcao{this, "txtProporcao", 2};
  ui::CommandButton cmdAdd_Bruto{this, "cmdAdd_Bruto", "&Adicionar"};
  ui::CommandButton cmdRemove_Bruto{this, "cmdRemove_Bruto", "&Remover"};
  ui::ReportControl rptBI{this, "rptBI"};

  // --- 3 Relatórios e Simulação Rápida ---
  ui::Frame fraSaida{this, "fraSaida", "Tipo de Relatório:"};
  ui::ComboBox cboType{this, "cboType"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::Frame fraOrdem{this, "fraOrdem", "Ordenação"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Ordenação Descendente"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Ordenação Ascendente"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};
  ui::Frame grpNecessidade{this, "grpNecessidade", "Parâmetros para Necessidade de Compra"};
  ui::Frame GroupBox2{this, "GroupBox2", "Filtros Envolvendo Saldo"};
  ui::CheckBox chkMaior_Minimo{this, "chkMaior_Minimo"};
  ui::CheckBox chkNecessidade_Maior_Zero{this, "chkNecessidade_Maior_Zero"};
  ui::Frame GroupBox1{this, "GroupBox1", "Seleção de Componentes"};
  ui::OptionButton optFilhos_Imediatos{this, "optFilhos_Imediatos"};
  ui::OptionButton optComponentes{this, "optComponentes"};
  ui::Frame GroupBox3{this, "GroupBox3", "Analisar Necessidade Simulando a Produção de"};
  ui::NumericEdit txtQtde_Simulacao{this, "txtQtde_Simulacao", 2};
  ui::Label lblSimulacao{this, "lblSimulacao"};
  ui::Label lblProduct{this, "lblProduct"};

  // --- 4 Resumo de Componentes e Custo ---
  ui::OptionButton optResumo_Componente_Final{this, "optResumo_Componente_Final"};
  ui::NumericEdit txtQtde_Pai{this, "txtQtde_Pai", 2};
  ui::Label lblUnidades{this, "lblUnidades", "unidades do Produto Acabado Final."};
  ui::Frame GroupBox6{this, "GroupBox6", "Custo apurado sobre"};
  ui::OptionButton optCusto_Medio{this, "optCusto_Medio", "Custo Médio Atual"};
  ui::OptionButton optCusto_Reposicao{this, "optCusto_Reposicao", "Custo de Resposição"};
  ui::OptionButton optCusto_Ultima_Entrada{this, "optCusto_Ultima_Entrada",
                                           "Custo da Última Entrada"};
  ui::CommandButton cmdProcessar{this, "cmdProcessar", "Processar"};
  ui::ReportControl rptResumo{this, "rptResumo"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar"};

  // --- 5 Parâmetros da Estrutura ---
  ui::ComboBox cboStatusOP{this, "cboStatusOP"};
  ui::Frame GroupBox5{this, "GroupBox5", "Kit como Embalagem"};
  ui::CheckBox chkFicha_Tecnica_Embalagem{this, "chkFicha_Tecnica_Embalagem"};
  ui::CheckBox chkFicha_Tecnica_Explodir_Auto{this, "chkFicha_Tecnica_Explodir_Auto"};
  ui::CheckBox chkFicha_Tecnica_Preco_Pai{this, "chkFicha_Tecnica_Preco_Pai"};
  ui::NumericEdit txtMultiplo{this, "txtMultiplo", 2};
  ui::CheckBox chkIsentoFCI{this, "chkIsentoFCI"};
  ui::CheckBox chkIsentoReprocessoCusto{this, "chkIsentoReprocessoCusto"};

  // The product picked, the lock, the new sheet and the tabs.
  void perProduto_Search(std::string& key, bool& found, int mode);
  void perProduto_Change();
  void Atualizar_Cadeado(const std::string& parent_sheet, std::string node_sheet);
  void cmdNovo_Click();
  void cmdFechar_Click() { Unload(); }
  void tabFichaTecnica_Click();
  // The lines grid and its totals.
  void Montar_Cabecalho_Grid();
  void Carregar_Grid(const std::string& sheet);
  void Calcular_Totais();
  void Grid_RowColChange();
  // The structure tree.
  void optTree_Click();
  void trvFicha_Click();
  void trvFicha_Expand(ui::Node& node);
  void trvFicha_Collapse(ui::Node& node);
  void cmdCollapse_Click();
  void cmdExpand_Click();
  void cmdLocalizar_Click();
  // The release of changes (the padlock) and their audit.
  bool Autorizar_Alteracao();
  void record_change(const std::string& text);
  void cmdCadeado_Click();
  // Adding a component.
  int Obter_Modo_Ficha();
  void cmdAdicionar_Click();
  // Editing cells of the grid.
  void Grid_Click();
  void Grid_DblClick();
  void Grid_KeyPress(int& key_ascii);
  void TxtCell_KeyPress(int& key_ascii);
  void TxtCell_LostFocus();
  // Removing, reordering and changing lines.
  void cmdRemover_Click();
  void cmdExcluir_Marcados_Click();
  void cmdUP_Click();
  void cmdDown_Click();
  void cmdOrdenar_Click(int index);
  void cmdAlterar_Click();
  void Gravar_Ordem_Grid();
  // Copying another sheet and importing lines.
  void cmdCopyFrom_Click();
  void cmdCopyFrom_Offline_Click();
  void cmdImportar_Click();
  // The intermediate raw products.
  void Carregar_Bruto_Intermediario();
  void cmdAdd_Bruto_Click();
  void cmdRemove_Bruto_Click();
  void perBI_Search(std::string& key, bool& found, int mode);
  // The sheet's production options.
  void cboStatusOP_Click();
  void sheet_flag_Click(ui::CheckBox& box);
  void txtMultiplo_LostFocus();
  void chkIsentoFCI_Click();
  // The component summary and its prints.
  void cmdProcessar_Click();
  void Qry_LoadTree_Recursivo(const std::string& product, double qty,
                              const std::string& frozen_sheet);
  void cmdRptPreview_Click();
  void cmdExportCSV_Click();
  // The printed structure and its needs parameters.
  void cboType_Click();
  void Habilitar_Parametros_Necessidade(bool on);
  void cmdPrinter_Click();

 protected:
  void Form_Load() override;

 private:
  void layout_structure_page();
  void layout_grid_page();
  void layout_other_pages();
  void wire_events();
  void show_sheet_options(const std::string& sheet);
  void refresh_copy_commands();
  void copy_structure(bool offline);
  // What adding below the node needs: its product and sheet, its parent's, the sheet's mode.
  AddRequest request_below(const ui::Node& node);
  void reload_tree_keeping_selection();
  void reload_tree();
  std::string node_parent_sheet(const ui::Node& node) const;
  bool choose_mode(bool offer_phantom, bool& phantom);
  std::string search_product(bool assembled_only);
  bool Gerar_Report_Ficha_Tecnica();
  std::vector<std::string> products_for_need() const;

  bool loading_ = false;  // showing stored options writes nothing
};

// The opener of the technical-sheet form on a product's code, as the product browser and the
// product card use it; the main window's command shows it empty.
void open_technical_sheet(const std::string& code);
void show_technical_sheet();

}  // namespace products::technical_sheet
