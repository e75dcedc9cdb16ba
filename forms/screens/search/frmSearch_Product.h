// frmSearch_Product: the product search dialog " Localização de Produtos e Serviços". The user
// picks a search mode (a column, every code at once, a customer's or supplier's reference, or
// the latest created or updated products), a row limit, filters and the columns shown; the grid
// lists the matching products with their stock (the sale warehouses open to the user, or one
// warehouse) and prices. OK, Enter or a double-click chooses the selected product (its alert
// memo shown first) and hides the dialog; the caller reads Prod_Pkey, empty for nothing chosen.
// The "Saldos" tab lists the product's stock per warehouse and the lots of one warehouse, and
// reserves a lot for the user. Search mode, unit filter and column choices are remembered per
// user.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "forms/screens/search/list_search_frame.h"
#include "forms/screens/search/product_price_page.h"
#include "forms/search/product_search_store.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"

class frmSearch_Product : public ui::Form {
 public:
  frmSearch_Product();

  std::string Complement;           // the caller's condition, last part of the filter
  bool Produto_Grade_Pai = true;    // false: grade parents are not listed
  bool Produto_Grade_Filho = true;  // false: grade children are not listed
  std::string Prod_Pkey;            // the chosen product; "" when nothing was chosen
  bool bDefaultEscHandler = false;

  ui::Label lblBusca{this, "lblBusca", "Buscar:"};
  ui::ComboBox cboBusca{this, "cboBusca"};
  ui::TextBox txtBusca{this, "txtBusca"};
  ui::CommandButton cmdLP_RefreshGrid{this, "cmdLP_RefreshGrid", "&Buscar"};
  ui::ComboBox cboTop{this, "cboTop"};
  ui::CodeDescription perCliente{this, "perCliente"};

  ui::TabControl tabProduct{this, "tabProduct", 12};

  ui::Frame fraNatureza{this, "fraNatureza", "Por Natureza:"};
  ui::OptionButton optNatureza_Produto{this, "optNatureza_Produto", "Apenas Produtos"};
  ui::OptionButton optNatureza_Servico{this, "optNatureza_Servico", "Apenas Serviços"};
  ui::OptionButton optNatureza_Ambos{this, "optNatureza_Ambos", "Ambos"};
  ui::Frame fraSituacao{this, "fraSituacao", "Por Situação:"};
  ui::OptionButton optSituacao_Ativos{this, "optSituacao_Ativos", "Apenas Ativos"};
  ui::OptionButton optSituacao_Inativos{this, "optSituacao_Inativos", "Apenas Inativos"};
  ui::OptionButton optSituacao_Ambos{this, "optSituacao_Ambos", "Ambos"};
  ui::Frame fraClassificacao{this, "fraClassificacao", "Filtrar por Classificação:"};
  ui::CheckBox chkClass_Importado{this, "chkClass_Importado", "Importado"};
  ui::CheckBox chkClass_Composto{this, "chkClass_Composto", "Composto"};
  ui::CheckBox chkClass_Descartavel{this, "chkClass_Descartavel", "Descartável"};
  ui::CheckBox chkClass_Consumo_Proprio{this, "chkClass_Consumo_Proprio", "Consumo Próprio"};
  ui::CheckBox chkClass_Materia_Prima{this, "chkClass_Materia_Prima", "Matéria - Prima"};
  ui::CheckBox chkClass_Produto_Acabado{this, "chkClass_Produto_Acabado", "Produto Acabado"};
  ui::Frame fraDemais{this, "fraDemais", "Demais Filtros"};
  ui::ComboBox cboTipo_Produto{this, "cboTipo_Produto"};
  ui::ComboBox cboUnidade{this, "cboUnidade"};
  ui::ComboBox cboAlmoxarifados{this, "cboAlmoxarifados"};
  ui::CheckBox chkIgnorarCompostos{
      this, "chkIgnorarCompostos",
      "Trazer somente produtos que não possuem filhos (Sem Ficha Técnica)"};

  ui::Frame fraColunas{this, "fraColunas", "Colunas"};
  ui::CheckBox chkColuna_Codigo{this, "chkColuna_Codigo", "Código"};
  ui::CheckBox chkColuna_Ref_Fornecedor{this, "chkColuna_Ref_Fornecedor", "Referência"};
  ui::CheckBox chkColuna_Descricao{this, "chkColuna_Descricao", "Descrição"};
  ui::CheckBox chkColuna_Unidade{this, "chkColuna_Unidade", "Unidade"};
  ui::CheckBox chkColuna_Fabricante{this, "chkColuna_Fabricante", "Fabricante"};
  ui::CheckBox chkColuna_ICMS{this, "chkColuna_ICMS", "ICMS"};
  ui::CheckBox chkColuna_IPI{this, "chkColuna_IPI", "IPI"};
  ui::CheckBox chkColuna_Familia{this, "chkColuna_Familia", "Família Nível 3"};
  ui::CheckBox chkColuna_Localizacao{this, "chkColuna_Localizacao", "Localização"};
  ui::CheckBox chkColuna_Disponivel{this, "chkColuna_Disponivel", "Saldo Disponível"};
  ui::CheckBox chkColuna_Empenhado{this, "chkColuna_Empenhado", "Empenhado"};
  ui::CheckBox chkColuna_Fisico{this, "chkColuna_Fisico", "Saldo Físico"};
  ui::CheckBox chkColuna_Preco{this, "chkColuna_Preco", "Lista de Preço 1"};
  ui::CheckBox chkColuna_Preco_2{this, "chkColuna_Preco_2", "Lista de Preço 2"};
  ui::CheckBox chkColuna_Preco_3{this, "chkColuna_Preco_3", "Lista de Preço 3"};
  ui::CheckBox chkColuna_Preco_4{this, "chkColuna_Preco_4", "Lista de Preço 4"};
  ui::CheckBox chkColuna_NCM{this, "chkColuna_NCM", "NCM"};
  ui::CheckBox chkColuna_Fantasia{this, "chkColuna_Fantasia", "Fantasia"};
  ui::CheckBox chkColuna_Minimo{this, "chkColuna_Minimo", "Mínimo"};
  ui::CheckBox chkColuna_Maximo{this, "chkColuna_Maximo", "Máximo"};

  ui::Panel panProduto{this, "panProduto"};
  ui::Panel panProd_Desc{this, "panProd_Desc"};
  ui::Panel panFamilia_N3{this, "panFamilia_N3"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::ReportControl rptProdutos{this, "rptProdutos"};
  ui::Label lblQtde{this, "lblQtde", "0 produtos encontrados..."};

  ui::Label lblCotacoes{
      this, "lblCotacoes",
      "A listagem abaixo exibe as cotações registradas no cadastro deste produto, permitindo "
      "visualizar de maneira rápida quem são os fornecedores usuais deste material e "
      "informações referentes à últimas cotações."};
  ui::Label lblLegenda{this, "lblLegenda", "Fornecedor preferencial para este produto"};
  ui::ReportControl rptCotacoes{this, "rptCotacoes"};
  ui::Label lblEncomendas{
      this, "lblEncomendas",
      "A listagem abaixo exibe os pedidos de compra pendentes para este produto, o fornecedor, "
      "o saldo pendente e sua respectiva data de chegada prevista."};
  ui::ReportControl rptEncomendas{this, "rptEncomendas"};

  ui::TextBox txtDescricao_Tecnica{this, "txtDescricao_Tecnica"};

  ui::Panel panProd_Code_Base{this, "panProd_Code_Base"};
  ui::Panel panProd_Desc_Base{this, "panProd_Desc_Base"};
  ui::Panel panUnit_BaseCode{this, "panUnit_BaseCode"};
  ui::Panel panFact_Code{this, "panFact_Code"};
  ui::Panel panFact_Desc{this, "panFact_Desc"};
  ui::Panel panMemo_Confec{this, "panMemo_Confec"};
  ui::Frame fraConfec{this, "fraConfec", "Dados Quantitativos e de Custo Base"};
  ui::Panel panQtdeBase{this, "panQtdeBase"};
  ui::Panel panLarguraBase{this, "panLarguraBase"};
  ui::Panel panComprimentoBase{this, "panComprimentoBase"};
  ui::Panel panCustoBaseUnitario{this, "panCustoBaseUnitario"};
  ui::Panel panCustoBase{this, "panCustoBase"};
  ui::Panel panCustoItensConfec{this, "panCustoItensConfec"};
  ui::Panel panGastosGeraisConfec{this, "panGastosGeraisConfec"};
  ui::Panel panCustoFinalConfec{this, "panCustoFinalConfec"};
  ui::ListView lvwConfecItens{this, "lvwConfecItens"};

  ui::Panel panProduto_Saldos{this, "panProduto_Saldos"};
  ui::ReportControl rptSaldos{this, "rptSaldos"};
  ui::ReportControl rptLotes{this, "rptLotes"};
  ui::CommandButton cmdReservar{this, "cmdReservar", "Reservar"};

  ui::CommandButton cmdCopy{this, "cmdCopy", "&Copiar"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "&Visualizar"};
  ui::CommandButton cmdOk{this, "cmdOk", "&OK"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  // The condition of the filters, without WHERE or AND; "" when none applies.
  std::string BuildFilterCondition() const;
  // Shows the grid columns whose check boxes are ticked.
  void SyncColumns();
  // Runs the search and fills the grid.
  void cmdLP_RefreshGrid_Click();
  void cmdOk_Click();
  void cmdClose_Click();
  void cmdReservar_Click();
  void HandleEsc();
  void perCliente_Search(std::string& Key, bool& Found, int Source);

  // The selected product's key, untrimmed; "" when no row is selected.
  std::string selected_key() const;
  // The query the grid runs now.
  forms::search::product::GridQuery grid_query() const;

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void Form_Unload(int& Cancel) override;

 private:
  void lay_out();
  void load_lists();
  void restore_choices();
  void cboBusca_Click();
  void cboTop_Click();
  void filter_changed();
  void rptProdutos_SelectionChanged();
  void tabProduct_Click(int PreviousTab);
  void LoadQuotations(const std::string& product_key);
  void LoadPendingPurchases(const std::string& product_key);
  void LoadComposition(const std::string& product_key);
  void ComputeCompositionCosts();
  void LoadStockByWarehouse();
  void rptSaldos_SelectionChanged();
  std::string mode() const;
  std::string product_header() const;

  forms::search::ListSearchFrame frame_;
  std::vector<std::pair<ui::CheckBox*, bool>> column_defaults_;
  bool setting_up_ = false;
  // The installed price page (the KRT installation's), on the last tab; none without a maker.
  std::unique_ptr<forms::search::ProductPricePage> uscKRT_Preco1;
};
