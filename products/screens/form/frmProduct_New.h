// frmProduct_New: the product and service card ("Produtos e Serviços"), which shows and edits
// one row of `Product` (with its optional `Product_Extensao` row) and its child lists. Modes:
// 0 empty, 1 view, 2 edit, 3 new, 4 while a product is being loaded. VoqLoad reads everything
// into values first and fills the controls only once all was read; VoqSave writes the product
// and every changed child list in one transaction, and shows nothing while it is open.
//
// The members are spread over files by concern; each group keeps its private values in its
// own state struct:
//   frmProduct_New.cpp, frmProduct_New_card*.cpp  fields, loading, saving, new, modes, commands
//   frmProduct_New_prices.cpp, _checks.cpp        formulas, price lists, checks before saving
//   frmProduct_New_fiscal.cpp, _codes.cpp, _lookups.cpp  histories, codes, similars, look-ups
//   frmProduct_New_tabs.cpp, _picture.cpp, _history.cpp  notes, pictures, grade, histories
// Where two names denote one routine, the second is an inline alias of the first.
#pragma once

#include <array>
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
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/ui/tree_view.h"
#include "platform/vb/variant.h"
#include "products/form/frmProduct_New_code_state.h"
#include "products/form/frmProduct_New_price_state.h"
#include "products/form/frmProduct_New_tab_state.h"
#include "products/store/product_record_store.h"

namespace products {
struct CardReads;

class frmProduct_New : public ui::Form {
 public:
  frmProduct_New();

  static constexpr const char* kCaption = "Produtos e Serviços";
  static constexpr const char* kTitle = "Voq Zuzadevu - VoqMarn® 5.0";

  // The form's modes (`iFormMode`).
  static constexpr int kModeEmpty = 0;
  static constexpr int kModeView = 1;
  static constexpr int kModeEdit = 2;
  static constexpr int kModeNew = 3;
  static constexpr int kModeLoading = 4;

  // The pages of `tabProduto`, in index order.
  static constexpr int kTabGeral = 0;
  static constexpr int kTabFiscal = 1;
  static constexpr int kTabMascaras = 2;
  static constexpr int kTabDescricaoTecnica = 3;
  static constexpr int kTabFotos = 4;
  static constexpr int kTabSimilares = 5;
  static constexpr int kTabFichaTecnica = 6;
  static constexpr int kTabCustos = 7;
  static constexpr int kTabCotacoes = 8;
  static constexpr int kTabOutros = 9;
  static constexpr int kTabGrade = 10;
  static constexpr int kTabResumo = 11;

  // ---- Form-level state shared by every group ----
  std::string sCurrentKey;  // `prod_pkey` of the product shown; empty when none
  std::string sExtensionText1;
  std::string sExtensionText2;
  int iFormMode = kModeEmpty;  // changed only through SetEditMode
  bool bFiscalHistoriesChanged = false;
  bool bCustomerCodesChanged = false;
  bool bSupplierCodesChanged = false;
  bool bSimilarProductsChanged = false;
  bool bServicePricesChanged = false;
  bool bRefreshingSyncBoxes = false;
  bool bUpdateGain = false;
  // "PROD_NO_SYNC_DESC_ALIA" = "1", read when the card opens: the short name is not kept equal
  // to the description.
  bool bNoSyncDescAlias = false;

  // Codes the load found stored but in no item of their list; the save refuses to write
  // the empty selection over them.
  struct UnmatchedCode {
    ui::ComboBox* list;
    std::string caption;
    std::string code;
    // The entry the load left chosen (none, or "<NÃO SE APLICA>"): the save refuses it.
    int unchosen_index = -1;
  };
  std::vector<UnmatchedCode> unmatched_codes;

  // The stored row while VoqLoad runs: the loaders take the product's own columns (pictures,
  // formulas, grade) from it rather than read them again; null otherwise.
  const products::ProductRow* loading_row = nullptr;
  // What VoqLoad read of the product at once while it runs: the loaders of its lists take
  // their rows from it rather than read them one statement each; null otherwise.
  const products::CardReads* loading_reads = nullptr;
  // loading_reads when they are those of `product_key`; null otherwise.
  const products::CardReads* card_reads_for(const std::string& product_key) const;

  ProductPriceState price_state;
  ProductCodeState code_state;
  ProductTabState tab_state;

  // ================= pa: fields, loading, saving, new, modes, commands =================
  // (frmProduct_New.cpp, frmProduct_New_card*.cpp)

  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  // Sets both parameter grids to six columns and one header row.
  void Configurar_Grades_Formacao();

  // Reads the product of `key` and shows it (mode 4 while filling, then 1). A key no product
  // has changes nothing; a read failure is shown and leaves the form as it was. True when shown.
  bool VoqLoad(const std::string& key);
  // Saves the card in one transaction; "Produto Salvo!" only after the commit. True when saved.
  bool VoqSave();
  // Empties every field and list to the defaults of a new card (settings' defaults applied).
  void Clear_Fields();
  // A new product: fields cleared, mode 3.
  void VoqNew();
  // The product shown, in edit mode (2), after the rights and lock checks.
  void VoqEdit();
  // Back to the product shown (mode 1), its edits discarded by reloading it.
  void VoqView();
  // A new product (mode 3) holding a copy of the shown one, its child lists marked changed so
  // that the save writes them for the copy.
  void VoqDuplicate();
  // Deletes the product shown after confirmation; dependants refuse or go by foreign keys.
  bool VoqDelete();
  // Mode change: enables and locks the fields and buttons of the new mode.
  void SetEditMode(int mode);
  void Definir_Modo(int mode) { SetEditMode(mode); }
  void LockFields(bool locked);
  void Bloquear_Campos(bool locked) { LockFields(locked); }
  // Manual code: pattern list off, code field emptied and enabled.
  void optCodigo_Manual_Click();

  void cmdNovo_Click();
  void cmdEditar_Click();
  void cmdSalvar_Click();
  void cmdExcluir_Click();
  void cmdDesfazer_Click();
  void cmdDuplicar_Click();
  void cmdSair_Click();

  // ---- Small accessors over the numbered controls (n from 1 to 10) ----
  ui::TextBox& mark_up(int n);
  ui::TextBox& sale_price(int n);
  ui::CheckBox& sync_box(int n);
  ui::Panel& price_name(int n) { return panPrice_Name.at(n - 1); }

  // ================= pb: formulas, price lists, checks (frmProduct_New_prices.cpp,
  // frmProduct_New_checks.cpp) =================

  // Pre-replacement cost from the cost formula `formula_key` (empty: table price or the
  // imported cost); with `synchronise` also the replacement cost and the sale prices.
  void Calcular_Custo_Reposicao(const std::string& formula_key, bool synchronise);
  void Recalcular_Custo_Reposicao(const std::string& formula_key, bool synchronise) {
    Calcular_Custo_Reposicao(formula_key, synchronise);
  }
  // Price base from the sale-price formula; each list whose flag is true gets its price.
  void Calcular_Preco_Venda(const std::string& formula_key, const std::array<bool, 10>& lists);
  void Recalcular_Precos_Venda(const std::string& formula_key, const std::array<bool, 10>& lists) {
    Calcular_Preco_Venda(formula_key, lists);
  }
  void Carregar_Parametros_CR(const std::string& product_key);
  void Carregar_Parametros_PV(const std::string& product_key);
  // Runs inside VoqSave's transaction: rewrites the product's price parameters and its
  // currency columns. Throws on a database failure (the save then rolls back).
  void Salvar_Formacao_Custo(const std::string& product_key);
  void Salvar_Composicao_Custo(const std::string& product_key) {
    Salvar_Formacao_Custo(product_key);
  }
  void Atualizar_Amarracao();
  void Atualizar_Sinc_Listas();
  void Carregar_Nomes_Listas();
  void apply_settings_and_rights();
  // Asks and stores the name of price list n (1 to 10).
  void panPrice_Name_DblClick(int n);
  void panPrice_Name_Event(int n) { panPrice_Name_DblClick(n); }
  void chkSinc_Lista_1_Click();
  void chkSinc_Lista_2_Click();
  void chkSinc_Lista_3_Click();
  void chkSinc_Lista_4_Click();
  void chkSinc_Lista_5_Click();
  void chkSinc_Lista_6_Click();
  void chkSinc_Lista_7_Click();
  void chkSinc_Lista_8_Click();
  void chkSinc_Lista_9_Click();
  void chkSinc_Lista_10_Click();
  // The checks before saving, with their messages and authorisations; runs before the save's
  // transaction. True when the save may go on.
  bool Validate_Product();
  void grd_Formacao_Custo_DblClick();
  void grd_Formacao_Custo_KeyPress(int& KeyAscii);
  void grd_Formacao_Preco_DblClick();
  void grd_Formacao_Preco_KeyPress(int& KeyAscii);
  void TxtCell_FormacaoCusto_KeyPress(int& KeyAscii);
  void TxtCell_FormacaoCusto_LostFocus();
  void TxtCell_FormacaoPreco_KeyPress(int& KeyAscii);
  void TxtCell_FormacaoPreco_LostFocus();
  void tabCusto_SelectedChanged();
  void tabCusto_Event() { tabCusto_SelectedChanged(); }
  void tabProduto_SelectedChanged();
  void tabProduto_Event() { tabProduto_SelectedChanged(); }
  void tabFichaTecnica_SelectedChanged();
  void tabFichaTecnica_Event() { tabFichaTecnica_SelectedChanged(); }
  void txtPreco_Tabela_LostFocus();
  void txtCusto_Moeda_Estrangeira_LostFocus();
  void txtNacionalizacao_LostFocus();
  void txtCusto_Reposicao_LostFocus();
  void txtMark_Up_1_LostFocus();
  void txtMark_Up_2_LostFocus();
  void txtMark_Up_3_LostFocus();
  void txtMark_Up_4_LostFocus();
  void txtMark_Up_5_LostFocus();
  void txtMark_Up_6_LostFocus();
  void txtMark_Up_7_LostFocus();
  void txtMark_Up_8_LostFocus();
  void txtMark_Up_9_LostFocus();
  void txtMark_Up_10_LostFocus();
  void txtPreco_Venda_1_LostFocus();
  void txtPreco_Venda_2_LostFocus();
  void txtPreco_Venda_3_LostFocus();
  void txtPreco_Venda_4_LostFocus();
  void txtPreco_Venda_5_LostFocus();
  void txtPreco_Venda_6_LostFocus();
  void txtPreco_Venda_7_LostFocus();
  void txtPreco_Venda_8_LostFocus();
  void txtPreco_Venda_9_LostFocus();
  void txtPreco_Venda_10_LostFocus();

  // ================= pc: fiscal histories, codes, similars, look-ups, navigation
  // (frmProduct_New_fiscal.cpp, frmProduct_New_codes.cpp, frmProduct_New_lookups.cpp) =========

  void Load_Fiscal_Histories(const std::string& product_key);
  void Add_Fiscal_History_Item(const std::string& history_id, const std::string& applies_to,
                               const std::string& movement_type);
  // Runs inside VoqSave's transaction when bFiscalHistoriesChanged; throws on a failure.
  void Save_Fiscal_Histories(const std::string& product_key);
  void cmdHistorico_Adicionar_Click();
  void cmdHistorico_Remover_Click();
  void Load_ANP_Codes();
  void Carregar_Lista_ANP() { Load_ANP_Codes(); }
  void cboAgenteExtintor_Click();
  void cboCST_PIS_Click();
  void cboCST_COFINS_Click();
  void cboCST_IPI_Click();
  void cboPadrao_Click();
  void Load_Mascaras_Cliente(const std::string& product_key);
  void Load_Mascaras_Fornecedor(const std::string& product_key);
  void Load_Similares(const std::string& product_key);
  // Run inside VoqSave's transaction when their flag is set; throw on a failure.
  void Save_Mascaras_Cliente(const std::string& product_key);
  void Save_Mascaras_Fornecedor(const std::string& product_key);
  void Save_Similares(const std::string& product_key);
  void cmdMascara_Cliente_Add_Click();
  void cmdMascara_Cliente_Alterar_Click();
  void cmdMascara_Cliente_Remover_Click();
  void cmdMascara_Fornecedor_Add_Click();
  void cmdMascara_Fornecedor_Alterar_Click();
  void cmdMascara_Fornecedor_Remover_Click();
  void cmdSimilar_Add_Click();
  void cmdSimilar_Remove_Click();
  // The key of the product next to the shown one in `direction` (0 first, 1 last,
  // 2 previous, 3 next) by `column` from `value`; empty when none.
  std::string Find_Product_Key(int direction, const std::string& column, const std::string& value);
  void cmdSearch_Codigo_Click(int index);
  void cmdSearch_Descricao_Click(int index);
  void cmdSearch_Code_Click(int index);
  void cmdGTIN_Click();
  void Show_Cubage();
  void Show_Minimum_Stock();
  void Show_Stock_Balances(const std::string& product_key);
  void Calcular_Cubagem();
  void Calcular_Estoque_Minimo();
  void perCliente_Search(std::string& Key, bool& Found, int Mode);
  void perCliente_Clear();
  void perCliente_Event() { perCliente_Clear(); }
  void perFornecedor_Search(std::string& Key, bool& Found, int Mode);
  void perFornecedor_Clear();
  void perFornecedor_Event() { perFornecedor_Clear(); }
  void perFabricante_Search(std::string& Key, bool& Found, int Mode);
  void perFamily_Search(std::string& Key, bool& Found, int Mode);
  void perLista_Servico_Search(std::string& Key, bool& Found, int Mode);
  void perProduto_Similar_Search(std::string& Key, bool& Found, int Mode);
  void mskNCM_LostFocus();
  // The NCM whose rates the rate fields hold: copied from its row, or the product's own rates
  // when it was loaded with it. Leaving the NCM field unchanged copies nothing again, so a rate
  // typed after the NCM stays; a cleared card forgets it.
  std::string ncm_rates_of_;
  void optCodigo_Padrao_Click();
  void optNatureza_Produto_Click();
  void optNatureza_Servico_Click();
  void chkCopiarDescricao_Click();
  void txtCodigo_KeyDown(int& KeyCode, int Shift);
  void txtCodigo_KeyPress(int& KeyAscii);
  void txtCodigoResumido_KeyPress(int& KeyAscii);
  void txtDescricao_Change();
  void txtDescricao_Event() { txtDescricao_Change(); }
  void txtDescricao_LostFocus();
  void txtBase_ICMS_Change();
  void txtAliquota_ICMS_Change();
  void txtAliquota_IPI_Change();
  void txtAliquota_ISS_Change();
  void txtAliquota_PIS_Change();
  void txtAliquota_COFINS_Change();
  void txtCubagem_Change();
  void txtCubagem_Event() { txtCubagem_Change(); }
  void txtDemanda_Mensal_Change();
  void txtEstoque_Seguranca_Change();
  void txtLead_Time_Change();
  void txtQtde_Minima_Change();
  void txtQtde_Minima_Copia_Change();
  void txtQtde_Maxima_Change();
  void txtQtde_Maxima_Copia_Change();

  // ================= pd: notes, attachments, pictures, grade, technical sheet, histories,
  // quotations and service prices (frmProduct_New_tabs.cpp, frmProduct_New_picture.cpp,
  // frmProduct_New_history.cpp) =================

  void Load_Anexos(const std::string& product_key);
  // Writes a stored attachment to a temporary file; its path, empty on a failure.
  std::string Extract_Anexo(const std::string& attachment_key);
  void cmdAnexo_Adicionar_Click();
  void cmdAnexo_Detalhes_Click();
  void cmdAnexo_Remover_Click();
  void cmdAnexo_Abrir_Click();
  // A new temporary file path.
  std::string Get_Temp_File_Name();
  // Shows the product's two pictures (a picture that cannot be shown is marked for removal).
  void Load_Pictures(const std::string& product_key);
  void cmdFoto_Novo_Click(int index);
  void cmdFoto_Abrir_Click(int index);
  void cmdCapturar_Webcam_Click(int index);
  void chkFoto_Redimensionar_Click(int index);
  void cmdAumentar_Click();
  void cmdConfigurar_Click(int index);
  // The Quenda configurator through the connector: loads the product it returns.
  void Configure_Quenda_Product();
  void Load_Grades();
  void Carregar_Lista_Grade() { Load_Grades(); }
  void Load_Grade_Pai(const std::string& product_key);
  void Load_Ficha_Tecnica(const std::string& product_key);
  void Carregar_Ficha_Tecnica(const std::string& product_key) { Load_Ficha_Tecnica(product_key); }
  void Load_Onde_Utilizado(const std::string& product_key);
  // A product that uses the shown one opens in the technical-sheet form, the card closing.
  void rptFicha_RowDblClick(ui::ReportRow& row);
  void Carregar_Onde_Utilizado(const std::string& product_key) { Load_Onde_Utilizado(product_key); }
  // Runs inside VoqSave's transaction: one change-log row with `description`; throws on a
  // failure.
  void Add_Change_Log(const std::string& product_key, const std::string& description);
  void Load_Change_Log();
  void Carregar_Historico_Alteracoes() { Load_Change_Log(); }
  void Load_History_Inbound(bool purchases_only);
  void Carregar_Historico_Entradas(bool purchases_only) { Load_History_Inbound(purchases_only); }
  void Load_History_Sales_Invoices();
  void Carregar_Historico_NF_Venda() { Load_History_Sales_Invoices(); }
  void Load_History_Sales_Orders();
  void Carregar_Historico_Pedidos_Venda() { Load_History_Sales_Orders(); }
  void Load_History_Budgets();
  void Carregar_Historico_Orcamentos() { Load_History_Budgets(); }
  void Load_History_Purchase_Orders();
  void Carregar_Historico_Pedidos_Compra() { Load_History_Purchase_Orders(); }
  void Load_History_Ordered_Balance();
  void Carregar_Historico_Saldo_Encomendado() { Load_History_Ordered_Balance(); }
  void optHistorico_Click(int index);
  void Clear_History();
  void cmdBrowse_Encomendado_Click();
  void Setup_Quotation_Grid();
  void Configurar_Grade_Cotacoes() { Setup_Quotation_Grid(); }
  void Setup_Customer_Price_Grid();
  void Configurar_Grade_Precos_Clientes() { Setup_Customer_Price_Grid(); }
  void Setup_Services_Grid();
  void Configurar_Grade_Servicos() { Setup_Services_Grid(); }
  void Load_Quotations(const std::string& product_key);
  void Carregar_Cotacoes(const std::string& product_key) { Load_Quotations(product_key); }
  void Load_Customer_Prices(const std::string& product_key);
  void Carregar_Precos_Clientes(const std::string& product_key) {
    Load_Customer_Prices(product_key);
  }
  void Load_Service_Prices(const std::string& product_key);
  void Carregar_Precos_Servicos(const std::string& product_key) {
    Load_Service_Prices(product_key);
  }
  void cmdCotacao_Adicionar_Click();
  void cmdCotacao_Detalhes_Click();
  void cmdCotacao_Remover_Click();
  void rptCotacoes_RowDblClick(ui::ReportRow& Row, ui::ReportRecordItem* Item);
  void rptCotacoes_Event(ui::ReportRow& Row, ui::ReportRecordItem* Item) {
    rptCotacoes_RowDblClick(Row, Item);
  }
  void rptServicos_ValueChanging(ui::ReportRow& Row, ui::ReportColumn& Column,
                                 ui::ReportRecordItem& Item, vb::Variant& NewValue, bool& Cancel);
  void rptServicos_Event(ui::ReportRow& Row, ui::ReportColumn& Column, ui::ReportRecordItem& Item,
                         vb::Variant& NewValue, bool& Cancel) {
    rptServicos_ValueChanging(Row, Column, Item, NewValue, Cancel);
  }
  // Each runs inside VoqSave's transaction and throws on a failure: the service prices when
  // bServicePricesChanged; the pictures changed since the load; the notes and attachments, the
  // quotations and the preferred flag changed on the card since the load.
  void Salvar_Precos_Servicos(const std::string& product_key);
  void Save_Precos_Servicos(const std::string& product_key) { Salvar_Precos_Servicos(product_key); }
  void Save_Pictures(const std::string& product_key);
  void Save_Anexos(const std::string& product_key);
  void Save_Quotations(const std::string& product_key);

  // ======================= Controls =======================

  // ---- Header: two rows of groups above the tabs ----
  ui::Panel panCabecalho_Codigo{this, "panCabecalho_Codigo"};
  ui::Panel panCabecalho_Classificacao{this, "panCabecalho_Classificacao"};
  ui::Frame fraProduto{this, "fraProduto", "Produto"};
  ui::Frame fraSituacao{this, "fraSituacao", "Situação:"};
  ui::Frame fraListas_Preco{this, "fraListas_Preco", "Listas de Preço de Venda"};

  // ---- Header: codification ----
  ui::Frame fraCodificacao{this, "fraCodificacao", "Codificação do Produto"};
  ui::OptionButton optCodigo_Manual{this, "optCodigo_Manual", "Manual"};
  ui::OptionButton optCodigo_Padrao{this, "optCodigo_Padrao", "Padrão"};
  ui::TextBox txtCodigo{this, "txtCodigo"};
  ui::ComboBox cboPadrao{this, "cboPadrao"};
  ui::TextBox txtCodigoResumido{this, "txtCodigoResumido"};
  ui::TextBox txtCodigo_GTIN{this, "txtCodigo_GTIN"};
  ui::CommandButton cmdGTIN{this, "cmdGTIN", "O que é GTIN?"};
  // 0 product search by description, 1 CEST search.
  std::array<ui::CommandButton, 2> cmdSearch_Code{
      {{this, "cmdSearch_Code", "..."}, {this, "cmdSearch_Code", "..."}}};
  // Navigation by code and by description: 0 first, 1 last, 2 previous, 3 next.
  std::array<ui::CommandButton, 4> cmdSearch_Codigo{{{this, "cmdSearch_Codigo", "|<"},
                                                     {this, "cmdSearch_Codigo", ">|"},
                                                     {this, "cmdSearch_Codigo", "<"},
                                                     {this, "cmdSearch_Codigo", ">"}}};
  std::array<ui::CommandButton, 4> cmdSearch_Descricao{{{this, "cmdSearch_Descricao", "|<"},
                                                        {this, "cmdSearch_Descricao", ">|"},
                                                        {this, "cmdSearch_Descricao", "<"},
                                                        {this, "cmdSearch_Descricao", ">"}}};

  // ---- Header: description and classification ----
  ui::TextBox txtDescricao{this, "txtDescricao"};
  ui::TextBox txtFantasia{this, "txtFantasia"};
  ui::CheckBox chkCopiarDescricao{this, "chkCopiarDescricao", "Copiar da Descrição"};
  ui::TextBox txtDescricao_ECF{this, "txtDescricao_ECF"};
  // 0 the description composer, 1 the grade configurator.
  std::array<ui::CommandButton, 2> cmdConfigurar{
      {{this, "cmdConfigurar", "Compor"}, {this, "cmdConfigurar", "Configurar"}}};
  ui::ComboBox cboSPED_Tipo{this, "cboSPED_Tipo"};
  ui::Frame fraClassificacao{this, "fraClassificacao", "Classificação do Item"};
  std::array<ui::CheckBox, 6> chkClass_Produto{{{this, "chkClass_Produto", "Produto Acabado"},
                                                {this, "chkClass_Produto", "Composto"},
                                                {this, "chkClass_Produto", "Matéria - Prima"},
                                                {this, "chkClass_Produto", "Consumo Próprio"},
                                                {this, "chkClass_Produto", "Descartável"},
                                                {this, "chkClass_Produto", "Importado"}}};
  ui::Frame fraOrigem{this, "fraOrigem", "Origem"};
  std::array<ui::CheckBox, 2> chkClass_Fabricado_Comprado{
      {{this, "chkClass_Fabricado_Comprado", "Item Fabricado"},
       {this, "chkClass_Fabricado_Comprado", "Item Comprado"}}};
  ui::Frame fraNatureza{this, "fraNatureza", "Natureza"};
  ui::OptionButton optNatureza_Produto{this, "optNatureza_Produto", "É um PRODUTO"};
  ui::OptionButton optNatureza_Servico{this, "optNatureza_Servico", "É um SERVIÇO"};
  ui::ComboBox cboSituacao{this, "cboSituacao"};

  // ---- Command buttons ----
  ui::CommandButton cmdNovo{this, "cmdNovo", "&Novo"};
  ui::CommandButton cmdEditar{this, "cmdEditar", "&Editar"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdDesfazer{this, "cmdDesfazer", "&Desfazer"};
  ui::CommandButton cmdDuplicar{this, "cmdDuplicar", "D&uplicar"};
  ui::CommandButton cmdExcluir{this, "cmdExcluir", "Ex&cluir"};
  ui::CommandButton cmdSair{this, "cmdSair", "Sai&r"};

  ui::TabControl tabProduto{this, "tabProduto", 12};

  // ---- Tab 0 "&Geral" ----
  ui::TextBox txtCodigo_Fabricante{this, "txtCodigo_Fabricante"};
  ui::CodeDescription perFabricante{this, "perFabricante"};
  ui::CodeDescription perFamily{this, "perFamily"};
  ui::ComboBox cboUnidade{this, "cboUnidade"};
  ui::ComboBox cboTipo_Produto{this, "cboTipo_Produto"};
  ui::TextBox txtQtde_Minima{this, "txtQtde_Minima"};
  ui::TextBox txtQtde_Maxima{this, "txtQtde_Maxima"};
  ui::Label lblPeso_Bruto{this, "lblPeso_Bruto", "Peso Bruto:"};
  ui::TextBox txtPeso_Bruto{this, "txtPeso_Bruto"};
  ui::TextBox txtPeso_Liquido{this, "txtPeso_Liquido"};
  ui::TextBox txtLocalizacao{this, "txtLocalizacao"};
  ui::MaskedEdit mskNCM{this, "mskNCM", "####.##.##"};
  ui::Panel panNCM{this, "panNCM"};
  ui::TextBox txtCEST{this, "txtCEST"};
  ui::TextBox txtDiferenciador_Fiscal{this, "txtDiferenciador_Fiscal"};
  ui::Panel panData_Criacao{this, "panData_Criacao"};
  ui::Panel panData_Atualizacao{this, "panData_Atualizacao"};
  ui::Panel panUsuario_Atualizacao{this, "panUsuario_Atualizacao"};
  ui::Panel panSaldo_Fisico{this, "panSaldo_Fisico"};
  ui::Panel panSaldo_Empenhado{this, "panSaldo_Empenhado"};
  ui::Panel panSaldo_Disponivel{this, "panSaldo_Disponivel"};
  ui::Panel panSaldo_Producao{this, "panSaldo_Producao"};
  ui::Panel panSaldo_Encomendado{this, "panSaldo_Encomendado"};
  ui::CommandButton cmdBrowse_Encomendado{this, "cmdBrowse_Encomendado", "..."};
  ui::Panel panAliquota_ICMS{this, "panAliquota_ICMS"};
  ui::Panel panBase_ICMS{this, "panBase_ICMS"};
  ui::Panel panAliquota_IPI{this, "panAliquota_IPI"};
  ui::Panel panAliquota_PIS{this, "panAliquota_PIS"};
  ui::Panel panAliquota_COFINS{this, "panAliquota_COFINS"};
  ui::Panel panAliquota_ISS{this, "panAliquota_ISS"};
  ui::Image imgPicture{this, "imgPicture"};
  ui::CommandButton cmdAumentar{this, "cmdAumentar", "Aumentar"};

  // ---- Tab 1 "&Fiscal": inner tabs "&Impostos", "&Históricos e Exceções Fiscais",
  // "SPED Fiscal" ----
  ui::TabControl tabFiscal{this, "tabFiscal", 3};
  ui::TextBox txtAliquota_ICMS{this, "txtAliquota_ICMS"};
  ui::TextBox txtBase_ICMS{this, "txtBase_ICMS", "100"};
  ui::ComboBox cboSituacao_Trib_A{this, "cboSituacao_Trib_A"};
  ui::ComboBox cboSituacao_Trib_B{this, "cboSituacao_Trib_B"};
  ui::TextBox txtAliquota_IPI{this, "txtAliquota_IPI"};
  ui::ComboBox cboCST_IPI{this, "cboCST_IPI"};
  ui::ComboBox cboCENQU_IPI{this, "cboCENQU_IPI"};
  ui::TextBox txtAliquota_PIS{this, "txtAliquota_PIS"};
  ui::ComboBox cboCST_PIS{this, "cboCST_PIS"};
  ui::TextBox txtAliquota_COFINS{this, "txtAliquota_COFINS"};
  ui::ComboBox cboCST_COFINS{this, "cboCST_COFINS"};
  ui::ComboBox cboCSON{this, "cboCSON"};
  ui::Label lblIVA{this, "lblIVA", "%IVA em ##"};
  ui::TextBox txtIVA{this, "txtIVA"};
  ui::TextBox txtLeiTransp{this, "txtLeiTransp"};
  ui::TextBox txtCodigo_cBenef{this, "txtCodigo_cBenef"};
  ui::TextBox txtCodigo_Atividade{this, "txtCodigo_Atividade"};
  ui::TextBox txtAliquota_ISS{this, "txtAliquota_ISS"};
  ui::CodeDescription perLista_Servico{this, "perLista_Servico"};
  ui::ComboBox cboHistorico{this, "cboHistorico"};
  ui::ComboBox cboHistorico_Usar{this, "cboHistorico_Usar"};
  ui::ComboBox cboMoty{this, "cboMoty"};
  ui::CommandButton cmdHistorico_Adicionar{this, "cmdHistorico_Adicionar", "&Adicionar"};
  ui::CommandButton cmdHistorico_Remover{this, "cmdHistorico_Remover", "&Remover"};
  ui::ListView lvwHistorico{this, "lvwHistorico"};
  ui::ComboBox cboSPED_ANP{this, "cboSPED_ANP"};
  ui::TextBox txtSPED_H_Conta{this, "txtSPED_H_Conta"};

  // ---- Tab 2 "&Máscaras" ----
  ui::CodeDescription perCliente{this, "perCliente"};
  ui::TextBox txtMascara_Cliente_Codigo{this, "txtMascara_Cliente_Codigo"};
  ui::TextBox txtMascara_Cliente_Descricao{this, "txtMascara_Cliente_Descricao"};
  ui::CommandButton cmdMascara_Cliente_Add{this, "cmdMascara_Cliente_Add", "&Adicionar"};
  ui::CommandButton cmdMascara_Cliente_Alterar{this, "cmdMascara_Cliente_Alterar", "Al&terar"};
  ui::CommandButton cmdMascara_Cliente_Remover{this, "cmdMascara_Cliente_Remover", "&Remover"};
  ui::ListView lvwMascara_Cliente{this, "lvwMascara_Cliente"};
  ui::CodeDescription perFornecedor{this, "perFornecedor"};
  ui::TextBox txtMascara_Fornecedor_Codigo{this, "txtMascara_Fornecedor_Codigo"};
  ui::TextBox txtMascara_Fornecedor_Descricao{this, "txtMascara_Fornecedor_Descricao"};
  ui::CommandButton cmdMascara_Fornecedor_Add{this, "cmdMascara_Fornecedor_Add", "A&dicionar"};
  ui::CommandButton cmdMascara_Fornecedor_Alterar{this, "cmdMascara_Fornecedor_Alterar",
                                                  "A&lterar"};
  ui::CommandButton cmdMascara_Fornecedor_Remover{this, "cmdMascara_Fornecedor_Remover",
                                                  "Re&mover"};
  ui::ListView lvwMascara_Fornecedor{this, "lvwMascara_Fornecedor"};
  ui::ReportControl rptCustomer_Price{this, "rptCustomer_Price"};

  // ---- Tab 3 "Descrição &Técnica": inner tabs "PORTUGUÊS", "INGLÊS", "ESPANHOL",
  // "Outras Informações Técnicas" ----
  ui::TabControl tabDescricao_Tecnica{this, "tabDescricao_Tecnica", 4};
  ui::TextBox txtDescricao_Tecnica_Pt{this, "txtDescricao_Tecnica_Pt"};
  ui::TextBox txtDescricao_Tecnica_En{this, "txtDescricao_Tecnica_En"};
  ui::TextBox txtDescricao_Tecnica_Es{this, "txtDescricao_Tecnica_Es"};
  // 0 designer (free text, the designers already used), 1 product line.
  std::array<ui::ComboBox, 2> cboDesigner{
      {{this, "cboDesigner", ui::vbComboDropdown}, {this, "cboDesigner"}}};
  ui::TextBox txtAcabamento{this, "txtAcabamento"};
  ui::TextBox txtDimensoes{this, "txtDimensoes"};
  ui::TextBox txtObservacoes_Producao{this, "txtObservacoes_Producao"};
  ui::TextBox txtObservacoes_Alerta{this, "txtObservacoes_Alerta"};
  ui::TextBox txtObservacoes{this, "txtObservacoes"};

  // ---- Tab 4 "F&otos" ----
  std::array<ui::Panel, 2> panImage{{{this, "panImage"}, {this, "panImage"}}};
  std::array<ui::Image, 2> imgFoto{{{this, "imgFoto"}, {this, "imgFoto"}}};
  std::array<ui::Label, 2> lblFoto_Dimensao{
      {{this, "lblFoto_Dimensao", "Dimensões: 0 x 0 Pixels"},
       {this, "lblFoto_Dimensao", "Dimensões: 0 x 0 Pixels"}}};
  std::array<ui::CommandButton, 2> cmdFoto_Novo{
      {{this, "cmdFoto_Novo", "Limpar"}, {this, "cmdFoto_Novo", "Limpar"}}};
  std::array<ui::CommandButton, 2> cmdFoto_Abrir{
      {{this, "cmdFoto_Abrir", "Abrir"}, {this, "cmdFoto_Abrir", "Abrir"}}};
  std::array<ui::CommandButton, 2> cmdCapturar_Webcam{
      {{this, "cmdCapturar_Webcam", "Webcam"}, {this, "cmdCapturar_Webcam", "Webcam"}}};
  std::array<ui::CheckBox, 2> chkFoto_Redimensionar{
      {{this, "chkFoto_Redimensionar", "Redimensionar para caber na tela"},
       {this, "chkFoto_Redimensionar", "Redimensionar para caber na tela"}}};
  // Hidden: takes a picture's own size to measure it.
  ui::Image imgDimensao{this, "imgDimensao"};

  // ---- Tab 5 "&Similares" ----
  ui::CodeDescription perProduto_Similar{this, "perProduto_Similar"};
  ui::CommandButton cmdSimilar_Add{this, "cmdSimilar_Add", "&Adicionar"};
  ui::CommandButton cmdSimilar_Remove{this, "cmdSimilar_Remove", "&Remover"};
  ui::ListView lvwProduto_Similar{this, "lvwProduto_Similar"};

  // ---- Tab 6 "&Ficha Técnica": inner tabs "Ficha Técnica", "Onde o Produto é Utilizado" ----
  ui::TabControl tabFichaTecnica{this, "tabFichaTecnica", 2};
  ui::OptionButton optLead_Soma{this, "optLead_Soma", "SOMA com demais componentes"};
  ui::OptionButton optLead_Sobrepoe{this, "optLead_Sobrepoe",
                                    "SOBREPÕEM-SE frente aos demais componentes"};
  ui::TextBox txtLead_Time_Parcial{this, "txtLead_Time_Parcial"};
  ui::ComboBox cboFerramenta{this, "cboFerramenta"};
  ui::ImageList imgList{this, "imgList"};
  ui::TreeView trvFicha{this, "trvFicha"};
  ui::ReportControl rptFicha{this, "rptFicha"};

  // ---- Tab 7 "&Custos e Preços": inner tabs "&Nacional" and "&Importado" ----
  ui::TabControl tabCusto{this, "tabCusto", 2};
  ui::Frame fraFormulacao_Custo{this, "fraFormulacao_Custo", "Formação do Custo de Reposição"};
  ui::TextBox txtPreco_Tabela{this, "txtPreco_Tabela"};
  ui::ComboBox cboFormulaCR{this, "cboFormulaCR"};
  ui::FlexGrid grd_Formacao_Custo{this, "grd_Formacao_Custo", 1, 6};
  ui::TextBox TxtCell_FormacaoCusto{this, "TxtCell_FormacaoCusto"};
  ui::CheckBox chkFormacao_Sincronizar_Custo{this, "chkFormacao_Sincronizar_Custo", "Sincronizar"};
  ui::Panel panPre_Custo_Reposicao{this, "panPre_Custo_Reposicao"};
  ui::Panel panComposicaoManual{this, "panComposicaoManual"};
  ui::ComboBox cboMoeda{this, "cboMoeda"};
  ui::Panel panCotacao_Data{this, "panCotacao_Data"};
  ui::Panel panCotacao_Valor{this, "panCotacao_Valor"};
  ui::TextBox txtCusto_Moeda_Estrangeira{this, "txtCusto_Moeda_Estrangeira"};
  ui::TextBox txtNacionalizacao{this, "txtNacionalizacao"};
  ui::Panel panCusto_Moeda_Estrangeira{this, "panCusto_Moeda_Estrangeira"};
  ui::Frame fraCusto_Reposicao{this, "fraCusto_Reposicao", "Custo de Reposição Atual"};
  ui::TextBox txtCusto_Reposicao{this, "txtCusto_Reposicao"};
  ui::Frame fraFormulacao_Preco_Venda{this, "fraFormulacao_Preco_Venda",
                                      "Formação do Preço de Venda"};
  ui::ComboBox cboFormulaPV{this, "cboFormulaPV"};
  ui::FlexGrid grd_Formacao_Preco{this, "grd_Formacao_Preco", 1, 6};
  ui::TextBox TxtCell_FormacaoPreco{this, "TxtCell_FormacaoPreco"};
  ui::Panel panPre_Preco_Venda{this, "panPre_Preco_Venda"};
  // The names of price lists 1 to 10 (index n - 1; see price_name).
  std::array<ui::Panel, 10> panPrice_Name{{{this, "panPrice_Name"},
                                           {this, "panPrice_Name"},
                                           {this, "panPrice_Name"},
                                           {this, "panPrice_Name"},
                                           {this, "panPrice_Name"},
                                           {this, "panPrice_Name"},
                                           {this, "panPrice_Name"},
                                           {this, "panPrice_Name"},
                                           {this, "panPrice_Name"},
                                           {this, "panPrice_Name"}}};
  ui::TextBox txtMark_Up_1{this, "txtMark_Up_1"};
  ui::TextBox txtMark_Up_2{this, "txtMark_Up_2"};
  ui::TextBox txtMark_Up_3{this, "txtMark_Up_3"};
  ui::TextBox txtMark_Up_4{this, "txtMark_Up_4"};
  ui::TextBox txtMark_Up_5{this, "txtMark_Up_5"};
  ui::TextBox txtMark_Up_6{this, "txtMark_Up_6"};
  ui::TextBox txtMark_Up_7{this, "txtMark_Up_7"};
  ui::TextBox txtMark_Up_8{this, "txtMark_Up_8"};
  ui::TextBox txtMark_Up_9{this, "txtMark_Up_9"};
  ui::TextBox txtMark_Up_10{this, "txtMark_Up_10"};
  ui::TextBox txtPreco_Venda_1{this, "txtPreco_Venda_1"};
  ui::TextBox txtPreco_Venda_2{this, "txtPreco_Venda_2"};
  ui::TextBox txtPreco_Venda_3{this, "txtPreco_Venda_3"};
  ui::TextBox txtPreco_Venda_4{this, "txtPreco_Venda_4"};
  ui::TextBox txtPreco_Venda_5{this, "txtPreco_Venda_5"};
  ui::TextBox txtPreco_Venda_6{this, "txtPreco_Venda_6"};
  ui::TextBox txtPreco_Venda_7{this, "txtPreco_Venda_7"};
  ui::TextBox txtPreco_Venda_8{this, "txtPreco_Venda_8"};
  ui::TextBox txtPreco_Venda_9{this, "txtPreco_Venda_9"};
  ui::TextBox txtPreco_Venda_10{this, "txtPreco_Venda_10"};
  ui::CheckBox chkSinc_Lista_1{this, "chkSinc_Lista_1", "Sinc."};
  ui::CheckBox chkSinc_Lista_2{this, "chkSinc_Lista_2", "Sinc."};
  ui::CheckBox chkSinc_Lista_3{this, "chkSinc_Lista_3", "Sinc."};
  ui::CheckBox chkSinc_Lista_4{this, "chkSinc_Lista_4", "Sinc."};
  ui::CheckBox chkSinc_Lista_5{this, "chkSinc_Lista_5", "Sinc."};
  ui::CheckBox chkSinc_Lista_6{this, "chkSinc_Lista_6", "Sinc."};
  ui::CheckBox chkSinc_Lista_7{this, "chkSinc_Lista_7", "Sinc."};
  ui::CheckBox chkSinc_Lista_8{this, "chkSinc_Lista_8", "Sinc."};
  ui::CheckBox chkSinc_Lista_9{this, "chkSinc_Lista_9", "Sinc."};
  ui::CheckBox chkSinc_Lista_10{this, "chkSinc_Lista_10", "Sinc."};

  // ---- Tab 8 "&Cotações" ----
  ui::ReportControl rptCotacoes{this, "rptCotacoes"};
  ui::CommandButton cmdCotacao_Adicionar{this, "cmdCotacao_Adicionar", "&Adicionar"};
  ui::CommandButton cmdCotacao_Detalhes{this, "cmdCotacao_Detalhes", "&Detalhes"};
  ui::CommandButton cmdCotacao_Remover{this, "cmdCotacao_Remover", "&Remover"};

  // ---- Tab 9 "Outros": inner tabs "Diversos", "Anexos", "Segmento Extintores" ----
  ui::TabControl tabOutros{this, "tabOutros", 3};
  // Height, width and length in centimetres.
  std::array<ui::TextBox, 3> txtCubagem{
      {{this, "txtCubagem"}, {this, "txtCubagem"}, {this, "txtCubagem"}}};
  ui::Label lblLabel{this, "lblLabel", "0 M³"};  // the computed volume
  ui::TextBox txtPontuacao_Venda{this, "txtPontuacao_Venda"};
  ui::TextBox txtPreco_Lote_Minimo{this, "txtPreco_Lote_Minimo"};
  ui::TextBox txtComissao_V1{this, "txtComissao_V1"};
  ui::TextBox txtComissao_V2{this, "txtComissao_V2"};
  ui::CheckBox chkIgnorar_Reposicao{this, "chkIgnorar_Reposicao",
                                    "Ignorar na listagem padrão de necessidade de reposição"};
  ui::CheckBox chkNF_Separada{this, "chkNF_Separada", "Emitir em nota fiscal separada"};
  ui::TextBox txtQtde_Minima_Copia{this, "txtQtde_Minima_Copia"};
  ui::TextBox txtQtde_Maxima_Copia{this, "txtQtde_Maxima_Copia"};
  ui::TextBox txtLead_Time{this, "txtLead_Time"};
  ui::TextBox txtDemanda_Mensal{this, "txtDemanda_Mensal"};
  ui::TextBox txtEstoque_Seguranca{this, "txtEstoque_Seguranca"};
  ui::Panel panEstoque_Minimo_Sugerido{this, "panEstoque_Minimo_Sugerido"};
  ui::Panel panDemanda_Data{this, "panDemanda_Data"};
  ui::ComboBox cboDemanda_Meses{this, "cboDemanda_Meses"};
  ui::TextBox txtCatalogo{this, "txtCatalogo"};
  ui::TextBox txtLote_Minimo{this, "txtLote_Minimo"};
  ui::CheckBox chkLoja_Virtual_Enviar{this, "chkLoja_Virtual_Enviar", "Enviar para a loja virtual"};
  ui::ListView lvwAnexos{this, "lvwAnexos"};
  ui::CommandButton cmdAnexo_Adicionar{this, "cmdAnexo_Adicionar", "&Adicionar"};
  ui::CommandButton cmdAnexo_Detalhes{this, "cmdAnexo_Detalhes", "&Detalhes"};
  ui::CommandButton cmdAnexo_Remover{this, "cmdAnexo_Remover", "&Remover"};
  ui::CommandButton cmdAnexo_Abrir{this, "cmdAnexo_Abrir", "&Abrir Anexo"};
  ui::ComboBox cboAgenteExtintor{this, "cboAgenteExtintor"};
  ui::Panel panUnidadeAgente{this, "panUnidadeAgente"};
  ui::TextBox txtExtin_CargaNominal{this, "txtExtin_CargaNominal"};
  ui::TextBox txtExtin_CargaNominal_Efetiva{this, "txtExtin_CargaNominal_Efetiva"};
  ui::TextBox txtMang_Compr_Nominal{this, "txtMang_Compr_Nominal"};
  ui::TextBox txtMang_Diametro{this, "txtMang_Diametro"};
  ui::ReportControl rptServicos{this, "rptServicos"};

  // ---- Tab 10 "&Grade" ----
  ui::ComboBox cboGrade{this, "cboGrade"};
  ui::Panel panGrade_Pai{this, "panGrade_Pai"};
  ui::ReportControl rptGrade{this, "rptGrade"};

  // ---- Tab 11 "&Resumo" ----
  ui::Label lblHistorico{this, "lblHistorico", "Seleciona uma opção:"};
  // 0 sales invoices, 1 inbound (purchases only), 2 inbound (all), 3 sales orders, 4 budgets,
  // 5 purchase orders, 6 ordered balance, 7 change log.
  std::array<ui::OptionButton, 8> optHistorico{
      {{this, "optHistorico", "Notas Fiscais de Venda"},
       {this, "optHistorico", "Notas Fiscais de Entrada (Somente Compra)"},
       {this, "optHistorico", "Notas Fiscais de Entrada (Notas)"},
       {this, "optHistorico", "Pedidos de Venda"},
       {this, "optHistorico", "Orçamentos"},
       {this, "optHistorico", "Pedidos de Compra"},
       {this, "optHistorico", "Saldo Encomendado"},
       {this, "optHistorico", "Histórico de Alterações"}}};
  ui::ReportControl rptHistorico{this, "rptHistorico"};

 private:
  void wire_events();
  void lay_out();
};

}  // namespace products
