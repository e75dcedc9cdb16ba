// frmTransferencia_Almox ("Transferência de Materiais entre Almoxarifados"): a list of
// products, lots or serial numbers moved from one warehouse to another at the origin's average
// cost, posted as movement pairs or, where transfers need approval, as requests to the
// receiving side. One instance, not modal, from the main window.
#pragma once

#include <array>
#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/menu.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "stock/inventory/count_import.h"

namespace stock {

class frmTransferencia_Almox : public ui::Form {
 public:
  frmTransferencia_Almox();

  ui::CodeDescription perProduct{this, "perProduct"};
  // The origin (0) and destination (1) groups.
  std::array<ui::Frame, 2> grpLabel{{{this, "grpLabel_0", "Almoxarifado de Origem"},
                                     {this, "grpLabel_1", "Almoxarifado de Destino"}}};
  std::array<ui::ComboBox, 2> cboAlmoxarifados{
      {{this, "cboAlmoxarifados_0"}, {this, "cboAlmoxarifados_1"}}};
  std::array<ui::Panel, 2> panLabel_Resumo{
      {{this, "panLabel_Resumo_0"}, {this, "panLabel_Resumo_1"}}};
  std::array<ui::Panel, 2> panSaldo_Disponivel{
      {{this, "panSaldo_Disponivel_0"}, {this, "panSaldo_Disponivel_1"}}};
  std::array<ui::Panel, 2> panSaldo_Empenhado{
      {{this, "panSaldo_Empenhado_0"}, {this, "panSaldo_Empenhado_1"}}};
  std::array<ui::Panel, 2> panSaldo_Fisico{
      {{this, "panSaldo_Fisico_0"}, {this, "panSaldo_Fisico_1"}}};
  std::array<ui::Panel, 2> panSaldo_Em_Producao{
      {{this, "panSaldo_Em_Producao_0"}, {this, "panSaldo_Em_Producao_1"}}};
  std::array<ui::Panel, 2> panSaldo_Encomendado{
      {{this, "panSaldo_Encomendado_0"}, {this, "panSaldo_Encomendado_1"}}};
  ui::Panel panSaldo_Solicitado{this, "panSaldo_Solicitado"};
  ui::Frame grpMovimento{this, "grpMovimento", "Dados do Movimento"};
  ui::TextBox txtQtde{this, "txtQtde"};
  ui::Panel panLote{this, "panLote"};
  ui::Label lblCusto{this, "lblCusto", "Custo:"};
  ui::Panel panCusto_Medio{this, "panCusto_Medio"};
  ui::TextBox txtDocumento{this, "txtDocumento"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CheckBox chkLimpar_Memo{this, "chkLimpar_Memo", "Limpar a observação ao adicionar"};
  ui::Label lblAviso{this, "lblAviso"};
  ui::ComboBox cboSaida{this, "cboSaida"};
  ui::ComboBox cboEntrada{this, "cboEntrada"};
  ui::CommandButton cmdImportar{this, "cmdImportar", "&Importar de Arquivo"};
  ui::Label Label1{this, "Label1", "Aguarde, processando arquivo..."};
  ui::ReportControl rptEstoque{this, "rptEstoque"};
  ui::CommandButton cmdImprimir{this, "cmdImprimir", "Imprimir &Grid"};
  ui::Menu mnuImportar{this, "mnuImportar", "Importar"};
  ui::Menu mnuImportar_Coletor_V1{this, "mnuImportar_Coletor_V1", "De Arquivo TXT Coletor - V1",
                                  &mnuImportar};
  ui::Menu mnuImportar_Coletor_V2{this, "mnuImportar_Coletor_V2", "De Arquivo TXT Coletor - V2",
                                  &mnuImportar};
  ui::Menu mnuImportar_CSV{this, "mnuImportar_CSV", "De Arquivo CSV", &mnuImportar};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::CommandButton cmdAtualizar{this, "cmdAtualizar", "Atualizar &Estoque!"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void FormatReport();
  bool Adicionar_Produto();
  void Atualizar_Saldos(int index);
  void cmdAtualizar_Click();
  void cmdRemover_Click();
  void cmdImprimir_Click();
  // The list read from a data collector's file (version 1 or 2) between the warehouses the user
  // chooses, each line added as Adicionar_Produto adds it; a refused line ends the import.
  void Import_Collector_Text(const std::string& path, int version);
  // Fills the list from a file of that layout between the two warehouses the user chooses.
  void Import_File(const std::string& path, inventory::CountFile kind);
  void Bloquear_Tela(bool busy);
  void perProduct_Search(std::string& key, bool& found, int mode);
  void perProduct_Change();
  const std::string& sProd_Pkey() const { return prod_pkey_; }
  const std::string& sStral_Documento() const { return stral_documento_; }

  enum Column {
    kCode,
    kLot,
    kDesc,
    kQty,
    kCost,
    kOrigin,
    kDestination,
    kDocument,
    kRemark,
    kProductKey,
    kOriginKey,
    kDestinationKey
  };

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  int task(const std::string& instruction, const std::string& content, int buttons, int icon);
  bool refuse(const std::string& content,
              const std::string& instruction = "Preenchimento Inválido");
  bool warn(const std::string& text);
  bool read_serial(const std::string& number);
  bool choose_warehouse(int index, const std::string& caption, const std::string& message);

  std::string prod_pkey_;
  std::string stral_documento_;
};

}  // namespace stock
