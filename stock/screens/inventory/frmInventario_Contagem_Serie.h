// frmInventario_Contagem_Serie ("Inventário - Contagem por Lote, Corrida ou Número de Série"):
// the counting screen of a lot inventory. Each serial number read is counted as one unit of its
// product once it passes the warehouse and date checks; the units that left after the base date
// are counted automatically at every refresh; the tab "Diferenças" compares the count with the
// stock at the base date lot by lot. The inventory console opens it modally.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "stock/inventory/serial_count_store.h"

namespace stock {

class frmInventario_Contagem_Serie : public ui::Form {
 public:
  frmInventario_Contagem_Serie();

  static constexpr const char* kCaption =
      "Inventário - Contagem por Lote, Corrida ou Número de Série";
  enum ItemColumn { kCode, kProduct, kUnit, kLot, kQty, kFamily, kMemo, kLine };

  ui::Label panAlmoxarifado{this, "panAlmoxarifado"};
  ui::Label panData_Base{this, "panData_Base"};
  ui::ComboBox cboTipo_Leitura{this, "cboTipo_Leitura"};
  ui::Frame fraRestricoes{this, "fraRestricoes", "Restrições"};
  ui::Label panCodigo_Inicio{this, "panCodigo_Inicio"};
  ui::Label panCodigo_Fim{this, "panCodigo_Fim"};
  ui::Label panFamilia{this, "panFamilia"};
  ui::Label panFabricante{this, "panFabricante"};
  ui::Label panQtde_Produtos{this, "panQtde_Produtos"};
  ui::TabControl TabControl_Inventario{this, "TabControl_Inventario", 2};
  // Tab "Contagem".
  ui::Label lblProcurar{this, "lblProcurar", "Procurar:"};
  ui::TextBox txtProcurar{this, "txtProcurar"};
  ui::CheckBox chkTamanhoSerieLivre{this, "chkTamanhoSerieLivre", "Tam Serie Livre"};
  ui::CheckBox chkSeries_Novas{this, "chkSeries_Novas",
                               "Permitir inserir Séries Novas (não localizadas)"};
  ui::Label panProduto_Codigo{this, "panProduto_Codigo"};
  ui::Label panProduto_Descricao{this, "panProduto_Descricao"};
  ui::TextBox txtLote{this, "txtLote"};
  ui::TextBox txtQtde{this, "txtQtde"};
  ui::DatePicker dtpValidade{this, "dtpValidade"};
  ui::CheckBox chkAtualizar_Grid_Automatico{
      this, "chkAtualizar_Grid_Automatico",
      "Atualizar o Grid automaticamente a cada novo item inserido."};
  ui::OptionButton optExibir_Por_Lote{this, "optExibir_Por_Lote",
                                      "Exibir Agrupado por Produto e Lote"};
  ui::OptionButton optExibir_Por_Produto{this, "optExibir_Por_Produto",
                                         "Exibir Agrupado por Produto"};
  ui::TextBox txtSearch{this, "txtSearch"};
  ui::ReportControl rptItens{this, "rptItens"};
  ui::Label lblTotal{this, "lblTotal"};
  ui::CommandButton cmdAtualizar_Grid{this, "cmdAtualizar_Grid", "Atualizar Grid"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar"};
  ui::CommandButton cmdSimular{this, "cmdSimular", "Simular Inventário"};
  // Tab "Diferenças".
  ui::OptionButton optDiferencas_Todos{this, "optDiferencas_Todos", "Exibir Todos"};
  ui::OptionButton optDiferencas_Diferentes{this, "optDiferencas_Diferentes",
                                            "&Exibir apenas os que possuem diferença"};
  ui::ReportControl rptDiferencas{this, "rptDiferencas"};
  ui::Label lblTotal_Diferencas{this, "lblTotal_Diferencas"};
  ui::CommandButton cmdPrint_Diferencas{this, "cmdPrint_Diferencas", "Imprimir"};
  ui::CommandButton cmdExportar_Diferencas{this, "cmdExportar_Diferencas", "Exportar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  // Sets the screen up for the inventory; with changes not allowed it only shows the count
  // (and, once posted, its differences).
  void VoqLoad(const std::string& inventory, bool changes_allowed);

  void cboTipo_Leitura_Click();
  void Carregar_Itens_Contados();
  void Adicionar_Itens_Movimentados_Apos();
  void Exibir_Restricao();
  void Ler_Numero_Serie(const std::string& number);
  bool Validar_Numero_Serie(const std::string& number);
  void Carregar_Diferencas();
  void cmdRemover_Click();
  void cmdSimular_Click();

  int reading_type() const { return reading_type_; }

 protected:
  void Form_Load() override;

 private:
  void txtProcurar_KeyPress(int& key);
  void txtSearch_Change();
  void prepare_reading();
  // The product the user picks within the restriction for a number without a lot; "" none.
  std::string Pesquisar_Produto_Restrito(const std::string& initial);
  void Registrar(const std::string& product, const std::string& number);
  void bind(ui::ReportControl& grid, db::Recordset rs, std::initializer_list<int> widths,
            int first_qty, int last_qty, ui::Label& total, std::initializer_list<int> totals);
  void export_grid(ui::ReportControl& grid, int icon);
  void warn(const std::string& text) const;

  inventory::serial::SerialProcess process_;
  int reading_type_ = 0;
  bool changes_allowed_ = false;
  bool choosing_ = false;
};

}  // namespace stock
