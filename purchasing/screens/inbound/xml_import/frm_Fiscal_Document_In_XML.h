// frm_Fiscal_Document_In_XML: "Importação de Nota fiscal", the modal dialog through which the
// inbound document form and the manual fiscal document forms take over a supplier's (or a
// returning customer's) NF-e received as XML. The user opens the XML file, the connector
// stages it, the form shows its header, issuer, totals and items, matches every item to a
// product through the issuer's references, and the user links, unlinks, checks and gives
// movement types; "&Importar" writes the decisions back into the staged items and the
// issuer's references in one transaction and hides the form with Success true. The caller then
// fills its own document from the staged rows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"
#include "purchasing/inbound/xml_import/order_link_store.h"
#include "purchasing/inbound/xml_import/xml_import_store.h"

namespace purchasing::xml_import {

// The grid's columns by index (captions in the item query).
struct col {
  static constexpr int S = 0, C = 1, Codigo_Forn = 2, Descricao_Forn = 3, Codigo_Sistema = 4,
                       Descricao_Sistema = 5, UN = 6, Qtde = 7, Unitario = 8, Total = 9, xPed = 10,
                       nItemPed = 11, Tipo_Movimento = 12, prod_id = 66, prod_pkey = 67,
                       Conferido = 68, Qtde_Original = 69, Unitario_Original = 70, UN_Original = 71,
                       Fator_Conversao = 72, buoi_Pkey = 73, buyo_pkey = 74;
};

class frm_Fiscal_Document_In_XML : public ui::Form {
 public:
  frm_Fiscal_Document_In_XML();

  // The caller's inputs, set before the dialog is shown.
  void set_Cust_Pkey_Forcado(std::string key) { cust_forcado_ = std::move(key); }
  void set_Dist_Pkey_Forcado(std::string key) { dist_forcado_ = std::move(key); }
  void set_Filial(std::string branch) { filial_ = std::move(branch); }
  void set_Modo_Emitente(int mode);
  void set_Origem_Importacao(int origin);

  // The results the caller reads after the dialog closed.
  const std::string& IDE_ID() const { return ide_id_; }
  bool Success() const { return success_; }
  const std::string& Dist_Pkey() const { return dist_pkey_; }
  const std::string& Cust_Pkey() const { return cust_pkey_; }
  int Modo_Emitente() const { return modo_; }
  int Origem_Importacao() const { return origem_; }

  static std::string Retirar_Zeros_Esquerda(std::string& code);

  // Shared procedures.
  void Find_Issuer_By_Document(const std::string& document);
  void Clear_Form();
  void Refresh_Item_Buttons();
  int Count_Marked_Items();
  void Format_Converted_Rows();
  void Load_Staged_NFe(const std::string& staged_id);
  // Tells which totals of the header are not what the items add up to, before any import.
  void show_total_differences(std::int64_t id);
  // Has the file staged by the connector and loaded; true when it loaded.
  bool Open_File(const std::string& path, const std::string& name);

  // Handlers.
  void cmdAbrir_Click();
  void cmdAbrir_Inter_Click();
  void cmdFechar_Click();
  void cmdImportar_Click();
  void cmdVincular_Click();
  void cmdVincular_Codigo_Click();
  void Link_By_Equal_Code(bool talk);
  void cmdDesvincular_Click();
  void cmdConferir_Selecionado_Click();
  void cmdConferir_Todos_Click();
  void cmdMarcar_Click();
  void cmdDesmarcar_Click();
  void cmdAplicar_Tipo_Click();
  void cmdMascara_Unidade_Click();
  void cmdFornecedor_Click();
  void cmdVinvular_Pedido_Click();
  void cmdVinvular_Item_Pedido_Click();
  void cmdCadastrar_Click();
  void cmdCadastrar_Descartavel_Click();
  void cmdCadastrar_Automatico_Click();
  void cmdExportCSV_Click();
  void cmdRptPreview_Click();

  // The item rows in display order (group rows passed over).
  std::vector<ui::ReportRecord*> item_records();
  // The current item: the first selected row, an item row with a supplier code; or null.
  ui::ReportRecord* current_item();

  ui::CommandButton cmdAbrir{this, "cmdAbrir", "Abrir Arquivo  XML"};
  ui::CommandButton cmdAbrir_Inter{this, "cmdAbrir_Inter", "Abrir Inter Filial"};
  ui::Panel panArquivo{this, "panArquivo"};
  ui::CommonDialog CommonDialog{this, "CommonDialog"};
  ui::TextBox txtNumero{this, "txtNumero"};
  ui::TextBox txtSerie{this, "txtSerie"};
  ui::TextBox txtChave_Acesso{this, "txtChave_Acesso"};
  ui::TextBox txtData_Emissao{this, "txtData_Emissao"};
  ui::TextBox txtNatureza_Operacao{this, "txtNatureza_Operacao"};

  ui::Frame fraEmitente{this, "fraEmitente", "Dados do Emitente"};
  ui::TextBox txtRazao_Social{this, "txtRazao_Social"};
  ui::TextBox txtCPF_CNPJ{this, "txtCPF_CNPJ"};
  ui::TextBox txtEndereco{this, "txtEndereco"};
  ui::TextBox txtEndereco_Numero{this, "txtEndereco_Numero"};
  ui::TextBox txtBairro{this, "txtBairro"};
  ui::TextBox txtCEP{this, "txtCEP"};
  ui::TextBox txtCidade{this, "txtCidade"};
  ui::TextBox txtUF{this, "txtUF"};
  ui::TextBox txtCodigo_Cadastro{this, "txtCodigo_Cadastro"};
  // The two elements of the issuer buttons: register the issuer, bring its register up to date.
  ui::CommandButton cmdFornecedor_0{this, "cmdFornecedor_0", "Cadastrar Fornecedor"};
  ui::CommandButton cmdFornecedor_1{this, "cmdFornecedor_1", "Atualizar Cadastro Atual"};

  ui::Frame fraTotais{this, "fraTotais", "Totais da Nota"};
  ui::TextBox txtICMS_Valor_Base{this, "txtICMS_Valor_Base"};
  ui::TextBox txtICMS_Valor{this, "txtICMS_Valor"};
  ui::TextBox txtICMS_Valor_Base_ST{this, "txtICMS_Valor_Base_ST"};
  ui::TextBox txtICMS_Valor_ST{this, "txtICMS_Valor_ST"};
  ui::TextBox txtIPI_Valor{this, "txtIPI_Valor"};
  ui::TextBox txtTotal_Produtos{this, "txtTotal_Produtos"};
  ui::TextBox txtFrete{this, "txtFrete"};
  ui::TextBox txtSeguro{this, "txtSeguro"};
  ui::TextBox txtDespesas_Acessorias{this, "txtDespesas_Acessorias"};
  ui::TextBox txtDescontos{this, "txtDescontos"};
  ui::TextBox txtTotal_Nota{this, "txtTotal_Nota"};
  ui::TextBox txtII_Valor{this, "txtII_Valor"};
  ui::TextBox txtCOFINS{this, "txtCOFINS"};
  ui::TextBox txtPIS{this, "txtPIS"};

  ui::ReportControl rptItens{this, "rptItens"};
  ui::ImageList imgList{this, "imgList"};
  ui::Label lblLegenda_Vermelho{this, "lblLegenda_Vermelho"};
  ui::Label lblLegenda_Amarelo{this, "lblLegenda_Amarelo"};
  ui::Label lblLegenda_Verde{this, "lblLegenda_Verde"};
  ui::CheckBox chkIgnorar_Zeros_Referencia{
      this, "chkIgnorar_Zeros_Referencia",
      "Ignorar zeros à esquerda no código do fornecedor ao tentar localizar o Nosso Código "
      "vinculado."};

  ui::CommandButton cmdMarcar{this, "cmdMarcar", "Marcar Todos"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "Desmarcar Todos"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir Listagem"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar para Excel"};
  ui::CommandButton cmdVincular{this, "cmdVincular", "Vincular Produto"};
  ui::CommandButton cmdDesvincular{this, "cmdDesvincular", "Desvincular Produto"};
  ui::CommandButton cmdVincular_Codigo{this, "cmdVincular_Codigo", "Vincular por Código"};
  ui::CommandButton cmdConferir_Selecionado{this, "cmdConferir_Selecionado",
                                            "Conferir Selecionado"};
  ui::CommandButton cmdConferir_Todos{this, "cmdConferir_Todos", "Conferir Todos"};
  ui::CommandButton cmdAplicar_Tipo{this, "cmdAplicar_Tipo", "Aplicar Tipo Movimento"};
  ui::CommandButton cmdMascara_Unidade{this, "cmdMascara_Unidade", "Converter Unidade"};
  ui::CommandButton cmdCadastrar{this, "cmdCadastrar", "Cadastrar Produto"};
  ui::CommandButton cmdCadastrar_Descartavel{this, "cmdCadastrar_Descartavel",
                                             "Cadastrar Descartável"};
  ui::CommandButton cmdCadastrar_Automatico{this, "cmdCadastrar_Automatico",
                                            "Cadastrar Automático"};
  ui::CommandButton cmdVinvular_Pedido{this, "cmdVinvular_Pedido", "Vincular Pedido"};
  ui::CommandButton cmdVinvular_Item_Pedido{this, "cmdVinvular_Item_Pedido",
                                            "Vincular Item ao Pedido"};
  ui::CommandButton cmdImportar{this, "cmdImportar", "&Importar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;

 private:
  store::Issuer issuer_kind() const {
    return modo_ == 2 ? store::Issuer::Customer : store::Issuer::Supplier;
  }
  const std::string& issuer_key() const { return modo_ == 2 ? cust_pkey_ : dist_pkey_; }
  std::int64_t staged_id() const;
  // The load's steps.
  bool load_counterparty(std::int64_t id, const std::string& operation);
  bool refuse_entered(const std::string& access_key);
  void load_totals(std::int64_t id);
  void bind_items(std::int64_t id);
  void setup_columns();
  void match_rows();
  void stop_load(const std::string& message);
  // Whether the user may change the data the import writes (the caller form's rights).
  bool may_import();
  bool issuer_check();
  void set_checked(ui::ReportRecord& r);
  // The selected item row for a registration, checked as the registration commands check it.
  ui::ReportRecord* item_to_register();
  void link_row(ui::ReportRecord& r, const store::ProductBrief& product);
  // Ties the row to the order item and gives it the order's movement type.
  void link_order_item(ui::ReportRecord& r, const std::string& order_key,
                       const std::string& item_key, const std::string& sequence);
  void link_order_item(ui::ReportRecord& r, const std::string& order_key,
                       const std::optional<order_links::OrderHeader>& order,
                       const std::string& item_key, const std::string& sequence);
  void set_icon(ui::ReportRecord& r, const char* key);

  int modo_ = 0;
  int origem_ = 0;
  std::string filial_;
  bool success_ = false;
  std::string ide_id_;
  std::string dist_pkey_, dist_forcado_;
  std::string cust_pkey_, cust_forcado_;
};

}  // namespace purchasing::xml_import
